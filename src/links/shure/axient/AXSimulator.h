#pragma once

#include "links/shure/common/ShureReceiverSimulator.h"

/// One simulated AD4Q receiver (number n, 1…399) on 127.0.0.1: it answers
/// the Axient Digital command strings from its own state (names,
/// frequencies in band G56, gains, mutes, meter rates, ShowLink slots),
/// streams meter samples at the rate asked, flashes (the "OFF" 3 s after
/// the "ON", however many flash at once) and slowly drains its
/// transmitters' batteries, all on the shared Clock. On the "axient.sim"
/// thread.
class AXSimDevice final : public ShureReceiverSimDevice
{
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

    /// Device keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The nineteen channel keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& channelKeys();
    /// The eleven slot keys in the order of "GET ALL".
    [[nodiscard]] static const QStringList& slotKeys();

    /// Receiver n in its initial state, not listening yet.
    explicit AXSimDevice(int number, QObject* parent = nullptr);
    ~AXSimDevice() override;

protected:
    [[nodiscard]] std::optional<QString> deviceRep(const QString& key) const override;
    [[nodiscard]] std::optional<QString> channelRep(const QString& key, int channel) const override;
    bool setDevice(const QString& key, const QString& value, ShureSimClient* from) override;
    bool setChannelKey(const QString& key, int channel, const QString& value, ShureSimClient* from) override;
    bool getOwn(const QString& key, const QList<int>& channels, const QString& value,
                ShureSimClient* from) override;
    void sayMore(int channel, ShureSimClient* to) override;
    void sample(int channel, ShureSimClient* to) override;

private:
    bool slotSet(const QString& key, int channel, const QString& value);
    [[nodiscard]] std::optional<QString> slotRep(const QString& key, int channel, int slot) const;
    void saySlot(int channel, int slot, const QString& key, ShureSimClient* to = nullptr);
    /// "ON" to the sender now, "OFF" to everyone 3 s later (sayLater()).
    void flash(const QString& prefix, ShureSimClient* from);

    /// The ShowLink slots of each channel, by slot number.
    QMap<int, QMap<int, Slot>> m_slots;
};

/// The simulated Axient Digital receivers of the application and the
/// tests: "sim-ad4q-<n>" on port 22020 + n, on the thread "axient.sim".
class AXSimulator final : public ShureReceiverSimulator<AXSimulator, AXSimDevice>
{
public:
    static inline const QString kPrefix = QStringLiteral("sim-ad4q-");
    static inline const QString kThreadName = QStringLiteral("axient.sim");
    static constexpr quint16 kPortBase = 22020;
    static constexpr qint64 kFlashMs = 3000;
    /// The drain step: a transmitter loses 1 % every this many samples of the receiver.
    static constexpr int kDrainSamples = 600;
};
