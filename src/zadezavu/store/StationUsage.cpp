// Who may write: the user's view-only lock, the usage mark of a shared
// station and the application's own claim on it.

#include "zadezavu/store/StationUsage.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace {

const QString kMarkPut = QStringLiteral("PUT");

QCoro::Task<std::optional<APIResponse>> requestMark(std::shared_ptr<StationTransport> transport,
                                                    QString usedBy, int timer)
{
    const JSONValue body = UsageMark::body(usedBy, timer);
    const StationTransport::Answer reply =
        co_await transport->send(kMarkPut, ResourcePaths::kUsagemark, body);
    co_return reply.result ? std::optional<APIResponse>(*reply.result) : std::nullopt;
}

} // namespace

// ---- the user's lock -----------------------------------------------------------------------

bool StationUsage::userLock() const
{
    return store().m_gate->userLock();
}

void StationUsage::setUserLock(bool on)
{
    ZadezavuStore& s = store();
    if (s.m_gate->setUserLock(on))
        s.notify(&StationRead::userLockChanged);
}

// ---- the mark's rules (UsageMark) -----------------------------------------------------------

bool StationUsage::isOwnTag(const QString& text) const
{
    return store().m_mark->isOwnTag(text);
}

std::optional<JSONValue> StationUsage::usagemark() const
{
    return store().resource(ResourcePaths::kUsagemark);
}

std::optional<QString> StationUsage::otherUser() const
{
    if (!store().sharedStation())
        return std::nullopt;
    return store().m_mark->otherUser(usagemark());
}

std::optional<QDateTime> StationUsage::usagemarkTimestamp() const
{
    return UsageMark::timestamp(usagemark());
}

std::optional<QDateTime> StationUsage::otherUserSince() const
{
    return store().m_mark->otherUserSince(usagemark());
}

bool StationUsage::holdingControl() const
{
    return store().m_mark->holdingControl();
}

bool StationUsage::overrideUsagemark() const
{
    return store().m_mark->overrideUsagemark();
}

std::optional<QString> StationUsage::controlTakenBy() const
{
    return store().m_mark->controlTakenBy();
}

QDateTime StationUsage::usagemarkChangedAt() const
{
    return store().m_mark->changedAt();
}

bool StationUsage::otherMarkStale() const
{
    return store().m_mark->otherMarkStale();
}

QDateTime StationUsage::lastWriteAt() const
{
    return store().m_mark->lastWriteAt();
}

QDateTime StationUsage::lastUsageClaim() const
{
    return store().m_mark->lastClaim();
}

void StationUsage::noteUsagemark(const JSONValue& value)
{
    if (store().m_mark->note(value))
        store().notify(&StationRead::controlChanged);
}

void StationUsage::updateStale()
{
    if (store().m_mark->updateStale(usagemark()))
        store().notify(&StationRead::controlChanged);
}

void StationUsage::clearControlTakenBy()
{
    if (store().m_mark->clearControlTakenBy())
        store().notify(&StationRead::controlChanged);
}

void StationUsage::resetControlState()
{
    store().m_mark->reset();
    store().notify(&StationRead::controlChanged);
}

// ---- the own mark at the station --------------------------------------------------------

QCoro::Task<bool> StationUsage::claimUsage(bool force)
{
    ZadezavuStore& s = store();
    QPointer<ZadezavuStore> self(&s);
    const std::shared_ptr<StationTransport> transport = s.m_connection->transport();
    if (!transport || !transport->shared())
        co_return false;
    if (!force && !s.m_mark->claimDue())
        co_return true;
    const QString tag = s.m_mark->ownTag(); // before sending: the station's echo must already count as own
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self || !answer || !answer->ok())
        co_return false;
    s.m_mark->claimed();
    s.notify(&StationRead::controlChanged);
    co_return true;
}

QCoro::Task<> StationUsage::takeControl()
{
    ZadezavuStore& s = store();
    QPointer<ZadezavuStore> self(&s);
    const std::shared_ptr<StationTransport> transport = s.m_connection->transport();
    if (!transport || !transport->shared())
        co_return;
    s.m_mark->takeOver();
    s.notify(&StationRead::controlChanged);
    const QString user = AppSettings::currentUserName();
    const QString tag = s.m_mark->ownTag();
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self)
        co_return;
    s.m_writes->addLogEntry(kMarkPut, ResourcePaths::kUsagemark,
                            answer ? std::optional<int>(answer->status) : std::nullopt,
                            L("Juhtimine üle võetud: ", "Control taken over: ") + user);
    s.m_mark->hold();
    s.notify(&StationRead::controlChanged);
    if (answer && answer->ok())
        s.m_mark->renewed();
    else
        s.setLastError(
            L("Juhtimist ei õnnestunud baasjaamas enda nimele märkida. Kirjutamine on siiski lubatud – teine "
              "kasutaja ei pruugi seda näha.",
              "Could not mark control in your name on the base station. Writing is still allowed – the "
              "other user may not see it."));
    co_await s.refresh(ResourcePaths::kUsagemark);
}

QCoro::Task<> StationUsage::releaseControl()
{
    ZadezavuStore& s = store();
    QPointer<ZadezavuStore> self(&s);
    s.m_mark->release();
    s.notify(&StationRead::controlChanged);
    if (!s.m_connection->transport() || !s.m_connection->transport()->shared())
        co_return;
    co_await s.refresh(ResourcePaths::kUsagemark);
    const std::shared_ptr<StationTransport> transport = self ? self->m_connection->transport() : nullptr;
    if (!transport)
        co_return;
    const QString u = UsageMark::usedBy(usagemark());
    if (!u.isEmpty() && !isOwnTag(u))
        co_return; // another user's mark is never cleared
    const std::optional<APIResponse> answer = co_await requestMark(transport, QString(), 0);
    if (!self)
        co_return;
    s.m_writes->addLogEntry(
        kMarkPut, ResourcePaths::kUsagemark, answer ? std::optional<int>(answer->status) : std::nullopt,
        L("Juhtimine vabastatud: ", "Control released: ") + AppSettings::currentUserName());
    co_await s.refresh(ResourcePaths::kUsagemark);
}

QCoro::Task<> StationUsage::controlTick()
{
    ZadezavuStore& s = store();
    QPointer<ZadezavuStore> self(&s);
    if (!s.m_connection->transport() || !s.m_connection->transport()->shared())
        co_return;
    updateStale();
    if (!s.m_mark->holdingControl())
        co_return;
    if (s.m_mark->releaseDue()) {
        co_await releaseControl();
        co_return;
    }
    if (s.m_mark->claimDue()) {
        co_await s.refresh(ResourcePaths::kUsagemark);
        if (!self || !self->m_mark->holdingControl())
            co_return;
        co_await claimUsage(true);
    }
}

StationUsage* StationUsage::of(const std::shared_ptr<ZadezavuStore>& store)
{
    return store ? &store->usage() : nullptr;
}
