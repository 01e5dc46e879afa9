#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QStringList>

/// Removing devices of a family other than Zadezavu by id: planned ones
/// ("offline-…") leave the work's plan and their link, real ones are
/// removed by the family's link. GUI thread.
namespace OtherDeviceRemoval {

void perform(OtherSystemKind kind, const QStringList& ids);

} // namespace OtherDeviceRemoval
