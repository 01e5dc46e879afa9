#pragma once

struct ShellSlots;

/// The combined Sennheiser page in the hub's slot.
namespace SennheiserViews {

void installPage(ShellSlots& slots);

} // namespace SennheiserViews
