#pragma once

#include "links/shure/common/ShureReceiverRecord.h"

#include <QMap>
#include <utility>

/// What an Axient Digital transmitter reports beyond every Shure
/// transmitter's fields; absent until the receiver reports it.
struct AXTransmitterFields
{
    /// "UNKNOWN": no transmitter heard.
    std::optional<QString> model;
    std::optional<int> powerMW;
    std::optional<int> padDb;
    std::optional<QString> polarity;
    std::optional<QString> lock;
    std::optional<QString> talk;
    /// "MUTE" when the transmitter's switch mutes it.
    std::optional<QString> muteMode;

    friend bool operator==(const AXTransmitterFields&, const AXTransmitterFields&) = default;
};

/// One ShowLink transmitter slot of a channel, keyed by its number there.
struct AXSlot
{
    /// "LINKED.ACTIVE" marks the slot whose transmitter is in use.
    QString status;
    std::optional<QString> model;
    QString name;
    std::optional<QString> rfOutput;
    std::optional<QString> powerMode;
    std::optional<int> powerMW;
    std::optional<int> offset;
    std::optional<int> pad;
    std::optional<QString> polarity;
    std::optional<int> showLink;
    std::optional<int> batteryPercent;

    friend bool operator==(const AXSlot&, const AXSlot&) = default;
};

/// What an Axient Digital channel holds beyond every Shure receiver
/// channel's fields.
struct AXChannelFields
{
    bool encryptionError = false;
    bool interference2 = false;
    bool unregisteredTx = false;
    std::optional<int> frequency2KHz;
    std::optional<QString> groupChannel;
    std::optional<QString> fdMode;
    // The live meter values, cleared together (clearMeters()).
    std::optional<int> quality;
    std::optional<double> audioPeak;
    std::optional<double> audioRms;
    QString antennas;
    /// dBm per antenna, in antenna order; an entry is absent without a reading.
    QList<std::optional<double>> rssi;
    QMap<int, AXSlot> slots;

    /// The lowest-numbered slot whose status is exactly "LINKED.ACTIVE".
    [[nodiscard]] std::optional<std::pair<int, AXSlot>> activeSlot() const;
    /// The highest RF level present.
    [[nodiscard]] std::optional<double> rssiMax() const;

    friend bool operator==(const AXChannelFields&, const AXChannelFields&) = default;
};

/// What an Axient Digital receiver holds beyond every Shure receiver's fields.
struct AXDeviceFields
{
    std::optional<QString> transmissionMode;
    std::optional<bool> quadversity;
    std::optional<bool> encryption;

    friend bool operator==(const AXDeviceFields&, const AXDeviceFields&) = default;
};

/// What the Axient Digital records do their own way (ShureReceiverChannel).
struct AXRecordTable
{
    using TransmitterFields = AXTransmitterFields;
    using ChannelFields = AXChannelFields;
    using DeviceFields = AXDeviceFields;
    using Channel = ShureReceiverChannel<AXRecordTable>;

    /// Blanks and every other spacing at both ends go.
    [[nodiscard]] static QString trimmed(const QString& text) { return text.trimmed(); }
    /// "AD4D" for two channels, "AD4Q" for any other count.
    [[nodiscard]] static QString product(qsizetype channels);
    /// Interference, encryption error, unregistered transmitter.
    [[nodiscard]] static QStringList problems(const Channel& channel);
    /// A model other than "UNKNOWN" is reported.
    [[nodiscard]] static bool heard(const ShureReceiverTransmitter<AXTransmitterFields>& tx);
    [[nodiscard]] static QString batteryFault();
    /// "Transmitter muted (switch)" while its switch mutes it.
    [[nodiscard]] static std::optional<QString>
    muted(const ShureReceiverTransmitter<AXTransmitterFields>& tx);
    static bool clearMeters(AXChannelFields& channel);
};

/// The transmitter a receiver channel hears.
using AXTransmitter = ShureReceiverTransmitter<AXTransmitterFields>;
/// One channel of an Axient Digital receiver ("<host>/<n>").
using AXChannel = ShureReceiverChannel<AXRecordTable>;
/// One Axient Digital receiver, identified by its host: an address or host
/// name, "sim-ad4q-<n>" for a simulated receiver, "offline-…" for a planned
/// one.
using AXDevice = ShureReceiverDevice<AXRecordTable>;

/// The number of channels a receiver of this model has: 2 when the model
/// (upper-cased) holds "AD4D", else 4.
[[nodiscard]] int axChannelCount(const QString& model);
