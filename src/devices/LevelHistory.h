#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <limits>
#include <optional>
#include <vector>

/// One ring of quantised level samples: `rate` slots per second over a fixed
/// stretch of time. Slot index i (floor(time × rate)) lives at i modulo the
/// capacity; `first` … `last` are the indexes that still hold valid data.
/// A level code is 0 for "no level", else (code − 1) × 0.5 − 127 dBFS.
struct LevelRing
{
    /// Flag bits of a slot.
    static constexpr quint8 kClip = 1;
    static constexpr quint8 kDisconnected = 2;
    static constexpr qint64 kEmpty = std::numeric_limits<qint64>::min();

    double rate = 1;
    qint64 capacity = 0;
    std::vector<quint8> peak;
    std::vector<quint8> rms;
    std::vector<quint8> flags;
    qint64 last = kEmpty;
    qint64 first = kEmpty;

    LevelRing() = default;
    /// A ring of rate × seconds slots (truncated), all empty.
    LevelRing(double rate, double seconds);

    [[nodiscard]] bool isEmpty() const { return last == kEmpty; }
    /// The array position of a slot index.
    [[nodiscard]] qsizetype position(qint64 index) const;
    /// Writes one slot: a new slot clears the skipped ones before it; a slot
    /// already passed merges by the maximum (flags by OR) while it is still
    /// in the ring, else the write is dropped.
    void write(qint64 index, quint8 peakCode, quint8 rmsCode, quint8 flagBits);

    /// An optional dBFS level as a level code: 0 when absent or not finite,
    /// 1 below -127 dBFS, 255 for 0 dBFS and above.
    [[nodiscard]] static quint8 quantise(std::optional<double> dbfs);
};

/// The last hour of audio levels per track (a text key), in a fine ring of
/// 10 slots per second and a coarse ring of 1 slot per second, with the times
/// at which each run of clipping or disconnection began. Levels of Digital
/// 6000 receiver channels are recorded here directly ("d6000/<receiver
/// id>/rx<index>"). Nothing is saved. One process-wide instance
/// (SharedInstance, reset in tests). GUI thread.
///
///     LevelHistory::shared().record(key, -12.5, std::nullopt, false, LevelHistory::seconds(now));
class LevelHistory
{
public:
    static constexpr double kSeconds = 3600;
    static constexpr double kFineRate = 10;
    static constexpr double kCoarseRate = 1;
    static constexpr qsizetype kMaxEvents = 2000;

    struct Track
    {
        LevelRing fine;
        LevelRing coarse;
        QList<double> clipEvents;
        QList<double> disconnectEvents;
        bool lastClip = false;
        bool lastDisconnected = false;
    };

    static LevelHistory& shared();

    /// Seconds since 1 January 2001 00:00 UTC, the time base of every sample.
    [[nodiscard]] static double seconds(const QDateTime& time);

    /// Records one sample of a track, making its rings on its first sample.
    /// A peak of -0.5 dBFS or more clips; a missing RMS takes the peak.
    void record(const QString& key, std::optional<double> peak, std::optional<double> rms, bool disconnected,
                double t);

    /// The track, or nullptr when it never had a sample.
    [[nodiscard]] const Track* track(const QString& key) const;

    /// The tracks a page asked the level history to show: those of one
    /// mobile device of one station.
    struct Request
    {
        QUuid storeId;
        qint64 mtUid = 0;
        friend bool operator==(const Request&, const Request&) = default;
    };
    static constexpr auto kMeteringTabKey = "meteringTab";
    /// Opens the metering page on its level history (2 under "meteringTab")
    /// with the device's tracks as the requested ones.
    void requestHistory(const QUuid& storeId, qint64 mtUid);
    [[nodiscard]] std::optional<Request> requested() const { return m_requested; }

private:
    static void appendEvent(QList<double>& events, double t);

    QHash<QString, Track> m_tracks;
    std::optional<Request> m_requested;
};
