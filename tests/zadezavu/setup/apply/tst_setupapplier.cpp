// Applying a setup to a base station: the run's order, log and summary, each
// stage's requests and lines on offline stores, and the loopback station
// where an answer has to fail or the station goes away mid-run.

#include "devices/DeviceGroupStore.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

using Options = SetupApplier::Options;

// The parse result is dereferenced unchecked, so the text has to be valid JSON. That holds for the
// literals here, and the documents put together from pieces must keep their brackets balanced.
JSONValue parsed(const QByteArray& text)
{
    return *JSONValue::parse(text);
}

// Builds the setup directly from a document, without SetupFile::load. A test can therefore state
// just the members it is about, such as a lone "rf" object, under a fresh id and a fixed name.
SetupFile fileOf(const QByteArray& text)
{
    return SetupFile(QUuid::createUuid(), QStringLiteral("t"), parsed(text));
}

// Returns an empty array when the fixture cannot be found or opened, so a missing file shows up
// later, where the caller loads the result.
QByteArray fixture(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("zadezavu/fixtures/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Flattens the log so that one string list comparison checks the text, the order and the ok flag
// of the lines together. A line with ok false and the text "Input 10" becomes "FAIL Input 10".
QStringList texts(const SetupApplier& applier)
{
    QStringList lines;
    for (const SetupApplier::LogLine& line : applier.log())
        lines << (line.ok ? "ok " : "FAIL ") + line.text;
    return lines;
}

// Blocks until the apply coroutine has finished. QCoro::waitFor spins an event loop meanwhile, so
// signals and timers are still delivered during the run. Tests can therefore read the log and the
// station's state straight after this call.
void run(SetupApplier& applier, const SetupFile& file, StationRead& store, Options options)
{
    QCoro::waitFor(
        applier.apply(file, TestStore::writes(store), TestStore::connection(store), std::move(options)));
}

// Spells a resource path the way the recorded request lines do: "/api/audio/links" and 2 give
// "/api/audio/links/2". Tests need it wherever the station assigns the id.
QString itemPath(const char* collection, qint64 id)
{
    return QString::fromLatin1(collection) + u'/' + QString::number(id);
}

} // namespace

// Each case builds its own station and compares three views of a run: the applier's log, the
// requests recorded since mark(), and the values the station or store holds afterwards. Most cases
// use the in-process OfflineStoreKit. Those that need a failing answer or a closing connection put
// a FaultyOfflineStation behind m_fake.
class TestSetupApplier : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Declared after m_env, so it is destroyed first even when cleanup() has not run.
    std::unique_ptr<FakeStation> m_fake;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see one another's stations or groups.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        // The group store is shared by the whole process. Without this reset, groups imported by
        // an earlier case would still be in it.
        SharedInstance<DeviceGroupStore>::reset();
        // A process-wide flag that is set before a test creates any offline station and taken back
        // in cleanup().
        OfflineStation::testNoSave = true;
    }
    // Undoes init() in reverse order, with the environment going last, after the shared store and
    // the fake station that were created inside it.
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        SharedInstance<DeviceGroupStore>::reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- the run ---------------------------------------------------------------------------

    void nothingChosen()
    {
        // With default options no stage is chosen, although the file itself has content. The run
        // must still reach its end: the summary line, progress 1.0 and the finished state, with no
        // request sent.
        OfflineStoreKit kit;
        SetupApplier applier;
        kit.mark();
        run(applier, *SetupFile::load(fixture("setup-small.zadezavu"), "s"), kit.store, {});
        QCOMPARE(texts(applier), QStringList{"ok Done – all steps succeeded."});
        QCOMPARE(applier.progress(), 1.0);
        QVERIFY(applier.finished() && !applier.running());
        QVERIFY(kit.writes().isEmpty());
    }

    // The wording depends on whether any links are kept, and the kept variant gives their number.
    void removalLineNamesTheKeptLinks_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("line");
        QTest::newRow("none kept") << false << "ok Removing existing audio links…";
        QTest::newRow("three kept") << true << "ok Removing audio links (3 kept links stay)…";
    }
    // Builds three links, two from a microphone to an output and one from an input to an in-ear
    // receiver, then applies a setup without links of its own. What remains afterwards is
    // therefore decided by keepLinksOf alone.
    void removalLineNamesTheKeptLinks()
    {
        QFETCH(bool, keep);
        QFETCH(QString, line);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        const qint64 c = kit.addDevice("SEK", "C");
        // The arguments are the device, the output and the link mode. The in-ear call further down
        // takes the input first and then the device.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(a, 0, 4));
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(b, 1, 4));
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, c, 4));
        const QSet<qint64> kept = keep ? QSet<qint64>{a, b, c} : QSet<qint64>{};
        SetupApplier applier;
        // Requests before mark() are not counted, so the routing done as preparation stays out of
        // kit.writes().
        kit.mark();
        run(applier, fileOf(R"({"devices":[]})"), kit.store, {.audio = true, .keepLinksOf = kept});
        QCOMPARE(texts(applier).first(), line);
        // The removal logs a closing line of its own even when it had nothing to delete, which is
        // why other audio tests skip the first two log lines with mid(2).
        QCOMPARE(texts(applier).mid(1),
                 (QStringList{"ok Old links removed", "ok Done – all steps succeeded."}));
        // keepLinksOf names devices, not links. Each of the three devices holds one link, so
        // keeping all three devices keeps three links.
        QCOMPARE(kit.store.audioLinks().size(), keep ? 3 : 0);
        if (!keep) {
            // Ports and devices let go before the links are deleted.
            QCOMPARE(kit.writes(),
                     (QStringList{"PUT /api/audio/outputs/0", "PUT /api/audio/outputs/1",
                                  "PUT /api/audio/inputs/2", "PUT " + itemPath("/api/mts/paired/all", a),
                                  "PUT " + itemPath("/api/mts/paired/all", b),
                                  "PUT " + itemPath("/api/mts/paired/all", c), "DELETE /api/audio/links/0",
                                  "DELETE /api/audio/links/1", "DELETE /api/audio/links/2"}));
        }
    }

    // Unpairing and link removal for single devices run without the audio stage being chosen. They
    // touch just the devices named in the options.
    void preStageUnpairsAndReleases()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "Gone");
        const qint64 b = kit.addDevice("SKM", "Loose");
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(b, 0, 4));
        SetupApplier applier;
        QList<double> progress;
        connect(&applier, &SetupApplier::progressChanged, this, [&] { progress << applier.progress(); });
        // Device 77 is not on the station. It gets neither a line nor a failure, so an id that has
        // gone stale does not spoil the summary.
        run(applier, fileOf(R"({"devices":[]})"), kit.store, {.removeLinksOf = {b}, .unpair = {a, 77}});
        QCOMPARE(texts(applier), (QStringList{"ok Unpaired: Gone", "ok Links removed: Loose",
                                              "ok Done – all steps succeeded."}));
        QVERIFY(!StationLookups::device(kit.store, a));
        // The second device loses its link but stays paired, whereas the first is gone from the
        // store altogether.
        QVERIFY(!StationLookups::device(kit.store, b)->micLink());
        // Two planned steps (device groups and the pre-stage): one taken, then the finish.
        QCOMPARE(progress, (QList<double>{0.5, 1.0}));
    }

    // Neither "x" nor "y" is an antenna of the station, so each entry adds one failed line and the
    // summary counts two.
    void summaryCountsFailedLines()
    {
        OfflineStoreKit kit;
        SetupApplier applier;
        run(applier,
            fileOf(
                R"({"rf":{"antennas":[{"antennaPortId":"x","bindings":[]},{"antennaPortId":"y","bindings":[]}]}})"),
            kit.store, {.rf = true});
        QCOMPARE(texts(applier).last(), QStringLiteral("FAIL Done – 2 steps failed (see above)."));
        // Failures are reported through the log. The store's own error notice must not be left
        // standing after the run as well.
        QVERIFY(!StationNotices::lastError(kit.store));
    }

    // Log lines are stored as finished text. A change of language during the run affects the lines
    // written later and does not translate the earlier ones.
    void linesKeepTheLanguageTheyWereWrittenIn()
    {
        OfflineStoreKit kit;
        SetupApplier applier;
        // The switch happens inside the signal for the first line, so exactly one line is written
        // in English before the language changes to Estonian.
        connect(&applier, &SetupApplier::logChanged, this, [&] {
            if (applier.log().size() == 1)
                UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        });
        run(applier, fileOf(R"({"devices":[]})"), kit.store, {.audio = true});
        QCOMPARE(texts(applier),
                 (QStringList{"ok Removing existing audio links…", "ok Vanad lingid eemaldatud",
                              "ok Valmis – kõik sammud õnnestusid."}));
    }

    // ---- RF ---------------------------------------------------------------------------------

    void rfChannelsAndAntennas()
    {
        // Mixes usable entries with ones that lack an id or a value. Entries the applier cannot
        // use are passed over, and the rest of the list is still applied.
        OfflineStoreKit kit;
        SetupApplier applier;
        kit.mark();
        // A channel id may be a number or a numeric string. A channel without an id, an antenna
        // with a numeric id and an antenna without bindings are skipped without a line. The
        // antenna id made of path steps is not one the station has, so it fails with a line and no
        // request.
        run(applier, fileOf(R"({"rf":{"channels":[
                {"rfChannelId":0,"frequency":606000,"rfState":null},
                {"rfChannelId":"1","frequency":518400,"txPower":20},
                {"rfChannelId":1},
                {"frequency":1}],
              "antennas":[
                {"antennaPortId":"b","bindings":[{"subAntennaId":0,"binding":"RfChannel1"},{"subAntennaId":1,"binding":"RfChannel1"}]},
                {"antennaPortId":2,"bindings":[]},
                {"antennaPortId":"c"},
                {"antennaPortId":"b/../../device/site","bindings":[]}]}})"),
            kit.store, {.rf = true});
        // Channel 1 is written twice because the file lists it twice; entries are not merged. The
        // third entry carries nothing but its id and is still sent.
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/rf/channels/0", "PUT /api/rf/channels/1",
                                            "PUT /api/rf/channels/1", "PUT /api/rf/antennas/b"}));
        // Members that are null in the file are left out of the body, here rfState.
        QCOMPARE(kit.bodies().at(0), parsed(R"({"rfChannelId":0,"frequency":606000})"));
        // The id "1" from the file goes out as the number 1.
        QCOMPARE(kit.bodies().at(1), parsed(R"({"rfChannelId":1,"frequency":518400,"txPower":20})"));
        // Channel ids count from 0 but are shown from 1, and frequencies in kHz are shown in MHz:
        // id 1 with 518400 becomes "RF Channel 2: 518.4 MHz". Without a frequency the part after
        // the colon stays empty.
        QCOMPARE(texts(applier),
                 (QStringList{"ok RF Channel 1: 606 MHz", "ok RF Channel 2: 518.4 MHz",
                              "ok RF Channel 2: ", "ok Antenna B",
                              "FAIL Antenna B/../../DEVICE/SITE – no such antenna on the base station",
                              "FAIL Done – 1 steps failed (see above)."}));
        // Read back from the station, to show that the requests were accepted and not merely sent.
        QCOMPARE(kit.member("/api/rf/channels/0", "frequency"), JSONValue(606000));
        QCOMPARE(
            kit.member("/api/rf/antennas/b", "bindings"),
            parsed(
                R"([{"subAntennaId":0,"binding":"RfChannel1"},{"subAntennaId":1,"binding":"RfChannel1"}])"));
    }

    // ---- devices ----------------------------------------------------------------------------

    void deviceSettingsFitTheTargetType()
    {
        // The same settings go to a handheld microphone and to an in-ear receiver. The type of the
        // target on the station decides which of them are sent, whatever the file holds.
        OfflineStoreKit kit;
        const qint64 skm = kit.addDevice("SKM", "Mic");
        const qint64 sek = kit.addDevice("SEK", "Ear");
        // Single quotes stand for double ones in this document.
        const QByteArray device =
            "'headphoneVolume':-10,'micLineSelection':'Line','cableEmulation':'Off',"
            "'micLineSelectionAutoValue':'Mic','commandState':true,'ledBrightness':null";
        // The block of settings appears in two devices. The first name has two non-ASCII letters
        // and is too long, the second is a number, and the last device has no settings at all.
        QByteArray document = "{'devices':[{'mtUid':10,'name':'Vocal \u00d5\u00c4 #1 very long name'," +
                              device + "},{'mtUid':11,'name':42," + device +
                              "},{'mtUid':12,'name':'unmapped'},{'mtUid':13}]}";
        // Replaces every apostrophe, so no value in this document may contain one.
        document.replace('\'', '"');
        SetupApplier applier;
        kit.mark();
        // The mapping leads from the file's device ids to those on the station. 99 is not a paired
        // device, so the entry called "unmapped" produces no request. Two file devices may share a
        // target, as 11 and 13 do, and each then sends its own request.
        run(applier, fileOf(document), kit.store,
            {.mapping = {{10, skm}, {11, sek}, {12, 99}, {13, sek}}, .devices = true});
        QCOMPARE(kit.writes(), (QStringList{"PUT " + itemPath("/api/mts/paired/all", skm),
                                            "PUT " + itemPath("/api/mts/paired/all", sek),
                                            "PUT " + itemPath("/api/mts/paired/all", sek)}));
        // The name loses its two non-ASCII letters, which leaves two spaces side by side, and is
        // then cut to 16 characters: "Vocal  #1 very l". None of the shared settings is sent to an
        // SKM.
        QCOMPARE(kit.bodies().at(0),
                 JSONValue::object({{"mtUid", skm}, {"type", "SKM"}, {"name", "Vocal  #1 very l"}}));
        // A name that is not a string is sent as an empty one. The null ledBrightness,
        // commandState and micLineSelectionAutoValue are left out for this type too.
        QCOMPARE(kit.bodies().at(1), JSONValue::object({{"mtUid", sek},
                                                        {"type", "SEK"},
                                                        {"name", ""},
                                                        {"headphoneVolume", -10},
                                                        {"micLineSelection", "Line"},
                                                        {"cableEmulation", "Off"}}));
        // An entry without settings still sends the id and the type.
        QCOMPARE(kit.bodies().at(2), JSONValue::object({{"mtUid", sek}, {"type", "SEK"}}));
        // The line shows the name as it was sent, not as the file spells it.
        QCOMPARE(texts(applier).first(), QStringLiteral("ok Device Vocal  #1 very l"));
    }

    // Settings first go out in one request. If the station refuses that, each setting is sent
    // again in a request of its own, so one bad value does not keep the good ones from being
    // applied.
    void refusedSettingsAreTriedOneByOne()
    {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Mic");
        SetupApplier applier;
        kit.mark();
        run(applier,
            fileOf(R"({"devices":[{"mtUid":1,"micPreampGain":"loud","micLowCutHz":"nope","sleep":"Off"}]})"),
            kit.store, {.mapping = {{1, mic}}, .devices = true});
        QCOMPARE(kit.writes().size(), 4); // the whole body, then each of three keys
        // Only the refused settings are named. "sleep" was accepted on its own and is missing from
        // the list. The names come in alphabetical order, not in the file's order, where
        // micPreampGain is first.
        QCOMPARE(texts(applier), (QStringList{"FAIL Device Mic – not applied: micLowCutHz, micPreampGain",
                                              "FAIL Done – 1 steps failed (see above)."}));
        QVERIFY(!StationNotices::lastError(kit.store));

        // Refused as a whole, taken key by key: an ok line.
        auto offline = OfflineStation::create("T", "purple", false, false);
        // Pairs a device on the station before the store connects, so the store reads it as
        // already there. It is the first one and gets id 1, which the failing path and the mapping
        // below rely on.
        QVERIFY(offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        // Drops what connecting recorded, so that writeLines() covers the run alone.
        station.clearRecords();
        // The final 1 limits the failure to one answer: the combined request is refused and the
        // single ones that follow reach the station.
        station.fail("PUT", "/api/mts/paired/all/1", 409, "busy", 1);
        SetupApplier second;
        run(second, fileOf(R"({"devices":[{"mtUid":5,"sleep":"Off","micPreampGain":6}]})"), store,
            {.mapping = {{5, 1}}, .devices = true});
        // One combined request plus one for each of the two settings.
        QCOMPARE(station.writeLines().size(), 3);
        // Once the single requests have gone through, the first refusal leaves no trace in the
        // log. The file gives no name, so the line uses the one on the station.
        QCOMPARE(texts(second), (QStringList{"ok Device Vox", "ok Done – all steps succeeded."}));
        QCOMPARE(*StationLookups::device(store, 1)->json["micPreampGain"], JSONValue(6));
        TestStore::connection(store).disconnect();
    }

    void groupsFollowTheMatchedSerials()
    {
        // Groups list their members by serial number, and a replaced device has a new one. OLD1 is
        // matched to a station device and takes over its serial; OLD2 has no match and keeps the
        // serial from the file.
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Mic");
        SetupApplier applier;
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"serial":"OLD1"},{"mtUid":2,"serial":"OLD2"}],
                "groups":[{"name":"Band","color":"pink","members":["OLD1","OLD2"]},{"name":"Empty"}]})"),
            kit.store, {.mapping = {{1, mic}}, .devices = true});
        QVERIFY(texts(applier).contains("ok Device groups: 2"));
        const QList<DeviceGroup> groups =
            DeviceGroupStore::shared().groups(StationIdentity::groupsKey(kit.store));
        // A group without members is still imported.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.first().members,
                 (QStringList{StationLookups::device(kit.store, mic)->serial(), "OLD2"}));
    }

    // Expected groups are written as "name color members", with t1 to t3 standing for the real
    // serials, which are known only once the test has added its devices.
    void groupsImport_data()
    {
        // The station holds "Old"; file devices 1 to 3 (serials s1 to s3)
        // are matched to station devices t1 to t3.
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<bool>("devices");
        QTest::addColumn<QString>("line"); // empty: none
        QTest::addColumn<QStringList>("stored");
        const QStringList old{"Old green x"};
        // An empty list and a missing member mean the same: the file says nothing about groups, so
        // those on the station stay and no line is logged.
        QTest::newRow("converted offline station") << QByteArray("[]") << true << QString() << old;
        QTest::newRow("no groups member") << QByteArray() << true << QString() << old;
        // A serial belongs to one group at most, and the first group to list it wins: s2 goes to A
        // and is dropped from B. The empty serial is dropped, the unmatched s9 stays, and the
        // color "magenta" ends up as "blue".
        QTest::newRow("overlapping members")
            << QByteArray(R"([{"name":"A","color":"pink","members":["s1","s2"]},
                              {"name":"B","color":"magenta","members":["s2","s3","s9",""]}])")
            << true << "ok Device groups: 2" << QStringList{"A pink t1,t2", "B blue t3,s9"};
        // The line counts the entries in the file, here 3, although only the one with a name is
        // stored. A group without a color becomes blue.
        QTest::newRow("count of the file's entries")
            << QByteArray(R"([{"name":"A","members":["s1"]},{"color":"red"},7])") << true
            << "ok Device groups: 3" << QStringList{"A blue t1"};
        // Without a name that is a string, an entry is not usable. If that leaves nothing to
        // import, the existing groups are kept and the line is a failure; they are not replaced by
        // an empty list.
        QTest::newRow("none usable keeps the station's")
            << QByteArray(R"([{"color":"red","members":["s1"]},{"name":5}])") << true
            << "FAIL Device groups: the file has no usable group – the groups stay as they were" << old;
        // Groups belong to the device settings. Without that option they are neither imported nor
        // mentioned.
        QTest::newRow("device settings not applied")
            << QByteArray(R"([{"name":"A","members":["s1"]}])") << false << QString() << old;
    }
    void groupsImport()
    {
        QFETCH(QByteArray, groups);
        QFETCH(bool, devices);
        QFETCH(QString, line);
        QFETCH(QStringList, stored);
        OfflineStoreKit kit;
        QHash<qint64, qint64> mapping;
        QHash<QString, QString> serials;
        for (int i = 1; i <= 3; ++i) {
            // Fills both tables in step: file id i leads to the new device, and "ti" stands for
            // that device's serial in the expected strings.
            const qint64 id = kit.addDevice("SKM", "D" + QString::number(i));
            mapping.insert(i, id);
            serials.insert("t" + QString::number(i), StationLookups::device(kit.store, id)->serial());
        }
        // Puts the "Old" group under this station's key, the same key the run imports to.
        // Otherwise the rows that expect it to survive would prove nothing.
        DeviceGroupStore::shared().importJSON(parsed(R"([{"name":"Old","color":"green","members":["x"]}])"),
                                              StationIdentity::groupsKey(kit.store), {});
        QByteArray document = R"({"devices":[{"mtUid":1,"serial":"s1"},{"mtUid":2,"serial":"s2"},
                                             {"mtUid":3,"serial":"s3"}])";
        // A null array stands for a file without the member, while "[]" is not null and gives an
        // empty list.
        if (!groups.isNull())
            document += R"(,"groups":)" + groups;
        document += '}';
        SetupApplier applier;
        run(applier, fileOf(document), kit.store, {.mapping = mapping, .devices = devices});

        const QStringList lines = texts(applier).filter("Device groups");
        // An empty expected line means that no line about groups may appear at all, not that a
        // blank one does.
        QCOMPARE(lines, line.isEmpty() ? QStringList{} : QStringList{line});
        QStringList now;
        for (const DeviceGroup& group :
             DeviceGroupStore::shared().groups(StationIdentity::groupsKey(kit.store))) {
            QStringList members;
            // Looks up the short name for a serial. One that is not in the table, such as "x" or
            // "s9", is kept as it is.
            for (const QString& serial : group.members)
                members << serials.key(serial, serial);
            now << group.name + ' ' + group.colorName + ' ' + members.join(',');
        }
        QCOMPARE(now, stored);
    }

    // ---- audio routing ---------------------------------------------------------------------------

    void linksNeedTheirDevicesOnTheStation()
    {
        // A link is made only for a device that is matched and of a fitting type. Link 4 belongs
        // to an SKM, which cannot take an in-ear link, and the device of link 5 is not in the
        // mapping. The entry with the id "1/2" must not lead to a request either.
        OfflineStoreKit kit;
        const qint64 skm = kit.addDevice("SKM", "Handheld");
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"iemAudiolinkId":4},{"mtUid":2,"micAudiolinkId":5}],
                "audio":{"links":[{"audiolinkId":4,"modeId":4,"rfChannelId":0},{"audiolinkId":5,"modeId":4,"rfChannelId":0},
                                  {"audiolinkId":"1/2","modeId":4,"rfChannelId":0}]}})"),
            kit.store, {.mapping = {{1, skm}}, .audio = true});
        // The refused device gets a line of its own before the links are handled. Link 4 is then
        // left without a device, so it is reported a second time as a skipped link.
        QCOMPARE(texts(applier).mid(2, 3),
                 (QStringList{"FAIL Handheld: IEM link not applied (device is not an SEK)",
                              "FAIL Link #4 skipped – its device is not on the target base station",
                              "FAIL Link #5 skipped – its device is not on the target base station"}));
        // Nothing is sent at all, which also shows that clearing the old links makes no requests
        // when there are none.
        QVERIFY(kit.writes().isEmpty());
    }

    // Two devices claim link 4, and two link entries share the id 6. The claim from the wrong
    // device type is refused without harming the other one, and entries with the same id are
    // created one after the other.
    void linkTargetsAndTheLaterOfTwoEntries()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 pack = kit.addDevice("SKM", "Pack");
        const qint64 mic = kit.addDevice("SKM", "Mic");
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"iemAudiolinkId":4},{"mtUid":2,"iemAudiolinkId":4},
                                           {"mtUid":3,"micAudiolinkId":6}],
                "audio":{"links":[{"audiolinkId":4,"modeId":4,"rfChannelId":0},{"audiolinkId":6,"modeId":4,"rfChannelId":0},
                                  {"audiolinkId":6,"modeId":3,"rfChannelId":0}],
                         "outputs":[{"outputId":0,"micAudiolinkId":6}]}})"),
            kit.store, {.mapping = {{1, ear}, {2, pack}, {3, mic}}, .audio = true});
        // The mode decides the label: 4 is shown as "LIVE" and 3 as "LIVE LD".
        QCOMPARE(texts(applier).mid(2), (QStringList{"FAIL Pack: IEM link not applied (device is not an SEK)",
                                                     "ok Link LIVE RF 1 → Ear", "ok Link LIVE RF 1 → Mic",
                                                     "ok Link LIVE LD RF 1 → Mic", "ok Output 1",
                                                     "FAIL Done – 1 steps failed (see above)."}));
        // Each new link is assigned to its device before the next is created, and outputs come
        // after the links because they need the ids the station has given out.
        QCOMPARE(kit.writes(),
                 (QStringList{"POST /api/audio/links", "PUT " + itemPath("/api/mts/paired/all", ear),
                              "POST /api/audio/links", "PUT " + itemPath("/api/mts/paired/all", mic),
                              "POST /api/audio/links", "PUT " + itemPath("/api/mts/paired/all", mic),
                              "PUT /api/audio/outputs/0"}));
        QVERIFY(!StationLookups::device(kit.store, pack)->iemLink());
        // The output takes the link made for the later entry of the same id.
        const qint64 later = *StationLookups::device(kit.store, mic)->micLink();
        QCOMPARE(kit.member(itemPath("/api/audio/links", later), "modeId"), JSONValue(3));
        QCOMPARE(kit.member("/api/audio/outputs/0", "micAudiolinkId"), JSONValue(later));
    }

    void refusedLinkCreation()
    {
        auto offline = OfflineStation::create("T", "purple", false, false);
        QVERIFY(offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        // Two failures are queued for the same request and used in turn: first a refusal, then a
        // success whose answer holds no id. Both must count as a failed creation, because without
        // an id nothing can be routed to the link.
        station.fail("POST", "/api/audio/links", 409, "full", 1);
        station.fail("POST", "/api/audio/links", 201, "{}", 1);
        QStringList errors;
        // Collects the error notices as they come up. Reading the store after the run would not be
        // enough, since the notice is gone by then.
        StationChanges::hear(store, StationFact::LastError, this, [&] {
            if (StationNotices::lastError(store))
                errors << *StationNotices::lastError(store);
        });
        SetupApplier applier;
        run(applier, fileOf(R"({"devices":[{"mtUid":9,"micAudiolinkId":3}],
                "audio":{"links":[{"audiolinkId":3,"modeId":4,"rfChannelId":1},{"audiolinkId":3,"modeId":77,"rfChannelId":0}],
                         "outputs":[{"outputId":0,"micAudiolinkId":3,"name":"Kept as it is"}]}})"),
            store, {.mapping = {{9, 1}}, .audio = true});
        // A mode the applier has no label for is shown as "?". Channel ids are again shown from 1,
        // so rfChannelId 1 reads "RF 2".
        QCOMPARE(texts(applier).mid(2),
                 (QStringList{"FAIL Link #3 (LIVE, RF 2) – creation failed (no RF capacity?)",
                              "FAIL Link #3 (?, RF 1) – creation failed (no RF capacity?)",
                              "FAIL Done – 2 steps failed (see above)."}));
        // The output refers to link 3, which was never created. The whole entry is skipped,
        // including the name it carries.
        QVERIFY(!station.writeLines().contains("PUT /api/audio/outputs/0"));
        // The id-less answer was shown while the run went on; the finish clears it.
        QVERIFY(errors.contains("The base station created the link but did not return its ID."));
        QVERIFY(!StationNotices::lastError(store));
        TestStore::connection(store).disconnect();
    }

    // Link ids in the file belong to the station it was saved from. The new station assigns its
    // own, so ports have to be pointed at the ids that were just created, found here through the
    // devices.
    void routingOntoTheNewLinks()
    {
        OfflineStoreKit kit(true);
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const qint64 ear = kit.addDevice("SEK", "Ear");
        SetupApplier applier;
        // The three outputs cover a port with a link, one with only a name (-1 means no link) and
        // one whose link 9 is not in the file. Link 1 has the stereo mode 7 and two inputs, which
        // form a pair.
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"micAudiolinkId":0},{"mtUid":2,"iemAudiolinkId":1}],
                "audio":{"links":[{"audiolinkId":0,"modeId":4,"rfChannelId":0},{"audiolinkId":1,"modeId":7,"rfChannelId":0}],
                  "outputs":[{"outputId":3,"name":"Lead","micAudiolinkId":0,"aoIpEnableIfCommandIsDisabled":"On","gain":5},
                             {"outputId":4,"name":"Named only","micAudiolinkId":-1},
                             {"outputId":5,"micAudiolinkId":9}],
                  "inputs":[{"inputId":2,"iemAudiolinkId":1,"inputSource":"AoIp","name":"Mix L"},
                            {"inputId":3,"iemAudiolinkId":1,"inputSource":"Madi1","name":"Mix R"},
                            {"inputId":6,"name":"Talk","iemAudiolinkId":-1}]}})"),
            kit.store, {.mapping = {{1, vox}, {2, ear}}, .audio = true});
        const qint64 micLink = *StationLookups::device(kit.store, vox)->micLink();
        const qint64 iemLink = *StationLookups::device(kit.store, ear)->iemLink();
        // The expected ids are read from the devices, so the check holds whatever numbers the
        // station has assigned.
        QCOMPARE(kit.member("/api/audio/outputs/3", "micAudiolinkId"), JSONValue(micLink));
        QCOMPARE(kit.member("/api/audio/outputs/3", "name"), JSONValue("Lead"));
        QCOMPARE(kit.member("/api/audio/outputs/4", "name"), JSONValue("Named only"));
        QCOMPARE(kit.member("/api/audio/inputs/2", "iemAudiolinkId"), JSONValue(iemLink));
        QCOMPARE(kit.member("/api/audio/inputs/3", "iemAudiolinkId"), JSONValue(iemLink));
        // A stereo pair has one source. Input 3 gets "AoIp" from input 2, although its own entry
        // says "Madi1".
        QCOMPARE(kit.member("/api/audio/inputs/3", "inputSource"), JSONValue("AoIp")); // the pair's first
        QCOMPARE(kit.member("/api/audio/inputs/6", "name"), JSONValue("Talk"));
        // The pair is logged as one line under its first input. Ports that received just a name
        // are written without a line, and the output with the unknown link 9 gets none either.
        QCOMPARE(texts(applier).mid(2),
                 (QStringList{"ok Link LIVE RF 1 → Vox", "ok Link LIVE st RF 1 → Ear", "ok Output 4",
                              "ok Input 3", "ok Done – all steps succeeded."}));
    }

    // A stereo link needs a pair whose first input has an even id: 2 and 3 are shown as 3–4 and
    // would do, while 3 and 4 are shown as 4–5 and do not.
    void stereoLinkOnAnOddPair()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"iemAudiolinkId":7}],
                "audio":{"links":[{"audiolinkId":7,"modeId":7,"rfChannelId":0}],
                  "inputs":[{"inputId":3,"iemAudiolinkId":7,"inputSource":"AoIp","name":"L"},
                            {"inputId":4,"iemAudiolinkId":7,"inputSource":"Madi1","name":"R"}]}})"),
            kit.store, {.mapping = {{1, ear}}, .audio = true});
        QVERIFY(texts(applier).contains(
            "FAIL Stereo link #7 IN 4–5: not a valid pair (1–2, 3–4 …) – no input set, "
            "choose a stereo pair in Audio I/O"));
        // The name and the source of each input are still applied, each from its own entry. Only
        // the link is held back, so both inputs stay at -1.
        QCOMPARE(kit.member("/api/audio/inputs/3", "name"), JSONValue("L"));
        QCOMPARE(kit.member("/api/audio/inputs/4", "inputSource"), JSONValue("Madi1"));
        QCOMPARE(kit.member("/api/audio/inputs/3", "iemAudiolinkId"), JSONValue(-1));
        QCOMPARE(kit.member("/api/audio/inputs/4", "iemAudiolinkId"), JSONValue(-1));
    }

    // Output 3 already carries the link of a device whose links are to be kept, and the file wants
    // the same output for a new device. The existing link wins and the entry is skipped.
    void keptLinksAreNotOverwritten()
    {
        OfflineStoreKit kit;
        const qint64 kept = kit.addDevice("SKM", "");
        const qint64 newMic = kit.addDevice("SKM", "New");
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(kept, 3, 4));
        const qint64 keptLink = *StationLookups::device(kit.store, kept)->micLink();
        SetupApplier applier;
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"micAudiolinkId":0}],
                "audio":{"links":[{"audiolinkId":0,"modeId":4,"rfChannelId":0}],
                         "outputs":[{"outputId":3,"micAudiolinkId":0,"name":"Taken"}]}})"),
            kit.store, {.mapping = {{1, newMic}}, .audio = true, .keepLinksOf = {kept}});
        // The device was added with an empty name, so the test takes the label from the store and
        // does not assume what is shown for it.
        const QString label = StationLookups::device(kit.store, kept)->name();
        QVERIFY2(texts(applier).contains("FAIL Output 4: conflict – in use (" + label + "), skipped"),
                 qPrintable(texts(applier).join(u'\n')));
        QCOMPARE(kit.member("/api/audio/outputs/3", "micAudiolinkId"), JSONValue(keptLink));
        // The name "Taken" was not written either: a conflict skips the whole entry, not just its
        // link.
        QCOMPARE(kit.member("/api/audio/outputs/3", "name"), JSONValue(""));
    }

    void clocksAndDefaults()
    {
        OfflineStoreKit kit;
        SetupApplier applier;
        kit.mark();
        // Covers a fitted interface, one that is not fitted and a path that is no audio interface.
        // The defaults list holds a number among the interface names.
        run(applier, fileOf(R"({"audio":{"clocks":{
                "/api/audio/interface/wordclock/output":{"outputClockSource":"External","clockSource":"x"},
                "/api/audio/interface/madi2/output":{"outputClockSource":"Madi1"},
                "/api/device/site":{"clockSource":"y"}}},
              "defaults":{"inputSource":"Madi1","outputInterfaces":[1,"aoIp","madi2"]}})"),
            kit.store, {.audio = true});
        QCOMPARE(kit.writes(), QStringList{"PUT /api/audio/interface/wordclock/output"});
        // Of the two clock members in the file, only outputClockSource is sent for this interface.
        QCOMPARE(kit.bodies().first(), parsed(R"({"outputClockSource":"External"})"));
        // The lines follow the order of the paths, so madi2 comes before wordclock although the
        // file has them the other way round. The last path is refused under the label "device",
        // the part before its final segment.
        QCOMPARE(texts(applier).mid(2),
                 (QStringList{"FAIL madi2: interface not present – skipped", "ok Clock wordclock: External",
                              "FAIL device: interface not present – skipped",
                              "FAIL Done – 2 steps failed (see above)."}));
        QCOMPARE(StationPreferences::defaultInputSource(kit.store), QStringLiteral("Madi1"));
        // The number 1 is dropped from the list. madi2 stays even though the station does not have
        // that interface, because the defaults are not checked against the fitted ones.
        QCOMPARE(StationPreferences::defaultOutputInterfaces(kit.store), (QSet<QString>{"aoIp", "madi2"}));
    }

    // A port is written only if its entry carries something to write. Output 7 has neither a link
    // nor a name, and output 99 is not on the station; both are passed over without a line.
    void portEntriesWriteWhatTheyCarry()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"devices":[{"mtUid":1,"iemAudiolinkId":2}],
                "audio":{"links":[{"audiolinkId":2,"modeId":4,"rfChannelId":0}],
                  "outputs":[{"outputId":7,"micAudiolinkId":-1},{"outputId":99,"name":"Not there"}],
                  "inputs":[{"inputId":0,"iemAudiolinkId":2,"inputSource":null,"name":"Mono A"},
                            {"inputId":1,"iemAudiolinkId":2,"name":"Mono B"},
                            {"inputId":9,"inputSource":"Analog"}]}})"),
            kit.store, {.mapping = {{1, ear}}, .audio = true});
        const qint64 link = *StationLookups::device(kit.store, ear)->iemLink();
        QCOMPARE(
            kit.writes(),
            (QStringList{"POST /api/audio/links", "PUT " + itemPath("/api/mts/paired/all", ear),
                         "PUT /api/audio/inputs/0", "PUT /api/audio/inputs/1", "PUT /api/audio/inputs/9"}));
        // A null source is not sent; both inputs of a mono link carry it.
        QCOMPARE(kit.bodies().at(2),
                 JSONValue::object({{"inputId", 0}, {"name", "Mono A"}, {"iemAudiolinkId", link}}));
        QCOMPARE(kit.member("/api/audio/inputs/1", "iemAudiolinkId"), JSONValue(link));
        // Unlike the stereo pair, the inputs of a mono link are written and logged one by one.
        // Input 9 has no link, so it would get no line on success, but a refusal is still
        // reported.
        QCOMPARE(texts(applier).mid(2),
                 (QStringList{"ok Link LIVE RF 1 → Ear", "ok Input 1", "ok Input 2", "FAIL Input 10",
                              "FAIL Done – 1 steps failed (see above)."}));
        QVERIFY(!StationNotices::lastError(kit.store));
    }

    // Which clock outputs can be set depends on the interfaces the station has. No row has a MADI
    // 2, so its failure appears in all of them.
    void clockOutputsOfTheFittedInterfaces_data()
    {
        QTest::addColumn<bool>("madi1");
        QTest::addColumn<QByteArray>("madi1Clock");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("writes");
        const QString madi1 = "/api/audio/interface/madi1/output";
        const QString wordclock = "/api/audio/interface/wordclock/output";
        const QString noMadi2 = "FAIL madi2: interface not present – skipped";
        QTest::newRow("no MADI module")
            << false << QByteArray(R"({"outputClockSource":"Madi1"})")
            << QStringList{"FAIL madi1: interface not present – skipped", noMadi2,
                           "ok Clock wordclock: External", "FAIL Done – 2 steps failed (see above)."}
            << QStringList{"PUT " + wordclock};
        QTest::newRow("MADI 1 fitted")
            << true << QByteArray(R"({"outputClockSource":"Madi1"})")
            << QStringList{"ok Clock madi1: Madi1", noMadi2, "ok Clock wordclock: External",
                           "FAIL Done – 1 steps failed (see above)."}
            << QStringList{"PUT " + madi1, "PUT " + wordclock};
        // The interface is there, but its entry holds no clock setting. That is not a failure:
        // nothing is sent and no line is written.
        QTest::newRow("a value without a clock field")
            << true << QByteArray(R"({"moduleType":"MADI-O"})")
            << QStringList{noMadi2, "ok Clock wordclock: External", "FAIL Done – 1 steps failed (see above)."}
            << QStringList{"PUT " + wordclock};
    }
    void clockOutputsOfTheFittedInterfaces()
    {
        QFETCH(bool, madi1);
        QFETCH(QByteArray, madi1Clock);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, writes);
        // The argument decides whether the station has a MADI 1 interface.
        OfflineStoreKit kit(madi1);
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"audio":{"clocks":{"/api/audio/interface/madi1/output":)" + madi1Clock + R"(,
                "/api/audio/interface/madi2/output":{"clockSource":"Madi2"},
                "/api/audio/interface/wordclock/output":{"outputClockSource":"External","clockSource":"x"}}}})"),
            kit.store, {.audio = true});
        QCOMPARE(texts(applier).mid(2), lines);
        QCOMPARE(kit.writes(), writes);
        // The word clock comes last in path order, so its body is the last one in every row,
        // however many were sent before it.
        QCOMPARE(kit.bodies().last(), parsed(R"({"outputClockSource":"External"})"));
        QVERIFY(!StationNotices::lastError(kit.store));
    }

    // An empty value and a missing one mean different things: an empty string or list clears the
    // default, while an absent member or one of the wrong type leaves it alone.
    void defaultsFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("interfaces");
        // The station's defaults before the run: "Madi1" and {aoIp, madi2}.
        QTest::newRow("both given") << QByteArray(R"({"inputSource":"Madi2","outputInterfaces":["madi1",4]})")
                                    << true << "Madi2" << QStringList{"madi1"};
        QTest::newRow("empty ones clear")
            << QByteArray(R"({"inputSource":"","outputInterfaces":[]})") << true << "" << QStringList{};
        QTest::newRow("absent or of another kind leave")
            << QByteArray(R"({"inputSource":7,"outputInterfaces":"aoIp"})") << true << "Madi1"
            << QStringList{"aoIp", "madi2"};
        QTest::newRow("not an object")
            << QByteArray(R"(["Madi2"])") << true << "Madi1" << QStringList{"aoIp", "madi2"};
        QTest::newRow("audio not applied") << QByteArray(R"({"inputSource":"Madi2","outputInterfaces":[]})")
                                           << false << "Madi1" << QStringList{"aoIp", "madi2"};
    }
    void defaultsFromTheFile()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(bool, audio);
        QFETCH(QString, source);
        QFETCH(QStringList, interfaces);
        OfflineStoreKit kit;
        // Both defaults start out non-empty and differ from what the rows bring, so that clearing,
        // replacing and leaving alone can be told apart.
        TestStore::writes(kit.store).preferences().setDefaultInputSource("Madi1");
        TestStore::writes(kit.store).preferences().setDefaultOutputInterfaces({"aoIp", "madi2"});
        SetupApplier applier;
        kit.mark();
        run(applier, fileOf(R"({"devices":[],"defaults":)" + defaults + '}'), kit.store, {.audio = audio});
        QCOMPARE(StationPreferences::defaultInputSource(kit.store), source);
        QCOMPARE(StationPreferences::defaultOutputInterfaces(kit.store),
                 QSet<QString>(interfaces.cbegin(), interfaces.cend()));
        // The defaults are preferences kept on this side, and changing them sends nothing to the
        // station.
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(texts(applier).last(), QStringLiteral("ok Done – all steps succeeded."));
    }

    // ---- whole files -----------------------------------------------------------------------------------

    void hostileFileStaysOnTheKnownPaths()
    {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Mic");
        const std::expected<SetupFile, SetupFile::Problem> file =
            SetupFile::load(fixture("setup-hostile.zadezavu"), "h");
        QVERIFY(file);
        SetupApplier applier;
        kit.mark();
        run(applier, *file, kit.store, {.mapping = {{1, mic}}, .devices = true, .audio = true, .rf = true});
        // Anchored at both ends, so a known path with something added to it does not match.
        // Antennas are limited to a to d, and ids to digits.
        static const QRegularExpression known(
            "^(PUT|DELETE|POST) "
            "/api/(rf/channels/[0-9]+|rf/antennas/[a-d]|mts/paired/all/[0-9]+|audio/links(/[0-9]+)?|"
            "audio/(inputs|outputs)/[0-9]+|audio/interface/(madi1|madi2|wordclock)/output)$");
        for (const QString& line : kit.writes())
            QVERIFY2(known.match(line).hasMatch(), qPrintable(line));
        // Content that cannot be used must not stop the run before its end.
        QVERIFY(applier.finished());
        // The site resource is not part of a setup. The store's copy still has to equal the one on
        // the station.
        QCOMPARE(kit.store.resource("/api/device/site"), kit.station->singles().value("/api/device/site"));
    }

    void malformedFilesChangeNothing()
    {
        // They never become a setup, so there is nothing to apply.
        QVERIFY(!SetupFile::load(R"({"format":"TellarionSetup","devices":[{"mtUid":1})", "t"));
        // Here the brackets do match, 3000 levels deep, so this text is refused for another reason
        // than the one above, which breaks off in the middle.
        QVERIFY(!SetupFile::load(QByteArray(3000, '[') + QByteArray(3000, ']'), "t"));
    }

    // Saves a setup from one station and applies it to another that has two newly paired devices.
    // The settings on the first are changed beforehand, so that the comparison does not just find
    // two sets of factory values.
    void roundTripToAnotherStation()
    {
        OfflineStoreKit a;
        const qint64 vox = a.addDevice("SKM", "Vocal 1");
        const qint64 ear = a.addDevice("SEK", "IEM Drums", 1);
        a.put(itemPath("/api/mts/paired/all", vox), "micPreampGain", 12);
        a.put(itemPath("/api/mts/paired/all", ear), "headphoneVolume", -6);
        QCoro::waitFor(TestStore::writes(a.store).links().routeDeviceToOutput(vox, 2, 4));
        QCoro::waitFor(TestStore::writes(a.store).inEar().routeInputToDevice(4, ear, 7));
        a.put("/api/audio/inputs/4", "name", "Mix L");
        a.put("/api/rf/channels/1", "frequency", 548000);
        a.request("PUT", "/api/audio/interface/wordclock/output",
                  parsed(R"({"outputClockSource":"External"})"));
        TestStore::writes(a.store).preferences().setDefaultInputSource("Analog");
        TestStore::writes(a.store).preferences().setDefaultOutputInterfaces({"aoIp"});
        // Goes through the exported text and the regular loader, so saving and reading are covered
        // along with applying. Both results are dereferenced and have to succeed.
        const SetupFile file = *SetupFile::load(*StationSetup::exportSetup(a.store), "a.zadezavu");

        OfflineStoreKit b;
        const qint64 newVox = b.addDevice("SKM", "x");
        const qint64 newEar = b.addDevice("SEK", "y");
        SetupApplier applier;
        // The keys of the mapping are the device ids of the first station, since those are the ids
        // the export has written.
        run(applier, file, b.store,
            {.mapping = {{vox, newVox}, {ear, newEar}}, .devices = true, .audio = true, .rf = true});
        QVERIFY2(!applier.log().isEmpty() && applier.log().last().ok, qPrintable(texts(applier).join('\n')));

        // Compares the settings a setup carries key by key, as setupDeviceKeys() lists them. Ids
        // and serials may differ between the two stations.
        for (const auto& [from, to] : {std::pair{vox, newVox}, std::pair{ear, newEar}}) {
            for (const QString& key : StationSetup::setupDeviceKeys())
                QCOMPARE(StationLookups::device(b.store, to)->json[key],
                         StationLookups::device(a.store, from)->json[key]);
        }
        // A device without a link gives -1, which leads to a path that matches no link. The
        // comparison below then fails in place of reading an empty optional.
        const auto linkMode = [](OfflineStoreKit& kit, std::optional<qint64> link) {
            return kit.member(itemPath("/api/audio/links", link.value_or(-1)), "modeId");
        };
        // Link ids may differ between the stations, so the links are compared by mode, and the
        // ports against the id the second station has assigned.
        QCOMPARE(linkMode(b, StationLookups::device(b.store, newVox)->micLink()), JSONValue(4));
        QCOMPARE(linkMode(b, StationLookups::device(b.store, newEar)->iemLink()), JSONValue(7));
        QCOMPARE(b.member("/api/audio/outputs/2", "micAudiolinkId"),
                 JSONValue(*StationLookups::device(b.store, newVox)->micLink()));
        // The file's stereo link was made on input 4 and takes input 5 along with it. Both have to
        // carry the new link.
        for (const char* input : {"/api/audio/inputs/4", "/api/audio/inputs/5"})
            QCOMPARE(b.member(input, "iemAudiolinkId"),
                     JSONValue(*StationLookups::device(b.store, newEar)->iemLink()));
        QCOMPARE(b.member("/api/audio/inputs/4", "name"), JSONValue("Mix L"));
        QCOMPARE(b.member("/api/rf/channels/1", "frequency"), JSONValue(548000));
        QCOMPARE(b.store.resource("/api/audio/interface/wordclock/output"),
                 a.store.resource("/api/audio/interface/wordclock/output"));
        QCOMPARE(StationPreferences::defaultInputSource(b.store), QStringLiteral("Analog"));
        QCOMPARE(StationPreferences::defaultOutputInterfaces(b.store), QSet<QString>{"aoIp"});
    }

    // The store is destroyed while the applier waits for an answer. The run has to end by itself,
    // without touching the store again, and say that the rest was not applied.
    void theStationGoesAwayMidRun()
    {
        auto offline = OfflineStation::create("T", "purple", false, false);
        FaultyOfflineStation station(*m_fake, offline);
        TestStore store;
        QCoro::waitFor(TestStore::connection(*store).connect(m_fake->host(), QStringLiteral("pw"), false));
        SetupApplier applier;
        // The tab closes while the second channel's answer is awaited.
        connect(&applier, &SetupApplier::logChanged, this, [&] {
            // The timer puts the closing off until control is back in the event loop. Destroying
            // the store right here would do so inside the applier's own signal, before the second
            // request has gone out.
            if (applier.log().size() == 1)
                QTimer::singleShot(0, this, [&] { store.reset(); });
        });
        // The third channel is there to show that the run really stops: its frequency must never
        // reach the station.
        QCoro::waitFor(applier.apply(fileOf(R"({"rf":{"channels":[{"rfChannelId":0,"frequency":530000},
                {"rfChannelId":1,"frequency":570000},{"rfChannelId":0,"frequency":540000}]}})"),
                                     TestStore::writes(*store), TestStore::connection(*store), {.rf = true}));
        QVERIFY(!store);
        QVERIFY(applier.finished() && !applier.running());
        // The second channel gets no line, neither ok nor failed, because its answer was never
        // seen. One line stands for everything left over, so the summary counts one failure.
        QCOMPARE(texts(applier),
                 (QStringList{"ok RF Channel 1: 530 MHz",
                              "FAIL The base station was closed – the rest of the setup was not applied.",
                              "FAIL Done – 1 steps failed (see above)."}));
        // The second request had already reached the station when the store went away. The third
        // was not sent.
        QCOMPARE(station.writeLines(), (QStringList{"PUT /api/rf/channels/0", "PUT /api/rf/channels/1"}));
    }
};

// Runs with a core application and no GUI. The event loop it provides is needed for the awaited
// coroutines, the timer and the loopback connection.
QTEST_GUILESS_MAIN(TestSetupApplier)
#include "tst_setupapplier.moc"
