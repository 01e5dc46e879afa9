// The file operations of SessionManager: save, open, apply, new work,
// clearing, and gathering the work of the open tabs for them. The session
// opens and closes station tabs only here.

#include "coordination/external/ExternalDevices.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/data/PropertyList.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/SystemCounts.h"
#include "session/files/OfflineStationPrefs.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace {

QStringList fileOpsSessionFilters()
{
    return {L("Corvaneth Airi sessioon (*.cvair)", "Corvaneth Air session (*.cvair)")};
}

// Empty text counts as blank too, since all_of() over no characters is true.
bool fileOpsBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// Only the last suffix is cut: "/a/Show.v2.cvair" gives "Show.v2".
QString fileOpsBaseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

/// A station this machine already knows: its certificate is pinned here, or
/// a password is filed for it itself. A file from elsewhere names hosts of
/// its own choosing; only known ones may get a stored password sent to them.
bool fileOpsKnownStation(const QString& host)
{
    const QString trimmed = host.trimmed();
    return UserDefaults::standard().contains(CertificateTrust::pinKey(trimmed)) ||
           PasswordVault::hasOwnPassword(trimmed);
}

// Parameters are taken by value because the coroutine goes on after its caller has moved on, and
// references could dangle. The manager is a QPointer, so that its destruction during the wait for
// the connection is noticed before it is used.
QCoro::Task<> fileOpsConnect(QPointer<StationManager> manager, StationManager::StorePtr store, QString host,
                             QString password)
{
    co_await WriteTab::of(store).connection->connect(host, password, true);
    if (manager)
        manager->adoptPasswordWhenReady(store);
}

} // namespace

// ---- the work of the open tabs --------------------------------------------------------------

bool SessionManager::hasUnsavedWork(const StationManager& manager) const
{
    // With a baseline, work is unsaved when its fingerprint has moved away from it. Without one
    // there is nothing to compare with, so any listed station and any held or planned device
    // counts as unsaved work.
    if (m_baseline)
        return fingerprint(manager) != *m_baseline;
    if (!manager.listedStations().isEmpty())
        return true;
    const QList<OtherSystemKind> families = OtherSystemKind::allCases();
    return std::ranges::any_of(families, [](OtherSystemKind kind) {
        const SystemCount count = SystemCounts::of(kind);
        return count.total > 0 || count.planned > 0;
    });
}

SessionDocument SessionManager::makeDocument(const QString& name, const StationManager& manager) const
{
    SessionDocument doc;
    const OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        // Written for switched-off families too, so that apply() can restore either state.
        doc.enabled.insert(kind.rawValue(), systems.isEnabled(kind));
        doc.access.insert(kind.rawValue(), systems.access(kind).rawValue());
    }
    // Preferences that cannot be encoded become empty bytes here; write() therefore checks
    // PropertyList::unavailable() before it asks for the document.
    doc.prefs = PropertyList::binary(currentPrefs()).value_or(QByteArray());
    for (const StationManager::StorePtr& store : manager.listedStations()) {
        // An offline station exists only in the program, so its full record goes into the
        // document; a live one is kept as address, name and, where there is one, setup.
        if (const std::shared_ptr<OfflineStation> offline = WriteTab::of(store).writes->offlineStation();
            offline && StationIdentity::isOffline(*StationFaces::read(store))) {
            offline->saveNow();
            doc.offlineStations.append(offline->toJSON());
            continue;
        }
        // A live tab without an address gives nothing to open again, so it is left out.
        const QString address = stationAddress(*StationFaces::read(store), *WriteTab::of(store).connection);
        if (address.isEmpty())
            continue;
        std::optional<JSONValue> setup;
        // Only a connected station is exported. For others, and when the export fails, is empty or
        // does not parse, the setup comes from previousSetup() for that address and may stay
        // empty.
        if (WriteTab::of(store).connection->state().kind() == StationState::ConnectionState::connected) {
            if (const auto exported = StationSetup::exportSetup(*StationFaces::read(store));
                exported && !exported->isEmpty())
                setup = JSONValue::parse(*exported);
        }
        if (!setup)
            setup = previousSetup(address);
        doc.stations.append(
            SessionStation{address, StationIdentity::displayName(*StationFaces::read(store)), setup});
    }
    doc.savedAt = Clock::shared().now().toUTC();
    doc.user = AppSettings::currentUserName();
    doc.devices = mergedDevices();
    doc.name = name;
    return doc;
}

