#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/dante/network/DanteRecords.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// What the Dante page shows of the devices besides the matrix: the device
/// table's filter, count, empty messages and row tips, and the clock panel's
/// rates. Pure functions over the manager's published values; texts in the
/// interface language.
///
///     const auto shown = DanteDeviceRules::filtered(dante.devices(), filter);
///     label->setText(DanteDeviceRules::countText(dante.devices()));  // "3 devices online, 1 lost"
namespace DanteDeviceRules {

/// Online while any service lists the device; lost once none does.
[[nodiscard]] bool isOnline(const DanteDevice& device);

/// The devices whose name, model, router information, maker or addresses
/// hold the filter (trimmed of spaces and tabs, case ignored), in the given
/// order; every device for an empty filter. The fields are joined with
/// spaces, so a filter may run across two of them.
[[nodiscard]] QList<DanteDevice> filtered(const QList<DanteDevice>& devices, const QString& filter);

/// "3 devices online", with ", 1 lost" when some are lost.
[[nodiscard]] QString countText(const QList<DanteDevice>& devices);

/// The message shown instead of the table, or nothing when the table shows
/// (the list, unfiltered, holds a device).
[[nodiscard]] std::optional<QString> emptyText(SystemAccess access, bool noDevices, bool browsing);

/// A table cell's text: "–" in place of an empty one.
[[nodiscard]] QString cellText(const QString& text);

/// The row's hover text: name, the versions, id and ARC port that are
/// known, the services, and when the device was last seen.
[[nodiscard]] QString versionTip(const DanteDevice& device);

/// The time of day in the user's locale with seconds, without a date.
[[nodiscard]] QString timeOfDay(const QDateTime& time);

/// The device's sample rate: the one read over ARC when there is one, else
/// the announced one.
[[nodiscard]] std::optional<qint64> rate(const DanteDevice& device,
                                         const QMap<QString, DanteRouting>& routing);

/// Whether the online devices run at more than one known rate (then they
/// cannot exchange audio).
[[nodiscard]] bool mixedRates(const QList<DanteDevice>& devices, const QMap<QString, DanteRouting>& routing);

} // namespace DanteDeviceRules
