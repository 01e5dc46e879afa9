#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/sennheiser/screen/SennheiserPageModel.h"

struct FamilyStripViews;
struct ShellSlots;

/// The combined Sennheiser page in the hub's slot, and what its model reads.
namespace SennheiserViews {

void installPage(ShellSlots& slots);
/// A strip family's registered views; null for a family without.
[[nodiscard]] const FamilyStripViews* strips(OtherSystemKind kind);
/// The registered strips' channels and the work session's removal.
[[nodiscard]] SennheiserPageSources pageSources();

} // namespace SennheiserViews
