#pragma once

#include "ui/families/shure/ShureReceiverView.h"

class ULXDAddSheet;
class ULXDInspector;
class ULXDLogSheet;
class ULXDManager;
class ULXStrip;

/// The working page of the ULX-D family on the Shure receivers' page: its
/// strips, inspector and sheets over the ULX-D manager; the strip size
/// ("ulxd.stripSize") and the inspector switch ("ulxd.inspectorShown")
/// persist. GUI thread.
class ULXDView final : public ShureReceiverView
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("ulxd.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("ulxd.inspectorShown");

    /// manager: not owned; the process-wide one.
    explicit ULXDView(ULXDManager& manager, QWidget* parent = nullptr);
    ~ULXDView() override;

    [[nodiscard]] ULXStrip* strip(const QString& id) const;
    [[nodiscard]] ULXDInspector* inspector() const { return m_inspector; }
    [[nodiscard]] ULXDAddSheet* addSheet() const;
    [[nodiscard]] ULXDLogSheet* logSheet() const;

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
    ULXDManager& m_ulxd;
    ULXDInspector* m_inspector = nullptr;
};

/// The ULX-D page as the shell shows it: the view on the page background.
class ULXDScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit ULXDScreen(QWidget* parent = nullptr);
    [[nodiscard]] ULXDView* view() const { return m_view; }

private:
    ULXDView* m_view = nullptr;
};
