// Meter rows, the meter interval and the change counters of the Digital 6000
// manager. The meter path runs up to ten times a second per receiver and
// reads in place: no copies of the record or the rows.

#include "devices/LevelHistory.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "platform/Clock.h"

#include <cmath>

namespace {

/// A meter value: a number or a numeric text, anything else 0.
double meterValueD6K(const JSONValue& value)
{
    return value.doubleValue().value_or(0.0);
}

/// The nine fields of one meter row; `at(n)` gives value n (0-based).
template<class At> void applyMeterRowD6K(D6KChannel& channel, At at)
{
    // RF level counts in half-dB steps down from raw 255: 255 gives 0 dBm, 95 gives -80 dBm and 0
    // gives -127.5 dBm.
    channel.rf1Dbm = (at(0) - 255) * 0.5;
    channel.rf1Peak = at(1) != 0;
    channel.rf2Dbm = (at(2) - 255) * 0.5;
    channel.rf2Peak = at(3) != 0;
    channel.div1 = at(4) != 0;
    channel.div2 = at(5) != 0;
    // The fraction dropped; a value no integer can hold is no reading.
    const double lqi = std::trunc(at(6));
    // The bound stays below the qint64 limit of about 9.22e18, so the cast is always defined; NaN
    // and infinity end as no value too.
    channel.lqi = std::isfinite(lqi) && std::abs(lqi) < 9.0e18 ? std::optional(qint64(lqi)) : std::nullopt;
    // Raw 255 gives 0 dBFS and raw 0 gives -127.5 dBFS.
    channel.afDbfs = (at(7) + 1) * 0.5 - 128;
    channel.afPeak = at(8) != 0;
}

} // namespace

void D6000Manager::applyMeter(const JSONValue& mm, D6KReceiver& receiver)
{
    // Anything but an array also leaves lastMeter alone, so it does not count as an arrival for
    // the gap below.
    if (!mm.isArray())
        return;
    const JSONValue::Array values = *mm.arrayValue();
    const double t = LevelHistory::seconds(Clock::shared().now());
    const qsizetype channels = std::min<qsizetype>(2, receiver.channels.size());
    // The first element alone decides the shape: an array of rows, or one flat run of two rows of
    // nine values. A flat run shorter than 18 fills no row, even for a receiver with one channel.
    const bool nested = !values.isEmpty() && values.first().isArray();
    const bool flat = !nested && values.size() >= 18;
    const qsizetype rows = nested ? std::min<qsizetype>(channels, values.size()) : flat ? channels : 0;
    for (qsizetype row = 0; row < rows; ++row) {
        D6KChannel& channel = receiver.channels[row];
        if (nested) {
            // A row that is no array or has under nine cells leaves the channel's earlier values
            // standing.
            const JSONValue::Array cells = values.at(row).arrayValue().value_or(JSONValue::Array{});
            if (cells.size() >= 9)
                applyMeterRowD6K(channel, [&cells](int n) { return meterValueD6K(cells.at(n)); });
        } else {
            // Row 0 reads values 0 to 8, row 1 reads 9 to 17.
            applyMeterRowD6K(channel,
                             [&values, row](int n) { return meterValueD6K(values.at(row * 9 + n)); });
        }
        // The history key is built once per channel id and then reused, which spares a string
        // concatenation on each reading.
        auto key = m_levelKeys.constFind(channel.id);
        if (key == m_levelKeys.cend())
            key = m_levelKeys.insert(channel.id, QStringLiteral("d6000/") + channel.id);
        LevelHistory::shared().record(key.value(), channel.afDbfs, std::nullopt, !channel.afDbfs, t);
        if (D6KWalkTest::exists())
            D6KWalkTest::shared().record(channel);
    }
    const QDateTime now = Clock::shared().now();
    std::optional<double> gap;
    // Measured before lastMeter is overwritten; the first reading has no gap and is not counted.
    if (receiver.lastMeter)
        gap = double(receiver.lastMeter->msecsTo(now)) / 1000.0;
    noteMeterGap(receiver.id, gap);
    receiver.lastMeter = now;
}

void D6000Manager::noteMeterGap(const QString& id, std::optional<double> gapSeconds)
{
    if (!gapSeconds || *gapSeconds >= 0.7)
        return;
    // Three gaps under 0.7 s confirm the meter. A longer gap returns above without resetting the
    // count, so they need not be consecutive.
    int& count = m_meterFastCount[id];
    ++count;
    if (count < 3)
        return;
    m_meterConfirmed.insert(id);
    if (m_meterFallbackIds.remove(id))
        Q_EMIT meterFallbackIdsChanged();
}

void D6000Manager::slowDownMeter(const QString& id, std::optional<qint64> atLeast)
{
    static constexpr qint64 kMeterSteps[] = {100, 150, 200, 300, 480};
    const qint64 current = m_meterInterval.value(id, kDefaultMeterIntervalMs);
    qint64 next = std::max<qint64>(480, current);
    if (current < 480) {
        for (const qint64 step : kMeterSteps) {
            if (step > current) {
                next = step;
                break;
            }
        }
    }
    // From 200, no atLeast gives 300, 250 gives 250, and 150 is ignored and gives 300. Only
    // atLeast can lead beyond 480; without it an interval of 480 or more stays put.
    const qint64 target = atLeast && *atLeast > current ? *atLeast : next;
    if (target == current)
        return;
    m_meterInterval.insert(id, target);
    // An ancient subscribe time makes the subscription due, so the new interval gets sent.
    m_lastMeterSubscribe.insert(id, D6KInternal::distantPast());
}

void D6000Manager::noteCounter(const QString& key, qint64 value, const QString& id)
{
    const auto previous = m_wsm.constFind(key);
    // Must be evaluated before the insert, which overwrites the old value. A counter seen for the
    // first time is only stored; any difference counts, a drop included.
    const bool changed = previous != m_wsm.cend() && previous.value() != value;
    m_wsm.insert(key, value);
    if (!changed)
        return;
    // Comes before the own-write check, so our own changes are read back as well.
    repoll(id);
    if (D6KInternal::ageMs(D6KInternal::entry(m_lastWrite, id), Clock::shared().now()) < kOwnWriteMs)
        return; // our own change
    noteForeignChange(id);
}

void D6000Manager::repoll(const QString& id)
{
    Clock::shared().singleShot(kRepollDelayMs, this, [this, id] {
        // Looked up when the timer fires, since the link may have gone during the delay.
        const auto link = m_links.find(id);
        if (link == m_links.end())
            return;
        m_lastPoll.insert(id, Clock::shared().now());
        poll(*link->second, id);
    });
}

void D6000Manager::noteForeignChange(const QString& id)
{
    const QDateTime now = Clock::shared().now();
    if (D6KInternal::ageMs(D6KInternal::entry(m_lastForeignNotice, id), now) < kForeignNoticeMs)
        return;
    // Stamped only when a notice is shown, so suppressed changes do not prolong the quiet period.
    m_lastForeignNotice.insert(id, now);
    const auto state = m_states.constFind(id);
    const QString name = state != m_states.cend() ? state->name : knownName(id);
    ToastCenter::shared().show(
        L("Seadet muudeti teisest arvutist: ", "Device changed from another computer: ") + name);
}
