// The usage mark: who controls the station, and the application's own claim.

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QString kUsedBy = QStringLiteral("usedBy");
const QString kTimer = QStringLiteral("timer");
const QString kPut = QStringLiteral("PUT");

QString usedByOf(const std::optional<JSONValue>& mark)
{
    if (!mark)
        return {};
    const std::optional<JSONValue> usedBy = (*mark)[kUsedBy];
    return usedBy ? usedBy->stringValue().value_or(QString()) : QString();
}

QString trimmedName(const QString& userName)
{
    return userName.trimmed().left(ZadezavuStore::kUsageNameMaxChars);
}

std::optional<double> releaseSeconds()
{
    return AppSettings::controlReleaseSeconds();
}

} // namespace

QString ZadezavuStore::usageTag(const QString& userName)
{
    return trimmedName(userName) + QStringLiteral(" (Corvaneth Air)");
}

QString ZadezavuStore::oldUsageTag(const QString& userName)
{
    return trimmedName(userName) + QStringLiteral(" (Tellarion)");
}

QString ZadezavuStore::legacyTag()
{
    static const QString tag = []() -> QString {
        const QString name = QSysInfo::machineHostName();
        return QStringLiteral("Tellarion.") + (name.isEmpty() ? QStringLiteral("Mac") : name);
    }();
    return tag;
}

bool ZadezavuStore::isOwnTag(const QString& text) const
{
    const QString user = AppSettings::currentUserName();
    return text == usageTag(user) || m_ownTags.contains(text) || text == legacyTag() ||
           text == oldUsageTag(user);
}

std::optional<JSONValue> ZadezavuStore::usagemark() const
{
    return resource(kUsagemarkPath);
}

bool ZadezavuStore::sharedStation() const
{
    // A store that never reached a station waits for a live one.
    return !m_transport || m_transport->shared();
}

std::optional<QString> ZadezavuStore::otherUser() const
{
    if (!sharedStation())
        return std::nullopt;
    const std::optional<JSONValue> mark = usagemark();
    const QString usedBy = usedByOf(mark);
    if (usedBy.isEmpty() || isOwnTag(usedBy))
        return std::nullopt;
    if (const std::optional<JSONValue> timer = (*mark)[kTimer]) {
        if (const std::optional<qint64> t = timer->intValue(); t && *t <= 0)
            return std::nullopt;
    }
    if (m_otherMarkStale)
        return std::nullopt;
    return usedBy;
}

