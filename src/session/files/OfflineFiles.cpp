/*
 * Opens a chosen file as an offline base station and writes an offline base station's setup to a
 * chosen file. open() only reads the bytes and leaves telling the formats apart to
 * SessionManager::openSetupFile. save() exports, writes and then clears the station's changed
 * mark, the state that hasUnsavedChanges() reports and watchSavedState() follows.
 */
#include "session/files/OfflineFiles.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "records/session/SessionPrompts.h"
#include "session/SessionManager.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreIdentity.h"

#include <QFile>

namespace OfflineFiles {

void open(StationManager& manager)
{
    const std::optional<QString> path = SessionPrompts::openPath([] {
        SessionPrompts::OpenPanel panel;
        panel.message =
            L("Vali seadistusfail (.zadezavu) või offline baasjaama fail, millest teha offline baasjaam",
              "Choose a setup file (.zadezavu) or an offline base station file to open as an offline "
              "base station");
        panel.nameFilters = SetupFile::openNameFilters();
        return panel;
    });
    // A missing path and an empty one both count as a cancelled panel.
    if (!path || path->isEmpty())
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        SessionPrompts::alert(
            {L("Faili lugemine ebaõnnestus", "Reading the file failed"), file.errorString()});
        return;
    }
    const QByteArray data = file.readAll();
    // readAll() returns what it has got even when reading fails partway, so without this check a
    // cut-off file would be passed on as if whole.
    if (file.error() != QFileDevice::NoError) {
        SessionPrompts::alert(
            {L("Faili lugemine ebaõnnestus", "Reading the file failed"), file.errorString()});
        return;
    }
    SessionManager::shared().openSetupFile(*path, data, manager);
}

bool save(StationWrites& writes)
{
    const StationRead& store = writes.read();
    // The name proposed once: the panel keeps it, typed over or not, in the new words.
    const QString proposed = OverviewTexts::setupFileName(StationIdentity::displayName(store),
                                                          Clock::shared().now().toUTC().date());
    const std::optional<QString> path = SessionPrompts::savePath([proposed] {
        SessionPrompts::SavePanel panel;
        panel.message =
            L("Salvesta offline baasjaama seadistus faili", "Save the offline base station setup to a file");
        panel.proposedName = proposed;
        panel.nameFilters = QStringList{QStringLiteral("JSON (*.zadezavu *.json)"),
                                        L("Kõik failid", "All files") + QStringLiteral(" (*)")};
        panel.defaultSuffix = QStringLiteral("zadezavu");
        return panel;
    });
    if (!path || path->isEmpty())
        return false;
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(store);
    // An export error takes the place of a write error, so nothing is written in that case and
    // both failures end in the same alert.
    const std::expected<void, QString> written =
        bytes ? SafeSave::write(*path, *bytes) : std::expected<void, QString>(std::unexpected(bytes.error()));
    if (!written) {
        SessionPrompts::alert({L("Salvestamine ebaõnnestus", "Saving failed"), written.error()});
        return false;
    }
    // Reached only after a successful write. The mark is cleared before the change is announced,
    // so that listeners who ask hasUnsavedChanges() find the new state.
    if (const std::shared_ptr<OfflineStation> station = writes.offlineStation()) {
        station->setChangedSinceFileSave(false);
        station->saveNow(); // so that the cleared mark survives a restart
        writes.announceChange();
    }
    return true;
}

bool hasUnsavedChanges(const StationRead& store)
{
    return StationIdentity::offlineUnsaved(store);
}

void watchSavedState(const StationRead& store, const QObject* context, std::function<void()> onChange)
{
    // Two sources are heard, so one save may run onChange more than once and it has to bear that.
    // It is passed on unmoved here because the next call moves it away.
    store.identity().offline.hearUnsaved(context, onChange);
    StationChanges::hear(store, {}, {StationFact::Offline}, context, std::move(onChange));
}

} // namespace OfflineFiles
