#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <optional>

/// One sample of a walk test: the channel's antenna levels and link quality.
struct D6KWalkSample
{
    qint64 id = 0;
    double t = 0.0;            ///< seconds since the test started
    std::optional<double> rfA; ///< dBm, antenna 1
    std::optional<double> rfB; ///< dBm, antenna 2
    std::optional<qint64> lqi; ///< percent

    friend bool operator==(const D6KWalkSample&, const D6KWalkSample&) = default;
};

/// A stretch without link (raw link quality 0), in seconds since the start.
struct D6KWalkDropout
{
    double start = 0.0;
    std::optional<double> end; ///< absent while it lasts

    friend bool operator==(const D6KWalkDropout&, const D6KWalkDropout&) = default;
};

/// The receiver's own summary of its walk test.
struct D6KWalkDeviceInfo
{
    qint64 session = 0;
    double rf1Min = 0.0;
    double rf1Max = 0.0;
    double rf2Min = 0.0;
    double rf2Max = 0.0;
    qint64 lqiMin = 0; ///< percent
    qint64 lqiMax = 0;
    double afMin = 0.0; ///< dB
    double afMax = 0.0;

    friend bool operator==(const D6KWalkDeviceInfo&, const D6KWalkDeviceInfo&) = default;
};

/// The walk test of one channel, running or finished.
struct D6KWalkSession
{
    static constexpr qsizetype kMostSamples = 12000;

    QString channelId;
    QString receiverId;
    int index = 1;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    std::optional<qint64> deviceSession;
    std::optional<D6KWalkDeviceInfo> deviceInfo;
    std::optional<QString> deviceNote; ///< about the receiver's own walk test
    std::optional<QString> message;    ///< why the application stopped the test
    QList<D6KWalkSample> samples;      ///< oldest first, compacted beyond 12000
    QList<D6KWalkDropout> dropouts;
    std::optional<double> minRFA;
    std::optional<double> minRFB;
    std::optional<double> minRFBest; ///< the lowest of each sample's better antenna
    std::optional<qint64> minLQI;
    qint64 sampleCount = 0; ///< every sample ever recorded
    qint64 nextId = 0;

    [[nodiscard]] bool running() const { return !endedAt; }
    /// Seconds without link; a dropout still open lasts until `now` (or the end).
    [[nodiscard]] double dropoutTotal(const QDateTime& now) const;
    [[nodiscard]] double longestDropout(const QDateTime& now) const;

    friend bool operator==(const D6KWalkSession&, const D6KWalkSession&) = default;
};

/// The walk tests of the Digital 6000 channels: samples from each channel's
/// meter rows while someone walks the area with the transmitter, dropouts
/// where the link quality reads 0, and the receiver's own walk test started
/// over SSC with its summary asked every 2 s. One loop, once a second,
/// watches every running test and ends with the last of them.
///
///     D6KWalkTest& walk = D6KWalkTest::shared();
///     walk.start(channel);                       // toast when refused
///     connect(&walk, &D6KWalkTest::sessionsChanged, panel, &Panel::refresh);
///     walk.stop(channel.id, std::nullopt);
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class D6KWalkTest final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kLoopMs = 1000;
    static constexpr qint64 kInfoMs = 2000;
    static constexpr qint64 kOnlineMs = 10000;

    explicit D6KWalkTest(QObject* parent = nullptr);
    static D6KWalkTest& shared();
    /// Whether the shared instance exists (the meter path asks nothing of a
    /// walk test that was never started).
    static bool exists();

    [[nodiscard]] const QMap<QString, D6KWalkSession>& sessions() const { return m_sessions; }
    [[nodiscard]] std::optional<D6KWalkSession> session(const QString& channelId) const;
    [[nodiscard]] bool isRunning(const QString& channelId) const;
    [[nodiscard]] bool loopRunning() const { return m_loopRunning; }

    /// Why a test cannot start on the channel now, or nothing.
    [[nodiscard]] std::optional<QString> startBlockReason(const D6KChannel& channel) const;
    /// Starts the receiver's walk test and a session with the first sample;
    /// a refusal is shown as a toast and leaves no session.
    void start(const D6KChannel& channel);
    /// Ends a running test (the reason, when given, kept) and asks the
    /// receiver's summary once more.
    void stop(const QString& channelId, const std::optional<QString>& message);
    /// Removes a finished test; a running one stays.
    void clear(const QString& channelId);
    /// A meter update of the channel: one sample when its test runs.
    void record(const D6KChannel& channel);
    /// The channel's "walktest" object of a reply.
    void handleReply(const JSONValue& value, const QString& receiverId, int index);
    /// True for an error on a channel's walk-test path, which is noted on
    /// the channel's test instead of being reported.
    bool errorHandled(const QString& path, qint64 code, const QString& description,
                      const QString& receiverId);

    /// Halves a sample list pairwise, keeping the lower values of each pair.
    static void compact(QList<D6KWalkSample>& samples);
    /// One sample of the channel's meter values at `now` into the session
    /// (its minima and dropouts), compacted beyond kMostSamples. Pure.
    static void sample(const D6KChannel& channel, D6KWalkSession& session, const QDateTime& now);
    /// The channel's "walktest" answer (the receiver's session number, its
    /// summary) read into the session; true when it changed. Pure.
    static bool read(const JSONValue& value, D6KWalkSession& session);

Q_SIGNALS:
    void sessionsChanged();

private:
    void ensureLoop();
    void runLoop();
    /// One pass of the loop; true while a test is alive.
    bool tick();
    void requestInfo(const D6KWalkSession& session);

    QMap<QString, D6KWalkSession> m_sessions;
    QMap<QString, QDateTime> m_lastInfo;
    bool m_loopRunning = false;
};
