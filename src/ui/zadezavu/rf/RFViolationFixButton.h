#pragma once

#include "coordination/rfconfig/RFConfigModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <functional>

class StationRead;
class StationWrites;

/// The "Fix…" control of a channel that breaks its licence: a button for
/// one fix, a menu for several, nothing for none. With a handler the chosen
/// fix goes to it (the RF page confirms it its own way); without one the
/// control asks in its own alert (Cancel is the default) and writes the fix.
/// Disabled while editing is locked. GUI thread; the store is not owned.
class RFViolationFixButton : public QToolButton
{
    Q_OBJECT
public:
    using Handler = std::function<void(const RFViolationFix&)>;

    RFViolationFixButton(StationWrites* writes, QWidget* parent = nullptr);
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    /// Reads the channel's fixes again; hidden when there are none.
    void setChannel(const RFChannel& channel);
    [[nodiscard]] const QList<RFViolationFix>& fixes() const { return m_fixes; }
    /// What choosing a fix does (a click or a menu item).
    void choose(const RFViolationFix& fix);
    /// Writes the fix unless the store is read-only (then its reason becomes lastError).
    QCoro::Task<> apply(qint64 channelId, RFViolationFix fix);

private:
    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    RFChannel m_channel;
    QList<RFViolationFix> m_fixes;
    Handler m_handler;
};
