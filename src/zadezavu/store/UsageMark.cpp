/*
 * Decides from the station's usage mark and a few remembered times whether another user has
 * control. note() takes in each mark told, and updateStale() then judges its age, which
 * otherUser() relies on to hide an abandoned mark. The claiming side goes through ownTag() before
 * a claim is sent, then claimed(), hold() or renewed() by its result. A time at
 * Clock::distantPast() stands for "not yet", which makes a claim due at once.
 */
#include "zadezavu/store/UsageMark.h"

#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/store/StationUsage.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <cmath>

namespace {

const QString kMarkUsedBy = QStringLiteral("usedBy");
const QString kMarkTimer = QStringLiteral("timer");

QString markUserName(const QString& userName)
{
    // Trimming comes before the cut, so leading blanks do not use up the limit; the cut itself may
    // still leave a blank at the end.
    return userName.trimmed().left(StationUsage::kUsageNameMaxChars);
}

} // namespace

UsageMark::UsageMark()
{
    reset();
}

QString UsageMark::usedBy(const std::optional<JSONValue>& mark)
{
    if (!mark)
        return {};
    const std::optional<JSONValue> name = (*mark)[kMarkUsedBy];
    return name ? name->stringValue().value_or(QString()) : QString();
}

JSONValue UsageMark::body(const QString& usedBy, int timer)
{
    return JSONValue::object({{kMarkUsedBy, usedBy}, {kMarkTimer, timer}});
}

QString UsageMark::usageTag(const QString& userName)
{
    return markUserName(userName) + QStringLiteral(" (Corvaneth Air)");
}

QString UsageMark::oldUsageTag(const QString& userName)
{
    return markUserName(userName) + QStringLiteral(" (Tellarion)");
}

QString UsageMark::legacyTag()
{
    static const QString tag = []() -> QString {
        const QString name = QSysInfo::machineHostName();
        return QStringLiteral("Tellarion.") + (name.isEmpty() ? QStringLiteral("Mac") : name);
    }();
    return tag;
}

bool UsageMark::isOwnTag(const QString& text) const
{
    const QString user = AppSettings::currentUserName();
    // The remembered tags keep a claim made under an earlier user name recognised as own after the
    // name setting changes.
    return text == usageTag(user) || m_ownTags.contains(text) || text == legacyTag() ||
           text == oldUsageTag(user);
}

std::optional<QString> UsageMark::otherUser(const std::optional<JSONValue>& mark) const
{
    const QString name = usedBy(mark);
    if (name.isEmpty() || isOwnTag(name))
        return std::nullopt;
    // Only a readable timer of 0 or less frees the mark; one without a timer still counts as live.
    // A name that is not empty implies a mark, so the dereference holds.
    if (const std::optional<JSONValue> timer = (*mark)[kMarkTimer]) {
        if (const std::optional<qint64> t = timer->intValue(); t && *t <= 0)
            return std::nullopt;
    }
    if (m_otherMarkStale)
        return std::nullopt;
    return name;
}

