// Who may write: the user's view-only lock, the usage mark of a shared
// station and the application's own claim on it.

#include "zadezavu/store/StationUsage.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"

namespace {

// Keeps and changes the answer to who controls a station that several users share. The rules and
// times live in m_mark; the methods here feed it the mark's current value from m_read, send mark
// requests over the connection's transport and announce possible changes through m_notifier.
// controlTick ties renewal and release together for a user who holds control. The coroutines take
// a StoreAlive handle first and test it after a suspension before touching members, because the
// tab can go while a request is under way.
const QString kMarkPut = QStringLiteral("PUT");

// Takes its arguments by value and touches no member, so the coroutine frame keeps the transport
// alive even if the tab goes meanwhile. No answer becomes nullopt; an answer with an error status
// is still returned, so callers must test ok() as well.
QCoro::Task<std::optional<APIResponse>> requestMark(std::shared_ptr<StationTransport> transport,
                                                    QString usedBy, int timer)
{
    const JSONValue body = UsageMark::body(usedBy, timer);
    const StationTransport::Answer reply =
        co_await transport->send(kMarkPut, ResourcePaths::kUsagemark, body);
    co_return reply.result ? std::optional<APIResponse>(*reply.result) : std::nullopt;
}

} // namespace

// Only the mark is owned. The other parts are kept as references and must outlive this object.
StationUsage::StationUsage(std::unique_ptr<UsageMark> mark, const StationRead& read,
                           StationConnection& connection, WriteGate& gate, StationNotifier& notifier,
                           const StoreNotices& notices)
    : m_mark(std::move(mark))
    , m_read(read)
    , m_connection(connection)
    , m_gate(gate)
    , m_notifier(notifier)
    , m_notices(notices)
{
}

// Defined here because the header only forward-declares UsageMark, and unique_ptr needs the
// complete type to delete it.
StationUsage::~StationUsage() = default;

// ---- the user's lock -----------------------------------------------------------------------

bool StationUsage::userLock() const
{
    return m_gate.userLock();
}

void StationUsage::setUserLock(bool on)
{
    m_gate.setUserLock(on);
}

// ---- the mark's rules (UsageMark) -----------------------------------------------------------

bool StationUsage::isOwnTag(const QString& text) const
{
    return m_mark->isOwnTag(text);
}

// Looks at what m_read holds now and sends nothing. Code that needs a fresh value awaits readPath
// on this path first, as releaseControl does.
std::optional<JSONValue> StationUsage::usagemark() const
{
    return m_read.resource(ResourcePaths::kUsagemark);
}

std::optional<QString> StationUsage::otherUser() const
{
    // Without sharing there is nobody to yield to, so the mark is not even looked at.
    if (!m_notices.sharedStation())
        return std::nullopt;
    return m_mark->otherUser(usagemark());
}

std::optional<QDateTime> StationUsage::usagemarkTimestamp() const
{
    return UsageMark::timestamp(usagemark());
}

std::optional<QDateTime> StationUsage::otherUserSince() const
{
    return m_mark->otherUserSince(usagemark());
}

bool StationUsage::holdingControl() const
{
    return m_mark->holdingControl();
}

bool StationUsage::overrideUsagemark() const
{
    return m_mark->overrideUsagemark();
}

std::optional<QString> StationUsage::controlTakenBy() const
{
    return m_mark->controlTakenBy();
}

QDateTime StationUsage::usagemarkChangedAt() const
{
    return m_mark->changedAt();
}

bool StationUsage::otherMarkStale() const
{
    return m_mark->otherMarkStale();
}

QDateTime StationUsage::lastWriteAt() const
{
    return m_mark->lastWriteAt();
}

QDateTime StationUsage::lastUsageClaim() const
{
    return m_mark->lastClaim();
}

void StationUsage::noteUsagemark(const JSONValue& value)
{
    if (m_mark->note(value))
        m_notifier.notify(&StationRead::controlChanged);
}

// Judges the mark already held again, with no new value from the station. Call it before relying
// on otherUser(), or a mark that has gone stale could still refuse a write.
void StationUsage::updateStale()
{
    if (m_mark->updateStale(usagemark()))
        m_notifier.notify(&StationRead::controlChanged);
}

void StationUsage::clearControlTakenBy()
{
    if (m_mark->clearControlTakenBy())
        m_notifier.notify(&StationRead::controlChanged);
}

// Unlike the methods above, this notifies without asking whether anything changed.
void StationUsage::resetControlState()
{
    m_mark->reset();
    m_notifier.notify(&StationRead::controlChanged);
}

// ---- the own mark at the station --------------------------------------------------------

