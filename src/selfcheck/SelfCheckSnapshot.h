#pragma once

#include <QString>

#include <functional>

class QWidget;

/// Pictures of pages, inspectors and sheets for the self-check reports.
namespace SelfCheckSnapshot {

/// How long the view is shown before it is grabbed, in ms, so that its
/// first layout and paint have run.
inline constexpr qint64 kDelayMs = 800;

/// Takes `view` (any widget, a dialog included) into a top-level frame of
/// exactly width × height on the window background, shows it without
/// activating it, and kDelayMs later (shared Clock) writes the frame's
/// picture as PNG to `path` and closes it. Returns at once; a picture that
/// cannot be written, a missing folder among it, is left out silently.
/// GUI thread.
void snap(QWidget* view, int width, int height, const QString& path);

/// Runs `then` once no picture taken by snap() is still waiting to be
/// written (at once when none is). A check ends through it, so that a
/// slow machine, whose timers fire late, never quits before its pictures
/// are on disk nor changes what they show first. GUI thread.
void afterPictures(std::function<void()> then);

} // namespace SelfCheckSnapshot
