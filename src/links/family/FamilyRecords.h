#pragma once

#include "records/coordination/CoordChannel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// One channel of a device as its family's link holds it.
struct FamilyChannel
{
    /// The link's channel key ("<device id>/rx1" for Digital 6000,
    /// "<device id>/1" for the other families).
    QString id;
    /// The channel's number as the family counts it (EW-DX from 0).
    qint64 index = 0;
    QString name;
    std::optional<qint64> frequencyKHz;

    friend bool operator==(const FamilyChannel&, const FamilyChannel&) = default;
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_FAMILIES_EXTERN, FamilyChannel);

/// One device a family's link holds, planned placeholders ("offline-…")
/// included, with what the plan sync reads of it. Which of `connected` and
/// `lastSeen` decide whether it is live is the reader's per-family rule.
struct FamilyDevice
{
    /// The link's device id: the receiver id for Digital 6000, the host for
    /// every other family.
    QString id;
    QString host;
    /// The device's name as it reports it (may be empty).
    QString name;
    /// The model text (may be empty).
    QString model;
    /// Connected (PSM 1000, Axient Digital, ULX-D) or online (EW-DX).
    bool connected = false;
    /// When the device last answered; none when it never did.
    std::optional<QDateTime> lastSeen;
    /// Why the device cannot be written now, as the link words it.
    std::optional<QString> error;
    /// In the link's own order.
    QList<FamilyChannel> channels;

    friend bool operator==(const FamilyDevice&, const FamilyDevice&) = default;
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_FAMILIES_EXTERN, FamilyDevice);

/// A device the link found on the network, whether or not it is added.
struct FamilyFound
{
    /// The id the link would hold it under (Digital 6000); else the host.
    QString id;
    /// The host name or address the link found; may be empty when only
    /// `address` is known.
    QString host;
    /// The found IP address.
    QString address;
    /// The found name (a service name for EW-DX); may be empty.
    QString name;
    /// The model as the link words it.
    QString product;
    /// The device speaks its family's older protocol (no password).
    bool legacy = false;
    /// The link holds it already or the user removed it.
    bool held = false;

    friend bool operator==(const FamilyFound&, const FamilyFound&) = default;
};

/// What a family's link knows of one channel right now, in the family's own
/// terms, for reports of live values (the Plenqo live feed). Which fields a
/// family fills, and how they become a report, is the family's descriptor's
/// rule; a field the family does not know stays empty.
struct LiveChannelReading
{
    /// The manager's device id ("offline-…" for planned, "sim-…" for
    /// simulated devices).
    QString deviceId;
    /// The device's name as read from it (may be empty).
    QString deviceName;
    /// The device's model text (may be empty).
    QString model;
    /// How many channels the device has.
    int deviceChannels = 0;
    /// The device's network address as the manager keeps it; none when the
    /// manager has no device record for the channel.
    std::optional<QString> host;

    QString channelId;
    /// The channel's number as the family counts it.
    int index = 0;
    QString name;
    std::optional<qint64> frequencyKHz;

    /// The transmitter seen on the channel as the family reports it: its
    /// type or model text, or any text while the family only tells that it
    /// has transmitter data; none while nothing is reported.
    std::optional<QString> transmitter;
    /// The link quality the receiver reports.
    std::optional<int> linkQuality;
    /// The RF levels known now (antennas, RSSI), dBm.
    QList<double> rfLevelsDbm;
    /// The transmitter's battery as the receiver words it.
    std::optional<QString> batteryText;
    /// The transmitter's battery in whole percent.
    std::optional<int> batteryPercent;
    /// The channel's RF mute, once it has been read.
    std::optional<bool> rfMuted;
};

/// A device as its family's manager lists it, with what a removal request
/// shows of it. Texts the manager does not know are empty.
struct FamilyDeviceListing
{
    /// The id the manager keys the device under (its host for most families).
    QString id;
    QString host;
    /// The name the family shows for the device (its display name where the
    /// family has one, else the device's own name; may be empty).
    QString name;
    /// The model label ("EM 6000", "AD4Q", "SBC220"…).
    QString model;
    /// The product code as the device reports it (EW-DX "…4CH…").
    QString product;
    /// The device's channel count; 0 when unknown.
    int channels = 0;

    friend bool operator==(const FamilyDeviceListing&, const FamilyDeviceListing&) = default;
};

/// A finished RF scan one of a family's devices made of its surroundings
/// (a Digital 6000 receiver's scan).
struct DeviceScanResult
{
    QString id;
    QString receiverName;
    QDateTime date; ///< when the scan finished
    QList<ScanPoint> points;

    friend bool operator==(const DeviceScanResult&, const DeviceScanResult&) = default;
};

/// A channel id without its leading "<prefix>/" (ids reach a family with or
/// without it).
[[nodiscard]] QString withoutFamilyPrefix(const QString& id, QStringView prefix);

/// A planned device's id ("offline-…").
[[nodiscard]] inline bool isPlannedDeviceId(const QString& id)
{
    return id.startsWith(QLatin1String("offline-"));
}
