/*
 * Owns the list of base station tabs and decides which one is active, what is saved and which tabs
 * stand for the same station. Tabs are referred to by id and looked up in the list on each use, so
 * an id whose tab is gone simply finds nothing. Changes to the list and the active id are
 * announced through tellStations() and tellActive(), which a Batch can hold back until it ends. At
 * start restore() rebuilds the tabs from the saved hosts and offline stations, connects them one
 * after another and then merges duplicates. Real and offline stations share the list, but only
 * real ones take part in duplicate matching.
 */
#include "zadezavu/stations/StationManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTransfer.h"
#include "foundation/settings/StationNickname.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/FirstPaint.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/NewStationTracker.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStations, "cvair.stations")

namespace {

using State = StationState::ConnectionState;

QList<ReadTab> reading(const QList<StationManager::StorePtr>& stores)
{
    QList<ReadTab> out;
    out.reserve(stores.size());
    for (const StationManager::StorePtr& store : stores)
        out.append(StationFaces::reading(store));
    return out;
}

bool isConnected(const ZadezavuStore& store)
{
    return store.connection().state().kind() == State::connected;
}

// Names the two idle kinds instead of negating isConnected(), so a tab in any other state, such as
// one busy connecting, does not count as free.
bool isDisconnectedOrFailed(const ZadezavuStore& store)
{
    const State::Kind kind = store.connection().state().kind();
    return kind == State::disconnected || kind == State::failed;
}

} // namespace

namespace {

/// The application's own switches whose value is a folder the check writes into.
const QStringList& folderSwitches()
{
    static const QStringList names{QStringLiteral("TELLARION_FEEDBACK_TEST"),
                                   QStringLiteral("TELLARION_PLAN_TEST")};
    return names;
}

// The application's own switches are looked up first, then those of the registered families, where
// the simulator flag of the first switch with this name decides. An unknown name makes no folder.
bool makesFolder(const QString& name)
{
    if (folderSwitches().contains(name))
        return true;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        for (const FamilySelfCheckSwitch& check : kind.facts().selfChecks) {
            if (check.name == name)
                return check.simulator;
        }
    }
    return false;
}

/// The family the rubber-band check opens when it is given none: the first
/// registered transmitter family, as the other self-checks take theirs.
OtherSystemKind rubberCheckFamily()
{
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (kind.facts().selfCheckPart == FamilyCheckPart::transmitters)
            return kind;
    }
    return {};
}

} // namespace

StationManager::StationManager(QObject* parent)
    : StationManager(nullptr, parent)
{
}

StationManager::StationManager(AppModel& app, QObject* parent)
    : StationManager(&app, parent)
{
}

// Both public constructors end here. Without a model from outside, the manager creates one as its
// own child, and the destructor later tells the two cases apart by that parent.
StationManager::StationManager(AppModel* app, QObject* parent)
    : StationTabs(parent)
    , m_app(app ? app : new AppModel(this))
{
    // The pages of the tab on screen keep their zoom under its host.
    m_app->setStationHost([this] {
        // Asked anew on every call, so the answer follows the active tab. An empty text means that
        // there is no tab or that it has no host.
        const StorePtr tab = active();
        return tab ? StationIdentity::host(tab->read()) : QString();
    });
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &StationManager::saveOfflineStationsNow);
}

// The callback given to the model captures this manager. An own model is a child and goes with the
// manager, so only a foreign one must have the callback taken away.
StationManager::~StationManager()
{
    // A model of the application's outlives this manager: it asks no more.
    if (m_app->parent() != this)
        m_app->setStationHost({});
}

QList<ReadTab> StationManager::tabs() const
{
    return reading(m_stations);
}

StationManager::StorePtr StationManager::makeStore()
{
    // Deleted from the event loop: a tab may be closed from one of its own signals.
    return StorePtr(new ZadezavuStore, [](ZadezavuStore* store) { store->deleteLater(); });
}

// ---- derived lists -----------------------------------------------------------

bool StationManager::isReal(const StationRead& store)
{
    return !StationIdentity::isOffline(store);
}

// The connection's host wins; before a connection there is only the prefilled one. Thanks to this
// fallback a tab that merely waits with an address can still be recognised as a duplicate.
QString StationManager::hostText(const ZadezavuStore& store)
{
    const QString host = StationIdentity::host(store.read());
    return host.isEmpty() ? store.connection().prefillHost() : host;
}

// A blank connect form: a real tab that is idle and has neither a host nor a prefilled one. Such
// tabs are left out of listedStations() and give way to a new offline station.
bool StationManager::isEmptyUnconnected(const ZadezavuStore& store)
{
    return isReal(store.read()) && isDisconnectedOrFailed(store) &&
           StationIdentity::host(store.read()).isEmpty() && store.connection().prefillHost().isEmpty();
}

// Returns -1 when no tab has the id. Any change to m_stations makes an index obtained earlier
// stale.
qsizetype StationManager::indexOf(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        if (StationIdentity::id(m_stations.at(i)->read()) == id)
            return i;
    }
    return -1;
}

StationManager::StorePtr StationManager::station(const QUuid& id) const
{
    const qsizetype i = indexOf(id);
    return i >= 0 ? m_stations.at(i) : nullptr;
}

