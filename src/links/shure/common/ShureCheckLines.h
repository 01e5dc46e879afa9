#pragma once

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/common/ShureReceiverRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// The lines every Shure receiver family's simulator check reports of a
/// receiver and its first channel, with the family's own fields where it
/// places them; pure functions of the published records (none: missing).
///
///     ShureCheckLines::device(rx, now, QString(), u" hd=ON"_s);
///     // "connected=true model=ULXD4Q name=ULX 1 fw=2.7.6.0 hd=ON channels=4"
namespace ShureCheckLines {

/// "connected=… model=… name=…", the family's fields before the firmware,
/// " fw=…", those after it and " channels=…": connected only while its line
/// is ready and it was heard less than 30 s before `now`.
template<class Device>
[[nodiscard]] QString device(const std::optional<Device>& device, const QDateTime& now,
                             const QString& beforeFirmware, const QString& afterFirmware)
{
    const bool connected = device && ShureReceiverRecords::isLive(*device, now);
    const auto text = [&device](QString Device::*field) {
        return device ? (*device).*field : QStringLiteral("-");
    };
    return QStringLiteral("connected=") + SelfCheckTexts::flag(connected) + QStringLiteral(" model=") +
           text(&Device::model) + QStringLiteral(" name=") + text(&Device::deviceName) + beforeFirmware +
           QStringLiteral(" fw=") + text(&Device::firmware) + afterFirmware + QStringLiteral(" channels=") +
           QString::number(device ? device->channels.size() : 0);
}

/// "ch1 name=… f=… gain=… tx=model/name batt=… mins=…" and the family's fields.
template<class Channel>
[[nodiscard]] QString channel(const Channel& channel, const std::optional<QString>& txModel,
                              const QString& more)
{
    return QStringLiteral("ch1 name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" tx=") +
           SelfCheckTexts::text(txModel) + QLatin1Char('/') + channel.tx.name + QStringLiteral(" batt=") +
           QString::number(channel.tx.batteryPercent.value_or(-1)) + QStringLiteral(" mins=") +
           QString::number(channel.tx.batteryMinutes.value_or(-1)) + more;
}

/// "after name=… f=… gain=… mute=…" and the family's fields.
template<class Channel> [[nodiscard]] QString readBack(const Channel& channel, const QString& more)
{
    return QStringLiteral("after name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" mute=") +
           SelfCheckTexts::flag(channel.mute.value_or(false)) + more;
}

} // namespace ShureCheckLines
