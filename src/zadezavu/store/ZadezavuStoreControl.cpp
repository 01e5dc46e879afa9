// The usage mark: who controls the station, and the application's own claim.

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace {

const QString kMarkPut = QStringLiteral("PUT");

} // namespace

// ---- the mark's rules (UsageMark), under the names callers know ----------------------

QString ZadezavuStore::usageTag(const QString& userName)
{
    return UsageMark::usageTag(userName);
}

QString ZadezavuStore::oldUsageTag(const QString& userName)
{
    return UsageMark::oldUsageTag(userName);
}

QString ZadezavuStore::legacyTag()
{
    return UsageMark::legacyTag();
}

bool ZadezavuStore::isOwnTag(const QString& text) const
{
    return m_mark->isOwnTag(text);
}

std::optional<JSONValue> ZadezavuStore::usagemark() const
{
    return resource(kUsagemarkPath);
}

bool ZadezavuStore::sharedStation() const
{
    // A store that never reached a station waits for a live one.
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    return !transport || transport->shared();
}

std::optional<QString> ZadezavuStore::otherUser() const
{
    if (!sharedStation())
        return std::nullopt;
    return m_mark->otherUser(usagemark());
}

std::optional<QDateTime> ZadezavuStore::usagemarkTimestamp() const
{
    return UsageMark::timestamp(usagemark());
}

std::optional<QDateTime> ZadezavuStore::otherUserSince() const
{
    return m_mark->otherUserSince(usagemark());
}

bool ZadezavuStore::holdingControl() const
{
    return m_mark->holdingControl();
}

bool ZadezavuStore::overrideUsagemark() const
{
    return m_mark->overrideUsagemark();
}

std::optional<QString> ZadezavuStore::controlTakenBy() const
{
    return m_mark->controlTakenBy();
}

QDateTime ZadezavuStore::usagemarkChangedAt() const
{
    return m_mark->changedAt();
}

bool ZadezavuStore::otherMarkStale() const
{
    return m_mark->otherMarkStale();
}

QDateTime ZadezavuStore::lastWriteAt() const
{
    return m_mark->lastWriteAt();
}

QDateTime ZadezavuStore::lastUsageClaim() const
{
    return m_mark->lastClaim();
}

void ZadezavuStore::noteUsagemark(const JSONValue& value)
{
    if (m_mark->note(value))
        notify(&ZadezavuStore::controlChanged);
}

void ZadezavuStore::updateStale()
{
    if (m_mark->updateStale(usagemark()))
        notify(&ZadezavuStore::controlChanged);
}

// ---- the own mark at the station --------------------------------------------------------

QCoro::Task<std::optional<APIResponse>>
ZadezavuStore::requestMark(std::shared_ptr<StationTransport> transport, QString usedBy, int timer)
{
    const JSONValue body = UsageMark::body(usedBy, timer);
    const StationTransport::Answer reply = co_await transport->send(kMarkPut, kUsagemarkPath, body);
    co_return reply.result ? std::optional<APIResponse>(*reply.result) : std::nullopt;
}

QCoro::Task<bool> ZadezavuStore::claimUsage(bool force)
{
    QPointer<ZadezavuStore> self(this);
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    if (!transport || !transport->shared())
        co_return false;
    if (!force && !m_mark->claimDue())
        co_return true;
    const QString tag = m_mark->ownTag(); // before sending: the station's echo must already count as own
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self || !answer || !answer->ok())
        co_return false;
    m_mark->claimed();
    notify(&ZadezavuStore::controlChanged);
    co_return true;
}

QCoro::Task<> ZadezavuStore::takeControl()
{
    QPointer<ZadezavuStore> self(this);
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    if (!transport || !transport->shared())
        co_return;
    m_mark->takeOver();
    notify(&ZadezavuStore::controlChanged);
    const QString user = AppSettings::currentUserName();
    const QString tag = m_mark->ownTag();
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self)
        co_return;
    addLogEntry(kMarkPut, kUsagemarkPath, answer ? std::optional<int>(answer->status) : std::nullopt,
                L("Juhtimine üle võetud: ", "Control taken over: ") + user);
    m_mark->hold();
    notify(&ZadezavuStore::controlChanged);
    if (answer && answer->ok())
        m_mark->renewed();
    else
        setLastError(
            L("Juhtimist ei õnnestunud baasjaamas enda nimele märkida. Kirjutamine on siiski lubatud – teine "
              "kasutaja ei pruugi seda näha.",
              "Could not mark control in your name on the base station. Writing is still allowed – the "
              "other user may not see it."));
    co_await refresh(kUsagemarkPath);
}

QCoro::Task<> ZadezavuStore::releaseControl()
{
    QPointer<ZadezavuStore> self(this);
    m_mark->release();
    notify(&ZadezavuStore::controlChanged);
    if (!m_connection->transport() || !m_connection->transport()->shared())
        co_return;
    co_await refresh(kUsagemarkPath);
    const std::shared_ptr<StationTransport> transport = self ? self->m_connection->transport() : nullptr;
    if (!transport)
        co_return;
    const QString u = UsageMark::usedBy(usagemark());
    if (!u.isEmpty() && !isOwnTag(u))
        co_return; // another user's mark is never cleared
    const std::optional<APIResponse> answer = co_await requestMark(transport, QString(), 0);
    if (!self)
        co_return;
    addLogEntry(kMarkPut, kUsagemarkPath, answer ? std::optional<int>(answer->status) : std::nullopt,
                L("Juhtimine vabastatud: ", "Control released: ") + AppSettings::currentUserName());
    co_await refresh(kUsagemarkPath);
}

QCoro::Task<> ZadezavuStore::controlTick()
{
    QPointer<ZadezavuStore> self(this);
    if (!m_connection->transport() || !m_connection->transport()->shared())
        co_return;
    updateStale();
    if (!m_mark->holdingControl())
        co_return;
    if (m_mark->releaseDue()) {
        co_await releaseControl();
        co_return;
    }
    if (m_mark->claimDue()) {
        co_await refresh(kUsagemarkPath);
        if (!self || !self->m_mark->holdingControl())
            co_return;
        co_await claimUsage(true);
    }
}

void ZadezavuStore::clearControlTakenBy()
{
    if (m_mark->clearControlTakenBy())
        notify(&ZadezavuStore::controlChanged);
}

void ZadezavuStore::resetControlState()
{
    m_mark->reset();
    notify(&ZadezavuStore::controlChanged);
}
