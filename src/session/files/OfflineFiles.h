#pragma once

#include <functional>

class QObject;
class StationManager;
class StationRead;
class StationWrites;

/// Moving offline base stations between the program and files the user
/// chooses, through the session dialogs (SessionPrompts), which tests script.
/// GUI thread.
namespace OfflineFiles {

/// The open panel, then the file as a new offline base station tab
/// (SessionManager::openSetupFile); a failure is an alert and changes nothing.
void open(StationManager& manager);

/// The save panel, then the station's setup written whole (an earlier file
/// stays whole when writing fails) and the station marked saved. True when
/// a file was written; the proposed name is the station's with the UTC day
/// (OverviewTexts::setupFileName); a cancelled panel changes nothing, a failure is an
/// alert and keeps the unsaved-changes mark.
bool save(StationWrites& writes);

/// The store fronts an offline station that changed since it was created,
/// opened or last saved to a file. Never for a live store.
[[nodiscard]] bool hasUnsavedChanges(const StationRead& store);
/// Runs onChange, while context lives, whenever hasUnsavedChanges() may
/// have changed: the station's mark flipped or the store announced a change.
void watchSavedState(const StationRead& store, const QObject* context, std::function<void()> onChange);

} // namespace OfflineFiles
