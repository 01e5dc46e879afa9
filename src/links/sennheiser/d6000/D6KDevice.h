#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSCErrors.h"
#include "links/family/kit/DeviceUnit.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

/// What a receiver's device hands to its manager while it reads a reply or
/// runs its routine: what spans receivers (remembered names, limits, banks,
/// the scan, walk tests, the family's message and toasts). GUI thread.
class D6KDeviceHost
{
public:
    virtual ~D6KDeviceHost();

    virtual void nameReported(const QString& receiverId, const QString& name) = 0;
    virtual void limitsReported(const QString& receiverId, const JSONValue& answer) = 0;
    virtual void banksReported(const QString& receiverId, int channel, const JSONValue& banks) = 0;
    virtual void syncEnded(const QString& text) = 0;
    virtual void scanReported(const QString& receiverId, int channel, const JSONValue& scan) = 0;
    virtual void walkTestReported(const QString& receiverId, int channel, const JSONValue& walkTest) = 0;
    /// An error on a path the running scan or a walk test owns: true when taken.
    virtual bool errorClaimed(const QString& receiverId, const SSCError& error) = 0;
    /// The receiver refused a write of the user's: the family's message.
    virtual void writeRefused(const QString& receiverId, const QString& text) = 0;
    /// New meter rows on the first `rows` channels (walk-test samples).
    virtual void metersRead(const D6KReceiver& receiver, qsizetype rows) = 0;
    /// The meters are read by polling (on) or delivered by the subscription again (off).
    virtual void meterFallbackChanged(const QString& receiverId, bool on) = 0;
    /// A change counter moved; `ownWrite`: this program wrote to the receiver just before.
    virtual void counterChanged(const QString& receiverId, bool ownWrite) = 0;
};

/// The routine of a receiver: the steps of its schedule.
enum class D6KStep : quint8 {
    subscribe,      ///< the value subscriptions
    meterSubscribe, ///< the meter subscription
    poll,           ///< the full poll
};

/// One EM 6000 receiver as its manager keeps it: the record views read
/// (kept when its link goes), its link, the routine that keeps the record
/// live (value and meter subscriptions, full polls, the meter read while the
/// subscription does not deliver, the limits questions once) and what it
/// learnt of the receiver (granted meter interval, paths it does not know,
/// change counters), and the writes it has not read back yet.
///
///     D6KDevice& device = …;                        // made by the manager
///     device.serve(now, host);                     // the engine tick: what is due goes out
///     device.take(reply, now, host);               // one reply, read in place
///     device.write(D6KCodec::tree({"rx1", "audio_mute"}, true), now);
///
/// Writes go out at once, one datagram each, in the order made. A reply
/// that reports a written value while a newer write of the same paths is
/// still out is the older write's echo: it confirms that write and leaves
/// the record as it was, so an older value never lands after a newer one;
/// the newer one's echo or read-back then shows. Writes not read back
/// within kWriteReadBackMs are forgotten. GUI thread.
class D6KDevice final : public DeviceUnit<D6KReceiver, D6KStep, QString, JSONValue>
{
public:
    /// A link is dropped when nothing was heard for more than this and it is older than this.
    static constexpr qint64 kSilenceMs = 20000;
    static constexpr qint64 kSubscribeMs = 5000;
    static constexpr qint64 kMeterSubscribeMs = 4000;
    static constexpr qint64 kPollMs = 10000;
    /// No meter message for more than this (and the meter subscription
    /// older than kMeterSettleMs): the meters are read once per tick.
    static constexpr qint64 kMeterQuietMs = 1500;
    static constexpr qint64 kMeterSettleMs = 1000;
    /// While meters are read, the subscription is renewed once older than this.
    static constexpr qint64 kMeterEarlyRenewMs = 2500;
    /// Meter messages closer than this count towards a delivering subscription…
    static constexpr qint64 kFastMeterGapMs = 700;
    /// … and this many in a row confirm it.
    static constexpr int kFastMetersToConfirm = 3;
    static constexpr qint64 kDefaultMeterIntervalMs = 100;
    /// The steps a refused subscription slows the meters through.
    static constexpr qint64 kMeterSteps[] = {100, 150, 200, 300, 480};
    /// A write's echo or read-back comes long before this.
    static constexpr qint64 kWriteReadBackMs = 5000;
    /// A counter that moves this soon after a write of this program moved by it.
    static constexpr qint64 kOwnWriteMs = 5000;
    /// An error this soon after a write of this program refuses that write.
    static constexpr qint64 kRefusalMs = 3000;