std::optional<QDateTime> ZadezavuStore::usagemarkTimestamp() const
{
    const std::optional<JSONValue> mark = usagemark();
    if (!mark || !mark->isObject())
        return std::nullopt;
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-][0-9]{2}:?[0-9]{2})$"));
    for (const char* k :
         {"timestamp", "lastChange", "lastChanged", "changed", "updated", "time", "since", "date"}) {
        const std::optional<JSONValue> v = (*mark)[k];
        if (!v)
            continue;
        if (v->isNumber()) {
            const double n = *v->doubleValue();
            if (!(n > 1'000'000'000.0) || !std::isfinite(n))
                continue;
            const double ms = n > 100'000'000'000.0 ? n : n * 1000.0;
            if (ms > 8.64e15)
                continue; // beyond any date
            return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        }
        if (const std::optional<QString> text = v->stringValue()) {
            if (!zoned.match(*text).hasMatch())
                continue;
            const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
            if (date.isValid())
                return date.toUTC();
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> ZadezavuStore::otherUserSince() const
{
    if (const std::optional<QDateTime> stamp = usagemarkTimestamp())
        return stamp;
    if (m_usagemarkChangedAt == distantPast())
        return std::nullopt;
    return m_usagemarkChangedAt;
}

void ZadezavuStore::noteUsagemark(const JSONValue& value)
{
    const std::optional<JSONValue> usedBy = value[kUsedBy];
    const QString u = usedBy ? usedBy->stringValue().value_or(QString()) : QString();
    const std::optional<JSONValue> timer = value[kTimer];
    const std::optional<qint64> t = timer ? timer->intValue() : std::nullopt;

    bool changedMark = false;
    if (u != m_lastSeenUsedBy)
        changedMark = true;
    else if (t && m_lastSeenTimer)
        changedMark = *t > *m_lastSeenTimer;

    if (changedMark) {
        m_usagemarkChangedAt = Clock::shared().now();
        m_otherMarkStale = false;
        if (u != m_lastSeenUsedBy && !u.isEmpty() && !isOwnTag(u) && m_holdingControl) {
            m_holdingControl = false;
            m_overrideUsagemark = false;
            m_lastUsageClaim = distantPast();
            m_controlTakenBy = u;
        }
        notify(&ZadezavuStore::controlChanged);
    }
    m_lastSeenUsedBy = u;
    m_lastSeenTimer = t;
}

void ZadezavuStore::updateStale()
{
    bool stale = false;
    const std::optional<double> release = releaseSeconds();
    const QString usedBy = usedByOf(usagemark());
    if (release && !usedBy.isEmpty() && !isOwnTag(usedBy)) {
        if (const std::optional<QDateTime> since = otherUserSince())
            stale = double(since->msecsTo(Clock::shared().now())) > *release * 1000.0;
    }
    assign(m_otherMarkStale, stale, &ZadezavuStore::controlChanged);
}

QCoro::Task<std::optional<APIResponse>>
ZadezavuStore::requestMark(std::shared_ptr<StationTransport> transport, QString usedBy, int timer)
{
    const JSONValue body = JSONValue::object({{kUsedBy, usedBy}, {kTimer, timer}});
    const StationTransport::Answer reply = co_await transport->send(kPut, kUsagemarkPath, body);
    co_return reply.result ? std::optional<APIResponse>(*reply.result) : std::nullopt;
}

QCoro::Task<bool> ZadezavuStore::claimUsage(bool force)
{
    QPointer<ZadezavuStore> self(this);
    const std::shared_ptr<StationTransport> transport = m_transport;
    if (!transport || !transport->shared())
        co_return false;
    if (!force && m_lastUsageClaim.msecsTo(Clock::shared().now()) <= kClaimRenewMs)
        co_return true;
    const QString tag = usageTag(AppSettings::currentUserName());
    m_ownTags.insert(tag); // before sending: the station's echo must already count as own
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self || !answer || !answer->ok())
        co_return false;
    m_lastUsageClaim = Clock::shared().now();
    m_holdingControl = true;
    m_controlTakenBy.reset();
    notify(&ZadezavuStore::controlChanged);
    co_return true;
}

QCoro::Task<> ZadezavuStore::takeControl()
{
    QPointer<ZadezavuStore> self(this);
    const std::shared_ptr<StationTransport> transport = m_transport;
    if (!transport || !transport->shared())
        co_return;
    m_overrideUsagemark = true;
    m_controlTakenBy.reset();
    m_lastWriteAt = Clock::shared().now();
    notify(&ZadezavuStore::controlChanged);
    const QString user = AppSettings::currentUserName();
    const QString tag = usageTag(user);
    m_ownTags.insert(tag);
    const std::optional<APIResponse> answer = co_await requestMark(transport, tag, kClaimTimer);
    if (!self)
        co_return;
    addLogEntry(kPut, kUsagemarkPath, answer ? std::optional<int>(answer->status) : std::nullopt,
                L("Juhtimine üle võetud: ", "Control taken over: ") + user);
    m_holdingControl = true;
    notify(&ZadezavuStore::controlChanged);
    if (answer && answer->ok())
        m_lastUsageClaim = Clock::shared().now();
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
    m_holdingControl = false;
    m_overrideUsagemark = false;
    m_lastUsageClaim = distantPast();
    notify(&ZadezavuStore::controlChanged);
    if (!m_transport || !m_transport->shared())
        co_return;
    co_await refresh(kUsagemarkPath);
    const std::shared_ptr<StationTransport> transport = self ? self->m_transport : nullptr;
    if (!transport)
        co_return;
    const QString u = usedByOf(usagemark());
    if (!u.isEmpty() && !isOwnTag(u))
        co_return; // another user's mark is never cleared
    const std::optional<APIResponse> answer = co_await requestMark(transport, QString(), 0);
    if (!self)
        co_return;
    addLogEntry(kPut, kUsagemarkPath, answer ? std::optional<int>(answer->status) : std::nullopt,
                L("Juhtimine vabastatud: ", "Control released: ") + AppSettings::currentUserName());
    co_await refresh(kUsagemarkPath);
}

QCoro::Task<> ZadezavuStore::controlTick()
{
    QPointer<ZadezavuStore> self(this);
    if (!m_transport || !m_transport->shared())
        co_return;
    updateStale();
    if (!m_holdingControl)
        co_return;
    const QDateTime now = Clock::shared().now();
    if (const std::optional<double> release = releaseSeconds();
        release && double(m_lastWriteAt.msecsTo(now)) > *release * 1000.0) {
        co_await releaseControl();
        co_return;
    }
    if (m_lastUsageClaim.msecsTo(now) > kClaimRenewMs) {
        co_await refresh(kUsagemarkPath);
        if (!self || !self->m_holdingControl)
            co_return;
        co_await claimUsage(true);
    }
}

void ZadezavuStore::clearControlTakenBy()
{
    if (!m_controlTakenBy)
        return;
    m_controlTakenBy.reset();
    notify(&ZadezavuStore::controlChanged);
}

void ZadezavuStore::resetControlState()
{
    m_holdingControl = false;
    m_overrideUsagemark = false;
    m_otherMarkStale = false;
    m_controlTakenBy.reset();
    m_usagemarkChangedAt = distantPast();
    m_lastUsageClaim = distantPast();
    m_lastWriteAt = distantPast();
    m_lastSeenUsedBy.clear();
    m_lastSeenTimer.reset();
    notify(&ZadezavuStore::controlChanged);
}
