#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/kit/DeviceLink.h"
#include "links/family/kit/Publisher.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/PSMLink.h"
#include "links/shure/common/ShureLineUnit.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OtherSystems;

/// What a Shure family answers for the line engine: its devices, the
/// requests of its poll and meter stream, and what it does with a device's
/// lines. The family's manager implements it. GUI thread.
class ShureLineFamily
{
public:
    virtual ~ShureLineFamily();

    /// Every device of the family, in its order (the engine visits them in it).
    [[nodiscard]] virtual QList<ShureLineUnit*> lineUnits() = 0;
    /// The device at the host; nullptr for none.
    [[nodiscard]] virtual ShureLineUnit* lineUnit(const QString& host) = 0;
    /// The requests sent once a line gets ready, before the first poll
    /// ("GET DEVICE_NAME"), without framing.
    [[nodiscard]] virtual QStringList readyRequests(const ShureLineUnit& unit) const = 0;
    /// The requests of one poll, in order ("GET 1 FREQUENCY", …).
    [[nodiscard]] virtual QStringList pollRequests(const ShureLineUnit& unit) const = 0;
    /// The requests that set the meter rate (0: meters off).
    [[nodiscard]] virtual QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const = 0;

    /// The device's line got ready (before the ready requests and the first poll go).
    virtual void lineReady(ShureLineUnit& unit) = 0;
    /// One message from the device: the inner text of "< … >", untrimmed.
    virtual void lineMessage(ShureLineUnit& unit, const QString& text) = 0;
    /// The device's line ended; the next attempt follows the back-off.
    virtual void lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text) = 0;
    /// A line of the family's connection log ("→" sent, "←" received, "•" event, "!" notice).
    virtual void lineLog(const QString& host, const QString& dir, const QString& text) = 0;
    /// The write guard refused a command; `toast`: also shown as a toast
    /// (a block by the access mode), else only kept as the last message.
    virtual void writeRefused(const QString& text, bool toast) = 0;
    /// The refusal of a write to a device whose line is not ready
    /// ("Transmitter <host> is not connected").
    [[nodiscard]] virtual QString notConnectedText(const QString& host) const = 0;
    /// The coalesced publication: the family builds and publishes its records.
    virtual void publishLines() = 0;
};

