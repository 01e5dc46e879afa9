#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

/// The transmitter a receiver channel hears. Every field but `name` is
/// absent until the receiver reports it.
struct AXTransmitter
{
    /// "UNKNOWN": no transmitter heard.
    std::optional<QString> model;
    QString name;
    std::optional<int> batteryBars;
    std::optional<int> batteryPercent;
    /// −1: battery communication warning; −2: run time still being calculated.
    std::optional<int> batteryMinutes;
    std::optional<int> batteryHealth;
    std::optional<int> batteryCycles;
    std::optional<QString> batteryType;
    std::optional<int> temperatureC;
    std::optional<int> powerMW;
    std::optional<int> offsetDb;
    std::optional<int> padDb;
    std::optional<QString> lock;
    /// "MUTE" when the transmitter's switch mutes it.
    std::optional<QString> muteMode;
    std::optional<QString> polarity;
    std::optional<QString> talk;

    friend bool operator==(const AXTransmitter&, const AXTransmitter&) = default;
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

/// One channel of an Axient Digital receiver ("<host>/<n>").
struct AXChannel
{
    QString id;
    QString deviceId;
    /// From 1; the number the receiver's commands use.
    int index = 1;
    QString name;
    std::optional<int> frequencyKHz;
    std::optional<int> frequency2KHz;
    std::optional<QString> groupChannel;
    std::optional<int> gainDb;
    std::optional<bool> mute;
    std::optional<QString> fdMode;
    bool encryptionError = false;
    bool interference = false;
    bool interference2 = false;
    bool unregisteredTx = false;
    std::optional<int> meterRateMs;
    // The live meter values, cleared together (clearMeters()).
    std::optional<int> quality;
    std::optional<double> audioPeak;
    std::optional<double> audioRms;
    QString antennas;
    /// dBm per antenna, in antenna order; an entry is absent without a reading.
    QList<std::optional<double>> rssi;
    std::optional<QDateTime> meterAt;
    AXTransmitter tx;
    QMap<int, AXSlot> slots;

    /// `name` trimmed; "CH <index>" when that is empty.
    [[nodiscard]] QString displayName() const;
    /// "630.125 MHz" (a decimal comma in Estonian); "– MHz" without a frequency.
    [[nodiscard]] QString frequencyText() const;
    /// The lowest-numbered slot whose status is exactly "LINKED.ACTIVE".
    [[nodiscard]] std::optional<std::pair<int, AXSlot>> activeSlot() const;
    /// The highest RF level present.
    [[nodiscard]] std::optional<double> rssiMax() const;
    /// Interference, encryption error, unregistered transmitter, then (only
    /// while a transmitter is heard) battery low, battery communication and
    /// muted by its switch; in the current language.
    [[nodiscard]] QStringList warnings() const;
    /// Clears the live meter values; true when one was set.
    bool clearMeters();

    friend bool operator==(const AXChannel&, const AXChannel&) = default;
};

/// One Axient Digital receiver, identified by its host: an address or host
/// name, "sim-ad4q-<n>" for a simulated receiver, "offline-…" for a planned
/// one.
struct AXDevice
{
    QString id;
    QString deviceName;
    QString model;
    QString firmware;
    std::optional<QString> band;
    std::optional<QString> transmissionMode;
    std::optional<bool> quadversity;
    std::optional<bool> encryption;
    /// The engine's line to the receiver is ready.
    bool connected = false;
    std::optional<QDateTime> lastSeen;
    /// Why it is not connected, or the planned-device note.
    std::optional<QString> error;
    /// In channel-number order.
    QList<AXChannel> channels;

    AXDevice() = default;
    /// No value known; `channelCount` channels (at least 1), numbered from 1.
    AXDevice(const QString& host, int channelCount);

    /// A fresh channel of the receiver at `host`.
    [[nodiscard]] static AXChannel makeChannel(const QString& host, int index);
    /// `model` trimmed; else "AD4D" for two channels, "AD4Q" for any other count.
    [[nodiscard]] QString productLabel() const;
    /// `deviceName` trimmed; else the product label, a blank and the host.
    [[nodiscard]] QString displayName() const;
    /// The channel with this number; nullptr for none.
    [[nodiscard]] AXChannel* channel(int index);
    [[nodiscard]] const AXChannel* channel(int index) const;

    friend bool operator==(const AXDevice&, const AXDevice&) = default;
};

/// The number of channels a receiver of this model has: 2 when the model
/// (upper-cased) holds "AD4D", else 4.
[[nodiscard]] int axChannelCount(const QString& model);
