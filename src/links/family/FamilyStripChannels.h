#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// One channel as a page that holds several families' channels reads it:
/// plain values of the moment, names as the device gave them.
struct FamilyStripChannel
{
    QString id;
    /// The device the channel belongs to, as removal and the device list key it.
    QString deviceId;
    /// The family's short mark ("EM 6000").
    QString badge;
    /// Device and channel ("Stage L · RX 2").
    QString title;
    QString name;
    std::optional<qint64> kHz;
    bool muted = false;
    /// Why the family refuses writes to the channel now; none when it takes them.
    std::optional<QString> blocked;

    friend bool operator==(const FamilyStripChannel&, const FamilyStripChannel&) = default;
};

/// A family's channels on a page that shows the channels of several
/// families under one selection (the combined Sennheiser page), without
/// widgets: its channels in order and the commands that page offers on any
/// channel. Every command goes through the family's manager, which decides
/// whether it is allowed. All members are required.
struct FamilyStripChannels
{
    /// The channel ids of the family's strips, in display order.
    std::function<QStringList()> channelIds;
    /// The channel with that id; none for an id the family does not know.
    std::function<std::optional<FamilyStripChannel>(const QString& id)> channel;
    /// The ids of the family's devices (a change prunes the selection).
    std::function<QStringList()> deviceIds;
    std::function<void(const QString& id)> identify;
    std::function<void(const QString& id, bool on)> setMute;
    std::function<void(const QString& id, const QString& name)> setName;
    std::function<void(const QString& id, qint64 kHz)> setKHz;
    /// Calls `changed` (while `context` lives) whenever what the members
    /// above read may have changed.
    std::function<void(QObject* context, std::function<void()> changed)> watch;
    /// One viewer more or less of everything the strips show.
    std::function<void()> start;
    std::function<void()> stop;
};
