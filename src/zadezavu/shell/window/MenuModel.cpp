/*
 * Turns the station manager's present state into menu rows, titles and enabled flags, and carries
 * menu actions back to the manager and the app model. Nothing is kept between calls, so a row's id
 * is only a position in the ordered station list at the moment the menu was built. Activating a
 * row reads that list again.
 */
#include "zadezavu/shell/window/MenuModel.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

namespace MenuModel {

QList<StationEntry> stationEntries(const StationManager& manager)
{
    const QList<StationManager::StorePtr> ordered = manager.orderedStations();
    const StationManager::StorePtr active = manager.active();
    QList<StationEntry> entries;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const StationRead& store = *StationFaces::read(ordered.at(i));
        StationEntry entry;
        entry.id = int(i);
        entry.offline = StationIdentity::isOffline(store);
        entry.name = StationIdentity::displayName(store);
        // The title is built from the entry's id and offline flag, so both must be set before this
        // call. An offline tab with id 2 named "Hall" becomes "3. Hall · OFFLINE".
        entry.title = entryTitle(entry, entry.name);
        // Index 8 gives '9'; from the tenth tab on the key stays empty, as no single digit is
        // left.
        if (i < 9)
            entry.key = QChar(char16_t(u'1' + i));
        entry.active =
            active && StationIdentity::id(*StationFaces::read(active)) == StationIdentity::id(store);
        entries.append(entry);
    }
    return entries;
}

QString entryTitle(const StationEntry& entry, const QString& name)
{
    return QString::number(entry.id + 1) + QStringLiteral(". ") + name +
           (entry.offline ? QStringLiteral(" · OFFLINE") : QString());
}

void activateEntry(StationManager& manager, int id)
{
    // If tabs moved since the menu was built, the id picks whichever tab now has that position;
    // the range check covers a list that shrank.
    const QList<StationManager::StorePtr> ordered = manager.orderedStations();
    if (id >= 0 && id < ordered.size())
        manager.activate(ordered.at(id));
}

bool adjacentEnabled(const StationManager& manager)
{
    return manager.stations().size() >= 2;
}

bool maintenanceEnabled(const StationManager& manager)
{
    const StationManager::StorePtr store = manager.active();
    // The null check must come first, because the later conditions use the store.
    return store &&
           WriteTab::of(store).connection->state().kind() == StationState::ConnectionState::connected &&
           !StationNotices::readOnlyReason(*StationFaces::read(store));
}

bool factoryResetEnabled(const StationManager& manager)
{
    const StationManager::StorePtr store = manager.active();
    return store && !StationIdentity::isOffline(*StationFaces::read(store));
}

QString sidebarToggleTitle(const StationManager& manager)
{
    // The title names what the click will do, so a hidden sidebar reads "Show".
    return manager.sidebarVisibility() == StationManager::SidebarVisibility::detailOnly
               ? L("Näita külgriba", "Show Sidebar")
               : L("Peida külgriba", "Hide Sidebar");
}

QList<SectionEntry> sectionEntries()
{
    const QList<AppSection> sections = AppSection::sidebar();
    QList<SectionEntry> entries;
    for (qsizetype i = 0; i < sections.size() && i < 9; ++i)
        entries.append(SectionEntry{int(i), sections.at(i), QChar(char16_t(u'1' + i))});
    return entries;
}

void zoomBy(AppModel& app, double delta)
{
    // One key serves both the read and the write, so the step lands on the page it was computed
    // from.
    const QString key = app.currentZoomKey();
    app.setZoom(app.zoomLevel(key) + delta, key);
}

void zoomReset(AppModel& app)
{
    app.setZoom(1.0, app.currentZoomKey());
}

} // namespace MenuModel
