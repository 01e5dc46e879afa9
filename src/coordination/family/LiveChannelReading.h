#pragma once

#include <QList>
#include <QString>
#include <optional>

/// What a family's link knows of one channel right now, in the family's own
/// terms, for reports of live values (the Plenqo live feed). Which fields a
/// family fills, and how they become a report, is the reader's per-family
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