StationManager::StorePtr StationManager::station(const StationRead* tab) const
{
    return tab ? station(StationIdentity::id(*tab)) : nullptr;
}

ReadTab StationManager::activeTab() const
{
    return StationFaces::reading(active());
}

QList<ReadTab> StationManager::listedTabs() const
{
    return reading(listedStations());
}

// The cast itself is unchecked and the assertion vanishes in release builds, so callers must pass
// a StationTabs that really is a StationManager.
StationManager& StationManager::of(StationTabs& tabs)
{
    Q_ASSERT(qobject_cast<StationManager*>(&tabs));
    return static_cast<StationManager&>(tabs);
}

QList<ReadTab> StationManager::connectedRealTabs() const
{
    return reading(connectedRealStations());
}

ReadTab StationManager::existingTab(const std::optional<QString>& host, const std::optional<QString>& serial,
                                    const StationRead* excluding) const
{
    return StationFaces::reading(existingStation(host, serial, excluding));
}

bool StationManager::contains(const StationRead* store) const
{
    return store && indexOf(StationIdentity::id(*store)) >= 0;
}

// Falls back to the first tab when no id is set or when its tab is gone, so the result is null
// only while the list is empty.
StationManager::StorePtr StationManager::active() const
{
    if (m_activeId) {
        if (StorePtr s = station(*m_activeId))
            return s;
    }
    return m_stations.isEmpty() ? nullptr : m_stations.first();
}

// Two passes put real stations before offline ones and keep the order within each group: offline
// A, real B, real C gives B, C, A. The stored list itself is not reordered.
QList<StationManager::StorePtr> StationManager::orderedStations() const
{
    QList<StorePtr> ordered;
    for (const StorePtr& s : m_stations) {
        if (isReal(s->read()))
            ordered.append(s);
    }
    for (const StorePtr& s : m_stations) {
        if (!isReal(s->read()))
            ordered.append(s);
    }
    return ordered;
}

QList<StationManager::StorePtr> StationManager::listedStations() const
{
    QList<StorePtr> listed;
    for (const StorePtr& s : orderedStations()) {
        if (!isEmptyUnconnected(*s))
            listed.append(s);
    }
    return listed;
}

// The remembered tab is preferred even if it is not connected at the moment. If it is gone, or is
// not a real station, the first connected real tab is taken instead.
StationManager::StorePtr StationManager::lastOnlineStation() const
{
    if (m_lastOnlineId) {
        if (StorePtr s = station(*m_lastOnlineId); s && isReal(s->read()))
            return s;
    }
    for (const StorePtr& s : m_stations) {
        if (isReal(s->read()) && isConnected(*s))
            return s;
    }
    return nullptr;
}

QList<StationManager::StorePtr> StationManager::connectedRealStations() const
{
    QList<StorePtr> list;
    for (const StorePtr& s : m_stations) {
        if (isReal(s->read()) && isConnected(*s))
            list.append(s);
    }
    return list;
}

// ---- navigation ------------------------------------------------------------------

void StationManager::setActiveId(std::optional<QUuid> id)
{
    // The signal goes out only for a real change, so setting the same id again does not notify
    // listeners.
    if (m_activeId != id) {
        m_activeId = id;
        tellActive();
    }
    // Runs even when the id stays the same, because selecting the current tab again may still have
    // to bring back the page of another family.
    onActiveIdSet();
}

// Batches may nest. Only the outermost one records the active id, which endBatch() later compares
// with the final one.
StationManager::Batch::Batch(StationManager& manager)
    : m_manager(&manager)
{
    if (manager.m_batches++ == 0)
        manager.m_activeBeforeBatch = manager.m_activeId;
}

StationManager::Batch::~Batch()
{
    if (m_manager)
        m_manager->endBatch();
}

void StationManager::tellStations()
{
    if (m_batches > 0)
        m_stationsHeld = true;
    else
        Q_EMIT stationsChanged();
}

void StationManager::tellActive()
{
    if (m_batches > 0)
        m_activeHeld = true;
    else
        Q_EMIT activeIdChanged();
}

void StationManager::endBatch()
{
    // An inner batch only lowers the count; the held signals wait for the outermost one.
    if (--m_batches > 0)
        return;
    // The flags are cleared before anything is emitted, so a slot that opens a new batch starts
    // with a clean record.
    const bool stations = std::exchange(m_stationsHeld, false);
    // Only the net change counts: switching from A to B and back to A inside one batch emits
    // nothing for the active id.
    const bool active = std::exchange(m_activeHeld, false) && m_activeId != m_activeBeforeBatch;
    // The list is announced before the active id, so listeners know the new tabs by the time they
    // hear which one is active.
    if (stations)
        Q_EMIT stationsChanged();
    if (active)
        Q_EMIT activeIdChanged();
}

