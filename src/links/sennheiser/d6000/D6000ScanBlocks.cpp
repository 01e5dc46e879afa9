// The blocks of a receiver RF scan read into levels per kHz, the ranges a
// finished sweep still misses, and the channel put back after a scan.

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

/// A header value of a scan block: a number or numeric text to the nearest
/// whole number; anything else, or a value no integer holds, is 0.
qint64 d6kBlockHeader(const JSONValue::Array& values, qsizetype at)
{
    const JSONValue& value = values.at(at);
    if (!value.isNumber() && !value.isString())
        return 0;
    return value.intValue().value_or(0);
}

/// One raw level value: a number, or a plain numeric text; anything else 0.
double d6kRawLevel(const JSONValue& value)
{
    if (!value.isNumber() && !value.isString())
        return 0.0;
    return value.doubleValue().value_or(0.0);
}

/// The level data from position 6 on, element arrays flattened one level.
QList<double> d6kBlockData(const JSONValue::Array& values)
{
    QList<double> data;
    data.reserve(values.size() * 2);
    for (qsizetype i = 6; i < values.size(); ++i) {
        const JSONValue& value = values.at(i);
        if (value.isArray()) {
            const JSONValue::Array inner = value.arrayValue().value_or(JSONValue::Array{});
            for (const JSONValue& element : inner)
                data.append(d6kRawLevel(element));
        } else {
            data.append(d6kRawLevel(value));
        }
    }
    return data;
}

} // namespace

void D6000Manager::applyScanBlock(const JSONValue::Array& values, ScanSession& scan)
{
    if (values.size() < 7)
        return;
    const qint64 headerStep = d6kBlockHeader(values, 2);
    const qint64 step = headerStep > 0 ? headerStep : scan.stepHz;
    const qint64 start = d6kBlockHeader(values, 3);
    const qint64 end = d6kBlockHeader(values, 4);
    if (step <= 0 || end < start)
        return;
    const QList<double> data = d6kBlockData(values);
    for (qint64 i = 0; 2 * i + 1 < data.size(); ++i) {
        // The receiver's numbers may be anything: a frequency no integer holds ends the block.
        qint64 offset = 0;
        qint64 hz = 0;
        if (__builtin_mul_overflow(i, step, &offset) || __builtin_add_overflow(start, offset, &hz) ||
            hz > end)
            break;
        const double dBm = (std::max(data.at(2 * i), data.at(2 * i + 1)) - 255.0) * 0.5;
        const qint64 kHz = hz / 1000;
        const auto known = scan.levels.find(kHz);
        if (known == scan.levels.end())
            scan.levels.insert(kHz, dBm);
        else if (dBm > known.value())
            known.value() = dBm;
    }
    const QDateTime now = Clock::shared().now();
    scan.confirmed = true;
    scan.lastData = now;
    scan.maxBlockStopHz = std::max(scan.maxBlockStopHz, end);
    scan.lastBlockStartHz = start;

    const double progress = (double(scan.maxBlockStopHz) - double(scan.startHz)) /
                            std::max(double(scan.stopHz) - double(scan.startHz), 1.0);
    m_scanProgress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    if (D6KInternal::ageMs(m_liveScanPublished, now) > kLiveScanMs) {
        m_liveScanPublished = now;
        // The levels are kept in kHz order: the live list is one pass.
        m_liveScanPoints.clear();
        m_liveScanPoints.reserve(scan.levels.size());
        for (auto it = scan.levels.cbegin(); it != scan.levels.cend(); ++it)
            m_liveScanPoints.append({it.key(), it.value()});
        m_liveScanPositionKHz = end / 1000;
    }
    Q_EMIT scanStateChanged();
}

QList<std::pair<qint64, qint64>> D6000Manager::missingBlocks(const ScanSession& scan)
{
    static constexpr qsizetype kMostRanges = 120;
    static constexpr qint64 kStepsPerBlock = 100;
    QList<std::pair<qint64, qint64>> ranges;
    if (scan.levels.isEmpty())
        return ranges;
    const qint64 step = std::max<qint64>(scan.stepHz, 25000);
    qint64 span = 0;
    if (__builtin_mul_overflow(step, kStepsPerBlock, &span))
        return ranges;
    qint64 from = scan.startHz;
    while (from <= scan.stopHz && ranges.size() < kMostRanges) {
        qint64 last = 0;
        const qint64 blockEnd =
            __builtin_add_overflow(from, span - step, &last) ? scan.stopHz : std::min(last, scan.stopHz);
        for (qint64 hz = from; hz <= blockEnd;) {
            if (!scan.levels.contains(hz / 1000)) {
                ranges.append({from, blockEnd});
                break;
            }
            if (__builtin_add_overflow(hz, step, &hz))
                break;
        }
        if (__builtin_add_overflow(blockEnd, step, &from))
            break;
    }
    return ranges;
}

void D6000Manager::restoreAfterScan(const ScanSession& scan)
{
    if (!scan.snapshot)
        return;
    // The receiver settles and reports its values before they are compared;
    // the waits end with the manager.
    const QString receiverId = scan.receiverId;
    const D6KChannel snapshot = *scan.snapshot;
    Clock::shared().singleShot(kRestorePollMs, this, [this, receiverId, snapshot] {
        requestPoll(receiverId);
        Clock::shared().singleShot(kRestoreMs, this,
                                   [this, snapshot] { restoreChannel(snapshot.id, snapshot); });
    });
}

void D6000Manager::restoreChannel(const QString& channelId, const D6KChannel& snapshot)
{
    const std::optional<D6KChannel> current = channel(channelId);
    if (!current)
        return;
    if (const std::optional<QString> reason = writeBlockReason(current->receiverId)) {
        const bool differs = (snapshot.carrierKHz && current->carrierKHz != snapshot.carrierKHz) ||
                             (snapshot.mute && current->mute != snapshot.mute);
        if (differs)
            setLastMessage(L("Kanali seadeid ei saanud pärast skaneerimist taastada: ",
                             "Could not restore the channel settings after the scan: ") +
                           *reason);
        return;
    }
    bool sent = false;
    if (snapshot.carrierKHz && current->carrierKHz && *current->carrierKHz != *snapshot.carrierKHz) {
        const bool manual = !snapshot.bank || *snapshot.bank == u"--" || !snapshot.bankChannel;
        sent = manual ? setCarrier(*current, *snapshot.carrierKHz)
                      : setBankChannel(*current, *snapshot.bank, *snapshot.bankChannel);
    }
    if (snapshot.mute && current->mute && *current->mute != *snapshot.mute)
        sent = setMute(*current, *snapshot.mute) || sent;
    // Only a write that went out is a restore; a refused one keeps its own text.
    if (sent)
        ToastCenter::shared().show(
            L("Kanali seaded taastati pärast skaneerimist", "Channel settings restored after the scan"));
}
