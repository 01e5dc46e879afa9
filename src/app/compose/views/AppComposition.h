#pragma once

#include <memory>

class AppModel;
class SelfCheckTable;
class StationManager;

/// The application's shared parts, built and wired at start-up in the order
/// they need each other: the core (AppCore::compose: the families, the plan
/// writes, the work's planned devices), the application model, the
/// self-check table, the station manager with its hooks (setup export,
/// device-group import, the update checker, the self-checks), the device
/// memory's pairing watch over its tabs, the shell pages, what the families show on other pages and the
/// interface scale. main() builds one before the window, which it outlives. GUI thread.
class AppComposition
{
public:
    AppComposition();
    ~AppComposition();
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    /// The station manager's hooks as the application sets them; the
    /// self-checks dispatch through `selfChecks`, which must outlive
    /// `stations`' runs (tests run the application's path through it).
    static void wireStations(StationManager& stations, const SelfCheckTable& selfChecks);

    [[nodiscard]] AppModel& model() { return *m_model; }
    [[nodiscard]] StationManager& stations() { return *m_stations; }

private:
    // Destroyed in reverse: the stations go before the table and the model they use.
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<SelfCheckTable> m_selfChecks;
    std::unique_ptr<StationManager> m_stations;
};