void StationManager::onActiveIdSet()
{
    // Offline tabs do not replace the remembered station, so lastOnlineStation() still finds the
    // real one after a visit to an offline tab.
    if (m_activeId) {
        if (StorePtr s = station(*m_activeId); s && isReal(s->read()) && m_lastOnlineId != m_activeId)
            m_lastOnlineId = m_activeId;
    }
    // A tab that stands for another family's page brings that page back.
    if (StorePtr s = active(); s && isReal(s->read()) && !isConnected(*s) &&
                               StationIdentity::otherSystemsTab(s->read()) &&
                               StationIdentity::otherSystemsTab(s->read()) != m_app->otherSystem())
        m_app->setOtherSystem(StationIdentity::otherSystemsTab(s->read()));
}

void StationManager::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    Q_EMIT sheetsChanged();
}

void StationManager::toggleSidebar()
{
    m_sidebarVisibility = m_sidebarVisibility == SidebarVisibility::detailOnly
                              ? SidebarVisibility::all
                              : SidebarVisibility::detailOnly;
    Q_EMIT sidebarVisibilityChanged();
}

// ---- tab operations ------------------------------------------------------------------

void StationManager::add(StorePtr store, bool persist)
{
    // The tab must be in the list before it becomes active, because onActiveIdSet() looks the id
    // up there. The other way round the station would not be remembered as the last online one.
    m_stations.append(store);
    tellStations();
    setActiveId(StationIdentity::id(store->read()));
    // Start-up code adds its tabs with persist false, so a half-rebuilt list never overwrites the
    // saved one.
    if (persist)
        save();
}

StationManager::StorePtr StationManager::addOffline(std::shared_ptr<OfflineStation> station,
                                                    const std::optional<SetupFile>& setup)
{
    const qsizetype before = m_stations.size();
    // Blank connect forms make room for the offline station. A tab that stands for another
    // family's page is kept even though it is just as empty.
    m_stations.removeIf([](const StorePtr& s) {
        return isEmptyUnconnected(*s) && !StationIdentity::otherSystemsTab(s->read());
    });
    if (m_stations.size() != before)
        tellStations();

    StorePtr store = makeStore();
    // Attached before the store joins the list, so that add() and its listeners already see an
    // offline station and not a blank real tab.
    store->connection().attachOffline(station);
    if (setup && m_groupImporter)
        m_groupImporter(*setup, store->read());
    // The station's own data is saved before add() writes its id into the saved list, so that the
    // next start does not look for an id with nothing behind it.
    station->saveNow();
    add(store, true);
    return store;
}

// Leaves a blank tab behind whenever the list would be empty. It is not persisted, as it has no
// host to save.
void StationManager::ensureOneTab()
{
    if (m_stations.isEmpty())
        add(makeStore(), false);
}

// The user's way of closing a tab, and final for an offline station, whose file is deleted.
// Merging duplicates uses discard() instead, which deletes no file and does not save.
void StationManager::remove(const StorePtr& store)
{
    if (!store)
        return;
    if (const std::shared_ptr<OfflineStation> offline = store->writes().offlineStation())
        offline->deleteFile();
    store->connection().disconnect();
    const QUuid id = StationIdentity::id(store->read());
    if (m_stations.removeIf([&](const StorePtr& s) { return StationIdentity::id(s->read()) == id; }) > 0)
        tellStations();
    // Forgetting the id here means a password adoption still waiting for this tab no longer counts
    // as running.
    m_adoptedStores.remove(id);
    // The first remaining tab takes over. With none left the id is cleared for a moment, until
    // ensureOneTab() adds a blank tab and makes it active.
    if (m_activeId == id)
        setActiveId(m_stations.isEmpty() ? std::nullopt
                                         : std::optional(StationIdentity::id(m_stations.first()->read())));
    ensureOneTab();
    save();
}

// Unlike select(), this also closes the open page, and it does so even when the tab was active
// already.
void StationManager::activate(const StorePtr& store)
{
    if (!store)
        return;
    if (m_activeId != StationIdentity::id(store->read()))
        setActiveId(StationIdentity::id(store->read()));
    m_app->closePage();
}

void StationManager::activate(const StationRead& tab)
{
    activate(station(&tab));
}

void StationManager::select(const StationRead& tab)
{
    setActiveId(StationIdentity::id(tab));
}

// Steps through the tabs in the order of orderedStations() and wraps at both ends. With fewer than
// two tabs there is nowhere to go.
void StationManager::selectAdjacent(int step)
{
    const QList<StorePtr> ordered = orderedStations();
    const qsizetype count = ordered.size();
    if (count < 2)
        return;
    qsizetype position = 0;
    if (const StorePtr current = active()) {
        for (qsizetype i = 0; i < count; ++i) {
            if (StationIdentity::id(ordered.at(i)->read()) == StationIdentity::id(current->read())) {
                position = i;
                break;
            }
        }
    }
    // In C++ the remainder of a negative number is negative, hence the second addition. With 3
    // tabs, position 0 and step -1: -1 % 3 is -1, plus 3 is 2, so the last tab is chosen.
    const qsizetype target = ((position + step) % count + count) % count;
    activate(ordered.at(target));
}