// Covers the preferences, stations, family switches and plan, but not the name, time or user that
// makeDocument() adds, so passing time alone does not make work unsaved. Anything added here must
// not vary by itself, or hasUnsavedWork() would report changes that nobody made. Stations are
// hashed in list order, so moving tabs about changes the result.
QString SessionManager::fingerprint(const StationManager& manager) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The binary form is as deterministic as the XML one: a sorted map, fixed encodings.
    hash.addData(PropertyList::binary(currentPrefs()).value_or(QByteArray()));
    for (const StationManager::StorePtr& store : manager.listedStations()) {
        // The same test as in makeDocument(). A live station counts by its address only, so
        // changes to its setup do not make the session unsaved.
        if (const std::shared_ptr<OfflineStation> offline = WriteTab::of(store).writes->offlineStation();
            offline && StationIdentity::isOffline(*StationFaces::read(store)))
            hash.addData(offline->toJSON().encodedBytes().value_or(QByteArray()));
        else
            hash.addData(
                stationAddress(*StationFaces::read(store), *WriteTab::of(store).connection).toUtf8());
    }
    const OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        // The separators keep neighbouring values apart: a family "x" that is on with access "a"
        // adds "x=true,a;".
        const QString text = kind.rawValue() + QLatin1Char('=') +
                             (systems.isEnabled(kind) ? QLatin1String("true") : QLatin1String("false")) +
                             QLatin1Char(',') + systems.access(kind).rawValue() + QLatin1Char(';');
        hash.addData(text.toUtf8());
    }
    hash.addData(SessionRecords::devicesJSON(m_planned).encodedBytes().value_or(QByteArray()));
    return QString::fromLatin1(hash.result().toHex());
}

// ---- file operations -------------------------------------------------------------------------

void SessionManager::saveAs(StationManager& manager)
{
    const QString proposed = m_current ? QFileInfo(*m_current).fileName()
                                       : L("Sessioon ", "Session ") +
                                             Clock::shared().now().toUTC().date().toString(Qt::ISODate) +
                                             QStringLiteral(".cvair");
    const std::optional<QString> path = SessionPrompts::savePath([proposed]() -> SessionPrompts::SavePanel {
        return {L("Salvesta kõigi süsteemide seadmed ja planeering ühte faili",
                  "Save the devices and plan of all systems into one file"),
                proposed, fileOpsSessionFilters()};
    });
    // A cancelled panel leaves the current path and the baseline alone, which confirmReplace()
    // relies on to notice that nothing was saved.
    if (path && !path->isEmpty())
        write(*path, manager, true, true);
}

bool SessionManager::write(const QString& path, StationManager& manager, bool toast, bool record)
{
    // A session without its settings would open as if they had been reset.
    if (const std::optional<QString> reason = PropertyList::unavailable()) {
        SessionPrompts::alert(
            {L("Salvestamine ebaõnnestus", "Saving failed"),
             L("Seadeid ei saa sessiooni kirjutada: ", "The settings cannot be written into the session: ") +
                 *reason});
        return false;
    }
    // The session's name is the base name of the file at this moment. It is stored inside the
    // document, so renaming the file later does not change the name that open() shows.
    const SessionDocument doc = makeDocument(fileOpsBaseName(path), manager);
    const std::optional<QByteArray> bytes = doc.encoded();
    // A failed encoding is turned into the error of a failed write, so one branch reports both.
    std::expected<void, QString> written = bytes
                                               ? SetupFile::write(*bytes, path)
                                               : std::unexpected(L("Tööd ei saanud JSON-iks kirjutada",
                                                                   "The work could not be written as JSON"));
    if (!written) {
        SessionPrompts::alert({L("Salvestamine ebaõnnestus", "Saving failed"), written.error()});
        return false;
    }
    // Without record the file is a mere copy: the current path, plan and baseline stay, and no
    // toast is shown whatever the toast argument says.
    if (!record)
        return true;
    setCurrent(path);
    setPlannedDevices(doc.devices);
    setOpenedStations(doc.stations);
    // Comes after the plan is set, because the fingerprint includes the planned devices. Taken
    // earlier, it would describe the old plan, and work just saved could count as changed.
    setBaseline(fingerprint(manager));
    if (toast)
        ToastCenter::shared().show(L("Sessioon salvestatud: ", "Session saved: ") +
                                   QFileInfo(path).fileName());
    return true;
}

