#pragma once

class QWidget;

/// The desktop's dialogs for the work-session operations (SessionPrompts):
/// message boxes for alerts and the "save first?" question, file dialogs for
/// saving and opening. GUI thread.
namespace SessionDialogs {

/// Installs them, parented to the window (which must outlive the use).
void install(QWidget* window);

} // namespace SessionDialogs