/// The line engine every Shure family shares: one DeviceLink per device
/// over PSMLink (TCP 2202, keep-alive), the family's back-off and silence
/// drop, a poll whenever more than the poll interval passed, the meter
/// stream only while something views the family, the write guard every
/// command passes, and the family's records published at most once per
/// its window.
///
///     ShureLineEngine engine(setup, family);   // the family's manager owns it
///     engine.tick(now, viewers() > 0);          // from the family's engine tick
///     engine.send(PSMCommandKind::write, host, PSMCommand::set(1, "RF_MUTE", "ON"));
///     engine.requestPublish();                  // after a change of a record
///
/// Planned devices ("offline-…") and runs without network (DevTest) never
/// open a line. A message, a ready line or a drop reaches the family
/// through ShureLineFamily; whatever an older attempt still sends is left
/// out by the link. GUI thread; the family outlives the engine's use of it.
class ShureLineEngine final : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        /// The family whose switch and access mode gate every command.
        OtherSystemKind kind;
        /// The NetworkStats target of every connection.
        QString statsTarget;
        quint16 port = PSMLink::kDefaultPort;
        /// Back-off, silence limit and when a line is tried again.
        LinkTimings timings;
        /// A ready device is polled once more than this passed since its last poll.
        qint64 pollMs = 5000;
        /// How soon the family's records follow a change.
        PublishPace publish;
        /// The meter rate asked for while the family is viewed.
        int meterRateMs = 50;
        /// Another rate reported this soon after asking is the device's own choice.
        qint64 meterAdoptMs = 5000;
        /// A rate changed elsewhere is asked for again at most this often.
        qint64 meterRestoreMs = 30000;
        /// A line that gets ready is polled at once; else only its ready
        /// requests go, and the poll counts as run then (they read everything).
        bool pollOnReady = true;
        /// The meter settings go into the family's log too.
        bool logMeterCommands = true;
        /// A write or identify refused for a device that is not connected is
        /// also shown as a toast.
        bool toastNotConnected = false;
        /// Hosts beginning with this are the family's simulated devices
        /// ("sim-ad4q-"); empty: none. They connect to 127.0.0.1 on the port
        /// simulatorPort() gives at each attempt (starting the device), also
        /// in runs without network; no port fails the attempt.
        QString simulatorPrefix;
        std::function<std::optional<quint16>(const QString& host)> simulatorPort;
    };

    /// What a dropped line means for the family's record and log.
    struct Drop
    {
        /// The device's error: "Not responding" for silence, else the link's
        /// text or "Connection lost".
        QString message;
        /// The "•" log line ("TCP 2202 failure: …"); none for silence.
        std::optional<QString> logText;
    };
    [[nodiscard]] static Drop describeDrop(DeviceLink::DropReason reason, const QString& text);
    /// The "•" log line of a line that got ready ("TCP 2202 connected").
    [[nodiscard]] static QString connectedText();

    /// Makes the transport of one attempt to a host and port (tests and
    /// simulators put their own in place).
    using TransportFactory =
        std::function<std::unique_ptr<DeviceTransport>(const QString& host, quint16 port)>;

    /// What a reported meter rate means.
    enum class MeterRate : quint8 {
        expected,  ///< the rate asked for, none, or meters are not on: nothing to do
        adopted,   ///< another rate soon after asking: the device's choice, asked from now on
        elsewhere, ///< changed from elsewhere; asked for again at the next tick unless asked lately
    };

    ShureLineEngine(Setup setup, ShureLineFamily& family, QObject* parent = nullptr);
    ~ShureLineEngine() override;

    [[nodiscard]] const Setup& setup() const { return m_setup; }
    /// The port later attempts use (tests point it at their simulator).
    void setPort(quint16 port) { m_setup.port = port; }
    /// Replaces the line transport for later attempts; an empty one restores it.
    void setTransportFactory(TransportFactory factory) { m_factory = std::move(factory); }

    /// One engine step over the family's devices at `now`, in the family's
    /// order: a line is opened, tried again when its wait is over, or
    /// dropped when silent; a ready one is polled when due and its meter
    /// stream switched on (`metersWanted`) or off.
    void tick(const QDateTime& now, bool metersWanted);
    /// Stops every line; no drop is reported, the records are the family's
    /// to mark, and the next tick begins afresh.
    void stopLines();
    /// A line that waits for its next attempt is tried at once, with no
    /// failures counted (a device added again, a refresh).
    void retryNow(ShureLineUnit& unit);

    /// Sends one command (without framing) through the write guard: nothing
    /// while the family is off or offline; a kind the access mode refuses
    /// goes to writeRefused() with the block reason and a toast; a device
    /// whose line is not ready refuses a write or identify with
    /// notConnectedText() and drops a read silently. True when the command
    /// went to the line (and was logged with "→", meter settings only when
    /// the family logs them).
    bool send(PSMCommandKind kind, const QString& host, const QString& text);
    /// The device's poll requests, now; the poll counts as run at `now`.
    void poll(ShureLineUnit& unit, const QDateTime& now);
    /// The device's line is ready.
    [[nodiscard]] bool lineReady(const QString& host);

    /// The rate meters are asked at for the device.
    [[nodiscard]] int meterRate(const ShureLineUnit& unit) const;
    /// A meter rate the device reported: adopted when it differs from the
    /// asked one less than meterAdoptMs after asking; else a change made
    /// elsewhere, after which the stream counts as off (so the next tick
    /// asks again) unless that happened less than meterRestoreMs ago.
    MeterRate meterRateReported(ShureLineUnit& unit, std::optional<int> rateMs, const QDateTime& now);

    /// A record changed: the family's publication follows at its pace.
    void requestPublish() { m_publish->request(); }

    /// Why the family's devices may not be changed now; none when it is on
    /// and online. A family switched off reads as offline, whatever mode
    /// it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems,
                                                                 OtherSystemKind kind);

    /// The host is one of the family's simulated devices.
    [[nodiscard]] bool simulated(const QString& host) const;

private:
    [[nodiscard]] bool familyActive() const;
    DeviceLink& openLine(ShureLineUnit& unit);
    void onReady(ShureLineUnit& unit);

    Setup m_setup;
    ShureLineFamily& m_family;
    TransportFactory m_factory;
    std::unique_ptr<PublishPacer> m_publish;
};