// Reuses the first idle real tab without a host, so asking repeatedly for the connect page does
// not pile up empty tabs.
void StationManager::openConnect(const QString& prefill)
{
    StorePtr chosen;
    for (const StorePtr& s : std::as_const(m_stations)) {
        if (isReal(s->read()) && StationIdentity::host(s->read()).isEmpty() && isDisconnectedOrFailed(*s)) {
            chosen = s;
            break;
        }
    }
    if (chosen) {
        // An empty prefill leaves the address that already waits in the reused tab; any other text
        // replaces it.
        if (!prefill.isEmpty())
            chosen->connection().setPrefillHost(prefill);
    } else {
        chosen = makeStore();
        chosen->connection().setPrefillHost(prefill);
        add(chosen, false);
    }
    activate(chosen);
    if (m_app->section() != AppSection::overview)
        m_app->setSection(AppSection::overview);
}

// Writes the hosts of real tabs and the ids of offline ones, both in tab order. It also starts
// password adoption for connected tabs, so a call does more than store the lists.
void StationManager::save()
{
    // While a restart is pending after a settings transfer nothing is written, so the stored
    // settings stay as the transfer left them.
    if (SettingsTransfer::restartPending())
        return;
    // Walks a copy, because adoption starts running inside this loop and the list itself must be
    // free to change meanwhile.
    for (const StorePtr& s : QList<StorePtr>(m_stations)) {
        if (isConnected(*s))
            adoptPasswordWhenReady(s);
    }
    QStringList hosts;
    QStringList offline;
    for (const StorePtr& s : std::as_const(m_stations)) {
        // Two tabs with the same host text are saved once. Differently written forms of one
        // address pass this test and are sorted out by restore() at the next start.
        if (isReal(s->read()) && !StationIdentity::host(s->read()).isEmpty() &&
            !hosts.contains(StationIdentity::host(s->read())))
            hosts.append(StationIdentity::host(s->read()));
        if (const std::shared_ptr<OfflineStation> station = s->writes().offlineStation())
            offline.append(station->uuidText());
    }
    // One write of the file for both lists, none where the file holds them
    // as they are: every start with no station saves before its first window.
    UserDefaults::standard().setValues({{kSavedKey, hosts}, {kOfflineKey, offline}});
}

void StationManager::saveOfflineStationsNow()
{
    for (const StorePtr& s : std::as_const(m_stations)) {
        if (const std::shared_ptr<OfflineStation> station = s->writes().offlineStation())
            station->saveNow();
    }
}

// ---- start-up ------------------------------------------------------------------------

void StationManager::loadSavedOfflineTabs()
{
    // Each add() makes its tab active, so the last one loaded ends up active unless the caller
    // chooses another.
    for (const std::shared_ptr<OfflineStation>& station :
         OfflineStation::loadAll(UserDefaults::standard().texts(kOfflineKey))) {
        StorePtr store = makeStore();
        store->connection().attachOffline(station);
        add(store, false);
    }
}

// Handles the first switch that has a non-empty value and ignores the rest. True means that a
// check has taken over the start, and restore() then loads nothing itself.
bool StationManager::runSelfCheck()
{
    for (const QString& name : SelfCheckLaunch::switches()) {
        const std::optional<QString> value = Environment::value(name);
        if (!value || value->isEmpty())
            continue;
        SelfCheckLaunch launch{name, *value, std::nullopt, {}};
        if (makesFolder(name))
            QDir().mkpath(*value);
        if (name == QLatin1String("TELLARION_RUBBER_REAL_TEST")) {
            add(makeStore(), false);
            // Without a family named, the check takes the self-checks' transmitter family.
            const OtherSystemKind fallback = rubberCheckFamily();
            // A missing or unknown family name falls back to the first transmitter family.
            const OtherSystemKind kind =
                OtherSystemKind::fromRaw(Environment::value(QStringLiteral("RB_SYSTEM")).value_or(QString()))
                    .value_or(fallback);
            launch.system = kind;
            // A family without a grid of its own is checked on the default family's.
            launch.space = kind.facts().selfCheckGrid;
            if (launch.space.isEmpty())
                launch.space = fallback.facts().selfCheckGrid;
            bool ok = false;
            const double factor =
                Environment::value(QStringLiteral("RB_ZOOM")).value_or(QString()).toDouble(&ok);
            // A missing or unreadable factor leaves ok false, and the zoom is then not touched at
            // all.
            if (ok) {
                // The check leaves the user's zoom levels as they were.
                const QMap<QString, double> kept = m_app->zoom();
                m_app->setZoom(factor, PageZoomMemory::otherKey(kind));
                if (QCoreApplication* app = QCoreApplication::instance()) {
                    // The old levels are written back only at quit, so the check's zoom stays in
                    // force for as long as it runs.
                    connect(app, &QCoreApplication::aboutToQuit, this, [kept] {
                        QVariantMap map;
                        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                            map.insert(it.key(), it.value());
                        UserDefaults::standard().set(PageZoomMemory::kDefaultsKey, map);
                    });
                }
            }
        } else if (name == QLatin1String("TELLARION_CLICK_TEST")) {
            loadSavedOfflineTabs();
            m_app->setHubPage(HubPage::home);
        } else if (name == QLatin1String("TELLARION_PAGE_SCROLL_TEST")) {
            // Set before the stations are loaded, so the check works on the saved stations without
            // storing changes to them.
            OfflineStation::testNoSave = true;
            loadSavedOfflineTabs();
            StorePtr busiest;
            for (const StorePtr& s : std::as_const(m_stations)) {
                // The strict comparison keeps the earlier tab when two have the same number of
                // devices.
                if (!busiest || s->read().devices().size() > busiest->read().devices().size())
                    busiest = s;
            }
            if (busiest)
                setActiveId(StationIdentity::id(busiest->read()));
        } else if (name == QLatin1String("TELLARION_LAYOUT_CHECK") ||
                   name == QLatin1String("TELLARION_STALL_CHECK")) {
            loadSavedOfflineTabs();
            ensureOneTab();
            // The list cannot be empty here, since ensureOneTab() has just run.
            setActiveId(StationIdentity::id(m_stations.first()->read()));
        }
        if (m_selfCheckRunner)
            m_selfCheckRunner(*this, launch);
        else
            qCWarning(lcStations) << "self-check" << name << "is not available in this build";
        // Reported as handled even if no runner is installed, so a requested check never turns
        // into a normal start.
        return true;
    }
    return false;
}