std::optional<QDateTime> UsageMark::timestamp(const std::optional<JSONValue>& mark)
{
    if (!mark || !mark->isObject())
        return std::nullopt;
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-][0-9]{2}:?[0-9]{2})$"));
    // The first key with a usable value wins; an unusable one passes the search on to the next
    // key.
    for (const char* k :
         {"timestamp", "lastChange", "lastChanged", "changed", "updated", "time", "since", "date"}) {
        const std::optional<JSONValue> v = (*mark)[k];
        if (!v)
            continue;
        if (v->isNumber()) {
            const double n = *v->doubleValue();
            // Written as a negated comparison so that NaN is rejected too.
            if (!(n > 1'000'000'000.0) || !std::isfinite(n))
                continue;
            // 1700000000 is taken as seconds and multiplied to 1700000000000, while 1700000000000
            // is already milliseconds and stays as it is.
            const double ms = n > 100'000'000'000.0 ? n : n * 1000.0;
            if (ms > 8.64e15)
                continue; // beyond any date
            return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        }
        if (const std::optional<QString> text = v->stringValue()) {
            // Qt reads an ISO text without a zone as this computer's local time, which would shift
            // the mark's age.
            if (!zoned.match(*text).hasMatch())
                continue;
            const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
            if (date.isValid())
                return date.toUTC();
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> UsageMark::otherUserSince(const std::optional<JSONValue>& mark) const
{
    if (const std::optional<QDateTime> stamp = timestamp(mark))
        return stamp;
    if (m_changedAt == Clock::distantPast())
        return std::nullopt;
    return m_changedAt;
}

bool UsageMark::note(const JSONValue& mark)
{
    const std::optional<JSONValue> usedBy = mark[kMarkUsedBy];
    const QString u = usedBy ? usedBy->stringValue().value_or(QString()) : QString();
    const std::optional<JSONValue> timer = mark[kMarkTimer];
    const std::optional<qint64> t = timer ? timer->intValue() : std::nullopt;

    bool changedMark = false;
    // Under the same name only a rising timer is a change: 20 to 15 is a countdown, 15 to 30 a
    // renewal. With either timer missing nothing is concluded.
    if (u != m_lastSeenUsedBy)
        changedMark = true;
    else if (t && m_lastSeenTimer)
        changedMark = *t > *m_lastSeenTimer;

    if (changedMark) {
        m_changedAt = Clock::shared().now();
        m_otherMarkStale = false;
        // The name is compared again because a longer timer alone also gets here. Clearing the
        // last claim makes the next one due at once.
        if (u != m_lastSeenUsedBy && !u.isEmpty() && !isOwnTag(u) && m_holdingControl) {
            m_holdingControl = false;
            m_overrideUsagemark = false;
            m_lastClaim = Clock::distantPast();
            m_controlTakenBy = u;
        }
    }
    // Stored even without a change, so the next comparison is with the latest timer: after 20 and
    // 15, an 18 counts as a renewal.
    m_lastSeenUsedBy = u;
    m_lastSeenTimer = t;
    return changedMark;
}

bool UsageMark::updateStale(const std::optional<JSONValue>& mark)
{
    // Stays false without a release time, for an empty or own name, and when no time is known for
    // the mark.
    bool stale = false;
    const std::optional<double> release = AppSettings::controlReleaseSeconds();
    const QString name = usedBy(mark);
    if (release && !name.isEmpty() && !isOwnTag(name)) {
        // With a release time of 60 seconds, a mark 61 seconds old is stale and one exactly 60
        // seconds old is not.
        if (const std::optional<QDateTime> since = otherUserSince(mark))
            stale = double(since->msecsTo(Clock::shared().now())) > *release * 1000.0;
    }
    if (m_otherMarkStale == stale)
        return false;
    m_otherMarkStale = stale;
    return true;
}

bool UsageMark::claimDue() const
{
    return m_lastClaim.msecsTo(Clock::shared().now()) > StationUsage::kClaimRenewMs;
}

bool UsageMark::releaseDue() const
{
    const std::optional<double> release = AppSettings::controlReleaseSeconds();
    // Looks at the last write alone, not at whether control is held; without a release time it is
    // never due.
    return release && double(m_lastWriteAt.msecsTo(Clock::shared().now())) > *release * 1000.0;
}

QString UsageMark::ownTag()
{
    const QString tag = usageTag(AppSettings::currentUserName());
    m_ownTags.insert(tag);
    return tag;
}

void UsageMark::wrote()
{
    m_lastWriteAt = Clock::shared().now();
}

void UsageMark::claimed()
{
    // Unlike renewed(), this also starts holding control and withdraws the notice of who took it.
    m_lastClaim = Clock::shared().now();
    m_holdingControl = true;
    m_controlTakenBy.reset();
}

void UsageMark::takeOver()
{
    // Holding is not set here but by hold() or claimed(). Counting the takeover as a write
    // restarts the release period, which could otherwise have run out already.
    m_overrideUsagemark = true;
    m_controlTakenBy.reset();
    m_lastWriteAt = Clock::shared().now();
}

void UsageMark::hold()
{
    m_holdingControl = true;
}

void UsageMark::renewed()
{
    m_lastClaim = Clock::shared().now();
}

void UsageMark::release()
{
    // The last write time and the notice of who took control are left as they are.
    m_holdingControl = false;
    m_overrideUsagemark = false;
    m_lastClaim = Clock::distantPast();
}

bool UsageMark::clearControlTakenBy()
{
    if (!m_controlTakenBy)
        return false;
    m_controlTakenBy.reset();
    return true;
}

void UsageMark::reset()
{
    // m_ownTags is kept on purpose of recognition: a mark claimed before the reset still reads as
    // own afterwards.
    m_holdingControl = false;
    m_overrideUsagemark = false;
    m_otherMarkStale = false;
    m_controlTakenBy.reset();
    m_changedAt = Clock::distantPast();
    m_lastClaim = Clock::distantPast();
    m_lastWriteAt = Clock::distantPast();
    m_lastSeenUsedBy.clear();
    m_lastSeenTimer.reset();
}
