#pragma once

#include "devices/DeviceGroupStore.h"

#include <QList>
#include <QString>

class ZadezavuStore;

/// The application's own order of a station's devices and its groups, taken
/// before a reorder so an undo step can put them back. The window's undo
/// stack (a widget matter) holds the steps; this is their widget-free part.
namespace DeviceReorder {

struct Snapshot
{
    QList<qint64> order;
    QList<DeviceGroup> groups;
    QString groupsKey;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

/// The store's device order and the groups under its groups key now.
[[nodiscard]] Snapshot snapshot(const ZadezavuStore& store);
/// Puts order and groups back (the groups under the snapshot's key).
void restore(const Snapshot& snapshot, ZadezavuStore& store);
/// The ids whose place differs between two orders (in the order `to`).
[[nodiscard]] QList<qint64> movedIds(const QList<qint64>& from, const QList<qint64>& to);
/// "Järjekorra muutmine" / "Reorder devices".
[[nodiscard]] QString undoName();

} // namespace DeviceReorder
