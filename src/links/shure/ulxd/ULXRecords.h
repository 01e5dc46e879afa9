#pragma once

#include "links/shure/common/ShureReceiverRecord.h"

/// What a ULX-D transmitter reports beyond every Shure transmitter's
/// fields; absent until the receiver reports a usable value (the firmware
/// empty).
struct ULXTransmitterFields
{
    /// The model code; "UNKN" while no transmitter is heard.
    std::optional<QString> type;
    QString firmware;
    std::optional<QString> powerSource;
    std::optional<QString> rfPower;
    /// "ON" when the transmitter is muted.
    std::optional<QString> muted;
    std::optional<QString> muteButton;
    std::optional<QString> menuLock;
    std::optional<QString> powerLock;

    friend bool operator==(const ULXTransmitterFields&, const ULXTransmitterFields&) = default;
};

/// What a ULX-D channel holds beyond every Shure receiver channel's fields.
struct ULXChannelFields
{
    /// As reported ("01,05"); a text holding "--" when none is set.
    std::optional<QString> groupChan;
    bool encryptionWarning = false;
    QString danteName;
    // The live meter values, cleared together (clearMeters()).
    QString antenna;
    std::optional<double> rfDbm;
    std::optional<double> audioDbfs;

    /// "G01 · Ch05" for a group and channel pair; the text as reported for
    /// another shape; none without one or for "--".
    [[nodiscard]] std::optional<QString> groupChanText() const;

    friend bool operator==(const ULXChannelFields&, const ULXChannelFields&) = default;
};

/// What a ULX-D receiver holds beyond every Shure receiver's fields.
struct ULXDeviceFields
{
    QString danteName;
    std::optional<bool> highDensity;
    std::optional<QString> encryption;
    /// The state of the latest key renewal ("COMPLETED").
    std::optional<QString> regenerate;
    std::optional<QString> fdMode;
    std::optional<QString> summing;
    std::optional<bool> scanLock;
    std::optional<bool> syncLock;

    friend bool operator==(const ULXDeviceFields&, const ULXDeviceFields&) = default;
};

/// What the ULX-D records do their own way (ShureReceiverChannel).
struct ULXRecordTable
{
    using TransmitterFields = ULXTransmitterFields;
    using ChannelFields = ULXChannelFields;
    using DeviceFields = ULXDeviceFields;

    /// Only blanks and tabs at both ends go.
    [[nodiscard]] static QString trimmed(const QString& text);
    /// "ULXD4Q" for four channels, "ULXD4D" for two, "ULXD4" for any other count.
    [[nodiscard]] static QString product(qsizetype channels);
    /// Interference and key mismatch.
    [[nodiscard]] static QStringList problems(const ShureReceiverChannel<ULXRecordTable>& channel);
    /// A type other than "UNKN" is reported.
    [[nodiscard]] static bool heard(const ShureReceiverTransmitter<ULXTransmitterFields>& tx);
    [[nodiscard]] static QString batteryFault();
    /// "Transmitter muted" while it reports "ON".
    [[nodiscard]] static std::optional<QString>
    muted(const ShureReceiverTransmitter<ULXTransmitterFields>& tx);
    static bool clearMeters(ULXChannelFields& channel);
};

/// The transmitter a ULX-D receiver channel hears.
using ULXTransmitter = ShureReceiverTransmitter<ULXTransmitterFields>;
/// One channel of a ULX-D receiver ("<host>/<n>").
using ULXChannel = ShureReceiverChannel<ULXRecordTable>;
/// One ULX-D receiver (ULXD4, ULXD4D, ULXD4Q), identified by its host: an
/// address or host name, "sim-ulxd-<n>" for a simulated receiver,
/// "offline-…" for a planned one.
using ULXDevice = ShureReceiverDevice<ULXRecordTable>;

namespace ULXProtocol {

/// The channels of a receiver of this model: 4 when the model (upper-cased)
/// holds "4Q", 2 when it holds "4D", else 1.
[[nodiscard]] int channelCount(const QString& model);

} // namespace ULXProtocol
