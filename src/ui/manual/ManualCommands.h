#pragma once

#include <functional>

class AppModel;
class QMenu;

/// The application's Help menu: the manual, help for the view on screen,
/// the two feedback entries and two documentation pages of the device maker
/// in the browser. Titles are taken in the current language when the menu is
/// filled, so the menus' rebuild after a language change retitles it. GUI thread.
namespace ManualCommands {

/// Replaces the menu's entries. sendFeedback and myFeedback open the
/// feedback form and the list of sent messages.
void fill(QMenu& help, AppModel& app, std::function<void()> sendFeedback, std::function<void()> myFeedback);

} // namespace ManualCommands