    /// The receiver's link: dropped after kSilenceMs of silence (counted
    /// from the attempt, so one that never hears anything goes too), tried
    /// again with a fresh link at the engine's next tick, without back-off.
    [[nodiscard]] static LinkTimings linkTimings();

    explicit D6KDevice(D6KReceiver record);

    [[nodiscard]] const QString& id() const { return record().id; }
    /// A link attempt runs (its link is connecting or ready).
    [[nodiscard]] bool linked() const;
    /// A new attempt began: its requests are due at once, the meters are not
    /// confirmed yet and no earlier write is read back on it.
    void attemptStarted();
    /// The link went silent: the record says so.
    void silenced();

    /// The engine tick: sends what is due.
    void serve(const QDateTime& now, D6KDeviceHost& host);
    /// One reply: heard now, read into the record (D6KCodec), the rest to the host.
    void take(const JSONValue& reply, const QDateTime& now, D6KDeviceHost& host);
    /// Sends one request; false when there is no link or it took nothing.
    bool send(const JSONValue& message);
    /// Sends a write and keeps it until it is read back; true when it went out.
    bool write(const JSONValue& tree, const QDateTime& now);
    /// The full poll now.
    void poll(const QDateTime& now);
    /// The full poll at the next tick.
    void pollAtNextTick();

    /// A write of this program went to the receiver now (or a scan it runs answers).
    void noteOwnWrite(const QDateTime& now) { m_lastWrite = now; }
    /// This program wrote to the receiver less than `ms` before `now`.
    [[nodiscard]] bool wroteWithin(qint64 ms, const QDateTime& now) const;

    [[nodiscard]] qint64 meterInterval() const { return m_meterInterval; }
    [[nodiscard]] bool meterConfirmed() const { return m_meterConfirmed; }
    /// Raises the meter interval one step (or to atLeast) and makes the meter subscription due.
    void slowDownMeter(std::optional<qint64> atLeast);
    /// The paths the receiver answered with 404 ("/"-joined).
    [[nodiscard]] const QSet<QString>& unsupported() const { return m_unsupported; }
    [[nodiscard]] bool splitPoll() const { return m_splitPoll; }

private:
    class Reading;

    /// Reads errors the scan and walk tests left: what the record reports.
    void takeErrors(const JSONValue& envelope, D6KDeviceHost& host, const QDateTime& now);
    void metersRead(qsizetype rows, const QDateTime& now, D6KDeviceHost& host);
    [[nodiscard]] bool counterMoved(int branch, qint64 value);
    /// Drops the writes not read back in time.
    void forgetOldWrites(const QDateTime& now);
    /// The paths of the reply that only echo an older write while a newer
    /// one of them is out; confirms what it reads back.
    [[nodiscard]] QList<QStringList> readBack(const JSONValue& reply);

    qint64 m_meterInterval = kDefaultMeterIntervalMs;
    bool m_meterConfirmed = false;
    int m_meterFastCount = 0;
    bool m_limitsAsked = false;
    bool m_splitPoll = false;
    QSet<QString> m_unsupported;
    /// The last value of each change counter: 0 sys, 1 and 2 the channels.
    QHash<int, qint64> m_counters;
    std::optional<QDateTime> m_lastWrite;
    /// When each write still out went.
    QMap<quint64, QDateTime> m_writtenAt;
    /// The level history key of each channel ("d6000/" + channel id).
    QString m_levelKeys[2];
};
