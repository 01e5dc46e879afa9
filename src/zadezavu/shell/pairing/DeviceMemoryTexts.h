#pragma once

#include "devices/RememberedDevice.h"
#include "zadezavu/memory/DeviceRoutes.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// The texts of the restore notes on the mobile devices page and of the
/// remembered devices in the settings, in the current language at each call.
namespace DeviceMemoryTexts {

/// "Restored: Vox – name and 3 settings", "Known device: …", "Reverted: …",
/// or the note's own message.
[[nodiscard]] QString headline(const DeviceRestoreNote& note);
[[nodiscard]] QString headlineTip(const DeviceRestoreNote& note);
/// "Unavailable – …" while locked or with nothing to link, else the ports
/// that would be linked.
[[nodiscard]] QString routeTip(const DeviceRoutePlan& plan, const std::optional<QString>& locked);
[[nodiscard]] QString lockedTip(const QString& reason);
/// The remembered device's name, or its type and serial.
[[nodiscard]] QString entryTitle(const RememberedDevice& entry);
/// "SEK · SN 123 · output 1 · Stage · 3 Jan 2026, 10:00".
[[nodiscard]] QString entryDetail(const RememberedDevice& entry);
/// Day and time in the current language, shortened.
[[nodiscard]] QString dateText(const QDateTime& time);

} // namespace DeviceMemoryTexts
