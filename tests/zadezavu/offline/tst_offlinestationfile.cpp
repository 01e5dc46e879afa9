// Offline stations on disk: the record, debounced saves, loading at start.

#include "foundation/settings/AppPaths.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// A file that is missing or cannot be opened reads as empty, the same as a file without content,
// so tests that depend on the difference ask QFile::exists().
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folder first, since a test may write here before a station has saved anything. A
// failed QVERIFY in a helper marks the test as failed but by default returns from the helper
// alone, so the calling test runs on. The file is flushed and closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The smallest record that from() accepts: the format and an id. The id is written in lower case
// here, while stations name their files and hosts in upper case, so tests built on it also cover
// that conversion.
JSONValue record(const QUuid& id, std::initializer_list<std::pair<QString, JSONValue>> more = {})
{
    JSONValue::Object o{{"format", JSONValue("ZadezavuOfflineStation")},
                        {"id", JSONValue(id.toString(QUuid::WithoutBraces))}};
    for (const auto& [k, v] : more)
        o.insert(k, v);
    return JSONValue(o);
}

// Asks for the folder on each call, because init() sets up a new profile for each test.
QString fileIn(const QString& name)
{
    return QDir(OfflineStation::folder()).filePath(name);
}

} // namespace

// Runs each test, and each row of a data-driven one, in a profile of its own and on a clock that
// moves when the test advances it. The 400 ms save delay can therefore be stepped through exactly
// and without waiting.
class TestOfflineStationFile : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    // The order matters: the profile has to be in place before AppPaths is reset and before a test
    // asks for a path. The clock must be set up before the first station is created, as creation
    // times and delayed saves are measured on it.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        m_clock = std::make_unique<ScopedManualClock>();
        OfflineStation::testNoSave = false;
    }
    void cleanup()
    {
        // testNoSave is static and outlives a test. A failed check leaves the test function at
        // once, so the flag is cleared here and not at the end of the test that sets it.
        OfflineStation::testNoSave = false;
        // Taken down in the reverse order of init(), the clock while the profile still exists.
        m_clock.reset();
        m_profile.reset();
    }

    // Fills a station through the same requests a client would send, saves it, and expects the
    // record read back to give an equal one. The edits touch paired devices, links, inputs, the
    // network document, the device order and the defaults, so losing one of these on the way shows
    // up in the toJSON() comparison.
    void writtenAndReadBackIsTheSameStation()
    {
        auto s = OfflineStation::create("Main stage", "orange", true, false);
        for (const char* type : {"SEK", "SKM", "SEK"})
            QCOMPARE(
                s->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", type}})).response.status,
                201);
        QCOMPARE(s->handle("POST", "/api/audio/links", JSONValue::object({{"modeId", 7}, {"rfChannelId", 1}}))
                     .response.status,
                 201);
        QCOMPARE(s->handle("PUT", "/api/audio/inputs/10", JSONValue::object({{"iemAudiolinkId", 0}}))
                     .response.status,
                 200);
        QCOMPARE(
            s->handle("PUT", "/api/interfaces/network/DantePrimary",
                      *JSONValue::parse(QByteArray(R"({"ipv4":{"method":"Fixed","address":"10.0.0.5"}})")))
                .response.status,
            200);
        // Deliberately not ascending, so an order rebuilt from the ids on loading would not match.
        s->setDeviceOrder({3, 1, 2});
        s->setDefaults({{"inputSource", JSONValue("Madi1")}});
        // Passes the 400 ms delay, so the save scheduled by the edits comes due as well, and
        // leaves the clock 1.234 s after creation. A createdAt taken at loading time would then
        // differ from the stored one.
        m_clock->clock.advance(1234);
        s->saveNow();

        const QByteArray data = readFile(fileIn(s->uuidText() + ".json"));
        QVERIFY(!data.contains('\n'));
        QVERIFY(data.contains(R"("\/api\/audio\/links")")); // slashes escaped
        QVERIFY(data.startsWith(R"({"collections":)"));     // keys sorted
        const auto back = OfflineStation::from(*JSONValue::parse(data));
        QVERIFY(back);
        QCOMPARE(back->toJSON(), s->toJSON());
        QCOMPARE(back->createdAt(), s->createdAt());
        // The flag is part of what is stored. Saving the station to its own file does not clear
        // it: saveNow() has run, and the station read back still counts as changed.
        QVERIFY(back->changedSinceFileSave());
        // The PUT named input 10, and input 11 must carry the link too. The value 0 is a real link
        // id and must survive the round trip.
        QCOMPARE(back->collections().value("/api/audio/inputs").value("11")["iemAudiolinkId"]->intValue(), 0);
        // The table of pairable devices is left out of the record, although a station read back
        // has it again, empty or not, among its seven collections.
        QVERIFY(!s->toJSON()["collections"]->objectValue()->contains("/api/mts/pairable"));
    }

    // Each change starts the 400 ms delay anew. The first change at 0 would be written at 400; the
    // second at 300 moves that to 700. At 699 there must be no file, at 700 there must be one.
    void twoSavesInABurstWriteOnce()
    {
        auto s = OfflineStation::create("x", "purple", false, false);
        const QString path = s->filePath();
        QCOMPARE(s->handle("PUT", "/api/rf/channels/0", JSONValue::object({{"frequency", 500000}}))
                     .response.status,
                 200);
        m_clock->clock.advance(300);
        QCOMPARE(s->handle("PUT", "/api/rf/channels/0", JSONValue::object({{"frequency", 500100}}))
                     .response.status,
                 200);
        m_clock->clock.advance(399);
        QVERIFY(!QFile::exists(path)); // the first save was cancelled by the second change
        m_clock->clock.advance(1);
        QVERIFY(QFile::exists(path));
        // The content is that of the last change, so one write covers both.
        QVERIFY(readFile(path).contains("500100"));
        QVERIFY(!s->savePending());
    }

    // The save is due at 400 ms and the file is deleted at 200. Advancing to 1200 goes well past
    // the due time, so a save left pending by deleteFile() would bring the file back.
    void deleteWithinTheDelayPreventsTheWrite()
    {
        auto s = OfflineStation::create("x", "purple", false, false);
        s->scheduleSave();
        m_clock->clock.advance(200);
        s->deleteFile();
        m_clock->clock.advance(1000);
        QVERIFY(!QFile::exists(s->filePath()));
    }

    // A pending save must neither keep the station alive nor write after it is gone. The path is
    // fetched first because the station can no longer be asked for it after reset().
    void destroyedStationIsNotSaved()
    {
        auto s = OfflineStation::create("x", "purple", false, false);
        const QString path = s->filePath();
        s->scheduleSave();
        s.reset();
        m_clock->clock.advance(1000);
        QVERIFY(!QFile::exists(path));
    }

    void testNoSaveTouchesNoFile()
    {
        auto s = OfflineStation::create("x", "purple", false, false);
        // Written while saving is still allowed, so there is a file that the later calls could
        // alter or remove.
        s->saveNow();
        const QByteArray before = readFile(s->filePath());
        OfflineStation::testNoSave = true;
        // The name differs from the saved one, so a write that slipped through would change the
        // bytes compared below.
        s->setName("changed");
        s->saveNow();
        s->deleteFile();
        QCOMPARE(readFile(s->filePath()), before);
        auto other = OfflineStation::create("y", "purple", false, false);
        other->saveNow();
        QVERIFY(!QFile::exists(other->filePath()));
    }

    // The rows are all valid JSON, since the test dereferences the parse result. The refusal
    // therefore has to come from from(), for the root type, the format or the id.
    void rejectedRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        QTest::newRow("not an object") << QByteArray("[1]");
        QTest::newRow("no format") << QByteArray(R"({"id":")" + id + R"("})");
        QTest::newRow("other format") << QByteArray(R"({"format":"TellarionSetup","id":")" + id + R"("})");
        QTest::newRow("no id") << QByteArray(R"({"format":"ZadezavuOfflineStation"})");
        QTest::newRow("id not a UUID")
            << QByteArray(R"({"format":"ZadezavuOfflineStation","id":"station-1"})");
    }
    void rejectedRecords()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!OfflineStation::from(*JSONValue::parse(json)));
        // Refused on loading too: a bad file is passed over and yields no station. init() runs
        // before each row, so the folder holds nothing but this file.
        writeFile(fileIn("bad.json"), json);
        QVERIFY(OfflineStation::loadAll({}).isEmpty());
    }

    void recordReadingRules()
    {
        const QUuid id = QUuid::createUuid();
        // Mixes usable and unusable values in one record. Bad entries are dropped one by one and
        // the rest is still read, so a single odd value does not cost the user the station.
        const auto s = OfflineStation::from(record(
            id, {{"color", JSONValue("teal")},
                 {"createdAt", JSONValue("1700000000.25")},
                 {"deviceOrder", JSONValue::array({3, "4", 5.5, true, "x"})},
                 {"collections",
                  JSONValue::object({
                      {"/api/audio/links", JSONValue::array({
                                               JSONValue::object({{"audiolinkId", 7}, {"modeId", 1}}),
                                               JSONValue::object({{"audiolinkId", "7"}, {"modeId", 2}}),
                                               JSONValue::object({{"audiolinkId", true}}),
                                               JSONValue::object({{"modeId", 4}}),
                                               JSONValue(5),
                                           })},
                      {"/api/rf/antennas", JSONValue::array({JSONValue::object({{"antennaPortId", "a"}})})},
                      {"/api/other", JSONValue::array({JSONValue::object({{"id", 1}})})},
                  })}}));
        QVERIFY(s);
        QCOMPARE(s->uuid(), id);
        QCOMPARE(s->name(), QString());
        QCOMPARE(s->colorName(), QStringLiteral("purple"));
        // createdAt is in seconds, may be a text and keeps its fraction: 1700000000.25 s is
        // 1700000000250 ms.
        QCOMPARE(s->createdAt().toMSecsSinceEpoch(), Q_INT64_C(1700000000250));
        // The text 4 counts as a number and 5.5 rounds to 6, while true and x are dropped.
        QCOMPARE(s->deviceOrder(), (QList<qint64>{3, 4, 6}));
        // The record names two known tables and one unknown. The unknown one is ignored and the
        // five others are added, which gives seven.
        QCOMPARE(s->collections().size(), 7);
        // The number 7 and the text 7 are the same key, so the later entry replaces the earlier
        // one and modeId becomes 2. The entries with a boolean id, with no id and the bare 5 are
        // skipped.
        QCOMPARE(s->collections().value("/api/audio/links").keys(), QStringList{"7"});
        QCOMPARE(s->collections().value("/api/audio/links").value("7")["modeId"]->intValue(), 2);
        QCOMPARE(s->collections().value("/api/rf/antennas").keys(), QStringList{"a"});
        // A record without single documents gets the default network document and no other; the
        // full default base belongs to create().
        QCOMPARE(s->singles().keys(), QStringList{"/api/interfaces/network"});
        QCOMPARE(s->singles().value("/api/interfaces/network"), OfflineStation::defaultNetwork());
        QVERIFY(!s->changedSinceFileSave());
    }

    void nextDeviceIdAfterTheFilesIds_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<qint64>("next");
        QTest::newRow("after the largest") << QStringList{"5", "2"} << qint64(6);
        // The largest 64-bit number has no successor, so it is passed over and the next id follows
        // 3. The device that carries it stays in the table.
        QTest::newRow("64-bit maximum is no id") << QStringList{"9223372036854775807", "3"} << qint64(4);
        // 9007199254740992 is 2^53, beyond which a double no longer holds each whole number.
        // Counting on from there is ruled out, so the first gap is used: 1 and 3 are taken, which
        // leaves 2.
        QTest::newRow("at the limit, the smallest free")
            << QStringList{"9007199254740992", "1", "3"} << qint64(2);
    }
    void nextDeviceIdAfterTheFilesIds()
    {
        QFETCH(QStringList, ids);
        QFETCH(qint64, next);
        JSONValue::Array devices;
        for (const QString& id : ids)
            devices.append(JSONValue::object({{"mtUid", id}, {"type", "SEK"}}));
        const auto s = OfflineStation::from(
            record(QUuid::createUuid(),
                   {{"collections", JSONValue::object({{"/api/mts/paired/all", JSONValue(devices)}})}}));
        QVERIFY(s);
        const OfflineResult r =
            s->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", "SKM"}}));
        QCOMPARE(r.response.status, 201);
        QCOMPARE((*JSONValue::parse(r.response.data))["mtUid"]->intValue(), next);
        // Counts the devices from the file plus the new one, here as a check that none was dropped
        // for its id or overwritten by the new device.
        QCOMPARE(s->collections().value("/api/mts/paired/all").size(), ids.size() + 1);
    }

    void loadOrder()
    {
        QList<std::shared_ptr<OfflineStation>> made;
        for (const char* name : {"A", "B", "C", "D"}) {
            made << OfflineStation::create(name, "purple", false, false);
            made.last()->saveNow();
            // Puts a second between the creation times, so that they decide the order of stations
            // missing from the given list.
            m_clock->clock.advance(1000);
        }
        const QString a = made[0]->uuidText(), b = made[1]->uuidText();
        // Listed stations come first, in list order; the text that is no UUID and the second b
        // have no effect. C and D are not listed and follow by creation time.
        const auto loaded = OfflineStation::loadAll({b, "not-a-uuid", a, b});
        QStringList names;
        for (const auto& s : loaded)
            names << s->name();
        QCOMPARE(names, (QStringList{"B", "A", "C", "D"}));
    }

    // The id inside the record decides, not the file name, and files without the .json ending are
    // not read. The next save goes to the name made from the id in upper case.
    void fileNamedOtherwiseLoadsUnderItsId()
    {
        const QUuid id = QUuid::createUuid();
        writeFile(fileIn("renamed.json"), record(id, {{"name", JSONValue("R")}}).encodedBytes().value());
        writeFile(fileIn("ignored.txt"), record(QUuid::createUuid()).encodedBytes().value());
        const auto loaded = OfflineStation::loadAll({});
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first()->uuid(), id);
        loaded.first()->saveNow();
        QVERIFY(QFile::exists(fileIn(id.toString(QUuid::WithoutBraces).toUpper() + ".json")));
    }

    // Two files with one station id would save into one file and overwrite
    // each other; the file the station saves to wins, the other stays untouched.
    void duplicateIdLoadsOnce()
    {
        const QUuid id = QUuid::createUuid();
        const QString own = id.toString(QUuid::WithoutBraces).toUpper() + ".json";
        const QByteArray copy = record(id, {{"name", JSONValue("copy")}}).encodedBytes().value();
        // By name, one copy sorts before the station's own file and the other after it, so neither
        // taking the first nor taking the last file would pick the right one.
        writeFile(fileIn("0-copy.json"), copy);
        writeFile(fileIn(own), record(id, {{"name", JSONValue("own")}}).encodedBytes().value());
        writeFile(fileIn("z-copy.json"), copy);
        const QRegularExpression twice("found in both");
        // One expected warning for each of the two copies. An announced message that does not
        // appear fails the test, so the number of calls has to match.
        QTest::ignoreMessage(QtWarningMsg, twice);
        QTest::ignoreMessage(QtWarningMsg, twice);
        const auto loaded = OfflineStation::loadAll({});
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first()->name(), QStringLiteral("own"));
        QCOMPARE(readFile(fileIn("0-copy.json")), copy);

        // With the own file gone, one of the two copies is loaded and the other is reported, hence
        // a single warning. Both hold the same record, so it makes no difference which one wins.
        QFile::remove(fileIn(own));
        QTest::ignoreMessage(QtWarningMsg, twice);
        const auto strays = OfflineStation::loadAll({});
        QCOMPARE(strays.size(), 1);
    }

    void importIsAlwaysANewStation()
    {
        const QUuid saved = QUuid::createUuid();
        const JSONValue rec = record(
            saved, {{"name", JSONValue("Plan")},
                    {"dirty", JSONValue(true)},
                    {"createdAt", JSONValue(5)},
                    {"collections", JSONValue::object({{"/api/mts/paired/all", JSONValue::array({})}})}});
        // An empty name keeps the one in the record, Plan; a given name replaces it.
        const auto one = OfflineStation::importSession(rec, QString());
        const auto two = OfflineStation::importSession(rec, QStringLiteral("Copy"));
        QVERIFY(one && two);
        QVERIFY(one->uuid() != two->uuid());
        // The host of the station it was saved from, its id in the canonical
        // text whatever the record wrote, is neither's.
        const QString savedHost = QStringLiteral("offline:") + saved.toString(QUuid::WithoutBraces).toUpper();
        // The record holds the id in lower case and the expected host has it in upper case, so
        // recordHost() must convert it before the two can match.
        QCOMPARE(OfflineStation::recordHost(rec), std::optional(savedHost));
        QCOMPARE(one->host(), QStringLiteral("offline:") + one->uuidText());
        QVERIFY(one->host() != savedHost && two->host() != savedHost);
        QCOMPARE(OfflineStation::recordHost(JSONValue::object({{"id", "station-1"}})), std::nullopt);
        QCOMPARE(OfflineStation::recordHost(JSONValue::array({})), std::nullopt);
        QCOMPARE(one->name(), QStringLiteral("Plan"));
        QCOMPARE(two->name(), QStringLiteral("Copy"));
        // Nothing of the record's history is taken over: its dirty member is true and its
        // createdAt is 5, yet the import starts unchanged and dated now. The clock stands still,
        // so the times can be compared for equality.
        QVERIFY(!one->changedSinceFileSave());
        QCOMPARE(one->createdAt(), m_clock->clock.now());
        QVERIFY(!QFile::exists(one->filePath()));
        QVERIFY(
            !OfflineStation::importSession(JSONValue::object({{"format", "TellarionSetup"}}), std::nullopt));
        // Without its paired devices a document is not taken over as a station.
        QVERIFY(
            !OfflineStation::importSession(record(QUuid::createUuid(), {{"name", JSONValue("Plan")}}), "x"));
    }

    // Extra documents join the single documents under their path. They are part of the starting
    // state, so they neither mark the station as changed nor cause a write.
    void createTakesExtraDocuments()
    {
        const auto s = OfflineStation::create("x", "purple", false, false, nullptr,
                                              {{"/api/rf/restrictions", JSONValue::object({{"zones", 2}})}});
        QCOMPARE(s->singles().value("/api/rf/restrictions"), JSONValue::object({{"zones", 2}}));
        QVERIFY(!s->changedSinceFileSave());
        QVERIFY(!QFile::exists(s->filePath()));
    }

    // Two things in a setup file count as use of a slot: a clock entry under that slot's path,
    // even an empty one, and an input whose source names the slot. An input on AoIp counts for
    // neither.
    void madiUseOfASetupFile_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("slot1");
        QTest::addColumn<bool>("slot2");
        QTest::newRow("none") << QByteArray(R"({"audio":{"inputs":[{"inputSource":"AoIp"}]}})") << false
                              << false;
        QTest::newRow("clock") << QByteArray(
                                      R"({"audio":{"clocks":{"/api/audio/interface/madi1/output":{}}}})")
                               << true << false;
        QTest::newRow("input source")
            << QByteArray(R"({"audio":{"inputs":[{"inputSource":"Madi2"}]}})") << false << true;
    }
    void madiUseOfASetupFile()
    {
        QFETCH(QByteArray, root);
        QFETCH(bool, slot1);
        QFETCH(bool, slot2);
        const SetupFile file(QUuid::createUuid(), "f", *JSONValue::parse(root));
        QCOMPARE(OfflineStation::fileUsesMadi(file, 1), slot1);
        QCOMPARE(OfflineStation::fileUsesMadi(file, 2), slot2);
    }
};

QTEST_GUILESS_MAIN(TestOfflineStationFile)
#include "tst_offlinestationfile.moc"
