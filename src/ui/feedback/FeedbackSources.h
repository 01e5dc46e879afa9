#pragma once

#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackDiagnostics.h"

#include <QImage>
#include <QString>

class StationManager;

/// Where the feedback centre takes its attachments from in the
/// application: the window's picture, the page on screen and the state of
/// the base stations and device families (through the family registry's
/// roles, so a family adds its lines as soon as it takes them). GUI thread.
namespace FeedbackSources {

/// The active window's picture, else the main window's; null when there is
/// neither (or it has no size).
[[nodiscard]] QImage captureKeyWindow();
/// The page on screen: a hub, frequency or family page's title, else
/// "Zadezavu · " and the base-station section's; "" without a manager.
[[nodiscard]] QString currentContext(const StationManager* manager);
/// The stations (only with a manager), every family's switch, mode and
/// counts, and the families' messages and logs.
[[nodiscard]] FeedbackFacts facts(const StationManager* manager);

/// The sources over the application's station manager (not owned; while
/// it lives, else as without one).
[[nodiscard]] FeedbackCenter::Sources application(const StationManager* manager);
/// Installs application() on the centre.
void install(FeedbackCenter& center, const StationManager* manager);

} // namespace FeedbackSources
