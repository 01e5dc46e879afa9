#pragma once

#include "links/shure/common/AXBand.h"
#include "links/shure/common/ShureSimulator.h"
#include "platform/SharedInstance.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class ClockTimer;

/// One channel of a simulated Shure receiver.
struct ShureSimChannel
{
    QString name;
    qint64 kHz = 0;
    /// As on the wire (dB + 18), 0…60.
    qint64 gain = 30;
    bool mute = false;
    /// 0: no metering.
    qint64 meterMs = 0;
    /// The transmitter's model code; the family's "none" word without one.
    QString txModel;
    QString txName;
    qint64 batt = 0;
    qint64 mins = 0;
};

/// A simulated Shure receiver (Axient Digital, ULX-D) of four channels on
/// 127.0.0.1: what every such receiver answers, the family's answers
/// around it. Every change a SET makes is told to all clients; answers to
/// GET and refusals ("REP ERR") go to the sender.
///
/// GET: "ALL" is every device key of the family's list, then per channel
/// (0 or none: every channel) its channel keys, the family's further lines
/// and a meter sample; a device key without a channel, else the key per
/// channel (the family may answer a key itself first). SET: the family's
/// device keys without a channel; per channel the name, the frequency (on
/// the 25 kHz grid, in the band, echoed with the group key), the gain
/// (0…60, or INC/DEC n), the mute (ON, OFF, TOGGLE) and the meter rate (0,
/// or 100 ms up to the family's longest, which restarts the channel's
/// stream), else the family's channel keys. On its simulator's thread.
class ShureReceiverSimDevice : public ShureSimDevice
{
public:
    using Chan = ShureSimChannel;

    /// What the family's receiver says and takes its own way.
    struct Rules
    {
        /// The device keys of "GET ALL", in order.
        QStringList deviceKeys;
        /// The channel keys of "GET ALL", in order.
        QStringList channelKeys;
        /// The channel key that follows a new frequency.
        QString groupKey;
        qint64 maxMeterMs = 0;
        /// The transmitter model of a channel without one.
        QString noTransmitter;
        /// The width between braces of DEVICE_ID, CHAN_NAME and TX_DEVICE_ID.
        qsizetype nameWidth = 31;
        /// FREQUENCY's digits, zero-padded.
        int frequencyDigits = 6;
        /// MODEL and FW_VER.
        QString model;
        QString firmware;
        /// A new channel's battery (percent) and its run time (minutes).
        qint64 battery = 0;
        qint64 minutes = 0;
    };

    ~ShureReceiverSimDevice() override;

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] const QString& deviceId() const { return m_deviceId; }
    /// The channel with this number; nullptr for none.
    [[nodiscard]] const Chan* chan(int channel) const;
    /// The meter samples sent so far.
    [[nodiscard]] qint64 tickCount() const { return m_tick; }

    /// One command (the inner text of "< … >") from a client; replies for
    /// no client (nullptr) go to every client.
    void command(const QString& text, ShureSimClient* from) override;

protected:
    /// Receiver n of the family, named `deviceId`, tuning `band`.
    ShureReceiverSimDevice(int number, QString deviceId, AXBand band, Rules rules, QObject* parent);

    /// The value of a device key beyond DEVICE_ID, MODEL and FW_VER; none
    /// for a key the family does not know.
    [[nodiscard]] virtual std::optional<QString> deviceRep(const QString& key) const = 0;
    /// The value of a channel key beyond CHAN_NAME, FREQUENCY, AUDIO_GAIN,
    /// AUDIO_MUTE, METER_RATE and TX_DEVICE_ID; none for another key or channel.
    [[nodiscard]] virtual std::optional<QString> channelRep(const QString& key, int channel) const = 0;
    /// A SET without a channel; false for a value or key refused.
    virtual bool setDevice(const QString& key, const QString& value, ShureSimClient* from) = 0;
    /// A SET of a channel key beyond the shared ones; the family answers it
    /// itself; false for a value or key refused.
    virtual bool setChannelKey(const QString& key, int channel, const QString& value, ShureSimClient* from);
    /// A GET of a key for these channels that the family answers itself;
    /// false leaves it to the channel keys.
    virtual bool getOwn(const QString& key, const QList<int>& channels, const QString& value,
                        ShureSimClient* from);
    /// What "GET ALL" tells of a channel after its keys.
    virtual void sayMore(int channel, ShureSimClient* to);
    /// One meter sample of the channel.
    virtual void sample(int channel, ShureSimClient* to) = 0;

    [[nodiscard]] bool hasTransmitter(const Chan& chan) const
    {
        return chan.txModel != m_rules.noTransmitter;
    }
    [[nodiscard]] Chan* mutableChan(int channel);
    [[nodiscard]] const QMap<int, Chan>& chans() const { return m_chans; }
    /// A new channel with its transmitter (`txModel` the family's "none"
    /// word without one), its battery and run time as the rules say.
    void addChan(int channel, const QString& name, qint64 kHz, const QString& txModel, const QString& txName);
    void setDeviceId(const QString& id) { m_deviceId = id; }
    [[nodiscard]] const AXBand& band() const { return m_band; }
    /// One more sample; the count so far.
    qint64 nextTick() { return ++m_tick; }

    void sayDevice(const QString& key, ShureSimClient* to = nullptr);
    void sayChannel(int channel, const QString& key, ShureSimClient* to = nullptr);
    void sayError(ShureSimClient* to) { say(kRefusal, to); }

private:
    [[nodiscard]] std::optional<QString> deviceValue(const QString& key) const;
    [[nodiscard]] std::optional<QString> channelValue(const QString& key, int channel) const;
    void get(const QString& key, std::optional<int> channel, const QString& value, ShureSimClient* from);
    bool setChannel(const QString& key, int channel, const QString& value, ShureSimClient* from);
    /// (Re)starts the channel's meter stream at its rate; none at 0.
    void meter(int channel);

    int m_number = 0;
    QString m_deviceId;
    AXBand m_band;
    Rules m_rules;
    QMap<int, Chan> m_chans;
    QMap<int, QPointer<ClockTimer>> m_timers;
    qint64 m_tick = 0;
};

/// The simulated receivers of one Shure receiver family: a host
/// "<prefix><n>" (n 1…kMaxNumber) is served on 127.0.0.1, port base + n
/// (the base injectable: tests use 0, a port the system picks, so parallel
/// runs never collide). The engine asks ensure() at each connection
/// attempt. The family's simulator (`Self`) names its prefix (kPrefix), its
/// base (kPortBase) and its thread (kThreadName) and is one process-wide
/// instance (SharedInstance, reset in tests). Used from the GUI thread; its
/// receivers run on their own (ShureSimulator).
template<class Self, class Device> class ShureReceiverSimulator : public ShureSimulator
{
public:
    static constexpr int kMaxNumber = 399;

    static Self& shared() { return SharedInstance<Self>::get(); }

    /// withDevice() with the running receiver of a host (nullptr for none).
    template<class F> auto withReceiver(const QString& host, F&& f)
    {
        return withDevice(host, [&f](ShureSimDevice* device) { return f(static_cast<Device*>(device)); });
    }

protected:
    ShureReceiverSimulator()
        : ShureSimulator(Self::kPrefix, kMaxNumber, Self::kPortBase, Self::kThreadName)
    {
    }

    [[nodiscard]] std::unique_ptr<ShureSimDevice> makeDevice(int number) override
    {
        return std::make_unique<Device>(number);
    }
};