QCoro::Task<> StationManager::restore()
{
    // Does nothing once tabs exist. The flag covers the time this coroutine is suspended while
    // connecting, when a second call could otherwise start over.
    if (!m_stations.isEmpty() || m_restoring)
        co_return;
    m_restoring = true;
    // The manager may be destroyed during a co_await, so after the connections begin every access
    // goes through this guarded pointer.
    QPointer<StationManager> self(this);
    if (runSelfCheck()) {
        m_restoring = false;
        co_return;
    }

    if (m_firmwareCheck)
        m_firmwareCheck();

    // With no saved list, the last connected host alone is restored.
    QStringList saved = UserDefaults::standard().texts(kSavedKey);
    if (saved.isEmpty()) {
        const QString last = UserDefaults::standard().string(kLastHostKey).value_or(QString());
        if (!last.isEmpty())
            saved = {last};
    }

    QStringList dropped;
    QStringList hosts;
    QSet<QString> seenKeys;
    for (const QString& host : std::as_const(saved)) {
        const QString key = StationDiscovery::normalizeHost(host);
        if (key.isEmpty())
            continue;
        if (seenKeys.contains(key)) {
            dropped.append(host);
            continue;
        }
        seenKeys.insert(key);
        hosts.append(host);
    }

    // Moving old host-keyed passwords asks the keyring over D-Bus, several
    // round trips with its library loaded first: a start with no station to
    // restore needs none of them before its first window, so there it waits
    // for the first paint; a restore reads the passwords and serials at once.
    if (hosts.isEmpty() && UserDefaults::standard().texts(kOfflineKey).isEmpty())
        FirstPaint::then(this, [] { PasswordVault::migrateKnownHosts(); });
    else
        PasswordVault::migrateKnownHosts();

    // Taken before any connection starts, because serialKey() does not ask the vault for a
    // connected tab. mergeDuplicates() falls back on these serials while a tab has not read its
    // own identity yet.
    QHash<QString, QString> serialSnapshot;
    for (const QString& host : std::as_const(hosts)) {
        if (const std::optional<QString> serial = PasswordVault::serial(host))
            serialSnapshot.insert(StationDiscovery::normalizeHost(host), serial->trimmed().toUpper());
    }

    const QList<std::shared_ptr<OfflineStation>> offline =
        OfflineStation::loadAll(UserDefaults::standard().texts(kOfflineKey));

    if (hosts.isEmpty() && offline.isEmpty()) {
        // The page first: the station's column then opens on Home at once
        // instead of building the connect page for nothing.
        m_app->setHubPage(HubPage::home);
        add(makeStore(), true);
        m_restoring = false;
        co_return;
    }

    struct Pending
    {
        // Held weakly, so waiting in the queue does not keep a closed tab alive.
        std::weak_ptr<ZadezavuStore> store;
        QString host;
        QString password;
    };
    QList<Pending> queue;
    const bool autoConnect = AppSettings::shared().autoConnect();
    // The window builds the page of the tab on screen once, not once per tab restored.
    std::optional<Batch> batch(std::in_place, *this);
    for (const QString& host : std::as_const(hosts)) {
        StorePtr store = makeStore();
        m_stations.append(store);
        tellStations();
        setActiveId(StationIdentity::id(store->read()));
        // Without automatic connecting the vault is not asked for a password, and the tab just
        // waits with its address filled in. The same happens when no password is stored.
        std::optional<QString> password = autoConnect ? PasswordVault::load(host) : std::nullopt;
        if (password)
            queue.append({store, host, *password});
        else
            store->connection().setPrefillHost(host);
    }
    for (const std::shared_ptr<OfflineStation>& station : offline) {
        StorePtr store = makeStore();
        store->connection().attachOffline(station);
        add(store, false);
    }
    // At least one host or offline station exists at this point, so the list has a first tab.
    // Hosts were added before offline stations, so a real station is preferred.
    setActiveId(StationIdentity::id(m_stations.first()->read()));
    // Ended before the first connection, so the window gets its tabs now and not after the last
    // station has answered.
    batch.reset();

    // One connection at a time. A tab the user closed meanwhile is left out.
    for (const Pending& pending : std::as_const(queue)) {
        StorePtr store = pending.store.lock();
        if (!store || !self->contains(&store->read()))
            continue;
        // The local shared pointer keeps the store alive while the connection is awaited, even if
        // its tab is closed in between.
        co_await store->connection().connect(pending.host, pending.password, true);
        if (!self)
            co_return;
        if (self->contains(&store->read()))
            self->adoptPasswordWhenReady(store);
    }

    // Merged only after all attempts, because which of two tabs is kept depends first of all on
    // which one is connected.
    dropped += self->mergeDuplicates(serialSnapshot);
    // Saved and announced only when something was removed; otherwise the stored list is left
    // alone.
    if (!dropped.isEmpty()) {
        self->save();
        ToastCenter::shared().show(L("Eemaldasin topelt saki: ", "Removed duplicate tab: ") +
                                   dropped.join(QStringLiteral(", ")));
    }
    self->m_restoring = false;
}

