#pragma once

#include <QString>
#include <optional>

class AppModel;

/// Opening the manual from anywhere in the window: the navigator remembers
/// the page on screen and the section asked for, and the window switches to
/// the manual page (which closes a family, hub or frequency page). GUI thread.
namespace ManualOpen {

/// At the section when one is given, else where the manual was.
void manual(AppModel& app, const std::optional<QString>& sectionId = std::nullopt);
/// Whether the manual page is what the window shows (no other page over its section).
[[nodiscard]] bool manualOnScreen(const AppModel& app);
/// At the section that explains the page on screen; nothing while the manual is shown.
void contextHelp(AppModel& app);

} // namespace ManualOpen
