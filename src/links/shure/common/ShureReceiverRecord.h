#pragma once

#include "links/shure/common/ShureReceiverChannels.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What the transmitter of every Shure receiver family reports: its name
/// and its battery, temperature and offset; each family adds its own
/// fields (ShureReceiverTransmitter). Every field but `name` is absent
/// until the receiver reports a usable value.
struct ShureTransmitterCore
{
    QString name;
    std::optional<int> batteryBars;
    std::optional<int> batteryPercent;
    /// −1: battery communication fault; −2: run time still being calculated.
    std::optional<int> batteryMinutes;
    std::optional<int> batteryHealth;
    std::optional<int> batteryCycles;
    std::optional<QString> batteryType;
    std::optional<int> temperatureC;
    std::optional<int> offsetDb;

    friend bool operator==(const ShureTransmitterCore&, const ShureTransmitterCore&) = default;
};

/// The transmitter a receiver channel hears: the fields every family
/// reports and the family's own (`Fields`).
template<class Fields> struct ShureReceiverTransmitter : ShureTransmitterCore, Fields
{
    friend bool operator==(const ShureReceiverTransmitter&, const ShureReceiverTransmitter&) = default;
};

namespace ShureReceiverChannels {

/// The warnings of a channel after the family's own (`out`), while its
/// transmitter is heard: battery low (one bar or none), the battery
/// communication fault in the family's words and, when the family tells
/// one, its muted text; in the current language.
[[nodiscard]] QStringList transmitterWarnings(QStringList out, const ShureTransmitterCore& tx,
                                              const QString& batteryFault,
                                              const std::optional<QString>& muted);

} // namespace ShureReceiverChannels

/// One channel of a Shure receiver ("<host>/<n>", also the key of its
/// planned channel in the work session): what every family's channel holds
/// and the family's own fields (`Table::ChannelFields`). The family's
/// table (`Table`) gives the rest of what differs:
///
///     struct ULXRecordTable {
///         using TransmitterFields = ULXTransmitterFields;   // tx's own fields
///         using ChannelFields = ULXChannelFields;           // the channel's
///         using DeviceFields = ULXDeviceFields;             // the receiver's
///         static QString trimmed(const QString&);           // how names are trimmed
///         static QString product(qsizetype channels);       // the model a channel count implies
///         static QStringList problems(const ULXChannel&);   // the warnings before the transmitter's
///         static bool heard(const ULXTransmitter&);         // a transmitter is heard
///         static QString batteryFault();                    // the battery fault's words
///         static std::optional<QString> muted(const ULXTransmitter&);
///         static bool clearMeters(ULXChannelFields&);       // the family's meters cleared
///     };
template<class Table> struct ShureReceiverChannel : Table::ChannelFields
{
    using Transmitter = ShureReceiverTransmitter<typename Table::TransmitterFields>;

    QString id;
    QString deviceId;
    /// From 1; the number the receiver's commands use.
    int index = 1;
    QString name;
    std::optional<int> frequencyKHz;
    std::optional<int> gainDb;
    std::optional<bool> mute;
    bool interference = false;
    std::optional<int> meterRateMs;
    /// When the live meter values came; cleared with them (clearMeters()).
    std::optional<QDateTime> meterAt;
    Transmitter tx;

    /// A transmitter is heard, as the family tells.
    [[nodiscard]] bool heard() const { return Table::heard(tx); }
    /// `name` as the family trims it; "CH <index>" when that is empty.
    [[nodiscard]] QString displayName() const
    {
        return ShureReceiverChannels::displayName(Table::trimmed(name), index);
    }
    /// "630.125 MHz" (a decimal comma in Estonian); "– MHz" without a frequency.
    [[nodiscard]] QString frequencyText() const { return ShureReceiverChannels::frequencyText(frequencyKHz); }
    /// The family's problems (interference first), then, only while a
    /// transmitter is heard, battery low, battery communication and muted;
    /// in the current language.
    [[nodiscard]] QStringList warnings() const
    {
        QStringList out = Table::problems(*this);
        if (!heard())
            return out;
        return ShureReceiverChannels::transmitterWarnings(std::move(out), tx, Table::batteryFault(),
                                                          Table::muted(tx));
    }
    /// Clears the live meter values; true when one was set.
    bool clearMeters()
    {
        const bool own = Table::clearMeters(*this);
        const bool had = own || meterAt;
        meterAt.reset();
        return had;
    }

    friend bool operator==(const ShureReceiverChannel&, const ShureReceiverChannel&) = default;
};

/// One Shure receiver, identified by its host: an address or host name, a
/// simulator's host, "offline-…" for a planned one. What every family's
/// receiver holds and the family's own fields (`Table::DeviceFields`).
template<class Table> struct ShureReceiverDevice : Table::DeviceFields
{
    using Channel = ShureReceiverChannel<Table>;

    QString id;
    QString deviceName;
    QString model;
    QString firmware;
    std::optional<QString> band;
    /// The engine's line to the receiver is ready.
    bool connected = false;
    std::optional<QDateTime> lastSeen;
    /// Why it is not connected, or the planned-device note.
    std::optional<QString> error;
    /// In channel-number order, numbered from 1.
    QList<Channel> channels;

    ShureReceiverDevice() = default;
    /// No value known; max(channelCount, 1) channels, numbered from 1.
    ShureReceiverDevice(const QString& host, int channelCount)
        : id(host)
        , channels(ShureReceiverChannels::make<Channel>(host, channelCount))
    {
    }

    /// A fresh channel of the receiver at `host`.
    [[nodiscard]] static Channel makeChannel(const QString& host, int index)
    {
        return ShureReceiverChannels::makeOne<Channel>(host, index);
    }
    /// `model` as the family trims it; else the model the channel count implies.
    [[nodiscard]] QString productLabel() const
    {
        const QString trimmed = Table::trimmed(model);
        return trimmed.isEmpty() ? Table::product(channels.size()) : trimmed;
    }
    /// `deviceName` as the family trims it; else the product label, a blank and the host.
    [[nodiscard]] QString displayName() const
    {
        const QString trimmed = Table::trimmed(deviceName);
        return trimmed.isEmpty() ? productLabel() + u' ' + id : trimmed;
    }
    /// The channel with this number; nullptr for none.
    [[nodiscard]] Channel* channel(int index) { return ShureReceiverChannels::find(channels, index); }
    [[nodiscard]] const Channel* channel(int index) const
    {
        return ShureReceiverChannels::find(channels, index);
    }

    friend bool operator==(const ShureReceiverDevice&, const ShureReceiverDevice&) = default;
};
