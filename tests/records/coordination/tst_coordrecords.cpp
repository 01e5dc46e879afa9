/*
 * Exercises the coordination records as plain values: how they compare, hash, turn into JSON and
 * back, and survive a trip through the settings store. Tests that depend on settings or localized
 * text create a TestProfile first and then work through the single UserDefaults::standard() store,
 * so the profile has to exist before the first read or write. Cases with rows come in pairs, where
 * the _data() method fills named columns and the method of the same name fetches them by those
 * names. The last test leaves the store aside and checks a lazily written list from several
 * threads.
 */
#include "platform/UserDefaults.h"
#include "records/coordination/CoordChannel.h"
#include "records/coordination/CoordinatorSettings.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// Writes into whichever store is current, so the caller needs its TestProfile in place, and it
// must run before the text under test is requested.
void setLanguage(const char* lang)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(lang));
}

// Sets just the id, the system and the group and leaves the other fields at their defaults, so two
// calls with the same arguments give equal channels.
CoordChannel channel(OtherSystemKind system, std::optional<QString> group = std::nullopt)
{
    CoordChannel c;
    c.id = QStringLiteral("x/1");
    c.system = system;
    c.externalGroup = std::move(group);
    return c;
}

// Reads the raw bytes under the settings key without going through CoordinatorSettings::load(), so
// a test can tell what save() really wrote. With nothing stored the result is an empty array.
QByteArray stored()
{
    return UserDefaults::standard()
        .data(QString::fromLatin1(CoordinatorSettings::kKey))
        .value_or(QByteArray());
}

} // namespace

class TestCoordRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The system travels as an int and becomes an OtherSystemKind again in the test. One system
    // can have two titles: d6000 in Estonian is "Väline" with an external group and "Digital 6000"
    // without one.
    void systemTitle_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("title");
        QTest::newRow("external d6000 en") << "en" << int(OtherSystemKind::d6000) << true << "External";
        QTest::newRow("external d6000 et") << "et" << int(OtherSystemKind::d6000) << true << "Väline";
        QTest::newRow("chargers en") << "en" << int(OtherSystemKind::sbc) << false << "Shure chargers";
        QTest::newRow("chargers et") << "et" << int(OtherSystemKind::sbc) << false << "Shure laadijad";
        QTest::newRow("d6000 et") << "et" << int(OtherSystemKind::d6000) << false << "Digital 6000";
        QTest::newRow("psm1000 en") << "en" << int(OtherSystemKind::psm1000) << false << "Shure PSM 1000";
    }
    void systemTitle()
    {
        QFETCH(QString, lang);
        QFETCH(int, system);
        QFETCH(bool, external);
        QFETCH(QString, title);
        TestProfile profile;
        setLanguage(lang.toLatin1().constData());
        // The group's name "Band" appears in no expected title; for these rows it only matters
        // that a group is present.
        const auto c = channel(OtherSystemKind::Value(system),
                               external ? std::optional<QString>(QStringLiteral("Band")) : std::nullopt);
        QCOMPARE(c.systemTitle(), title);
    }

    void technologyRawValues()
    {
        for (const auto t : {CoordTechnology::analogFM, CoordTechnology::digital, CoordTechnology::wideband})
            QCOMPARE(CoordTechnology::fromRaw(CoordTechnology(t).rawValue()), CoordTechnology(t));
        // The match is exact: a shortened word and a different letter case both give no technology
        // instead of the nearest one.
        QVERIFY(!CoordTechnology::fromRaw(u"analog"));
        QVERIFY(!CoordTechnology::fromRaw(u"Digital"));
    }

    void channelsDifferingOnlyInRuleNoteDiffer()
    {
        CoordChannel a = channel(OtherSystemKind::ewdx);
        CoordChannel b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.rule.note = QStringLiteral("other");
        QVERIFY(a != b);
        // Unequal values may share a hash in general, so this line asks for more than the hash
        // contract does: it shows that the note is mixed into the hash.
        QVERIFY(qHash(a) != qHash(b));
    }

    void generalRuleHasNoFamily()
    {
        TestProfile profile;
        const CoordRule& g = CoordRule::general();
        QVERIFY(!g.family);
        QVERIFY(!g.familySpacingKHz);
        QVERIFY(!g.note.isEmpty());
        // Compares addresses, not contents: repeated calls must hand out the same object, so a
        // reference kept from an earlier call still names the current rule.
        QCOMPARE(&CoordRule::general(), &g);
    }

    void scanPointJson()
    {
        const auto json = JSONValue::parse(QByteArray(R"({"kHz": 470000, "dBm": -87.5})"));
        const auto p = ScanPoint::fromJson(*json);
        QVERIFY(p);
        QCOMPARE(p->kHz, 470000);
        QCOMPARE(p->dBm, -87.5);
        QCOMPARE(p->toJson(), *json);
        // The encoded text has its keys in alphabetical order and no spaces, although the input
        // had kHz first.
        QCOMPARE(p->toJson().encoded(), QStringLiteral(R"({"dBm":-87.5,"kHz":470000})"));
        // -0.0 and 0.0 are one level.
        QCOMPARE((ScanPoint{1, -0.0}), (ScanPoint{1, 0.0}));
        // The two zeros compare equal but differ in their sign bit, so a hash taken over the raw
        // bits would separate equal points and break lookups in sets and hashes.
        QCOMPARE(qHash(ScanPoint{1, -0.0}), qHash(ScanPoint{1, 0.0}));
    }

    // Both members must be present and be numbers, and kHz must also be whole and within a limit.
    // 9007199254740994 is 2^53 + 2, which a double holds exactly, so that row is refused for its
    // size and not for lost precision.
    void scanPointRefusals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no kHz") << QByteArray(R"({"dBm": -80})");
        QTest::newRow("no dBm") << QByteArray(R"({"kHz": 470000})");
        QTest::newRow("kHz text") << QByteArray(R"({"kHz": "470000", "dBm": -80})");
        QTest::newRow("kHz fraction") << QByteArray(R"({"kHz": 470000.5, "dBm": -80})");
        QTest::newRow("dBm null") << QByteArray(R"({"kHz": 470000, "dBm": null})");
        QTest::newRow("array") << QByteArray(R"([470000, -80])");
        // Differences of such frequencies overflowed in the engine.
        QTest::newRow("kHz past 2^53") << QByteArray(R"({"kHz": 9007199254740994, "dBm": -80})");
        // This value still fits a signed 64-bit integer, so fitting the type is not enough, and
        // the limit holds on the negative side as well.
        QTest::newRow("kHz near -2^63") << QByteArray(R"({"kHz": -9199999999999999000, "dBm": -80})");
    }
    void scanPointRefusals()
    {
        QFETCH(QByteArray, json);
        // The parse result is dereferenced unchecked, so each row has to be well-formed JSON that
        // is wrong only as a scan point.
        QVERIFY(!ScanPoint::fromJson(*JSONValue::parse(json)));
        // One bad point spoils the list it is in.
        const QByteArray list = "[{\"kHz\": 1, \"dBm\": 2}, " + json + "]";
        QVERIFY(!ScanPoint::listFromJson(*JSONValue::parse(list)));
    }

    // These values are the baseline for the rows below: a stored value that is refused must give
    // exactly this record.
    void settingsDefaultsWhenNothingStored()
    {
        TestProfile profile;
        const CoordinatorSettings s = CoordinatorSettings::load();
        QCOMPARE(s.thresholdDBm, -85.0);
        QCOMPARE(s.zadezavuGuardMHz, 0.5);
        QCOMPARE(s.analogSpacingMHz, 0.4);
        QCOMPARE(s.digitalSpacingMHz, 0.4);
        QCOMPARE(s.analogIMDSpacingMHz, 0.1);
        QCOMPARE(s.digitalIMDSpacingMHz, 0.1);
        QVERIFY(s.imd5);
        QVERIFY(s.avoidTV.isEmpty());
        QVERIFY(!s.d6000LinkDensity);
        QVERIFY(s.useLicenseZones);
        QCOMPARE(s.timeBudget, 1.0);
    }

    // Missing, unknown and null keys are tolerated and leave the default in place, but a single
    // value of the wrong type voids the whole stored object. The decodes column tells the two
    // outcomes apart, and the remaining columns hold what load() must return in either case.
    void settingsFromStoredValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("imd5");
        QTest::addColumn<QList<qint64>>("avoidTV");
        QTest::addColumn<double>("timeBudget");
        const QList<qint64> none;
        QTest::newRow("only imd5") << QVariant(QByteArray(R"({"imd5": false})")) << true << false << none
                                   << 1.0;
        QTest::newRow("avoidTV and budget")
            << QVariant(QByteArray(R"({"avoidTV": [21, 38], "timeBudget": 3})")) << true << true
            << QList<qint64>{21, 38} << 3.0;
        QTest::newRow("unknown key beside valid")
            << QVariant(QByteArray(R"({"colour": "red", "imd5": false, "timeBudget": 2})")) << true << false
            << none << 2.0;
        QTest::newRow("null keeps default")
            << QVariant(QByteArray(R"({"imd5": null, "avoidTV": null})")) << true << true << none << 1.0;
        // The valid "imd5": false beside the bad threshold is dropped with it, so the expected
        // imd5 is the default true.
        QTest::newRow("threshold is text")
            << QVariant(QByteArray(R"({"thresholdDBm": "-80", "imd5": false})")) << false << true << none
            << 1.0;
        QTest::newRow("avoidTV is number")
            << QVariant(QByteArray(R"({"avoidTV": 21, "timeBudget": 3})")) << false << true << none << 1.0;
        QTest::newRow("avoidTV fraction")
            << QVariant(QByteArray(R"({"avoidTV": [21.5]})")) << false << true << none << 1.0;
        // Zero is not taken as false; a flag has to be a JSON boolean.
        QTest::newRow("imd5 as number")
            << QVariant(QByteArray(R"({"imd5": 0})")) << false << true << none << 1.0;
        QTest::newRow("not an object") << QVariant(QByteArray("[1,2]")) << false << true << none << 1.0;
        QTest::newRow("not JSON") << QVariant(QByteArray("imd5=false")) << false << true << none << 1.0;
        // The same JSON as in the first row, but stored as a string. Only byte data is read, so
        // the defaults come back.
        QTest::newRow("a text, not data")
            << QVariant(QStringLiteral(R"({"imd5": false})")) << false << true << none << 1.0;
    }
    void settingsFromStoredValue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, decodes);
        QFETCH(bool, imd5);
        QFETCH(QList<qint64>, avoidTV);
        QFETCH(double, timeBudget);
        TestProfile profile;
        UserDefaults::standard().set(QString::fromLatin1(CoordinatorSettings::kKey), value);
        const CoordinatorSettings s = CoordinatorSettings::load();
        QCOMPARE(s.imd5, imd5);
        QCOMPARE(s.avoidTV, avoidTV);
        QCOMPARE(s.timeBudget, timeBudget);
        // A refused value must leave each field at its default, not just the three in the columns.
        // No decoding row names thresholdDBm, so there it must still be -85.
        if (!decodes)
            QCOMPARE(s, CoordinatorSettings{});
        else
            QCOMPARE(s.thresholdDBm, -85.0);
    }

    // Each field gets a value different from its default; otherwise a field that save() or load()
    // skipped would still compare equal. A field added to the record needs a line here and a
    // higher key count below.
    void settingsSaveThenLoad()
    {
        TestProfile profile;
        CoordinatorSettings s;
        s.thresholdDBm = -72.5;
        s.zadezavuGuardMHz = 0.25;
        s.analogSpacingMHz = 0.3;
        s.analogIMDSpacingMHz = 0.0625;
        s.imd5 = false;
        s.digitalSpacingMHz = 0.35;
        s.digitalIMDSpacingMHz = 0.05;
        s.avoidTV = {21, 38, 60};
        s.d6000LinkDensity = true;
        s.useLicenseZones = false;
        s.timeBudget = 2.5;
        s.save();
        QCOMPARE(CoordinatorSettings::load(), s);
        // Every key is written, defaults included.
        CoordinatorSettings{}.save();
        const auto object = JSONValue::parse(stored())->objectValue();
        // One key for each of the eleven fields set above.
        QCOMPARE(object->size(), 11);
        QCOMPARE(CoordinatorSettings::load(), CoordinatorSettings{});
    }

    // JSON has no NaN, so this record cannot be encoded. The first save puts known bytes in place,
    // which lets the test tell "left untouched" from "erased" or "partly written".
    void settingsThatCannotBeEncodedAreNotStored()
    {
        TestProfile profile;
        CoordinatorSettings s;
        s.imd5 = false;
        s.save();
        const QByteArray before = stored();
        s.timeBudget = std::numeric_limits<double>::quiet_NaN();
        s.save();
        QCOMPARE(stored(), before);
    }

    // Loading a broken value gives the defaults and changes nothing in the store. The next save()
    // first copies the broken bytes to kUnreadableKey and then writes the new settings, so the
    // user's old data is not lost.
    void unreadableSettingsAreSetAsideBeforeASave()
    {
        TestProfile profile;
        auto& defaults = UserDefaults::standard();
        const QByteArray broken(R"({"thresholdDBm": "loud"})");
        defaults.set(QString::fromLatin1(CoordinatorSettings::kKey), broken);
        QCOMPARE(CoordinatorSettings::load(), CoordinatorSettings{});
        QVERIFY(!defaults.contains(QString::fromLatin1(CoordinatorSettings::kUnreadableKey)));

        // Has to come before the save that warns. QTest also fails the test if the announced
        // message never arrives, so this line checks the warning too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        CoordinatorSettings s;
        s.imd5 = false;
        s.save();
        QCOMPARE(defaults.data(QString::fromLatin1(CoordinatorSettings::kUnreadableKey)), broken);
        QCOMPARE(CoordinatorSettings::load(), s);

        // A readable value is replaced without a copy.
        QSignalSpy spy(&defaults, &UserDefaults::changed);
        CoordinatorSettings{}.save();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(defaults.data(QString::fromLatin1(CoordinatorSettings::kUnreadableKey)), broken);
    }

    // Halves round away from zero: 0.0625 MHz is 62.5 kHz and becomes 63, and -0.0625 MHz becomes
    // -63. NaN gives 0, and 1e300 is capped at 1e12 kHz, which keeps the result inside the integer
    // range. Wideband takes the digital spacing, here 0.15 MHz or 150 kHz.
    void imdSpacingAndMHzRounding()
    {
        CoordinatorSettings s;
        s.analogIMDSpacingMHz = 0.0625;
        s.digitalIMDSpacingMHz = 0.15;
        QCOMPARE(s.imdSpacingKHz(CoordTechnology::analogFM), 63);
        QCOMPARE(s.imdSpacingKHz(CoordTechnology::digital), 150);
        QCOMPARE(s.imdSpacingKHz(CoordTechnology::wideband), 150);
        QCOMPARE(mhzToKHz(-0.0625), -63);
        QCOMPARE(mhzToKHz(470.0625), 470063);
        QCOMPARE(mhzToKHz(std::numeric_limits<double>::quiet_NaN()), 0);
        QCOMPARE(mhzToKHz(1e300), qint64(1e12));
    }

    // The products are written by the first read, once, however many
    // threads read at that moment, and every copy then has them.
    void productListIsWrittenOnceWhenFirstRead()
    {
        // Atomic because the function that makes the products may run on any of the reader
        // threads.
        std::atomic<int> writes = 0;
        const QList<IMDProduct> products{{500, 3, "2·Y − X"}, {700, 5, "3·Y − 2·X"}};
        // The size is passed in beside the function, so size() can answer 2 while the products are
        // still unwritten, as the isWritten() check below shows.
        const IMDProductList list(products.size(), [&writes, products] {
            ++writes;
            return products;
        });
        // Copied before the first read, so the copy can only get its products by sharing state
        // with the original.
        const IMDProductList copy = list;
        QCOMPARE(list.size(), 2);
        QVERIFY(!copy.isWritten());
        std::vector<std::thread> readers;
        std::vector<const IMDProduct*> seen(8);
        // Four threads read the original and four the copy. Each one writes its own element of
        // seen, which already has its final size, so the threads need no lock among themselves.
        for (std::size_t t = 0; t < seen.size(); ++t)
            readers.emplace_back([&, t] { seen[t] = (t % 2 ? copy : list).list().constData(); });
        // All readers must have finished before seen and the counter are checked.
        for (std::thread& t : readers)
            t.join();
        QCOMPARE(writes.load(), 1);
        QVERIFY(list.isWritten());
        QCOMPARE(copy.list(), products);
        // Equal addresses show that the readers got one shared array and not eight equal ones.
        QVERIFY(
            std::all_of(seen.cbegin(), seen.cend(), [&](const IMDProduct* p) { return p == seen.front(); }));
        // Lists with equal products are equal, written out or not.
        QCOMPARE(IMDProductList(products), list);
        QVERIFY(!(IMDProductList() == list));
        QVERIFY(IMDProductList().isEmpty());
        QVERIFY(IMDProductList().list().isEmpty());
    }
};

// A core application without a GUI is enough here. The moc file must be included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCoordRecords)
#include "tst_coordrecords.moc"
