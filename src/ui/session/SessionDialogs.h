#pragma once

class QWidget;

/// The desktop's dialogs for the work-session operations (SessionPrompts):
/// message boxes for alerts and the "save first?" question, file dialogs for
/// saving and opening, each worded anew by a switch of the language while it
/// shows when it was asked with its words. GUI thread.
namespace SessionDialogs {

/// Installs them, parented to the window (which must outlive the use).
void install(QWidget* window);

} // namespace SessionDialogs
