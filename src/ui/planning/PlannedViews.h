#pragma once

struct ShellSlots;

/// The planned devices' screens of the planning views: the inspector of
/// planned channels on the family pages and the planned devices sheet.
namespace PlannedViews {

/// Fills their slots.
void install(ShellSlots& slots);

} // namespace PlannedViews
