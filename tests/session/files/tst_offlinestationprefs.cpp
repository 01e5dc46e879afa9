// Saved work opens every offline base station under a new UUID; what the
// work kept under the station's host (its device groups, whether the scan
// pages hide it) and the zoom of its pages go with it, and nothing stays
// behind under a host that no tab has but the zoom (every closed tab's zoom
// is kept). No two stations share a group's id. The file itself keeps its
// shape, so files of either build open in the other.

#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/data/PropertyList.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>

namespace {

/// What must come back of an offline station tab: all but its identity.
struct OspKept
{
    JSONValue record; ///< its file record without "id", "createdAt" and "dirty"
    QList<DeviceGroup> groups;
    bool hidden = false;
    QMap<QString, double> zoom; ///< by section
    friend bool operator==(const OspKept&, const OspKept&) = default;
};

OspKept ospKept(const StationManager::StorePtr& store, const AppModel& app)
{
    const StationRead& station = *StationFaces::read(store);
    JSONValue::Object record = *WriteTab::of(store).writes->offlineStation()->toJSON().objectValue();
    for (const char* key : {"id", "createdAt", "dirty"})
        record.remove(QString::fromLatin1(key));
    QMap<QString, double> zoom;
    for (const AppSection section : AppSection::allCases()) {
        const QString key = PageZoomMemory::stationKey(StationIdentity::host(station), section);
        if (app.zoom().contains(key))
            zoom.insert(section.rawValue(), app.zoomLevel(key));
    }
    return {JSONValue(record), DeviceGroupStore::shared().groups(StationIdentity::groupsKey(station)),
            FrequencyScanModel::storedHiddenStations().contains(RFPlanning::stationKey(station)), zoom};
}

/// Every group id of the stored groups, as often as it is held.
QList<QUuid> ospGroupIds()
{
    QList<QUuid> ids;
    for (const QList<DeviceGroup>& groups : DeviceGroupStore::shared().groups())
        for (const DeviceGroup& group : groups)
            ids.append(group.id);
    return ids;
}

QString ospHost(const StationManager::StorePtr& store)
{
    return StationIdentity::host(*StationFaces::read(store));
}

/// The offline tabs in tab order.
QList<StationManager::StorePtr> ospOfflineTabs(const StationManager& manager)
{
    QList<StationManager::StorePtr> tabs = manager.listedStations();
    tabs.removeIf(
        [](const StationManager::StorePtr& s) { return !WriteTab::of(s).writes->offlineStation(); });
    return tabs;
}

/// The "offline:" keys in a set of keys.
QSet<QString> ospOfflineKeys(const QList<QString>& keys)
{
    QSet<QString> out;
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String(OfflineStation::kHostPrefix)))
            out.insert(key);
    }
    return out;
}

/// The prefs of a saved file, read back.
QVariantMap ospFilePrefs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<SessionDocument> doc = SessionDocument::fromData(file.readAll());
    const std::optional<QVariant> prefs = doc ? PropertyList::parse(doc->prefs) : std::nullopt;
    return prefs ? prefs->toMap() : QVariantMap();
}

} // namespace

