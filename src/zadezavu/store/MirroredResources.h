#pragma once

#include "zadezavu/store/MirrorCollection.h"

#include <QList>
#include <QStringList>

/// What a base-station tab mirrors of its station, in reading order.
namespace MirroredResources {

/// The seven collections.
[[nodiscard]] const QList<MirrorCollection>& collections();
/// The 21 single resources.
[[nodiscard]] const QStringList& singlePaths();
/// The 26 paths of the event stream: the collections, then the single
/// paths but "/api/ssc/version" and "/api/device/identity".
[[nodiscard]] QStringList subscribedPaths();

} // namespace MirroredResources
