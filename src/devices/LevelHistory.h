#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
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

/// What the level history views show of one Zadezavu track.
struct LevelTrackInfo
{
    QString key;
    QString storeId; ///< the station part of the key
    qint64 deviceId = 0;
    QString stationName;
    QString deviceName;
    QString deviceType;
    QString kind; ///< "MIC", "IEM" (mono), "IEM L" or "IEM R"
    friend bool operator==(const LevelTrackInfo&, const LevelTrackInfo&) = default;
};

/// One track over one interval: the highest peak and RMS, whether a slot
/// clipped, whether a level was due and none came (`gap`), and whether the
/// interval holds nothing at all (before the first sample, outside the ring
/// or ahead of recording still under way).
struct LevelSpan
{
    std::optional<double> peak;
    std::optional<double> rms;
    bool clip = false;
    bool gap = false;
    bool empty = false;
    friend bool operator==(const LevelSpan&, const LevelSpan&) = default;
};

struct MeterBank;
class MeterOwner;

/// The last hour of audio levels per track (a text key), in a fine ring of
/// 10 slots per second and a coarse ring of 1 slot per second, with the times
/// at which each run of clipping or disconnection began. The meters of every
/// base station hand their unheld banks in (ingest()), routed to the MIC and
/// IEM tracks of its mobile devices; Digital 6000 receiver channels are
/// recorded directly ("d6000/<receiver id>/rx<index>"). Nothing is saved.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
///
///     LevelHistory::shared().record(key, -12.5, std::nullopt, false, LevelHistory::seconds(now));
class LevelHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr double kSeconds = 3600;
    static constexpr double kFineRate = 10;
    static constexpr double kCoarseRate = 1;
    static constexpr qsizetype kMaxEvents = 2000;
    /// Seconds of silence after the last slot before later slots read as gaps.
    static constexpr double kStaleSeconds = 1.5;
    static inline const QString kEnabledKey = QStringLiteral("set.levelHistory");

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

    /// Records one sample per routed track of the station from the raw banks
    /// of one metering answer, unless "set.levelHistory" is off. The routes
    /// follow the station's devices, rebuilt at most once a second; tracks of
    /// devices out of radio contact get disconnection samples.
    void ingest(const QHash<QString, MeterBank>& raw, const MeterOwner& from, const QDateTime& at);

    /// Records one sample of a track, making its rings on its first sample.
    /// A peak of -0.5 dBFS or more clips; a missing RMS takes the peak.
    void record(const QString& key, std::optional<double> peak, std::optional<double> rms, bool disconnected,
                double t);

    /// The summary of a track from `from` to `to`: the coarse ring for two
    /// seconds and more, else the fine ring. Reads only the written slots
    /// that fall inside the interval.
    [[nodiscard]] LevelSpan span(const QString& key, double from, double to, double now) const;
    /// The same of a track already looked up (nullptr: none recorded); a
    /// chart reads hundreds of columns of each track.
    [[nodiscard]] static LevelSpan span(const Track* track, double from, double to, double now);
    /// The oldest valid fine slot over all tracks; nothing before any sample.
    [[nodiscard]] std::optional<double> oldestTime() const;

    /// The track, or nullptr when it never had a sample.
    [[nodiscard]] const Track* track(const QString& key) const;
    /// Every Zadezavu track ever routed, by key; entries are never removed.
    [[nodiscard]] const QHash<QString, LevelTrackInfo>& trackInfo() const { return m_trackInfo; }

    /// The MIC, IEM left and IEM right keys of one device.
    [[nodiscard]] static QStringList deviceKeys(const QString& storeId, qint64 mtUid);
    /// The station part of level-history keys: the UUID in upper case, without braces.
    [[nodiscard]] static QString storeKey(const QUuid& storeId);
    /// "<station id>/<mtUid>" of a track key; nothing with fewer than three pieces.
    [[nodiscard]] static std::optional<QString> deviceRef(const QString& key);

    static constexpr auto kMeteringTabKey = "meteringTab";
    /// Opens the metering page on its level history (2 under "meteringTab")
    /// with the device's tracks as the requested ones.
    void requestHistory(const QUuid& storeId, qint64 mtUid);
    /// The tracks a page asked to show; empty when nothing is pending.
    [[nodiscard]] const QSet<QString>& requestedKeys() const { return m_requestedKeys; }
    /// The panel that showed the request empties it.
    void clearRequest();

Q_SIGNALS:
    void trackInfoChanged();
    void requestChanged();

private:
    struct Route
    {
        QString key;
        QStringList banks;
        qint64 channel = 0;
    };
    struct StationRoutes
    {
        double built = -std::numeric_limits<double>::infinity();
        QList<Route> routes;
        QStringList disconnectedKeys;
    };

    [[nodiscard]] StationRoutes buildRoutes(const MeterOwner& station, double t);
    static void appendEvent(QList<double>& events, double t);

    QHash<QString, Track> m_tracks;
    QHash<QString, LevelTrackInfo> m_trackInfo;
    QHash<QUuid, StationRoutes> m_routes;
    QSet<QString> m_requestedKeys;
};