class TestOfflineStationPrefs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    /// Six devices of both kinds, a MIC and an IEM link, the device order
    /// changed and two groups with members and colours.
    static void fill(const StationManager::StorePtr& store)
    {
        StationWrites& writes = *WriteTab::of(store).writes;
        QList<qint64> ids;
        QStringList serials;
        for (const auto& [type, name] : QList<std::pair<QString, QString>>{{"SKM", "Vox"},
                                                                           {"SKM", "Guitar"},
                                                                           {"SKM", "Bass"},
                                                                           {"SEK", "Drums"},
                                                                           {"SEK", "Keys"},
                                                                           {"SEK", "Horns"}}) {
            const std::optional<APIResponse> answer = QCoro::waitFor(writes.path().send(
                "POST", "/api/mts/paired/all", JSONValue::object({{"type", type}, {"name", name}})));
            QVERIFY(answer && answer->ok());
            const JSONValue device = JSONValue::parse(answer->data).value_or(JSONValue());
            ids.append(device["mtUid"].value_or(JSONValue()).intValue().value_or(-1));
            serials.append(device["serial"].value_or(JSONValue()).stringValue().value_or(QString()));
        }
        QVERIFY(QCoro::waitFor(writes.links().routeDeviceToOutput(ids[0], 0, 4)).has_value());
        QVERIFY(QCoro::waitFor(writes.inEar().routeInputToDevice(0, ids[3], 4)).has_value());
        writes.preferences().setDeviceOrder({ids[5], ids[0], ids[4], ids[1], ids[3], ids[2]});

        const QString key = StationIdentity::groupsKey(*StationFaces::read(store));
        QCOMPARE(key, ospHost(store)); // an offline station has no serial
        DeviceGroupStore::shared().create("Band", "red", {serials[1], serials[2], serials[0]}, key);
        DeviceGroupStore::shared().create("Monitors", "teal", {serials[4], serials[3]}, key);
    }

    static void hide(const QString& stationKey)
    {
        QSet<QString> hidden = FrequencyScanModel::storedHiddenStations();
        hidden.insert(stationKey);
        FrequencyScanModel::storeHiddenStations(hidden);
    }

    /// After an open: each tab has what was kept, under a host of its own
    /// that is none of those before, and no other offline host keeps anything.
    static void checkOpened(const StationManager& manager, const QList<OspKept>& kept, QStringList& seenHosts)
    {
        const QList<StationManager::StorePtr> tabs = ospOfflineTabs(manager);
        QCOMPARE(tabs.size(), kept.size());
        QSet<QString> hosts;
        for (const QString& closed : std::as_const(seenHosts)) {
            // Every closed tab's zoom stays.
            QVERIFY2(manager.app().zoom().contains(PageZoomMemory::stationKey(closed, AppSection::devices)),
                     qPrintable(closed));
        }
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            QVERIFY2(!seenHosts.contains(ospHost(tabs[i])), qPrintable(ospHost(tabs[i])));
            seenHosts.append(ospHost(tabs[i]));
            hosts.insert(ospHost(tabs[i]));
            const OspKept now = ospKept(tabs[i], manager.app());
            QCOMPARE(now.record, kept[i].record);
            QCOMPARE(now.groups, kept[i].groups);
            QCOMPARE(now.hidden, kept[i].hidden);
            QCOMPARE(now.zoom, kept[i].zoom);
        }
        const QList<QUuid> ids = ospGroupIds();
        QCOMPARE(QSet<QUuid>(ids.cbegin(), ids.cend()).size(), ids.size());
        const DeviceGroupStore& groups = DeviceGroupStore::shared();
        QCOMPARE(ospOfflineKeys(groups.groups().keys()), hosts);
        // As stored, too: a restart finds the same.
        const QByteArray stored =
            UserDefaults::standard().data(DeviceGroupStore::kDefaultsKey).value_or(QByteArray());
        QCOMPARE(DeviceGroupStore::decode(stored).groups, groups.groups());
        const QSet<QString> hidden = FrequencyScanModel::storedHiddenStations();
        QVERIFY(hidden.contains("host:10.0.0.9"));
        QVERIFY(ospOfflineKeys(hidden.values()).subtract(hosts).isEmpty());
        QVERIFY(!SessionManager::shared().hasUnsavedWork(manager));
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void savedWorkOpensWithWhatItsOfflineStationsKept_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<int>("opens");
        QTest::newRow("one station") << 1 << 1;
        QTest::newRow("two stations") << 2 << 1;
        QTest::newRow("one file opened twice in a row") << 2 << 2;
    }
    void savedWorkOpensWithWhatItsOfflineStationsKept()
    {
        QFETCH(int, stations);
        QFETCH(int, opens);
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        for (int i = 0; i < stations; ++i) {
            fill(manager.addOffline(
                OfflineStation::create(QStringLiteral("Stage %1").arg(i + 1), "green", false, false),
                std::nullopt));
            if (QTest::currentTestFailed())
                return;
        }
        QList<StationManager::StorePtr> tabs = ospOfflineTabs(manager);
        // The first station's scan page hides the last one, and a live one.
        if (stations > 1)
            hide(RFPlanning::stationKey(*StationFaces::read(tabs.last())));
        hide("host:10.0.0.9");
        // Left behind by a tab closed before the fix: no station has these.
        const QString gone = OfflineStation::hostFor(QUuid::createUuid());
        DeviceGroupStore::shared().create("Old", "pink", {"X1"}, gone);
        hide(gone);
        // Each station's pages zoomed their own way.
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            manager.app().setZoom(1.5 + 0.25 * double(i),
                                  PageZoomMemory::stationKey(ospHost(tabs[i]), AppSection::devices));
            manager.app().setZoom(2.0, PageZoomMemory::stationKey(ospHost(tabs[i]), AppSection::rf));
        }
        QList<OspKept> kept;
        QStringList seenHosts;
        for (const StationManager::StorePtr& tab : std::as_const(tabs)) {
            kept.append(ospKept(tab, manager.app()));
            seenHosts.append(ospHost(tab));
        }
        QCOMPARE(kept.first().zoom.size(), 2);
        QCOMPARE(kept.first().groups.size(), 2);

        const QString path = m_kit->path("show1.cvair");
        QVERIFY(sessions.write(path, manager, false, true));
        // The file keeps its shape: each station's groups under the host its record names.
        const QVariantMap prefs = ospFilePrefs(path);
        const QMap<QString, QList<DeviceGroup>> filed =
            DeviceGroupStore::decode(prefs.value(DeviceGroupStore::kDefaultsKey).toByteArray()).groups;
        for (qsizetype i = 0; i < tabs.size(); ++i)
            QCOMPARE(filed.value(ospHost(tabs[i])), kept[i].groups);

        sessions.newSession(manager);
        QVERIFY(ospOfflineTabs(manager).isEmpty());
        QVERIFY(DeviceGroupStore::shared().groups().isEmpty());
        for (int open = 0; open < opens; ++open) {
            sessions.open(path, manager);
            QCOMPARE(sessions.currentPath(), std::optional(path));
            checkOpened(manager, kept, seenHosts);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(m_kit->questions.isEmpty());
        QVERIFY(m_kit->alerts.isEmpty());
    }

    // A file that lists one station twice (two records of one saved host)
    // opens two stations with the groups alike, each under ids of its own:
    // what is kept by a group's id, a section folded on the device pages,
    // acts on one station.
    void aStationListedTwiceGivesEachItsOwnGroupIds()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        fill(manager.addOffline(OfflineStation::create(QStringLiteral("Stage"), "green", false, false),
                                std::nullopt));
        if (QTest::currentTestFailed())
            return;
        const QList<DeviceGroup> saved = ospKept(ospOfflineTabs(manager).first(), manager.app()).groups;
        const QString once = m_kit->path("once.cvair");
        QVERIFY(sessions.write(once, manager, false, true));
        QFile file(once);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::optional<SessionDocument> doc = SessionDocument::fromData(file.readAll());
        file.close();
        QVERIFY(doc && doc->offlineStations.size() == 1);
        doc->offlineStations.append(doc->offlineStations.first());
        const QString twice = m_kit->path("twice.cvair");
        QFile out(twice);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(doc->encoded().value_or(QByteArray()));
        out.close();

        sessions.open(twice, manager);
        const QList<StationManager::StorePtr> tabs = ospOfflineTabs(manager);
        QCOMPARE(tabs.size(), 2);
        const auto withoutIds = [](QList<DeviceGroup> groups) {
            for (DeviceGroup& group : groups)
                group.id = QUuid();
            return groups;
        };
        for (const StationManager::StorePtr& tab : tabs)
            QCOMPARE(withoutIds(ospKept(tab, manager.app()).groups), withoutIds(saved));
        const QList<QUuid> ids = ospGroupIds();
        QCOMPARE(ids.size(), 2 * saved.size());
        QCOMPARE(QSet<QUuid>(ids.cbegin(), ids.cend()).size(), ids.size());
        QVERIFY(m_kit->alerts.isEmpty());
    }

    // The file an earlier build saved of one offline station (six devices,
    // IEM 3 moved to the top, groups "Vocals" of Mic 2 and Mic 1 and
    // "Monitors" of IEM 1), made there by hand. It never had the groups
    // back; now it does.
    void workSavedByAnEarlierBuildOpensWithItsGroups()
    {
        StationManager manager;
        const QString path = QFINDTESTDATA("session/files/fixtures/work-one-offline-station.cvair");
        QVERIFY(!path.isEmpty());
        SessionManager::shared().open(path, manager);
        QVERIFY(m_kit->alerts.isEmpty());

        const QList<StationManager::StorePtr> tabs = ospOfflineTabs(manager);
        QCOMPARE(tabs.size(), 1);
        const QString host = ospHost(tabs.first());
        QVERIFY(host != "offline:FE7A7DF2-884F-4930-BE1A-4B89A245CFE3");
        QCOMPARE(WriteTab::of(tabs.first()).writes->offlineStation()->deviceOrder(),
                 (QList<qint64>{3, 1, 2, 4, 5, 6}));
        const QList<DeviceGroup> groups = DeviceGroupStore::shared().groups(host);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].name, QStringLiteral("Vocals"));
        QCOMPARE(groups[0].colorName, QStringLiteral("red"));
        QCOMPARE(groups[0].members, (QStringList{"OFF5957446", "OFF7605630"})); // Mic 2, Mic 1
        QCOMPARE(groups[1].name, QStringLiteral("Monitors"));
        QCOMPARE(groups[1].colorName, QStringLiteral("teal"));
        QCOMPARE(groups[1].members, QStringList{"OFF5587250"}); // IEM 1
        QCOMPARE(DeviceGroupStore::shared().groups().keys(), QStringList{host});
    }
};

QTEST_GUILESS_MAIN(TestOfflineStationPrefs)
#include "tst_offlinestationprefs.moc"
