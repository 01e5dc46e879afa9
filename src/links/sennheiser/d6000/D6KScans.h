#pragma once

#include "links/family/Family.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "links/sennheiser/d6000/D6KScanSession.h"
#include "records/coordination/CoordChannel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class D6000Manager;
class D6KDevice;

/// The receiver RF scan of the Digital 6000 family, and the scans its
/// receivers made: the checks of a request, the sweep's messages, the step
/// of every engine tick that keeps it going and ends it, the replies and
/// errors that belong to it, its end with the result, and the channel put
/// back as it was afterwards. One scan at a time; its progress and live
/// points are published through the manager (scanStateChanged, at most
/// every 0.5 s for the points), the finished scans newest first
/// (scanResultsChanged).
///
///     D6KScans& scans = D6000Manager::shared().scans();
///     scans.start(receiverId, 470000, 700000, 1);  // or lastMessage says why not
///     // … every engine tick: scans.tick(now); the result lands in results()
///
/// Owned by the manager; reaches the scanned receiver through its device
/// list. GUI thread.
class D6KScans final : public FamilyRolePart, public FamilyScansRole
{
public:
    /// A scan needs its receiver heard less than this ago.
    static constexpr qint64 kOnlineMs = 10000;
    /// A scanning receiver's live points are published at most this often.
    static constexpr qint64 kLiveMs = 500;
    static constexpr qint64 kSubscribeMs = 5000;
    static constexpr qint64 kResultPollMs = 1000;
    static constexpr qint64 kConfigPollMs = 3000;
    static constexpr qint64 kNoStartMs = 8000;
    static constexpr qint64 kStallMs = 30000;
    static constexpr qint64 kFetchWaitMs = 1500;
    static constexpr int kFetchesPerTick = 10;
    /// After a scan the receiver is polled this much later, and its channel
    /// restored this much after that.
    static constexpr qint64 kRestorePollMs = 800;
    static constexpr qint64 kRestoreMs = 1700;

    explicit D6KScans(D6000Manager& manager);

    // ---- the scans role --------------------------------------------------------------------
    [[nodiscard]] QList<DeviceScanResult> deviceScans() const override { return m_results; }
    QMetaObject::Connection connectScansChanged(QObject* context, std::function<void()> onChange) override;

    // ---- published -------------------------------------------------------------------------
    /// The finished receiver scans, newest first.
    [[nodiscard]] const QList<D6KScanResult>& results() const { return m_results; }
    /// Where a finished scan goes: in front of the others.
    void insertResult(const D6KScanResult& result);
    [[nodiscard]] const std::optional<QString>& receiverId() const { return m_receiverId; }
    [[nodiscard]] int channel() const { return m_channel; }
    [[nodiscard]] std::optional<double> progress() const { return m_progress; }
    /// The running scan (its sweep, levels and what is due), none while idle.
    [[nodiscard]] const std::optional<D6KScanSession>& session() const { return m_scan; }
    [[nodiscard]] const QList<ScanPoint>& livePoints() const { return m_livePoints; }
    [[nodiscard]] const std::optional<std::pair<qint64, qint64>>& liveRangeKHz() const
    {
        return m_liveRangeKHz;
    }
    [[nodiscard]] const std::optional<qint64>& livePositionKHz() const { return m_livePositionKHz; }

    // ---- the scan --------------------------------------------------------------------------
    /// Checks a scan request in order (a scan running, unknown receiver, the
    /// family not online, a write block, not seen for 10 s or no link, an
    /// empty range within the carrier limits on the 25 kHz grid) and puts the
    /// first reason in lastMessage; a request that passes publishes the scan
    /// (receiver, channel 2 or else 1, progress 0, range, position), tells
    /// the receiver to sweep and subscribes to its results.
    void start(const QString& receiverId, qint64 fromKHz, qint64 toKHz, int channel);
    /// Stops a running scan: one fetching its blocks completes at once, one
    /// sweeping is told to stop ("Scan stopped") and fetches what it missed.
    void stop();
    /// Completes a running scan at once with what it collected.
    void complete();
    /// The scan's share of the engine tick: renewals and polls while the
    /// receiver sweeps, the 8 s no-start and 30 s stall rules, and at most
    /// ten block fetches per tick afterwards, completing 1.5 s after the last.
    void tick(const QDateTime& now);
    /// The "scan" object of a channel's reply (direct or subscribed): a
    /// config that confirms, ends or refuses the sweep, and a result block.
    /// Anything for another receiver or channel is ignored.
    void handleReply(const JSONValue& value, int channelIndex, const QString& receiverId);
    /// Fails the running scan for an error on its own path ("rx1/scan…");
    /// true when the error was the scan's.
    bool errorHandled(const QString& path, qint64 code, const QString& description,
                      const QString& receiverId);
    /// Reads one block of the receiver's scan results into the scan's levels
    /// (D6KScan::applyBlock) and publishes the progress and, at most every
    /// 0.5 s, the live points and position.
    void applyBlock(const JSONValue::Array& values, D6KScanSession& scan);
    /// Writes back the carrier (or bank channel) and mute the channel had in
    /// the snapshot where they differ now; says so in a toast when a write
    /// went out, or why nothing could be written.
    void restoreChannel(const QString& channelId, const D6KChannel& snapshot);

private:
    /// Ends the sweep (telling the receiver when asked) and lists the blocks to fetch.
    void finish(bool stopDevice, const std::optional<QString>& message);
    /// Ends the scan at once, keeping what it collected, and shows the reason.
    void fail(const QString& message);
    /// The scan's receiver device while it has a link, or nullptr.
    [[nodiscard]] D6KDevice* scanDevice() const;
    void clear();
    /// Publishes the progress and, at most every 0.5 s, the live points of a block just read.
    void publishBlock(const D6KScanSession& scan);
    /// Polls the receiver 0.8 s after the scan and restores the channel 1.7 s later.
    void restoreAfter(const D6KScanSession& scan);

    D6000Manager& m_manager;
    std::optional<D6KScanSession> m_scan;
    QList<D6KScanResult> m_results;
    std::optional<QString> m_receiverId;
    int m_channel = 1;
    std::optional<double> m_progress;
    QList<ScanPoint> m_livePoints;
    std::optional<std::pair<qint64, qint64>> m_liveRangeKHz;
    std::optional<qint64> m_livePositionKHz;
    std::optional<QDateTime> m_livePublished;
};
