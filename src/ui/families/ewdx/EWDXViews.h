#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// What the family shows on other pages: its section of the hub's
/// all-devices page (the EW-DX channels); and its own page.
namespace EWDXViews {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// Puts the EW-DX page into the shell's family pages.
void installPage(ShellSlots& slots);

} // namespace EWDXViews
