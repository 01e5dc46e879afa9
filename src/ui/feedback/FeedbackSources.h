#pragma once

#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackDiagnostics.h"

#include <QImage>
#include <QString>

class StationTabs;

/// Where the feedback centre takes its attachments from in the
/// application: the window's picture, the page on screen and the state of
/// the base stations and device families (through the family registry's
/// roles, so a family adds its lines as soon as it takes them). GUI thread.
namespace FeedbackSources {

/// The active window's picture, else the main window's; null when there is
/// neither (or it has no size).
[[nodiscard]] QImage captureKeyWindow();
/// The page on screen: a hub, frequency or family page's title, else
/// "Zadezavu · " and the base-station section's; "" without the tabs.
[[nodiscard]] QString currentContext(const StationTabs* tabs);
/// The stations (only with the tabs), every family's switch, mode and
/// counts, and the families' messages and logs.
[[nodiscard]] FeedbackFacts facts(const StationTabs* tabs);

/// The sources over the application's open tabs (not owned; while they
/// live, else as without them).
[[nodiscard]] FeedbackCenter::Sources application(const StationTabs* tabs);
/// Installs application() on the centre.
void install(FeedbackCenter& center, const StationTabs* tabs);

} // namespace FeedbackSources
