#pragma once

#include "links/shure/axient/AXRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// What the receivers' simulator check reports of one receiver and its
/// channels, as pure functions of the published records (none: missing).
namespace AXCheckLines {

/// "connected=… model=… name=… band=… fw=… channels=…": connected only
/// while its line is ready and it was heard less than 30 s before `now`.
[[nodiscard]] QString device(const std::optional<AXDevice>& device, const QDateTime& now);
/// "ch1 name=… f=… gain=… tx=model/name batt=… mins=… slot=n:status".
[[nodiscard]] QString channel(const AXChannel& channel);
/// "meters q=… rms=… rssi=[…] ant=…".
[[nodiscard]] QString meters(const AXChannel& channel);
/// "slot name=…" of the active ShowLink slot.
[[nodiscard]] QString slotName(const AXChannel& channel);
/// "after name=… f=… gain=… mute=… txname=… slotPower=mode/mW".
[[nodiscard]] QString readBack(const AXChannel& channel);

} // namespace AXCheckLines