// ---- duplicates ----------------------------------------------------------------------------

QString StationManager::hostKey(const ZadezavuStore& store) const
{
    // Built on hostText(), so an address that is only prefilled counts as well.
    return StationDiscovery::normalizeHost(hostText(store));
}

// The station's own identity is the first choice. An empty result means the serial is not known,
// and callers must not treat two empty ones as equal.
QString StationManager::serialKey(const ZadezavuStore& store) const
{
    QString serial;
    if (const std::optional<JSONValue> identity =
            store.read().resource(QStringLiteral("/api/device/identity"))) {
        if (const std::optional<JSONValue> member = (*identity)["serial"])
            serial = member->stringValue().value_or(QString());
    }
    // The serial remembered for an address stands in only while the tab is not connected; a
    // connected station has to report its own.
    if (serial.isEmpty() && store.connection().state().kind() != State::connected &&
        !hostText(store).isEmpty())
        serial = PasswordVault::serial(hostText(store)).value_or(QString());
    // Trimmed and in upper case, the same form existingStation() gives the serial it looks for, so
    // " ab12 " and "AB12" match.
    return serial.trimmed().toUpper();
}

// Finds the first real tab that matches by address or by serial; one of the two is enough. A
// station whose address has changed is therefore still found by its serial.
StationManager::StorePtr StationManager::existingStation(const std::optional<QString>& host,
                                                         const std::optional<QString>& serial,
                                                         const StationRead* excluding) const
{
    const QString h = StationDiscovery::normalizeHost(host.value_or(QString()));
    const QString s = serial.value_or(QString()).trimmed().toUpper();
    // With nothing to compare there is no match, so blank tabs are never taken for one another.
    if (h.isEmpty() && s.isEmpty())
        return nullptr;
    for (const StorePtr& tab : m_stations) {
        if (!isReal(tab->read()) ||
            (excluding && StationIdentity::id(tab->read()) == StationIdentity::id(*excluding)))
            continue;
        if (!h.isEmpty() && hostKey(*tab) == h)
            return tab;
        if (!s.isEmpty() && serialKey(*tab) == s)
            return tab;
    }
    return nullptr;
}

// Drops a tab without deleting any offline file and without saving, so callers save once their own
// changes are complete. Unlike remove() it also clears the last online id if that was this tab.
void StationManager::discard(const StorePtr& store)
{
    store->connection().disconnect();
    const QUuid id = StationIdentity::id(store->read());
    if (m_stations.removeIf([&](const StorePtr& s) { return StationIdentity::id(s->read()) == id; }) > 0)
        tellStations();
    m_adoptedStores.remove(id);
    if (m_activeId == id)
        setActiveId(m_stations.isEmpty() ? std::nullopt
                                         : std::optional(StationIdentity::id(m_stations.first()->read())));
    if (m_lastOnlineId == id)
        m_lastOnlineId.reset();
    ensureOneTab();
}

void StationManager::switchToExisting(const StorePtr& existing, const StorePtr& discarding)
{
    // Only an unconnected real tab without a host is thrown away, in effect the connect form the
    // request came from. A tab with a host, one for another family's page or the target itself
    // stays.
    if (discarding && StationIdentity::id(discarding->read()) != StationIdentity::id(existing->read()) &&
        isReal(discarding->read()) && !isConnected(*discarding) &&
        StationIdentity::host(discarding->read()).isEmpty() &&
        !StationIdentity::otherSystemsTab(discarding->read()) && contains(&discarding->read()))
        discard(discarding);
    activate(existing);
    save();
    ToastCenter::shared().show(L("See baasjaam on juba avatud – lülitusin sellele",
                                 "This base station is already open – switched to it"));
}