void SessionManager::openPanel(StationManager& manager)
{
    const std::optional<QString> path = SessionPrompts::openPath([]() -> SessionPrompts::OpenPanel {
        QStringList filters = fileOpsSessionFilters();
        filters.append(SetupFile::openNameFilters());
        return {L("Vali sessioon (.cvair) või Zadezavu seadistusfail (.zadezavu)",
                  "Choose a session (.cvair) or a Zadezavu setup file (.zadezavu)"),
                filters};
    });
    if (path && !path->isEmpty())
        open(*path, manager);
}

void SessionManager::open(const QString& path, StationManager& manager)
{
    // The checks on the file all come before confirmReplace() and apply(), since apply() begins by
    // clearing the work. A file that cannot be read or understood thus costs the user nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SessionPrompts::alert([path]() -> SessionPrompts::Alert {
            return {L("Faili lugemine ebaõnnestus", "Reading the file failed"), path};
        });
        // A path that cannot be opened also leaves the recent files.
        forgetRecent(path);
        return;
    }
    const QByteArray data = file.readAll();
    const std::optional<JSONValue> json = JSONValue::parse(data);
    const bool session = json && json->isObject() && (*json)["format"] &&
                         (*json)["format"]->stringValue() == SessionDocument::kFormat;
    // Bytes that are not JSON, not an object or of another format are tried as a setup file. That
    // adds a station to the present work instead of replacing it, so no question about saving is
    // asked.
    if (!session) {
        openSetupFile(path, data, manager);
        return;
    }
    const std::optional<SessionDocument> doc = SessionDocument::fromJSON(*json);
    if (!doc) {
        SessionPrompts::alert([name = QFileInfo(path).fileName()]() -> SessionPrompts::Alert {
            return {L("See sessioonifail on rikutud", "This session file is damaged"), name};
        });
        return;
    }
    // Version 1 goes on and 2 is refused. This test has to precede apply(), which would otherwise
    // read a newer layout by the old rules.
    if (doc->version >= 2) {
        SessionPrompts::alert([]() -> SessionPrompts::Alert {
            return {L("Fail on tehtud uuema programmiversiooniga",
                      "The file was made with a newer version of the app"),
                    L("Uuenda Corvaneth Airi, et seda avada.", "Update Corvaneth Air to open it.")};
        });
        return;
    }
    // Opening clears the current work first: refuse before that, not after.
    if (const std::optional<QString> reason = PropertyList::unavailable(); reason && !doc->prefs.isEmpty()) {
        SessionPrompts::alert(
            {L("Faili lugemine ebaõnnestus", "Reading the file failed"),
             L("Sessiooni seadeid ei saa lugeda: ", "The session's settings cannot be read: ") + *reason});
        return;
    }
    // False when the user cancels, or chose to save and the work did not get saved; either way the
    // open tabs stay.
    if (!confirmReplace(manager))
        return;
    apply(*doc, manager);
    setCurrent(path);
    // Taken after apply() has rebuilt the tabs, preferences and plan, so the session just opened
    // counts as unchanged.
    setBaseline(fingerprint(manager));
    manager.app().setHubPage(HubPage::allDevices);
    ToastCenter::shared().show(L("Sessioon avatud: ", "Session opened: ") + doc->name);
}

