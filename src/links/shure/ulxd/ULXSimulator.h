#pragma once

#include "links/shure/common/ShureReceiverSimulator.h"

/// One simulated ULXD4Q receiver (number n, 1…399) on 127.0.0.1: it
/// answers the ULX-D command strings from its own state (names, frequencies
/// checked against band G51, gains, mutes, meter rates, High Density,
/// encryption, diversity and summing modes, locks), streams meter samples at
/// the rate asked and plays the encryption key renewal, all on the shared
/// Clock. FLASH is answered to the sender alone. No key of the
/// transmitters' health, temperature, mute or firmware is known to it.
/// On the "ulxd.sim" thread.
class ULXSimDevice final : public ShureReceiverSimDevice
{
public:
    /// The five device keys of "GET ALL", in order.
    [[nodiscard]] static const QStringList& allDeviceKeys();
    /// The nineteen channel keys of "GET ALL", in order.
    [[nodiscard]] static const QStringList& channelKeys();

    /// Receiver n in its initial state, not listening yet.
    explicit ULXSimDevice(int number, QObject* parent = nullptr);
    ~ULXSimDevice() override;

    [[nodiscard]] const QString& encryption() const { return m_encryption; }

protected:
    [[nodiscard]] std::optional<QString> deviceRep(const QString& key) const override;
    [[nodiscard]] std::optional<QString> channelRep(const QString& key, int channel) const override;
    bool setDevice(const QString& key, const QString& value, ShureSimClient* from) override;
    bool setChannelKey(const QString& key, int channel, const QString& value, ShureSimClient* from) override;
    void sample(int channel, ShureSimClient* to) override;

private:
    /// REQUESTED now, COMPLETED after 1 s, INACTIVE after 1.5 s, to everyone.
    void renewKey();

    bool m_highDensity = false;
    QString m_encryption = QStringLiteral("AUTO");
    QString m_fd = QStringLiteral("OFF");
    QString m_summing = QStringLiteral("OFF");
    bool m_scanLock = false;
    bool m_syncLock = false;
};

/// The simulated ULX-D receivers of the application and the tests:
/// "sim-ulxd-<n>" on port 22420 + n, on the thread "ulxd.sim"; the key
/// renewal's steps take 1 and 1.5 s.
class ULXSimulator final : public ShureReceiverSimulator<ULXSimulator, ULXSimDevice>
{
public:
    static constexpr qint64 kKeyCompletedMs = 1000;
    static constexpr qint64 kKeyInactiveMs = 1500;
    static inline const QString kPrefix = QStringLiteral("sim-ulxd-");
    static inline const QString kThreadName = QStringLiteral("ulxd.sim");
    static constexpr quint16 kPortBase = 22420;
};
