#pragma once

#include "links/shure/common/AXBand.h"
#include "links/shure/common/ShureSimulator.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <optional>

class ClockTimer;

/// One simulated AD4Q receiver (number n, 1…399) on 127.0.0.1: it answers
/// the Axient Digital command strings from its own state (names,
/// frequencies in band G56, gains, mutes, meter rates, ShowLink slots),
/// streams meter samples at the rate asked, flashes (the "OFF" 3 s after
/// the "ON") and slowly drains its transmitters' batteries, all on the
/// shared Clock. Every change a SET makes is told to all clients; answers
/// to GET and refusals ("REP ERR") go to the sender. GUI thread.
class AXSimDevice final : public ShureSimDevice
{
    Q_OBJECT
public:
    /// One ShowLink slot holding a paired transmitter.
    struct Slot
    {
        QString status = QStringLiteral("EMPTY");
        QString model = QStringLiteral("UNKNOWN");
        QString name;
        QString rf = QStringLiteral("RF_ON");
        QString mode = QStringLiteral("NORMAL");
        int offset = 12;
        int pad = 12;
        QString polarity = QStringLiteral("POSITIVE");
        [[nodiscard]] bool linked() const { return status == QLatin1String("LINKED.ACTIVE"); }
    };
    /// One receiver channel.
    struct Chan
    {
        QString name;
        int kHz = 0;
        /// As on the wire (dB + 18), 0…60.
        int gain = 30;
        bool mute = false;
        /// 0: no metering.
        int meterMs = 0;
        /// "UNKNOWN": no transmitter.
        QString txModel;
        QString txName;
        int batt = 88;
        int mins = 410;
        QMap<int, Slot> slots;
        [[nodiscard]] bool hasTransmitter() const { return txModel != QLatin1String("UNKNOWN"); }
    };

    /// Device keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The nineteen channel keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& channelKeys();
    /// The eleven slot keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& slotKeys();

    /// Receiver n in its initial state, not listening yet.
    explicit AXSimDevice(int number, QObject* parent = nullptr);
    ~AXSimDevice() override;

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] const QString& deviceId() const { return m_deviceId; }
    /// The channel with this number; nullptr for none.
    [[nodiscard]] const Chan* chan(int channel) const;
    [[nodiscard]] int tickCount() const { return m_tickCount; }

    /// One command (the inner text of "< … >") from a client; replies for
    /// no client (nullptr) go to every client.
    void command(const QString& text, QTcpSocket* from) override;

private:
    void get(const QString& key, std::optional<int> channel, const QString& value, QTcpSocket* from);
    void set(const QString& key, std::optional<int> channel, const QString& value, QTcpSocket* from);
    void slotSet(const QString& key, int channel, const QString& value, QTcpSocket* from);
    [[nodiscard]] std::optional<QString> device(const QString& key) const;
    [[nodiscard]] std::optional<QString> channelRep(const QString& key, int channel) const;
    [[nodiscard]] std::optional<QString> slotRep(const QString& key, int channel, int slot) const;
    void sayChannel(int channel, const QString& key, QTcpSocket* to = nullptr);
    void saySlot(int channel, int slot, const QString& key, QTcpSocket* to = nullptr);
    /// "ON" to the sender now, "OFF" to everyone 3 s later.
    void flash(const QString& prefix, QTcpSocket* from);
    void sample(int channel, QTcpSocket* to);
    void meter(int channel);

    int m_number = 0;
    QString m_deviceId;
    QMap<int, Chan> m_chans;
    QMap<int, QPointer<ClockTimer>> m_timers;
    int m_tickCount = 0;
    AXBand m_band;
};

/// The simulated Axient Digital receivers of the application and the tests:
/// a host "sim-ad4q-<n>" (n 1…399) is served on 127.0.0.1, port 22020 + n
/// (the base injectable: tests use 0, a port the system picks, so parallel
/// runs never collide). The engine asks ensure() at each connection attempt.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class AXSimulator final : public ShureSimulator
{
    Q_OBJECT
public:
    static inline const QString kPrefix = QStringLiteral("sim-ad4q-");
    static constexpr int kMaxNumber = 399;
    static constexpr quint16 kPortBase = 22020;
    static constexpr qint64 kFlashMs = 3000;
    /// The drain step: a transmitter loses 1 % every this many samples of the receiver.
    static constexpr int kDrainSamples = 600;

    static AXSimulator& shared();

    AXSimulator();
    ~AXSimulator() override;

    /// The running receiver of a host; nullptr for none.
    [[nodiscard]] AXSimDevice* receiver(const QString& host) const
    {
        return static_cast<AXSimDevice*>(device(host));
    }

protected:
    [[nodiscard]] std::unique_ptr<ShureSimDevice> makeDevice(int number) override;
};