void SessionManager::openSetupFile(const QString& path, const QByteArray& data, StationManager& manager)
{
    const QString fileName = QFileInfo(path).fileName();
    // The record of an offline station is tried first, then any setup file. The bytes are parsed
    // here again because OfflineFiles::open() comes in directly with raw data.
    if (const std::optional<JSONValue> json = JSONValue::parse(data);
        json && SetupFile::isOfflineSession(*json)) {
        const std::optional<JSONValue> version = (*json)["version"];
        const std::optional<qint64> number = version ? version->intValue() : std::nullopt;
        // A missing version or one that is no integer is accepted like version 1. From 2 on, and
        // when importSession() returns nothing, control falls through to SetupFile::load(), whose
        // error is then shown if it fails too.
        if (!number || *number < 2) {
            if (std::shared_ptr<OfflineStation> station =
                    OfflineStation::importSession(*json, std::nullopt)) {
                // Blank here is spaces and tabs: a name of other white space is kept.
                if (fileOpsBlank(station->name()))
                    station->setName(fileOpsBaseName(path));
                manager.addOffline(station, std::nullopt);
                noteRecent(path);
                return;
            }
        }
    }
    const auto setup = SetupFile::load(data, fileName);
    if (!setup) {
        SessionPrompts::alert({setup.error().title(), setup.error().message()});
        return;
    }
    std::shared_ptr<OfflineStation> station = OfflineStation::create(
        fileOpsBaseName(setup->name()), QStringLiteral("purple"), OfflineStation::fileUsesMadi(*setup, 1),
        OfflineStation::fileUsesMadi(*setup, 2), &*setup, {});
    if (!station)
        return;
    manager.addOffline(station, *setup); // the setup brings its device groups
    // Noted only once the station is added, so files that fail to open do not enter the recent
    // list.
    noteRecent(path);
}

bool SessionManager::confirmReplace(StationManager& manager)
{
    // Nothing unsaved means no question, and the caller may replace the work at once.
    if (!hasUnsavedWork(manager))
        return true;
    switch (SessionPrompts::ask([]() -> SessionPrompts::Question {
        return {L("Salvestada praegune töö enne?", "Save the current work first?"),
                L("Uus sessioon asendab praegused seadmete nimekirjad, baasjaamad ja "
                  "offline baasjaamad. Seadmetes endis "
                  "midagi ei muutu.",
                  "The new session replaces the current device lists, base stations and "
                  "offline base stations. Nothing "
                  "changes on the devices themselves."),
                L("Salvesta…", "Save…"), L("Ära salvesta", "Don't Save"), L("Loobu", "Cancel")};
    })) {
    case SessionPrompts::Answer::save:
        // Work that has a file is written back to it without a panel; new work needs the panel,
        // which the user can still cancel.
        if (m_current)
            write(*m_current, manager, true, true);
        else
            saveAs(manager);
        // saveAs() returns nothing, so success is read from the state. After a cancelled panel or
        // a failed write the baseline is still unset or differs from the fingerprint, the result
        // is false, and the unsaved work is not replaced.
        return m_current && m_baseline && *m_baseline == fingerprint(manager);
    case SessionPrompts::Answer::discard: return true;
    case SessionPrompts::Answer::cancel: return false;
    }
    // Reached only if the answer is none of the three values; it then counts as a cancel.
    return false;
}

void SessionManager::newSession(StationManager& manager)
{
    if (!confirmReplace(manager))
        return;
    clearAll(manager);
    // Must follow clearAll(): the families read their devices from the stored preferences, and
    // before the removal they would load the old ones again.
    reloadSystems();
    setPlannedDevices({});
    setOpenedStations({});
    m_current.reset();
    UserDefaults::standard().remove(currentKey);
    // Emitted after both the member and the stored key are cleared, so that listeners find no
    // current session in either place.
    Q_EMIT currentChanged();
    // The empty session becomes the baseline, so closing or replacing it untouched asks nothing.
    setBaseline(fingerprint(manager));
    manager.app().setHubPage(HubPage::home);
}

void SessionManager::clearAll(StationManager& manager)
{
    for (const StationManager::StorePtr& store : manager.listedStations())
        manager.remove(store);
    UserDefaults& defaults = UserDefaults::standard();
    // An invalid QVariant marks a key for removal. The keys are gathered first and handed over in
    // a single call, so the defaults are not changed while their keys are being walked.
    QVariantMap removals;
    for (const QString& key : defaults.dictionaryRepresentation().keys()) {
        if (isSessionKey(key))
            removals.insert(key, QVariant());
    }
    if (!removals.isEmpty())
        defaults.setValues(removals);
}