// Returns true when the newly connected store turned out to belong to a station that already had a
// tab and the matter is settled. False means the caller can go on with the store as a station of
// its own.
bool StationManager::resolveDuplicate(const StorePtr& store)
{
    if (!store || StationIdentity::isOffline(store->read()) || !isConnected(*store))
        return false;
    // The store itself is excluded, as it would otherwise match its own address.
    const StorePtr existing =
        existingStation(StationIdentity::host(store->read()), serialKey(*store), &store->read());
    if (!existing)
        return false;

    // A live older tab wins and the new connection is given up. Otherwise the new connection
    // replaces the older tab, in the code below.
    if (isConnected(*existing) && existing->connection().reachable()) {
        // The store may have connected without being in the list yet; then there is no tab to drop
        // and closing the connection is enough.
        if (contains(&store->read()))
            discard(store);
        else
            store->connection().disconnect();
        switchToExisting(existing, nullptr);
        return true;
    }

    // The new connection takes the old tab's place.
    const QString oldHost = hostText(*existing);
    // Carries the nickname from the old address to the new one, so the station keeps it when its
    // IP has changed.
    StationNickname::carry(oldHost, StationIdentity::host(store->read()));
    // The store is taken out first so that it cannot appear twice, and the index is looked up
    // afterwards because the removal may shift it: with the new tab at 0 and the old one at 2, the
    // old one is now at 1.
    m_stations.removeIf([&](const StorePtr& s) {
        return StationIdentity::id(s->read()) == StationIdentity::id(store->read());
    });
    if (const qsizetype at = indexOf(StationIdentity::id(existing->read())); at >= 0)
        m_stations[at] = store;
    else
        m_stations.append(store);
    tellStations();
    m_adoptedStores.remove(StationIdentity::id(existing->read()));
    existing->connection().disconnect();
    // The remembered station moves along with the replacement, since the old id no longer has a
    // tab.
    if (m_lastOnlineId == StationIdentity::id(existing->read()))
        m_lastOnlineId = StationIdentity::id(store->read());
    setActiveId(StationIdentity::id(store->read()));
    m_app->setOtherSystem(std::nullopt);
    save();
    // The normalized forms are compared, so a mere difference in spelling is not reported as a new
    // IP address.
    if (!oldHost.isEmpty() && StationDiscovery::normalizeHost(oldHost) !=
                                  StationDiscovery::normalizeHost(StationIdentity::host(store->read())))
        ToastCenter::shared().show(L("Baasjaama IP muutus (", "Base station IP changed (") + oldHost +
                                   QStringLiteral(" → ") + StationIdentity::host(store->read()) +
                                   L(") – uuendasin olemasolevat sakki", ") – updated the existing tab"));
    else
        ToastCenter::shared().show(L("See baasjaam on juba avatud – lülitusin sellele",
                                     "This base station is already open – switched to it"));
    return true;
}

// Goes through the real tabs in order and keeps one per station. Returns the display names of the
// discarded tabs; saving is left to the caller.
QStringList StationManager::mergeDuplicates(const QHash<QString, QString>& serialSnapshot)
{
    const QString lastKey =
        StationDiscovery::normalizeHost(UserDefaults::standard().string(kLastHostKey).value_or(QString()));
    // The tab's own serial comes first, and the snapshot by address fills in where it is still
    // unknown.
    const auto serialOf = [&](const ZadezavuStore& tab) {
        const QString own = serialKey(tab);
        return own.isEmpty() ? serialSnapshot.value(hostKey(tab)) : own;
    };

    QList<StorePtr> kept;
    QStringList removed;
    // A separate list, because discard() removes entries from m_stations during the loop below.
    QList<StorePtr> real;
    for (const StorePtr& s : std::as_const(m_stations)) {
        if (isReal(s->read()))
            real.append(s);
    }
    for (const StorePtr& tab : std::as_const(real)) {
        const QString h = hostKey(*tab);
        // Tabs without any address are neither kept nor removed here; they simply stay as they
        // are.
        if (h.isEmpty())
            continue;
        const QString s = serialOf(*tab);
        // An unknown serial must not match another unknown one, hence the test for empty before
        // the comparison.
        const auto match = std::find_if(kept.begin(), kept.end(), [&](const StorePtr& k) {
            return hostKey(*k) == h || (!s.isEmpty() && serialOf(*k) == s);
        });
        if (match == kept.end()) {
            kept.append(tab);
        } else if (preferKeeping(*tab, **match, lastKey)) {
            // Copied before the erase, which invalidates the iterator while the store is still
            // needed.
            const StorePtr loser = *match;
            kept.erase(match);
            kept.append(tab);
            removed.append(StationIdentity::displayName(loser->read()));
            discard(loser);
        } else {
            removed.append(StationIdentity::displayName(tab->read()));
            discard(tab);
        }
    }
    return removed;
}

// True lets the candidate replace the tab kept so far. A connected tab beats an unconnected one;
// if both are alike, the candidate wins only when it alone has the last used host. In every other
// tie the earlier tab stays.
bool StationManager::preferKeeping(const ZadezavuStore& candidate, const ZadezavuStore& existing,
                                   const QString& lastKey) const
{
    if (isConnected(candidate) && !isConnected(existing))
        return true;
    if (isConnected(existing) && !isConnected(candidate))
        return false;
    if (lastKey.isEmpty())
        return false;
    return hostKey(candidate) == lastKey && hostKey(existing) != lastKey;
}

