#pragma once

struct ShellSlots;

/// The planned devices' screens of the planning views: the inspector of
/// planned channels on the family pages. (The planned devices sheet gives
/// the new offline station's command, bound where app/ makes it.)
namespace PlannedViews {

/// Fills their slots.
void install(ShellSlots& slots);

} // namespace PlannedViews
