#pragma once

#include "ui/families/shure/ShureReceiverView.h"
#include "ui/kit/chrome/SoftBackground.h"

#include <QVBoxLayout>

/// The page of one Shure receiver family over its manager: ShureReceiverView
/// with the family's parts. `Parts` names them: `Manager` (the family's
/// manager: changed(), orderedChannels(), devices(), device(), send(),
/// move(), refresh(), addSimulator()), and the `Strip`, `Inspector`,
/// `AddSheet` and `LogSheet` made for it (the strip from a size, the others
/// from the manager). The family's page gives its words, names itself and
/// calls start(). GUI thread.
template<class Parts> class ShureFamilyView : public ShureReceiverView
{
public:
    using Manager = typename Parts::Manager;
    using Strip = typename Parts::Strip;
    using Inspector = typename Parts::Inspector;
    using AddSheet = typename Parts::AddSheet;
    using LogSheet = typename Parts::LogSheet;

    [[nodiscard]] Strip* strip(const QString& id) const { return static_cast<Strip*>(stripFrame(id)); }
    [[nodiscard]] Inspector* inspector() const { return m_inspector; }
    [[nodiscard]] AddSheet* addSheet() const { return static_cast<AddSheet*>(addSheetDialog()); }
    [[nodiscard]] LogSheet* logSheet() const { return static_cast<LogSheet*>(logSheetDialog()); }

protected:
    /// manager: not owned; the process-wide one.
    ShureFamilyView(Spec spec, Manager& manager, QWidget* parent)
        : ShureReceiverView(std::move(spec), parent)
        , m_manager(manager)
    {
    }

    /// Builds the page and redraws it on every publication of the manager.
    void start()
    {
        build();
        QObject::connect(&m_manager, &Manager::changed, this, &ShureFamilyView::refresh);
    }

    [[nodiscard]] QList<Channel> channels() const override
    {
        QList<Channel> out;
        for (const auto& c : m_manager.orderedChannels())
            out.append({c.id, c.deviceId, c.index, c.mute});
        return out;
    }

    [[nodiscard]] QStringList receiverIds() const override
    {
        QStringList out;
        for (const auto& d : m_manager.devices())
            out.append(d.id);
        return out;
    }

    bool send(PSMCommandKind kind, const QString& host, const QString& line) override
    {
        return m_manager.send(kind, host, line);
    }

    void move(const QString& id, const QString& onto) override { m_manager.move(id, onto); }
    void refreshAll() override { m_manager.refresh(); }
    void addSimulator() override { m_manager.addSimulator(); }

    [[nodiscard]] ChannelStripFrame* makeStrip(StripSize size, QWidget* parent) override
    {
        return new Strip(size, parent);
    }

    void showStrips(StripSize size) override
    {
        for (const auto& c : m_manager.orderedChannels()) {
            Strip* strip = this->strip(c.id);
            strip->setStripSize(size);
            strip->setChannel(c, m_manager.device(c.deviceId));
        }
    }

    [[nodiscard]] QWidget* makeInspector() override
    {
        m_inspector = new Inspector(m_manager);
        return m_inspector;
    }

    void showInspector(const QSet<QString>& ids) override { m_inspector->setChannelIds(ids); }
    [[nodiscard]] QDialog* makeAddSheet() override { return new AddSheet(m_manager); }
    [[nodiscard]] QDialog* makeLogSheet() override { return new LogSheet(m_manager); }

private:
    Manager& m_manager;
    Inspector* m_inspector = nullptr;
};

/// A Shure family's page as the shell shows it: the family's view over the
/// process-wide manager, on the page background. GUI thread.
template<class View> class ShureFamilyScreen : public QWidget
{
public:
    [[nodiscard]] View* view() const { return m_view; }

protected:
    explicit ShureFamilyScreen(const QString& name, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(name);
        SoftBackground::apply(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new View(View::Manager::shared());
        layout->addWidget(m_view);
    }

private:
    View* m_view = nullptr;
};