// The set holds the ids whose adoption is under way, so the many calls from save() start no second
// loop for the same tab. The loop takes its id out at the end, and a later save may start it
// again.
void StationManager::adoptPasswordWhenReady(const StorePtr& store)
{
    if (!store || StationIdentity::isOffline(store->read()) || !isConnected(*store) ||
        m_adoptedStores.contains(StationIdentity::id(store->read())))
        return;
    // Entered before the loop starts, because the loop can finish without ever waiting and then
    // removes the id at once.
    m_adoptedStores.insert(StationIdentity::id(store->read()));
    // Nobody awaits this task; it runs on by itself, which is why it holds the manager and the
    // store only through weak references.
    adoptLoop(this, store, StationIdentity::id(store->read()));
}

QCoro::Task<> StationManager::adoptLoop(QPointer<StationManager> self, std::weak_ptr<ZadezavuStore> weak,
                                        QUuid id)
{
    // The serial arrives some time after the connection, so it is polled for a limited number of
    // rounds. The loop gives up early if the tab, the manager or the connection is gone.
    for (int check = 0; check < kAdoptChecks; ++check) {
        StorePtr store = weak.lock();
        if (!store || !self || !isConnected(*store))
            break;
        QString serial;
        if (const std::optional<JSONValue> identity =
                store->read().resource(QStringLiteral("/api/device/identity"))) {
            if (const std::optional<JSONValue> member = (*identity)["serial"])
                serial = member->stringValue().value_or(QString());
        }
        if (!serial.isEmpty()) {
            UserDefaults& defaults = UserDefaults::standard();
            // A setting that was never stored counts as yes; only a stored false turns remembering
            // off.
            const bool remember =
                defaults.contains(kRememberPasswordKey) ? defaults.boolValue(kRememberPasswordKey) : true;
            PasswordVault::adopt(StationIdentity::host(store->read()), serial,
                                 StationIdentity::displayName(store->read()), remember);
            NewStationTracker::markKnown(StationIdentity::host(store->read()), serial);
            break;
        }
        // Let go before the pause, otherwise this reference would keep a closed tab's store alive
        // until the next round.
        store.reset();
        co_await Clock::shared().sleep(kAdoptPollMs);
    }
    if (self)
        self->m_adoptedStores.remove(id);
}

// ---- offline copy ------------------------------------------------------------------------------

bool StationManager::madiPresent(const StationRead& store, int number)
{
    // A status that has not been read, or one without a text in moduleType, counts as no module.
    QString type = QStringLiteral("None");
    if (const std::optional<JSONValue> status =
            store.resource(QStringLiteral("/api/audio/interface/madi%1/status").arg(number))) {
        if (const std::optional<JSONValue> member = (*status)["moduleType"]; member && member->isString())
            type = *member->stringValue();
    }
    return type != QLatin1String("None");
}

// Exports the setup of a tab, reads it back as a file and builds an offline station from it, which
// opens as a new active tab. The source may itself be offline. A failed export or load returns
// null and leaves its message on the source tab.
StationManager::StorePtr StationManager::createOfflineCopy(const StorePtr& store,
                                                           const std::optional<QString>& name,
                                                           const std::optional<QString>& colorName)
{
    if (!store)
        return nullptr;
    // A missing exporter is turned into an ordinary error, so it takes the same path as an export
    // that failed.
    const std::expected<QByteArray, QString> exported =
        m_setupExporter
            ? m_setupExporter(store->read())
            : std::unexpected(L("seadistuse eksport pole saadaval", "the setup export is not available"));
    if (!exported) {
        store->writes().path().setLastError(
            QString(L("Offline-koopia loomine ebaõnnestus: ", "Creating the offline copy failed: ") +
                    exported.error()));
        return nullptr;
    }
    const std::expected<SetupFile, SetupFile::Problem> loaded =
        SetupFile::load(*exported, StationIdentity::displayName(store->read()));
    if (!loaded) {
        store->writes().path().setLastError(
            QString(L("Offline-koopia loomine ebaõnnestus: ", "Creating the offline copy failed: ") +
                    loaded.error().message()));
        return nullptr;
    }
    const SetupFile& setup = *loaded;

    // The restrictions are handed over separately from the setup, and only if the source has read
    // them.
    QMap<QString, JSONValue> extra;
    if (const std::optional<JSONValue> restrictions =
            store->read().resource(QStringLiteral("/api/rf/restrictions")))
        extra.insert(QStringLiteral("/api/rf/restrictions"), *restrictions);

    const std::shared_ptr<OfflineStation> source = store->writes().offlineStation();
    // Without a given name, a tab called "Stage" yields "Stage – offline" if it is real and "Stage
    // (copy)" if it is already offline.
    const QString copyName =
        name ? *name
             : StationIdentity::displayName(store->read()) + (StationIdentity::isOffline(store->read())
                                                                  ? L(" (koopia)", " (copy)")
                                                                  : QStringLiteral(" – offline"));
    // The given colour comes first, then that of an offline source, then purple.
    const QString color = colorName ? *colorName : source ? source->colorName() : QStringLiteral("purple");

    const std::shared_ptr<OfflineStation> copy = OfflineStation::create(
        copyName, color, madiPresent(store->read(), 1), madiPresent(store->read(), 2), &setup, extra);
    if (!copy)
        return nullptr;
    return addOffline(copy, setup);
}
