#pragma once

/// Fills ShellSlots with the screens built so far; called once at start-up,
/// before the main window is built. A screen that is not listed here shows
/// its placeholder.
namespace ShellPages {

void install();

} // namespace ShellPages