void SessionManager::apply(const SessionDocument& document, StationManager& manager)
{
    // The tabs close, open and are saved one by one; the window and what
    // reads the tab list hear of them once, at the end, and build the page
    // of the last tab only: a file of thousands of stations opens in time
    // linear in them.
    const StationManager::Batch batch(manager);
    // Runs inside the batch, so closing the old tabs is part of the one announcement. It also
    // clears session keys that the file does not set, which would otherwise leak from the old work
    // into the new.
    clearAll(manager);

    // Preferences that do not parse or are not a map are skipped, and the session then goes on
    // with the keys just cleared.
    if (const std::optional<QVariant> prefs = PropertyList::parse(document.prefs);
        prefs && prefs->typeId() == QMetaType::QVariantMap) {
        QVariantMap values = prefs->toMap();
        // Entries with keys that do not belong to a session are dropped, so a file leaves the
        // other settings as they are. Invalid values go too, since setValues() is given those in
        // clearAll() to remove keys.
        values.removeIf(
            [](const auto& entry) { return !isSessionKey(entry.key()) || !entry.value().isValid(); });
        if (!values.isEmpty())
            UserDefaults::standard().setValues(values);
    }

    OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        // A family the file does not name keeps the switch and access it has at this point, and so
        // does one whose access word is unknown.
        if (const auto on = document.enabled.constFind(kind.rawValue()); on != document.enabled.cend())
            systems.setEnabled(*on, kind);
        if (const auto mode = document.access.constFind(kind.rawValue()); mode != document.access.cend()) {
            if (const std::optional<SystemAccess> access = SystemAccess::fromRaw(*mode))
                systems.setAccess(*access, kind);
        }
    }

    // Needs the file's preferences in place, because the families, groups and external devices
    // load from them. It also has to precede the offline stations, whose groups are copied out of
    // the reloaded group store.
    reloadSystems();
    setPlannedDevices(document.devices);
    setOpenedStations(document.stations);

    for (const JSONValue& offline : document.offlineStations) {
        // A record that does not import is left out, and the rest of the session still opens.
        std::shared_ptr<OfflineStation> station = OfflineStation::importSession(offline, std::nullopt);
        if (!station)
            continue;
        // It opens under a new UUID: what the work kept for the one it was
        // saved as goes with it, or its groups and its pages' zoom would stay
        // under a key no station has.
        const StationManager::StorePtr store = manager.addOffline(station, std::nullopt);
        if (const std::optional<QString> saved = OfflineStation::recordHost(offline))
            OfflineStationPrefs::carry(*saved, *StationFaces::read(store), manager.app());
    }
    // Runs once after the loop, when all offline tabs are in the list. Inside the loop it would
    // drop what is kept for records still waiting to be opened.
    OfflineStationPrefs::dropUnheld(manager.stations());
    const bool autoConnect = AppSettings::shared().autoConnect();
    for (const SessionStation& recorded : document.stations) {
        // Every recorded live station gets a tab with its host filled in. Connecting takes three
        // things more: the auto-connect setting, a host this machine knows, and a stored password
        // for it.
        StationManager::StorePtr store = StationManager::makeStore();
        WriteTab::of(store).connection->setPrefillHost(recorded.host);
        manager.add(store, true);
        if (!autoConnect || !fileOpsKnownStation(recorded.host))
            continue;
        // The task is not awaited, so the connections run side by side and a slow station does not
        // hold up the others. A QCoro task starts at once and runs on after its handle is dropped.
        if (const std::optional<QString> password = PasswordVault::load(recorded.host))
            fileOpsConnect(QPointer<StationManager>(&manager), store, recorded.host, *password);
    }
    // One save for all tabs, after both loops have added theirs.
    manager.save();
}

void SessionManager::reloadSystems()
{
    // Those families keep the work's devices and addresses under their own keys.
    const FamilyRegistry& families = FamilyRegistry::shared();
    for (const OtherSystemKind kind : families.kinds()) {
        // Families that do not reload with the session are left untouched and keep their present
        // devices.
        if (!families.descriptor(kind)->reloadsWithSession())
            continue;
        // A family may be registered without a devices role, so the pointer has to be tested.
        if (FamilyDevicesRole* link = families.role<FamilyDevicesRole>(kind))
            link->reloadFromDefaults();
    }
    // These two stores are not families, so the loop does not reach them. Without their own reload
    // they would go on showing the groups and devices of the previous work.
    DeviceGroupStore::shared().reloadFromDefaults();
    ExternalDevices::shared().reloadFromDefaults();
}
