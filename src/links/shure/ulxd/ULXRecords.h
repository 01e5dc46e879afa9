#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The transmitter a ULX-D receiver channel hears. Every field but the two
/// texts is absent until the receiver reports a usable value.
struct ULXTransmitter
{
    /// The model code; "UNKN" while no transmitter is heard.
    std::optional<QString> type;
    QString name;
    std::optional<int> batteryBars;
    std::optional<int> batteryPercent;
    /// −1: battery communication error; −2: run time still being calculated.
    std::optional<int> batteryMinutes;
    std::optional<int> batteryHealth;
    std::optional<int> batteryCycles;
    std::optional<QString> batteryType;
    std::optional<int> temperatureC;
    std::optional<int> offsetDb;
    std::optional<QString> rfPower;
    std::optional<QString> menuLock;
    std::optional<QString> powerLock;
    /// "ON" when the transmitter is muted.
    std::optional<QString> muted;
    std::optional<QString> muteButton;
    std::optional<QString> powerSource;
    QString firmware;

    friend bool operator==(const ULXTransmitter&, const ULXTransmitter&) = default;
};

/// One channel of a ULX-D receiver ("<host>/<n>", also the key of its
/// planned channel in the work session).
struct ULXChannel
{
    QString id;
    QString deviceId;
    /// From 1; the number the receiver's commands use.
    int index = 1;
    QString name;
    std::optional<int> frequencyKHz;
    /// As reported ("01,05"); a text holding "--" when none is set.
    std::optional<QString> groupChan;
    std::optional<int> gainDb;
    std::optional<bool> mute;
    bool encryptionWarning = false;
    bool interference = false;
    std::optional<int> meterRateMs;
    QString danteName;
    // The live meter values, cleared together (clearMeters()).
    QString antenna;
    std::optional<double> rfDbm;
    std::optional<double> audioDbfs;
    std::optional<QDateTime> meterAt;
    ULXTransmitter tx;

    /// `name` without edge blanks and tabs; "CH <index>" when that is empty.
    [[nodiscard]] QString displayName() const;
    /// "937.500 MHz" (a decimal comma in Estonian); "– MHz" without a frequency.
    [[nodiscard]] QString frequencyText() const;
    /// "G01 · Ch05" for a group and channel pair; the text as reported for
    /// another shape; none without one or for "--".
    [[nodiscard]] std::optional<QString> groupChanText() const;
    /// Interference and key mismatch, then (only while a transmitter is
    /// heard) battery low, battery communication and muted; in the current language.
    [[nodiscard]] QStringList warnings() const;
    /// Clears the live meter values; true when one was set.
    bool clearMeters();

    friend bool operator==(const ULXChannel&, const ULXChannel&) = default;
};

/// One ULX-D receiver (ULXD4, ULXD4D, ULXD4Q), identified by its host: an
/// address or host name, "sim-ulxd-<n>" for a simulated receiver,
/// "offline-…" for a planned one.
struct ULXDevice
{
    QString id;
    QString deviceName;
    QString model;
    QString firmware;
    std::optional<QString> band;
    std::optional<bool> highDensity;
    std::optional<QString> encryption;
    /// The state of the latest key renewal ("COMPLETED").
    std::optional<QString> regenerate;
    std::optional<QString> fdMode;
    std::optional<QString> summing;
    std::optional<bool> scanLock;
    std::optional<bool> syncLock;
    QString danteName;
    /// The engine's line to the receiver is ready.
    bool connected = false;
    std::optional<QDateTime> lastSeen;
    /// Why it is not connected, or the planned-device note.
    std::optional<QString> error;
    /// In channel-number order, numbered from 1.
    QList<ULXChannel> channels;

    ULXDevice() = default;
    /// No value known; max(channelCount, 1) channels, numbered from 1.
    ULXDevice(const QString& host, int channelCount);

    /// A fresh channel of the receiver at `host`.
    [[nodiscard]] static ULXChannel makeChannel(const QString& host, int index);
    /// `model` without edge blanks and tabs; else "ULXD4Q" for four
    /// channels, "ULXD4D" for two, "ULXD4" for any other count.
    [[nodiscard]] QString productLabel() const;
    /// `deviceName` without edge blanks and tabs; else the product label, a blank and the host.
    [[nodiscard]] QString displayName() const;
    /// The channel with this number; nullptr for none.
    [[nodiscard]] ULXChannel* channel(int index);
    [[nodiscard]] const ULXChannel* channel(int index) const;

    friend bool operator==(const ULXDevice&, const ULXDevice&) = default;
};

namespace ULXProtocol {

/// The channels of a receiver of this model: 4 when the model (upper-cased)
/// holds "4Q", 2 when it holds "4D", else 1.
[[nodiscard]] int channelCount(const QString& model);

} // namespace ULXProtocol
