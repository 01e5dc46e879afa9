// A setup file into a new offline station: what is kept, dropped and completed.

#include "support/ManualClock.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

namespace {

// Loads small JSON setups into offline stations and checks the resources that result: which
// entries of the file are merged, replaced, dropped or filled in. Most tests build a station
// through this helper and read its collections and singles back. The serial tests instead call
// load() on an existing station, with a seeded generator put in the shared
// OfflineStation::serialRandom, so that a twin generator can foretell each draw.
std::shared_ptr<OfflineStation> fromSetup(const QByteArray& root,
                                          const QString& name = QStringLiteral("Stage"), bool madi2 = false)
{
    // The helper returns a value, so QVERIFY, which leaves with a plain return, cannot be used
    // here; broken JSON ends the run instead.
    const auto json = JSONValue::parse(root);
    if (!json)
        qFatal("bad JSON in a test: %s", root.constData());
    const SetupFile file(QUuid::createUuid(), QStringLiteral("plan"), *json);
    return OfflineStation::create(name, QStringLiteral("purple"), false, madi2, &file);
}

// An unknown collection or id gives a default-constructed value, not a failure at this point.
JSONValue item(const OfflineStation& s, const char* coll, const char* id)
{
    return s.collections().value(QString::fromUtf8(coll)).value(QString::fromUtf8(id));
}

// Both the foretelling generator and the one handed to the station must start from this seed, or
// the expected serials will not match.
constexpr quint32 kSerialSeed = 212;

/// The serials a generator seeded with kSerialSeed draws, in turn.
QStringList seededSerials(int count)
{
    // A generator of its own, so looking ahead does not use up draws of the one the station gets.
    QRandomGenerator peek(kSerialSeed);
    QStringList serials;
    // This has to mirror the station's own drawing in bound, padding and calls per serial. The
    // bound gives 0 to 9999999, padded to seven digits: a draw of 42 becomes OFF0000042.
    for (int i = 0; i < count; ++i)
        serials << QStringLiteral("OFF%1").arg(peek.bounded(10000000u), 7, 10, QLatin1Char('0'));
    return serials;
}

/// The text with each "@n" put as the seeded generator's n-th serial.
QByteArray withDraws(QByteArray text, const QStringList& draws)
{
    // Goes from the highest mark down, so that with more than ten draws "@1" would not eat the
    // start of "@10".
    for (qsizetype n = draws.size() - 1; n >= 0; --n) {
        const QByteArray mark = "@" + QByteArray::number(n);
        text.replace(mark, draws.at(n).toUtf8());
    }
    return text;
}

} // namespace

