#pragma once

#include "links/shure/psm1000/PSMChannel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// One P10T transmitter with its two channels, identified by its host (a
/// planned one by an id beginning with "offline-").
struct PSMDevice
{
    QString id;         ///< the host; the manager keeps one transmitter per host
    QString deviceName; ///< DEVICE_NAME, empty until known
    bool connected = false;
    std::optional<QDateTime> lastSeen; ///< last batch of replies
    std::optional<QString> error;      ///< the problem shown with the transmitter
    std::optional<QString> reportedBand;
    QList<PSMChannel> channels; ///< in channel-number order

    PSMDevice() = default;
    /// Not connected, nothing read, one empty channel per channel number.
    explicit PSMDevice(const QString& host);

    friend bool operator==(const PSMDevice&, const PSMDevice&) = default;

    /// The trimmed device name, else "P10T <host>".
    [[nodiscard]] QString displayName() const;
};
