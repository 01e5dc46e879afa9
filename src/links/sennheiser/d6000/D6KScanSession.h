#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "records/coordination/CoordChannel.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <optional>
#include <utility>

/// The running receiver RF scan: the sweep, its levels and what is due. A
/// time left absent lies in the distant past.
struct D6KScanSession
{
    static constexpr qint64 kStepHz = 25000;

    enum class Phase : quint8 { running, fetching };
    QString receiverId;
    int channel = 1;
    Phase phase = Phase::running;
    QMap<qint64, double> levels;    ///< kHz → dBm gathered so far, in kHz order
    std::optional<QString> message; ///< why the scan ended early; none for a normal end
    qint64 startHz = 0;
    qint64 stopHz = 0;
    qint64 stepHz = kStepHz;
    std::optional<qint64> session; ///< the receiver's number for the scan
    bool confirmed = false;
    QDateTime startedAt;
    std::optional<QDateTime> lastData;
    std::optional<QDateTime> lastResultPoll;
    std::optional<QDateTime> lastConfigPoll;
    std::optional<QDateTime> lastSubscribe;
    std::optional<QDateTime> lastFetchSent;
    qint64 maxBlockStopHz = 0;
    qint64 lastBlockStartHz = -1;
    qint64 lastBlockStopHz = 0;
    /// Block ranges (from, to Hz) still to fetch after the sweep, lowest first.
    QList<std::pair<qint64, qint64>> pending;
    /// The channel as it was when the scan started, put back afterwards.
    std::optional<D6KChannel> snapshot;
};

/// The receiver RF scan's messages and the reading of its answers, as pure
/// functions over a D6KScanSession. The sweep is asked with a config
/// [1, start, stop, step] under the channel's "scan" node; the receiver
/// confirms it ([1, start, stop, step, session]), sends result blocks
/// [?, ?, step, from, to, ?, raw level pairs…] as it sweeps, and a config
/// [0] once it stops:
///
///     → {"rx1":{"scan":{"config":[1,500000000,510000000,25000]}}}
///     ← {"rx1":{"scan":{"config":[1,500000000,510000000,25000,7]}}}
///     ← {"rx1":{"scan":{"result":[0,0,25000,500000000,502475000,0,155,100,…]}}}
///
/// Numbers may come as numeric texts; anything else, or a value no integer
/// holds, reads as nothing. No network, no clock but the time given; any thread.
namespace D6KScan {

/// One message under the channel's scan node: {"rx1":{"scan":{leaf:value}}}.
[[nodiscard]] JSONValue message(int channel, const QString& leaf, const JSONValue& value);
/// The start of the sweep.
[[nodiscard]] JSONValue start(const D6KScanSession& scan);
/// Tells the receiver to stop sweeping.
[[nodiscard]] JSONValue stop(int channel);
/// The subscription to the channel's result blocks.
[[nodiscard]] JSONValue subscribeResults(int channel);
/// The question for the range of a block still missing.
[[nodiscard]] JSONValue fetch(int channel, qint64 fromHz, qint64 toHz);

/// What one "scan" answer means for the sweep.
enum class Outcome : quint8 {
    nothing, ///< no change of the sweep's course
    ended,   ///< the receiver stopped a confirmed sweep: end it, the receiver needs no stop
    refused, ///< the receiver stopped before it swept: fail the scan
    swept,   ///< a block reached the end of the range: stop the receiver and end it
};
struct Reading
{
    Outcome outcome = Outcome::nothing;
    bool blockRead = false; ///< a result block was read into the levels
};
/// Reads a channel's "scan" answer (its config, then a result block of more
/// than six values) into the session at `now`.
[[nodiscard]] Reading read(const JSONValue& scan, D6KScanSession& session, const QDateTime& now);
/// Reads one result block into the session's levels per kHz (the larger
/// level kept): true when it was a block (and `now` is its arrival).
bool applyBlock(const JSONValue::Array& values, D6KScanSession& session, const QDateTime& now);
/// How far the sweep got, 0…1.
[[nodiscard]] double progress(const D6KScanSession& session);
/// The levels as points in kHz order.
[[nodiscard]] QList<ScanPoint> points(const D6KScanSession& session);
/// The ranges (from, to Hz) of at most 100 steps of 25 kHz or more in which
/// a level is still missing, lowest first, at most 120; none for a scan
/// that never delivered a level.
[[nodiscard]] QList<std::pair<qint64, qint64>> missingBlocks(const D6KScanSession& session);

} // namespace D6KScan
