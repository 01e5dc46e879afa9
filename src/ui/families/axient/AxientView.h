#pragma once

#include "ui/families/shure/ShureReceiverView.h"

class AXStrip;
class AxientAddSheet;
class AxientInspector;
class AxientLogSheet;
class AxientManager;

/// The working page of the Axient Digital family on the Shure receivers'
/// page: its strips, inspector and sheets over the Axient manager; the
/// strip size ("axient.stripSize") and the inspector switch
/// ("axient.inspectorShown") persist. GUI thread.
class AxientView final : public ShureReceiverView
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("axient.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("axient.inspectorShown");

    /// manager: not owned; the process-wide one.
    explicit AxientView(AxientManager& manager, QWidget* parent = nullptr);
    ~AxientView() override;

    [[nodiscard]] AXStrip* strip(const QString& id) const;
    [[nodiscard]] AxientInspector* inspector() const { return m_inspector; }
    [[nodiscard]] AxientAddSheet* addSheet() const;
    [[nodiscard]] AxientLogSheet* logSheet() const;

protected:
    [[nodiscard]] QList<Channel> channels() const override;
    [[nodiscard]] QStringList receiverIds() const override;
    bool send(PSMCommandKind kind, const QString& host, const QString& line) override;
    void move(const QString& id, const QString& onto) override;
    void refreshAll() override;
    void addSimulator() override;
    [[nodiscard]] ChannelStripFrame* makeStrip(StripSize size, QWidget* parent) override;
    void showStrips(StripSize size) override;
    [[nodiscard]] QWidget* makeInspector() override;
    void showInspector(const QSet<QString>& ids) override;
    [[nodiscard]] QDialog* makeAddSheet() override;
    [[nodiscard]] QDialog* makeLogSheet() override;

private:
    AxientManager& m_ax;
    AxientInspector* m_inspector = nullptr;
};

/// The Axient page as the shell shows it: the view on the page background.
class AxientScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit AxientScreen(QWidget* parent = nullptr);
    [[nodiscard]] AxientView* view() const { return m_view; }

private:
    AxientView* m_view = nullptr;
};
