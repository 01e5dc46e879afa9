#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "records/session/SessionRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

/// What the planned devices sheet shows of the work session's plan besides
/// the values themselves: the entries' field ids and their Tab order, each
/// device's state and the families in their planning order. Reads the
/// session and the families at each call and keeps nothing. GUI thread.
///
///     for (const OtherSystemKind kind : PlannedDevicesBoard::families())
///         for (const SessionDevice& device : PlannedDevicesBoard::devices(kind)) ...
namespace PlannedDevicesBoard {

/// What a device's card says about it.
enum class DeviceState : quint8 {
    /// Its family's link reports it live.
    live,
    /// Planned without hardware ("offline-…") and not live.
    offline,
    /// A real device's planned values while it is not live.
    planned,
};

/// The families of the plan, in planning order (SessionSync::systems()).
[[nodiscard]] QList<OtherSystemKind> families();
/// The family's planned devices in plan order.
[[nodiscard]] QList<SessionDevice> devices(OtherSystemKind kind);
[[nodiscard]] DeviceState state(OtherSystemKind kind, const SessionDevice& device);

/// "<prefix>|<family raw value>|<key>": prefix "dn" for a device name (key:
/// the device id), "n" for a channel name and "f" for a frequency (key: the
/// channel key).
[[nodiscard]] QString fieldId(const QString& prefix, OtherSystemKind kind, const QString& key);
/// Every device and channel name of every family first, then every
/// frequency, families, devices and channels in order.
[[nodiscard]] QStringList tabOrder();
/// Some family plans an offline device ("Done" then shows all devices).
[[nodiscard]] bool hasOfflineDevice();

} // namespace PlannedDevicesBoard
