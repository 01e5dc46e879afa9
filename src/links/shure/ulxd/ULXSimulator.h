#pragma once

#include "links/shure/common/AXBand.h"
#include "links/shure/common/ShureSimulator.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <optional>

class ClockTimer;

/// One simulated ULXD4Q receiver (number n, 1…399) on 127.0.0.1: it
/// answers the ULX-D command strings from its own state (names, frequencies
/// checked against band G51, gains, mutes, meter rates, High Density,
/// encryption, diversity and summing modes, locks), streams meter samples at
/// the rate asked and plays the encryption key renewal, all on the shared
/// Clock. Every change a SET makes is told to all clients; answers to GET,
/// to FLASH and refusals ("REP ERR") go to the sender. No key of the
/// transmitters' health, temperature, mute or firmware is known to it.
/// GUI thread.
class ULXSimDevice final : public ShureSimDevice
{
    Q_OBJECT
public:
    /// One receiver channel.
    struct Chan
    {
        QString name;
        qint64 kHz = 0;
        /// As on the wire (dB + 18), 0…60.
        qint64 gain = 30;
        bool mute = false;
        /// 0: no metering.
        qint64 meterMs = 0;
        /// "UNKN": no transmitter.
        QString tx;
        QString txName;
        qint64 batt = 76;
        qint64 mins = 365;
        [[nodiscard]] bool hasTransmitter() const { return tx != QLatin1String("UNKN"); }
    };

    /// The five device keys of "GET ALL", in order.
    [[nodiscard]] static const QStringList& allDeviceKeys();
    /// The nineteen channel keys of "GET ALL", in order.
    [[nodiscard]] static const QStringList& channelKeys();

    /// Receiver n in its initial state, not listening yet.
    explicit ULXSimDevice(int number, QObject* parent = nullptr);
    ~ULXSimDevice() override;

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] const QString& deviceId() const { return m_deviceId; }
    [[nodiscard]] const QString& encryption() const { return m_encryption; }
    /// The channel with this number; nullptr for none.
    [[nodiscard]] const Chan* chan(int channel) const;
    [[nodiscard]] qint64 tickCount() const { return m_tick; }

    /// One command (the inner text of "< … >") from a client; replies for
    /// no client (nullptr) go to every client.
    void command(const QString& text, QTcpSocket* from) override;

private:
    void get(const QString& key, std::optional<int> channel, QTcpSocket* from);
    void set(const QString& key, std::optional<int> channel, const QString& value, QTcpSocket* from);
    /// A SET without a channel; false for a value or key refused.
    bool setDevice(const QString& key, const QString& value, QTcpSocket* from);
    /// A SET of channel `c` (1…4); false for a value or key refused.
    bool setChannel(const QString& key, int c, const QString& value, QTcpSocket* from);
    [[nodiscard]] std::optional<QString> device(const QString& key) const;
    [[nodiscard]] std::optional<QString> channelRep(const QString& key, int channel) const;
    void sayChannel(int channel, const QString& key, QTcpSocket* to = nullptr);
    void sample(int channel, QTcpSocket* to);
    void meter(int channel);
    /// REQUESTED now, COMPLETED after 1 s, INACTIVE after 1.5 s, to everyone.
    void renewKey();
    void later(qint64 ms, const QString& reply);

    int m_number = 0;
    QString m_deviceId;
    QMap<int, Chan> m_chans;
    QMap<int, QPointer<ClockTimer>> m_timers;
    qint64 m_tick = 0;
    bool m_highDensity = false;
    QString m_encryption = QStringLiteral("AUTO");
    QString m_fd = QStringLiteral("OFF");
    QString m_summing = QStringLiteral("OFF");
    bool m_scanLock = false;
    bool m_syncLock = false;
    AXBand m_band;
};

/// The simulated ULX-D receivers of the application and the tests: a host
/// "sim-ulxd-<n>" (n 1…399) is served on 127.0.0.1, port 22420 + n (the
/// base injectable: tests use 0, a port the system picks, so parallel runs
/// never collide). The engine asks ensure() at each connection attempt.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ULXSimulator final : public ShureSimulator
{
    Q_OBJECT
public:
    static inline const QString kPrefix = QStringLiteral("sim-ulxd-");
    static constexpr int kMaxNumber = 399;
    static constexpr quint16 kPortBase = 22420;
    static constexpr qint64 kKeyCompletedMs = 1000;
    static constexpr qint64 kKeyInactiveMs = 1500;

    static ULXSimulator& shared();

    ULXSimulator();
    ~ULXSimulator() override;

    /// The running receiver of a host; nullptr for none.
    [[nodiscard]] ULXSimDevice* receiver(const QString& host) const
    {
        return static_cast<ULXSimDevice*>(device(host));
    }

protected:
    [[nodiscard]] std::unique_ptr<ShureSimDevice> makeDevice(int number) override;
};
