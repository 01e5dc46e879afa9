#pragma once

#include "links/shure/ulxd/ULXRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// What the ULX-D simulator check reports of one receiver and its channels,
/// as pure functions of the published records (none: missing).
namespace ULXCheckLines {

/// "connected=… model=… name=… fw=… hd=… enc=… dante=… channels=…":
/// connected only while its line is ready and it was heard less than 30 s
/// before `now`.
[[nodiscard]] QString device(const std::optional<ULXDevice>& device, const QDateTime& now);
/// "ch1 name=… f=… gain=… tx=type/name batt=… mins=… pwr=…".
[[nodiscard]] QString channel(const ULXChannel& channel);
/// "meters ant=… rf=… audio=…".
[[nodiscard]] QString meters(const ULXChannel& channel);
/// "after name=… f=… gain=… mute=…".
[[nodiscard]] QString readBack(const ULXChannel& channel);
/// "device hd=… enc=… regen=… sum=…".
[[nodiscard]] QString settings(const std::optional<ULXDevice>& device);

} // namespace ULXCheckLines