class TestOfflineSetupLoad : public QObject
{
    Q_OBJECT
private:
    // A member, so the manual clock is in place before the first test runs and stays for all of
    // them.
    ScopedManualClock m_clock;

private Q_SLOTS:
    void rfChannelsAreMergedNeverAdded()
    {
        // The station has channels 0 and 1 only, so 2, 3 and the entry without an id are dropped.
        const auto s = fromSetup(R"({"rf":{"channels":[
            {"rfChannelId":0,"frequency":470000,"txPower":null},
            {"rfChannelId":1,"frequency":480000},{"rfChannelId":2},{"rfChannelId":3},{}]}})");
        QCOMPARE(s->collections().value("/api/rf/channels").keys(), (QStringList{"0", "1"}));
        QCOMPARE(item(*s, "/api/rf/channels", "0")["frequency"]->intValue(), 470000);
        QCOMPARE(item(*s, "/api/rf/channels", "0")["txPower"]->intValue(),
                 50); // null keeps the station's value
        QCOMPARE(item(*s, "/api/rf/channels", "1")["frequency"]->intValue(), 480000);
    }

    void antennasMayBeAdded()
    {
        // The station's own a to d stay. Port e brings no state and gets the default, f keeps the
        // one it brings, and the numeric id 5 is dropped because it is not a text.
        const auto s = fromSetup(R"({"rf":{"antennas":[
            {"antennaPortId":"e","bindings":[]},{"antennaPortId":"f","state":"Error"},{"antennaPortId":5}]}})");
        QCOMPARE(s->collections().value("/api/rf/antennas").keys(),
                 (QStringList{"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(item(*s, "/api/rf/antennas", "e")["state"]->stringValue(), QStringLiteral("Initialized"));
        QCOMPARE(item(*s, "/api/rf/antennas", "f")["state"]->stringValue(), QStringLiteral("Error"));
    }

    void portsReplacedOnlyWhenTheFileHasThem()
    {
        // One output in the file replaces the whole output list, while the inputs, which the file
        // does not mention, keep the station's 32.
        const auto none = fromSetup(R"({"audio":{"outputs":[{"outputId":"4","name":"Mon"}]}})");
        QCOMPARE(none->collections().value("/api/audio/inputs").size(), 32);
        QCOMPARE(none->collections().value("/api/audio/outputs").keys(), QStringList{"4"});
    }

    void clocksOnlyForFittedModules()
    {
        // Only the clock outputs land: no other path of the file becomes a resource.
        const auto s = fromSetup(R"({"audio":{"clocks":{
            "/api/audio/interface/madi2/output":{"outputClockSource":"Madi1"},
            "/api/device/site":{"deviceName":"Taken over"},
            "/api/x":{"a":1},
            "/api/audio/interface/wordclock/output":{"outputClockSource":"External"}}}})");
        // This station was created without the second MADI module, so its clock entry has nowhere
        // to go.
        QVERIFY(!s->singles().contains("/api/audio/interface/madi2/output"));
        QVERIFY(!s->singles().contains("/api/x"));
        // The name given at creation stands; the file's clock section cannot overwrite the site.
        QCOMPARE(s->singles().value("/api/device/site")["deviceName"], std::optional(JSONValue("Stage")));
        QCOMPARE(s->singles().value("/api/audio/interface/wordclock/output"),
                 JSONValue::object({{"outputClockSource", "External"}}));
        // The same entry is taken once the last argument fits the module.
        const auto fitted = fromSetup(R"({"audio":{"clocks":{
            "/api/audio/interface/madi2/output":{"outputClockSource":"Madi1"}}}})",
                                      "x", true);
        QCOMPARE(fitted->singles().value("/api/audio/interface/madi2/output"),
                 JSONValue::object({{"outputClockSource", "Madi1"}}));
    }

    void devicesGetTypesSerialsAndOnlyTheFilesLinks()
    {
        // Devices 1 and 2 carry ten zeros and 3 and 4 share A1, so three of the four need a new
        // serial. The last entry is dropped because its mtUid is not a number.
        const auto s = fromSetup(R"({
            "audio":{"links":[{"audiolinkId":2,"modeId":4,"rfChannelId":0}]},
            "defaults":{"inputSource":"Madi1"},
            "devices":[
              {"mtUid":1,"type":"SKM","serial":"0000000000","name":"Vox","micAudiolinkId":2,"rssi":-40,"batteryFillLevel":80},
              {"mtUid":2,"type":"ew","serial":"0000000000","iemAudiolinkId":9},
              {"mtUid":3,"serial":"A1"},
              {"mtUid":4,"serial":"A1","micPreampGain":12},
              {"mtUid":"x"}]})");
        const auto devices = s->collections().value("/api/mts/paired/all");
        QCOMPARE(devices.keys(), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(s->deviceOrder(), (QList<qint64>{1, 2, 3, 4}));
        const JSONValue vox = devices.value("1");
        QCOMPARE(vox["type"]->stringValue(), QStringLiteral("SKM"));
        QCOMPARE(vox["micAudiolinkId"]->intValue(), 2);
        QCOMPARE(vox["state"]->stringValue(), QStringLiteral("Offline")); // live values are not copied
        QVERIFY(!vox["rssi"] && !vox["batteryFillLevel"]);
        // The type "ew" does not stay as written: it comes out as SEK, whereas SKM above is kept.
        QCOMPARE(devices.value("2")["type"]->stringValue(), QStringLiteral("SEK"));
        QCOMPARE(devices.value("2")["iemAudiolinkId"]->intValue(), -1); // the file has no link 9
        QSet<QString> serials;
        for (const JSONValue& d : devices)
            serials.insert(*d["serial"]->stringValue());
        // Four devices and four different serials, so no two share one.
        QCOMPARE(serials.size(), 4);
        QVERIFY(serials.contains("A1"));
        // Drawing a new serial for device 4 leaves its other values from the file alone.
        QCOMPARE(devices.value("4")["micPreampGain"]->intValue(), 12);
        QCOMPARE(s->defaults().value("inputSource"), JSONValue("Madi1"));
        // Loading a setup at creation does not count as a change still to be saved.
        QVERIFY(!s->changedSinceFileSave());
    }

    // A device's serial is drawn afresh where the file has none, ten zeros or
    // one an earlier device took, and a draw is made again while it names a
    // serial taken: one of the file's devices before, or a device the
    // station pairs as the draw is made (not one a later device replaced).
    void serialsDrawnAfresh_data()
    {
        // In each column "@n" stands for the n-th draw, counted from 0. The serials are listed in
        // the order of the devices in the file.
        QTest::addColumn<QByteArray>("paired");
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("none, empty, not a text, ten zeros")
            << QByteArray() << QByteArray(R"([{"mtUid":2},{"mtUid":3,"serial":""},{"mtUid":4,"serial":7},
                {"mtUid":5,"serial":"0000000000"}])")
            << QStringList{"@0", "@1", "@2", "@3"};
        // The first holder of a serial keeps it and later ones draw: the second and third A1 take
        // draws 0 and 1, the second B2 takes draw 2.
        QTest::newRow("repeated") << QByteArray()
                                  << QByteArray(R"([{"mtUid":2,"serial":"A1"},{"mtUid":3,"serial":"A1"},
                {"mtUid":4,"serial":"A1"},{"mtUid":5,"serial":"B2"},{"mtUid":6,"serial":"B2"}])")
                                  << QStringList{"A1", "@0", "@1", "B2", "@2"};
        // Device 2 brings the very text of draw 0. Device 3 draws it, finds it taken and draws
        // again, which gives draw 1.
        QTest::newRow("a draw an earlier device holds")
            << QByteArray() << QByteArray(R"([{"mtUid":2,"serial":"@0"},{"mtUid":3,"serial":"0000000000"}])")
            << QStringList{"@0", "@1"};
        // The other way round: device 2 draws 0 first, so device 3, which brings that same text,
        // counts as a repeat and gets draw 1.
        QTest::newRow("the serial of an earlier draw")
            << QByteArray() << QByteArray(R"([{"mtUid":2},{"mtUid":3,"serial":"@0"}])")
            << QStringList{"@0", "@1"};
        // Device 1 is paired before the load and holds draw 0, so device 2 has to move on to draw
        // 1.
        QTest::newRow("a draw a paired device holds") << QByteArray(R"([{"mtUid":1,"serial":"@0"}])")
                                                      << QByteArray(R"([{"mtUid":2}])") << QStringList{"@1"};
        // The file gives device 1 the serial A1 before device 2 draws, so draw 0 is free again by
        // then.
        QTest::newRow("a draw the device replaced held")
            << QByteArray(R"([{"mtUid":1,"serial":"@0"}])")
            << QByteArray(R"([{"mtUid":1,"serial":"A1"},{"mtUid":2}])") << QStringList{"A1", "@0"};
    }
    void serialsDrawnAfresh()
    {
        QFETCH(QByteArray, paired);
        QFETCH(QByteArray, devices);
        QFETCH(QStringList, serials);
        const QStringList draws = seededSerials(8);
        const auto station = OfflineStation::create("Stage", "purple", false, false);
        if (!paired.isEmpty()) {
            const auto json = JSONValue::parse(R"({"devices":)" + withDraws(paired, draws) + "}");
            // Pairs the earlier devices before the seeded generator is installed, so this load
            // cannot use up any of the foretold draws.
            station->load(SetupFile(QUuid::createUuid(), QStringLiteral("before"), *json));
        }
        QRandomGenerator random(kSerialSeed);
        OfflineStation::serialRandom = &random;
        // Clears the shared pointer on every way out, also when a QVERIFY returns early. Being
        // declared after random, it runs before the generator is destroyed, so later tests do not
        // draw from a dead object.
        const auto drawn = qScopeGuard([] { OfflineStation::serialRandom = nullptr; });
        const auto json = JSONValue::parse(R"({"devices":)" + withDraws(devices, draws) + "}");
        QVERIFY(json);
        station->load(SetupFile(QUuid::createUuid(), QStringLiteral("plan"), *json));

        QStringList got;
        QStringList expected;
        // Walks the parsed file, not the station, so that the serials come in the order the test
        // rows list them.
        const JSONValue::Array list = *(*json)["devices"]->arrayValue();
        for (const JSONValue& device : list) {
            const QString id = QString::number(*device["mtUid"]->intValue());
            // A serial that is not a text appears as "none" in the comparison.
            got << item(*station, "/api/mts/paired/all", id.toUtf8().constData())["serial"]
                       ->stringValue()
                       .value_or("none");
        }
        // A mark such as "@1" becomes draws.at(1); other texts, such as A1, are compared as they
        // are.
        for (const QString& serial : serials)
            expected << (serial.startsWith(u'@') ? draws.at(serial.mid(1).toInt()) : serial);
        QCOMPARE(got, expected);
    }

    void stationNameAndSite()
    {
        const auto named = fromSetup(R"({"station":{"name":"From file"}})", "Kept");
        QCOMPARE(named->name(), QStringLiteral("Kept"));
        // With no name passed, the file's name is used, and the site resource below takes it over
        // too.
        const auto unnamed = fromSetup(R"({"station":{"name":"From file"}})", QString());
        QCOMPARE(unnamed->name(), QStringLiteral("From file"));
        QCOMPARE(unnamed->singles().value("/api/device/site"),
                 JSONValue::object({{"deviceName", "From file"}, {"location", ""}}));
    }

    void stereoPairsCompleted_data()
    {
        QTest::addColumn<QByteArray>("inputs");
        QTest::addColumn<qint64>("partnerLink");
        // Input 5 has no link of its own, so it follows input 4 onto link 0.
        QTest::newRow("free partner joins")
            << QByteArray(R"([{"inputId":4,"iemAudiolinkId":0},{"inputId":5}])") << qint64(0);
        // Input 5 already uses link 1 and is not moved to link 0.
        QTest::newRow("busy partner kept")
            << QByteArray(R"([{"inputId":4,"iemAudiolinkId":0},{"inputId":5,"iemAudiolinkId":1}])")
            << qint64(1);
        // Pairing starts from an even input, 4 with 5, so input 5 does not pull 6 along and 6
        // stays at -1, without a link.
        QTest::newRow("odd left input")
            << QByteArray(R"([{"inputId":5,"iemAudiolinkId":0},{"inputId":6}])") << qint64(-1);
    }
    void stereoPairsCompleted()
    {
        QFETCH(QByteArray, inputs);
        QFETCH(qint64, partnerLink);
        // Link 0, the one whose partner input is completed, has modeId 7; link 1 has modeId 4 and
        // serves only to keep input 5 busy.
        const auto s = fromSetup(R"({"audio":{"links":[{"audiolinkId":0,"modeId":7,"rfChannelId":0},
            {"audiolinkId":1,"modeId":4,"rfChannelId":0}],"inputs":)" +
                                 inputs + "}}");
        // Only the odd row mentions input 6, so the partner to look at is 6 there and 5 in the
        // other rows.
        const bool odd = inputs.contains(R"("inputId":6)");
        QCOMPARE(s->inputLinkId(odd ? 6 : 5), partnerLink);
    }
};

QTEST_GUILESS_MAIN(TestOfflineSetupLoad)
#include "tst_offlinesetupload.moc"
