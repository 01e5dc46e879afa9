// Screenshots of the RF configuration page for a visual check (not a test):
//   bash scripts/netless.sh build/rf-gallery <folder>
// Offline stations and a loopback station only; everything stays on this machine.

#include "coordination/rfconfig/RFChangeFlow.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/RFConfigurationView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QTest>

namespace {

// Output folder, set once by main before the first shot. save adds the slash between it and the
// file name.
QString g_folder;
// Ending of the file names for the current look and language. The scale is not in it: callers put
// that in the name itself, so a large shot is named like rf_page_badges_150, then the look, then
// the language.
QString g_look;
// Borrowed pointer to the clock that main keeps on its stack. The shot functions use it without a
// null check, so main has to set it before calling them. Advances add up over the rounds; code
// here should rely on time differences only, not on absolute times.
ManualClock* g_clock = nullptr;

// Shows the widget and keeps the event loop running for 300 ms before grabbing it, so layout and
// queued updates reach the picture. A file from an earlier run with the same name is overwritten.
void save(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(300);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Merges members into the record at path, one level deep: a named member replaces the old value
// whole, including nested objects and arrays, and the others stay. For example, {"txPower":50} on
// a record with frequency 522000 keeps the frequency. The text must be a JSON object, because the
// parse result is dereferenced unchecked.
void patch(StationWrites& writes, const QString& path, const char* members)
{
    StationRead& store = writes.read();
    // A path without a record and a record that is not an object both start from an empty object,
    // so patch can also create a record.
    JSONValue::Object record =
        store.resource(path).value_or(JSONValue::object({})).objectValue().value_or(JSONValue::Object{});
    const JSONValue::Object add = *JSONValue::parse(QByteArray(members))->objectValue();
    for (auto it = add.cbegin(); it != add.cend(); ++it)
        record.insert(it.key(), it.value());
    writes.path().ingest(path, JSONValue(record));
}

// Adds an offline device, puts it on RF channel index rf as connected and returns its id. The id
// is found as the highest in the store, which relies on a new device getting a higher id than the
// earlier ones.
qint64 addDevice(StationWrites& writes, const char* name, qint64 rf)
{
    StationRead& store = writes.read();
    // Blocks until the coroutine is done; the search below needs the device to be in the store
    // already.
    QCoro::waitFor(writes.addOfflineDevice(QStringLiteral("SKM"), QString::fromUtf8(name), {}));
    qint64 newest = -1;
    for (const MobileDevice& d : store.devices())
        newest = std::max(newest, d.id);
    // With rf 1 the text becomes {"state":"Connected","rfChannelId":1}. The temporary byte array
    // behind constData lives until the end of this statement, so the pointer stays valid
    // throughout the patch call.
    patch(writes, QStringLiteral("/api/mts/paired/all/%1").arg(newest),
          QStringLiteral(R"({"state":"Connected","rfChannelId":%1})").arg(rf).toUtf8().constData());
    return newest;
}

// Takes two shots from one pair of stations. The second builds on the records left by the first,
// so the order of the patches matters. The manager is local, so each call starts with new
// stations.
void pageShots(const QString& suffix)
{
    StationManager manager;
    const StationManager::StorePtr store = manager.addOffline(
        OfflineStation::create(QStringLiteral("Stage A"), QStringLiteral("purple"), false, false),
        std::nullopt);
    const StationManager::StorePtr other = manager.addOffline(
        OfflineStation::create(QStringLiteral("Stage B"), QStringLiteral("blue"), false, false),
        std::nullopt);
    // Stage B is there for its frequencies. 532000 lies 5000 above the 527000 that RF 2 of Stage A
    // gets below, while 650000 is far from both of Stage A's channels.
    patch(other->writes(), QStringLiteral("/api/rf/channels/0"), R"({"frequency":532000})");
    patch(other->writes(), QStringLiteral("/api/rf/channels/1"), R"({"frequency":650000})");
    QCoro::waitFor(store->writes().links().createLink(4, 0));
    QCoro::waitFor(store->writes().links().createLink(11, 0));
    QCoro::waitFor(store->writes().links().createLink(7, 1));
    const qint64 first = addDevice(store->writes(), "Vox 1", 0);
    addDevice(store->writes(), "Vox 2", 0);
    addDevice(store->writes(), "Guitar", 1);

    // RF 1 on air at a TV centre; RF 2 active without a connected antenna,
    // off its centre, overlapping RF 1 and too close to Stage B.
    patch(store->writes(), QStringLiteral("/api/rf/channels/0"), R"({"frequency":522000})");
    patch(store->writes(), QStringLiteral("/api/rf/channels/1"),
          R"({"frequency":527000,"rfState":"RfActive"})");
    patch(store->writes(), QStringLiteral("/api/rf/antennas/c"), R"({"state":"Unconnected"})");
    patch(store->writes(), QStringLiteral("/api/rf/antennas/d"), R"({"state":"Unconnected"})");
    UserDefaults::standard().set(RFConfigurationView::kExpandedKey, QString());
    {
        RFConfigurationView page(&store->writes(), &store->connection(), &manager);
        UIScaleController::shared().addRoot(&page);
        page.resize(1500, 560);
        save(&page, QStringLiteral("rf_page_badges") + suffix);
    }

    // RF 2 muted, RF 1 expanded and out of its licence, and a drop after a change.
    patch(store->writes(), QStringLiteral("/api/rf/channels/1"),
          R"({"frequency":562000,"rfState":"RfMuted"})");
    // The merge keeps RF 1 at 522000, which is inside the allowed range 470000 to 700000 set
    // below. It is the power of 50 that exceeds the limit of 20, and the violation flag is set
    // here by hand to go with it.
    patch(store->writes(), QStringLiteral("/api/rf/channels/0"),
          R"({"rfRestrictionViolation":true,"txPower":50})");
    // Goes straight to ingest instead of patch, as the whole record is given and there is nothing
    // to merge.
    store->writes().path().ingest(
        QStringLiteral("/api/rf/restrictions"),
        *JSONValue::parse(QByteArray(
            R"({"allowedFreq":[{"start":470000,"end":700000,"powerLimit":20,"bandwidthLimit":8000}]})")));
    // "0" is the index of RF 1. It is stored before the page is built, so the new page can start
    // from it.
    UserDefaults::standard().set(RFConfigurationView::kExpandedKey, QStringLiteral("0"));
    {
        RFConfigurationView page(&store->writes(), &store->connection(), &manager);
        UIScaleController::shared().addRoot(&page);
        page.resize(1500, 700);
        // Tells the flow of a power change on channel 0 from 20 to 50; the record already holds
        // the new value from the patch above.
        page.flow()->applyRFChange(
            RFSettingChange{0, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"});
        // Gives the flow up to about one second (100 times 10 ms) to start watching. The device
        // has to drop after that point to count as a drop that follows the change. When the time
        // runs out, the code goes on regardless.
        for (int i = 0; i < 100 && !page.flow()->watching(); ++i)
            QTest::qWait(10);
        // This is Vox 1, which sits on channel 0, the channel just changed.
        patch(store->writes(), QStringLiteral("/api/mts/paired/all/%1").arg(first), R"({"state":"Offline"})");
        // Moves the manual clock by one check interval, so the next check falls due without
        // waiting in real time.
        g_clock->advance(RFChangeFlow::kCheckIntervalMs);
        save(&page, QStringLiteral("rf_page_expanded_drop") + suffix);
        page.flow()->clearDropBanner();
    }
    // UserDefaults outlives the page, so the "0" from above would otherwise carry over into the
    // antenna shots.
    UserDefaults::standard().set(RFConfigurationView::kExpandedKey, QString());
}

/// The antenna half: four ports (one in error, one scanning with its tag,
/// one with five interferers), the scan row collapsed and expanded, and the
/// binding cells side by side and stacked in a narrow window.
void antennaShots(const QString& suffix)
{
    StationManager manager;
    const StationManager::StorePtr store = manager.addOffline(
        OfflineStation::create(QStringLiteral("Stage A"), QStringLiteral("purple"), false, false),
        std::nullopt);
    addDevice(store->writes(), "Vox 1", 0);
    patch(store->writes(), QStringLiteral("/api/rf/channels/0"), R"({"frequency":606000})");
    // The five interferers lie within 4000 of the 606000 carrier, from 604800 to 610000, and are
    // listed from strongest (-62) to weakest (-90).
    patch(store->writes(), QStringLiteral("/api/rf/antennas/a"),
          R"({"state":"Connected","type":"AD 3700","temperature":41.5,"ledColors":{"rfActive":"#00c0ff"},
              "bindings":[{"subAntennaId":0,"binding":"RfChannel0"},{"subAntennaId":1,"binding":"RfChannel0"}],
              "interference":{"severity":"Medium","totalPower":-87,"interferers":[
                {"frequency":606500,"power":-62},{"frequency":604800,"power":-75},{"frequency":607300,"power":-80},
                {"frequency":609000,"power":-85},{"frequency":610000,"power":-90}]}})");
    patch(store->writes(), QStringLiteral("/api/rf/antennas/b"),
          R"({"state":"Connected","temperature":76,
              "bindings":[{"subAntennaId":0,"binding":"Scan"},{"subAntennaId":1,"binding":"Off"}]})");
    patch(store->writes(), QStringLiteral("/api/rf/antennas/c"),
          R"({"state":"Error","errorStateDetails":"Short circuit",
              "bindings":[{"subAntennaId":0,"binding":"RfChannel1"},{"subAntennaId":1,"binding":"RfChannel1"}]})");
    patch(
        store->writes(), QStringLiteral("/api/rf/antennas/d"),
        R"({"state":"Connected","bindings":[{"subAntennaId":0,"binding":"RfChannel1"},{"subAntennaId":1,"binding":"RfChannel1"}]})");
    // The start mark comes before the clock moves: the 125,000 ms that follow make the scan 2
    // minutes and 5 seconds old in the pictures.
    store->writes().preferences().markScanStart(QStringLiteral("b"), true);
    g_clock->advance(125'000);
    // The setting is stored before each page is built, and the expanded pass gets a taller page
    // (1000 instead of 760) to fit the opened row.
    for (const bool expanded : {false, true}) {
        UserDefaults::standard().set(RFConfigurationView::kScanExpandedKey, expanded);
        RFConfigurationView page(&store->writes(), &store->connection(), &manager);
        UIScaleController::shared().addRoot(&page);
        page.resize(1500, expanded ? 1000 : 760);
        save(&page,
             QStringLiteral("rf_antennas") + (expanded ? QStringLiteral("_scan_open") : QString()) + suffix);
    }
    // The loop ends with true, so this collapses the row again for the narrow shot and for later
    // rounds.
    UserDefaults::standard().set(RFConfigurationView::kScanExpandedKey, false);
    {
        RFConfigurationView page(&store->writes(), &store->connection(), &manager);
        UIScaleController::shared().addRoot(&page);
        // The width follows the scale, 900 at 100 % and 1350 at 150 %, so the page is equally
        // narrow for its content in both. The other pages keep a fixed width.
        page.resize(int(900 * UIScaleController::shared().factor()), 760);
        save(&page, QStringLiteral("rf_antennas_narrow") + suffix);
    }
}

// Connects a real store to a loopback station with offline content behind it, then locks the user
// before the page is built. The page gets no station manager. Locals go in reverse order, so the
// page is destroyed before the store, and the store before the station it talked to.
void readOnlyShot(const QString& suffix)
{
    FakeStation fake;
    // Without a listening port this one picture is left out and the rest of the gallery goes on.
    if (!fake.listen())
        return;
    FaultyOfflineStation station(
        fake, OfflineStation::create(QStringLiteral("Live"), QStringLiteral("purple"), false, false));
    ZadezavuStore store;
    QCoro::waitFor(store.connection().connect(fake.host(), QStringLiteral("pw"), false));
    store.usage().setUserLock(true);
    RFConfigurationView page(&store.writes(), &store.connection(), nullptr);
    UIScaleController::shared().addRoot(&page);
    page.resize(1500, 520);
    save(&page, QStringLiteral("rf_page_read_only") + suffix);
    store.connection().disconnect();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    UserDefaults::standard().set("set.userName", "Tech");
    // Secrets go to memory from here on; this has to come before anything that stores a password.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    OfflineStation::testNoSave = true;
    UIScaleController::shared().install();
    ScopedManualClock clock;
    // The clock is declared in main, so it outlives every page built in the loops below.
    g_clock = &clock.clock;

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    // Two looks, two languages and two scales make eight rounds. Each gives up to six pictures, 48
    // in all.
    for (const AppAppearance look : looks) {
        look.apply();
        for (const char* language : {"en", "et"}) {
            UserDefaults::standard().set("language", QString::fromLatin1(language));
            g_look = QLatin1Char('-') + look.rawValue() + QLatin1Char('-') + QLatin1String(language);
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                const QString suffix = scale > 1 ? QStringLiteral("_150") : QString();
                pageShots(suffix);
                antennaShots(suffix);
                readOnlyShot(suffix);
            }
            // The next language and look are then applied at 100 %.
            UIScaleController::shared().setFactor(1.0);
        }
    }
    return 0;
}