QCoro::Task<bool> StationUsage::claimUsage(bool force)
{
    // The face goes with its tab, and the tab's read face with it.
    const StoreAlive self(&m_read);
    // A reference of its own keeps the transport alive if the connection drops or replaces it
    // during the request.
    const std::shared_ptr<StationTransport> transport = m_connection.transport();
    if (!transport || !transport->shared())
        co_return false;
    // A claim that is not due counts as success without a request. Passing force skips this test,
    // for callers that have already decided.
    if (!force && !m_mark->claimDue())
        co_return true;
    const QString tag = m_mark->ownTag(); // before sending: the station's echo must already count as own
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    // self is tested before m_mark is touched. The claim is recorded only after an OK answer, so a
    // failed attempt does not pass for a valid claim.
    if (!self || !answer || !answer->ok())
        co_return false;
    m_mark->claimed();
    m_notifier.notify(&StationRead::controlChanged);
    co_return true;
}

QCoro::Task<> StationUsage::takeControl()
{
    const StoreAlive self(&m_read);
    const std::shared_ptr<StationTransport> transport = m_connection.transport();
    if (!transport || !transport->shared())
        co_return;
    // The takeover counts locally, and listeners hear of it, before the station has answered.
    m_mark->takeOver();
    m_notifier.notify(&StationRead::controlChanged);
    const QString user = AppSettings::currentUserName();
    const QString tag = m_mark->ownTag();
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self)
        co_return;
    // Logged whether or not the station accepted; an unanswered request has an entry without a
    // status.
    m_gate.addLogEntry(kMarkPut, ResourcePaths::kUsagemark,
                       answer ? std::optional<int>(answer->status) : std::nullopt,
                       L("Juhtimine üle võetud: ", "Control taken over: ") + user);
    // Control is held even if the mark could not be written. Only renewed() depends on an OK
    // answer; otherwise the user gets a message and may still write.
    m_mark->hold();
    m_notifier.notify(&StationRead::controlChanged);
    if (answer && answer->ok())
        m_mark->renewed();
    else
        m_gate.setLastError(
            L("Juhtimist ei õnnestunud baasjaamas enda nimele märkida. Kirjutamine on siiski lubatud – teine "
              "kasutaja ei pruugi seda näha.",
              "Could not mark control in your name on the base station. Writing is still allowed – the "
              "other user may not see it."));
    // Read back after success and failure alike, so that the held value follows what the station
    // really has.
    co_await m_connection.readPath(ResourcePaths::kUsagemark);
}

QCoro::Task<> StationUsage::releaseControl()
{
    const StoreAlive self(&m_read);
    // Local control ends first, so it is given up even when there is no transport or the station
    // is not shared.
    m_mark->release();
    m_notifier.notify(&StationRead::controlChanged);
    if (!m_connection.transport() || !m_connection.transport()->shared())
        co_return;
    // The mark may have changed hands since it was last read, and the decision below must rest on
    // its present value.
    co_await m_connection.readPath(ResourcePaths::kUsagemark);
    // m_connection is a member reference, so it may be asked only while self holds; a lost tab and
    // a lost transport both end here.
    const std::shared_ptr<StationTransport> transport = self ? m_connection.transport() : nullptr;
    if (!transport)
        co_return;
    const QString u = UsageMark::usedBy(usagemark());
    if (!u.isEmpty() && !isOwnTag(u))
        co_return; // another user's mark is never cleared
    // An empty name with timer 0 clears the mark. The answer is logged but not acted on, and the
    // read below shows the actual outcome.
    const std::optional<APIResponse> answer = co_await requestMark(transport, QString(), 0);
    if (!self)
        co_return;
    m_gate.addLogEntry(kMarkPut, ResourcePaths::kUsagemark,
                       answer ? std::optional<int>(answer->status) : std::nullopt,
                       L("Juhtimine vabastatud: ", "Control released: ") + AppSettings::currentUserName());
    co_await m_connection.readPath(ResourcePaths::kUsagemark);
}

QCoro::Task<> StationUsage::controlTick()
{
    const StoreAlive self(&m_read);
    if (!m_connection.transport() || !m_connection.transport()->shared())
        co_return;
    // Runs even when this user holds nothing, since another user's mark can go stale too.
    updateStale();
    if (!m_mark->holdingControl())
        co_return;
    // Release is tested before renewal, so a holder whose time is up gives the mark back instead
    // of extending it.
    if (m_mark->releaseDue()) {
        co_await releaseControl();
        co_return;
    }
    // The mark is read before renewing because someone else may have taken control. Holding is
    // therefore tested again after the read, and a lost control is not claimed back.
    if (m_mark->claimDue()) {
        co_await m_connection.readPath(ResourcePaths::kUsagemark);
        if (!self || !m_mark->holdingControl())
            co_return;
        // Forced, because claimDue() has already been answered above.
        co_await claimUsage(true);
    }
}
