#pragma once

#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class AppModel;

/// The open base-station tabs as code beside the station manager reads them
/// (coordination's station bands and spectrum inputs, the hub's watch, the
/// pages and sheets the shell context is handed to, the self-checks): each
/// tab as a reader holds it (its read face and its connection, read-only),
/// in tab order, the one on screen, word when the list or the one on screen
/// changes, the application model the tabs navigate through, and the
/// intents a reader hands the tabs (bring one on screen, closing the page
/// over the tabs or leaving it; ask for the connect form). The station
/// manager is the implementation; reading through this leaves the rest of
/// the manager (opening and closing tabs, their handles, start-up) and the
/// tabs' writes out of the reader's reach: nothing a reader can call takes
/// these tabs to write, and only what includes the manager's header turns
/// them back into the manager (StationManager::of). The keys under which the manager
/// keeps the tab list in the user defaults are here too, for what sets
/// those defaults aside and back (the session self-check).
///
///     for (const ReadTab& tab : tabs.tabs()) ...
///     connect(&tabs, &StationTabs::stationsChanged, this, &Reader::refresh);
///
/// GUI thread.
class StationTabs : public QObject
{
    Q_OBJECT
public:
    /// The real tabs' hosts and the offline stations' UUIDs, in the user defaults.
    static inline const QString kSavedKey = QStringLiteral("stations");
    static inline const QString kOfflineKey = QStringLiteral("offlineStations");

    using QObject::QObject;
    ~StationTabs() override = default;

    /// Every open tab, in the order the tabs were added.
    [[nodiscard]] virtual QList<ReadTab> tabs() const = 0;
    /// The tabs the sidebar lists: real tabs, then offline ones, without
    /// empty unconnected real tabs.
    [[nodiscard]] virtual QList<ReadTab> listedTabs() const = 0;
    /// The real tabs connected to their station, in list order.
    [[nodiscard]] virtual QList<ReadTab> connectedRealTabs() const = 0;
    /// The open real tab reaching this host or serial, other than `excluding`; empty for none.
    [[nodiscard]] virtual ReadTab existingTab(const std::optional<QString>& host,
                                              const std::optional<QString>& serial,
                                              const StationRead* excluding) const = 0;
    /// The tab on screen (empty when there is none).
    [[nodiscard]] virtual ReadTab activeTab() const = 0;
    /// The id of the tab chosen to be on screen; none, or an id no open tab
    /// has, leaves activeTab() to the first tab.
    [[nodiscard]] virtual std::optional<QUuid> activeId() const = 0;
    /// Brings the tab whose read face this is on screen, closing the page over the tabs.
    virtual void activate(const StationRead& tab) = 0;
    /// Makes the tab whose read face this is the one on screen and leaves
    /// the page over the tabs open, as it was.
    virtual void select(const StationRead& tab) = 0;
    /// Shows the connect form of an empty tab (a new one if none), with the host filled in.
    virtual void openConnect(const QString& prefill) = 0;
    /// Where the main window is, its sheets and the page zoom.
    [[nodiscard]] virtual AppModel& app() const = 0;

Q_SIGNALS:
    /// A tab was added, removed or replaced.
    void stationsChanged();
    /// Another tab came on screen.
    void activeIdChanged();
};
