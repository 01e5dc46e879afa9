// The offline station's default base, its tables, serials, id order and snapshot.

#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <random>

// Tests that build a station with create() keep a ScopedManualClock in scope, declared before the
// station and therefore destroyed after it. A slot whose name also exists with the suffix _data
// runs once for each row of that table.
class TestOfflineStation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // pink is a known colour and is kept; blue and the empty text are not, and both become purple.
    void colourNameFallsBackToPurple_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("known") << "pink"
                               << "pink";
        QTest::newRow("other") << "blue"
                               << "purple";
        QTest::newRow("empty") << ""
                               << "purple";
    }
    void colourNameFallsBackToPurple()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QCOMPARE(OfflineStation(QUuid::createUuid(), "x", given).colorName(), stored);
    }

    void defaultBase_data()
    {
        QTest::addColumn<bool>("madi");
        QTest::addColumn<int>("singles");
        QTest::newRow("no MADI") << false << 12;
        // Two modules raise the count of single documents from 12 to 14. defaultBase() passes the
        // same flag for both slots, so a mixed pair has no row here.
        QTest::newRow("both MADI") << true << 14;
    }
    void defaultBase()
    {
        QFETCH(bool, madi);
        QFETCH(int, singles);
        ScopedManualClock clock;
        const auto s = OfflineStation::create("Stage", "green", madi, madi);
        QCOMPARE(s->singles().size(), singles);
        QCOMPARE(s->madiPresent(1), madi);
        QCOMPARE(s->madiPresent(2), madi);
        QCOMPARE(s->singles().contains("/api/audio/interface/madi2/output"), madi);
        QCOMPARE(s->singles().value("/api/device/site"),
                 JSONValue::object({{"deviceName", "Stage"}, {"location", ""}}));
        const auto& c = s->collections();
        // value() gives an empty table for an unknown path as well, so the count of seven is what
        // shows that the three tables without entries exist from the start.
        QCOMPARE(c.size(), 7);
        QCOMPARE(c.value("/api/rf/channels").size(), 2);
        QCOMPARE(c.value("/api/rf/antennas").keys(), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(c.value("/api/audio/inputs").size(), 32);
        QCOMPARE(c.value("/api/audio/outputs").size(), 32);
        QVERIFY(c.value("/api/mts/paired/all").isEmpty());
        QVERIFY(c.value("/api/mts/pairable").isEmpty());
        QVERIFY(c.value("/api/audio/links").isEmpty());
        // at(1) is the second binding of antenna c and carries subAntennaId 1, so position and
        // sub-antenna number agree here.
        QCOMPARE(c.value("/api/rf/antennas").value("c")["bindings"]->arrayValue()->at(1),
                 JSONValue::object({{"subAntennaId", 1}, {"binding", "RfChannel1"}}));
        QCOMPARE(c.value("/api/audio/outputs").value("31"), OfflineStation::defaultOutput(31));
        // Filling in the defaults does not count as an edit: a new station starts out unchanged.
        QVERIFY(!s->changedSinceFileSave());
    }

    // A slot counts as fitted when its status document has a text as moduleType. The number 5 in
    // slot 1 is no text, Coax in slot 2 is, and a station straight from the constructor has no
    // module.
    void madiMissingOrMalformedCountsAsNone()
    {
        OfflineStation empty(QUuid::createUuid(), "x", "purple");
        QVERIFY(!empty.madiPresent(1));
        const auto s = OfflineStation::from(JSONValue::object({
            {"format", "ZadezavuOfflineStation"},
            {"id", QUuid::createUuid().toString()},
            {"singles",
             JSONValue::object(
                 {{"/api/audio/interface/madi1/status", JSONValue::object({{"moduleType", 5}})},
                  {"/api/audio/interface/madi2/status", JSONValue::object({{"moduleType", "Coax"}})}})},
        }));
        QVERIFY(s);
        QVERIFY(!s->madiPresent(1));
        QVERIFY(s->madiPresent(2));
    }

    void defaultDevicePerType()
    {
        const auto skm = OfflineStation::defaultDevice(4, "SKM", "OFF0000001", "Vox");
        QCOMPARE(skm.size(), 15);
        QCOMPARE(skm.value("micLowCutHz"), JSONValue(60));
        QVERIFY(!skm.contains("headphoneVolume"));
        // A SEK starts with 22 members against 15 for an SKM, and with a low cut of 20 instead of
        // 60.
        const auto sek = OfflineStation::defaultDevice(5, "SEK", "OFF0000002", "IEM");
        QCOMPARE(sek.size(), 22);
        QCOMPARE(sek.value("micLowCutHz"), JSONValue(20));
        QCOMPARE(sek.value("headphoneVolumeMax"), JSONValue(27.5));
    }

    void serialsAvoidTakenOnes()
    {
        ScopedManualClock clock;
        const auto s = OfflineStation::create("x", "purple", false, false);
        const QRegularExpression form("^OFF[0-9]{7}$");
        QSet<QString> seen;
        // Each round pairs one more device, so by the last one 199 serials are already given out.
        // generateSerial() is then asked with the set that includes the new serial and must return
        // one outside it.
        for (int i = 0; i < 200; ++i) {
            const auto r = s->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", "SEK"}}));
            const QString serial = *JSONValue::parse(r.response.data)->operator[]("serial")->stringValue();
            QVERIFY(form.match(serial).hasMatch());
            QVERIFY(!seen.contains(serial));
            seen.insert(serial);
            QVERIFY(!seen.contains(s->generateSerial(seen)));
        }
    }

    void idOrder_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("numbers numerically") << QStringList{"10", "9", "2"} << QStringList{"2", "9", "10"};
        QTest::newRow("texts by character")
            << QStringList{"d", "b", "a", "c"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("negative first") << QStringList{"3", "-4"} << QStringList{"-4", "3"};
        // +2 and 2 are the same number, so their text decides and + comes before 2. 1a is no
        // number and follows 10.
        QTest::newRow("mixed: numbers before texts")
            << QStringList{"1a", "10", "a", "2", "+2"} << QStringList{"+2", "2", "10", "1a", "a"};
    }
    void idOrder()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, sorted);
        // A stable sort leaves equal ids in input order. The mixed row has 2 ahead of +2 and
        // expects them the other way round, so idLess() itself has to break the tie.
        std::stable_sort(ids.begin(), ids.end(), &OfflineStation::idLess);
        QCOMPARE(ids, sorted);
    }

    // Comparing as numbers only when both ids are numbers is not transitive
    // ("2" < "10" < "1a" < "2"); the order must be one whatever the input order.
    void idOrderIsTotal()
    {
        // Awkward neighbours: 007 and 7 have the same value, -1 and +3 carry signs, and the long
        // run of nines does not fit into 64 bits.
        QStringList ids{"2", "10", "1a", "-1", "a", "007", "7", "x9", "99999999999999999999", "+3"};
        // The fixed seed makes the shuffles repeat from run to run, so a failing order can be
        // reproduced.
        std::mt19937 rng(7);
        QStringList first;
        for (int round = 0; round < 50; ++round) {
            std::shuffle(ids.begin(), ids.end(), rng);
            QStringList sorted = ids;
            std::sort(sorted.begin(), sorted.end(), &OfflineStation::idLess);
            // The first round sets the reference order; the other 49 must arrive at it from their
            // own shuffle.
            if (first.isEmpty())
                first = sorted;
            QCOMPARE(sorted, first);
        }
        // std::sort has undefined behaviour unless its comparison is irreflexive and transitive.
        // Ten ids give 1000 triples, and the loops try them all.
        for (const QString& a : ids) {
            QVERIFY(!OfflineStation::idLess(a, a));
            for (const QString& b : ids) {
                for (const QString& c : ids) {
                    if (OfflineStation::idLess(a, b) && OfflineStation::idLess(b, c))
                        QVERIFY2(OfflineStation::idLess(a, c), qPrintable(a + " " + b + " " + c));
                }
            }
        }
    }

    // A snapshot has one event for each single document and one for each of the seven collections,
    // here 12 + 7 = 19 as no MADI module is fitted.
    void snapshotHoldsEverything()
    {
        ScopedManualClock clock;
        const auto s = OfflineStation::create("x", "purple", false, false);
        const QList<OfflineEvent> events = s->snapshot();
        QCOMPARE(events.size(), s->singles().size() + 7);
        for (const OfflineEvent& e : events) {
            if (OfflineStation::collectionIdKeys().contains(e.path)) {
                QVERIFY(e.value.isArray());
                QCOMPARE(e.value.arrayValue()->size(), s->collections().value(e.path).size());
            } else {
                QCOMPARE(e.value, s->singles().value(e.path));
            }
        }
        const auto inputs = std::find_if(events.cbegin(), events.cend(),
                                         [](const OfflineEvent& e) { return e.path == "/api/audio/inputs"; });
        // Sorted as text the ids would run 0, 1, 10, 11 and so on, and position 10 would hold
        // input 18.
        QCOMPARE(inputs->value.arrayValue()->at(10)["inputId"]->intValue(), 10); // numeric order
    }
};

// Supplies a main() with a core application and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOfflineStation)
#include "tst_offlinestation.moc"
