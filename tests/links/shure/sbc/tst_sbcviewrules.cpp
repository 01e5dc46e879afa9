// What the charger views show of a bay and a charger: fill and symbol
// ranking, hover and detail texts, the live rule, module labels and the
// page's banner, with the battery thresholds of a fresh profile.
#include "links/shure/sbc/SBCViewRules.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

using SBCViewRules::BayFill;
using SBCViewRules::BaySymbol;

// Test table columns store their values by meta type, so the project's own types are declared for
// addColumn() and QFETCH. The macro has to stand at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(BayFill)
Q_DECLARE_METATYPE(BaySymbol)
Q_DECLARE_METATYPE(SBCBay)

namespace {

// Builds a bay with a battery in it. Arguments left out stay std::nullopt, meaning not reported,
// which the rules treat differently from a reported value; fields not set here keep the defaults
// of SBCBay.
SBCBay occupiedBay(int index, std::optional<int> charge, std::optional<QString> state = std::nullopt,
                   std::optional<int> error = std::nullopt)
{
    SBCBay bay(index);
    // Without this the bay would count as empty, as SBCBay(4) does in the tip rows.
    bay.detected = true;
    bay.charge = charge;
    bay.state = std::move(state);
    bay.error = error;
    return bay;
}

} // namespace

// Each test passes hand-built bays or chargers to the rule functions and compares the result, with
// no network or widgets involved. The rules do read two things from outside their arguments, the
// stored thresholds and the current language, and init() resets both.
class TestSBCViewRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Runs before every data row, so a row that switches to Estonian or a test that changes a
    // threshold cannot affect the next one. Qt Test calls the _data functions earlier than this,
    // so tables should not depend on the profile or language set here.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void fillAndSymbol_data()
    {
        QTest::addColumn<SBCBay>("bay");
        QTest::addColumn<BayFill>("fill");
        QTest::addColumn<BaySymbol>("symbol");
        // With the fresh profile's thresholds, red reaches up to and including 10 and yellow up to
        // and including 50. The pairs 10/11 and 50/51 pin both edges.
        QTest::newRow("10 red") << occupiedBay(1, 10) << BayFill::low << BaySymbol::none;
        QTest::newRow("11 yellow") << occupiedBay(1, 11) << BayFill::mid << BaySymbol::none;
        QTest::newRow("50 yellow") << occupiedBay(1, 50) << BayFill::mid << BaySymbol::none;
        QTest::newRow("51 green") << occupiedBay(1, 51) << BayFill::good << BaySymbol::none;
        QTest::newRow("100 green") << occupiedBay(1, 100) << BayFill::good << BaySymbol::none;
        // Charges outside 0 to 100 are treated like a missing one, not clamped: 101 turns grey,
        // not green.
        QTest::newRow("101 grey") << occupiedBay(1, 101) << BayFill::unknown << BaySymbol::none;
        QTest::newRow("-1 grey") << occupiedBay(1, -1) << BayFill::unknown << BaySymbol::none;
        QTest::newRow("absent grey") << occupiedBay(1, std::nullopt) << BayFill::unknown << BaySymbol::none;
        // A charging state outranks the level: 5 % would be red by itself but is shown as
        // charging, with the bolt.
        QTest::newRow("NORMAL at 5 blue")
            << occupiedBay(1, 5, "NORMAL") << BayFill::charging << BaySymbol::bolt;
        QTest::newRow("PRECHARGE") << occupiedBay(1, 5, "PRECHARGE") << BayFill::charging << BaySymbol::bolt;
        // State names are matched with their case. `normal` is not recognised, so the level
        // decides and 5 % is red.
        QTest::newRow("lower-case normal is no state")
            << occupiedBay(1, 5, "normal") << BayFill::low << BaySymbol::none;
        QTest::newRow("HOT orange") << occupiedBay(1, 80, "HOT") << BayFill::warning << BaySymbol::warning;
        // Fill and symbol are ranked separately. The error wins the fill, while the charging state
        // still wins the symbol.
        QTest::newRow("charging with an error")
            << occupiedBay(1, 80, "NORMAL", 4) << BayFill::warning << BaySymbol::bolt;
        // FULL and DISCHARGING have no colour of their own, so the level picks the fill: 100 is
        // green, 30 yellow.
        QTest::newRow("FULL by charge") << occupiedBay(1, 100, "FULL") << BayFill::good << BaySymbol::none;
        QTest::newRow("DISCHARGING by charge")
            << occupiedBay(1, 30, "DISCHARGING") << BayFill::mid << BaySymbol::none;
    }
    void fillAndSymbol()
    {
        QFETCH(SBCBay, bay);
        QFETCH(BayFill, fill);
        QFETCH(BaySymbol, symbol);
        QCOMPARE(SBCViewRules::bayFill(bay), fill);
        QCOMPARE(SBCViewRules::baySymbol(bay), symbol);
    }

    // The user's thresholds apply at the next redraw.
    void thresholdsAreReadEachTime()
    {
        const SBCBay bay = occupiedBay(1, 25);
        // 25 lies above the default red limit of 10. Once the limit is 30, the same unchanged bay
        // must turn red, which would fail if the rule kept the threshold from its first call.
        QCOMPARE(SBCViewRules::bayFill(bay), BayFill::mid);
        UserDefaults::standard().set(QStringLiteral("set.batRed"), 30);
        QCOMPARE(SBCViewRules::bayFill(bay), BayFill::low);
    }

    void tips_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<SBCBay>("bay");
        QTest::addColumn<QString>("tip");
        SBCBay charging = occupiedBay(3, 64, "NORMAL");
        charging.minutesToFull = 42;
        QTest::newRow("charging") << QByteArray("en") << charging
                                  << "Bay 3: 64 % · charging · 42 min to target — click for all details";
        QTest::newRow("charging et") << QByteArray("et") << charging
                                     << "Pesa 3: 64 % · laeb · sihini 42 min — klõps näitab kogu infot";
        // An empty bay gets only its number and the word for empty, without the invitation to
        // click.
        QTest::newRow("empty") << QByteArray("en") << SBCBay(4) << "Bay 4: empty";
        QTest::newRow("empty et") << QByteArray("et") << SBCBay(4) << "Pesa 4: tühi";
        // A warning is stated twice, as the state in the first line and again behind the sign in a
        // second line.
        QTest::newRow("hot") << QByteArray("en") << occupiedBay(2, 70, "HOT")
                             << "Bay 2: 70 % · too hot\n⚠︎ too hot — click for all details";
        QTest::newRow("no charge") << QByteArray("en") << occupiedBay(5, std::nullopt)
                                   << "Bay 5: – — click for all details";
        // Neither zero nor the three special codes are a usable number of minutes, so the time
        // part drops out of the tip altogether.
        for (const int code : {0, SBCBay::kAtTarget, SBCBay::kCalculating, SBCBay::kTimeError}) {
            SBCBay bay = occupiedBay(1, 99, "FULL");
            bay.minutesToFull = code;
            QTest::addRow("minutes %d", code)
                << QByteArray("en") << bay << "Bay 1: 99 % · full — click for all details";
        }
    }
    void tips()
    {
        QFETCH(QByteArray, language);
        QFETCH(SBCBay, bay);
        QFETCH(QString, tip);
        // Has to happen here, after init() has set English for the row.
        setTestLanguage(language.constData());
        QCOMPARE(SBCViewRules::bayTip(bay), tip);
    }

    void details_data()
    {
        QTest::addColumn<SBCBay>("bay");
        QTest::addColumn<QStringList>("values");
        SBCBay full = occupiedBay(2, 80, "NORMAL");
        full.bars = 4;
        // 95 minutes are shown as hours and minutes, 1:35.
        full.minutesToFull = 95;
        full.health = 97;
        full.cycles = 1234;
        full.tempC = -3;
        full.capacityNow = 1800;
        full.capacityNowMax = 2000;
        full.capacityMax = 2200;
        QTest::newRow("everything") << full
                                    << QStringList{"80 % · 4/5", "charging",        "1:35",    "97 %", "1234",
                                                   "-3 °C",      "1800 / 2000 mAh", "2200 mAh"};
        // Bars are shown only beside a charge, so 3 bars alone leave a dash. A current capacity is
        // shown even if its maximum is missing, and 0 minutes read 0:00 here, although the tip
        // leaves them out.
        SBCBay sparse = occupiedBay(1, std::nullopt);
        sparse.bars = 3;
        sparse.capacityNow = 900;
        sparse.minutesToFull = 0;
        QTest::newRow("bars without charge, capacity without its maximum")
            << sparse << QStringList{"–", "–", "0:00", "–", "–", "–", "900 / – mAh", "–"};
        // In the detail rows the special time codes become words, where the tip omits them.
        for (const auto& [code, text] :
             {std::pair{SBCBay::kAtTarget, "full"}, std::pair{SBCBay::kCalculating, "calculating"},
              std::pair{SBCBay::kTimeError, "error"}}) {
            SBCBay bay = occupiedBay(1, 50);
            bay.minutesToFull = code;
            QTest::addRow("time code %d", code)
                << bay << QStringList{"50 %", "–", text, "–", "–", "–", "–", "–"};
        }
    }
    void details()
    {
        QFETCH(SBCBay, bay);
        QFETCH(QStringList, values);
        const QList<SBCViewRules::DetailRow> rows = SBCViewRules::detailRows(bay);
        QStringList shown;
        // A row without a value holds std::nullopt; the dash is put in by this test. The dash
        // within `900 / – mAh` comes from detailRows() itself.
        for (const SBCViewRules::DetailRow& row : rows)
            shown.append(row.value.value_or(QStringLiteral("–")));
        QCOMPARE(shown, values);
        // The values alone would not reveal swapped labels, so the first and last label fix both
        // ends of the list.
        QCOMPARE(rows.first().label, QStringLiteral("Charge"));
        QCOMPARE(rows.last().label, QStringLiteral("Rated capacity"));
    }

    void live_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<std::optional<qint64>>("seenAgoMs");
        QTest::addColumn<bool>("live");
        QTest::newRow("29 s") << true << std::optional<qint64>(29000) << true;
        // The limit is exclusive: 29,999 ms is still live, 30,000 ms no longer. A recent message
        // is not enough either, since the charger must also be connected.
        QTest::newRow("29.999 s") << true << std::optional<qint64>(29999) << true;
        QTest::newRow("30 s") << true << std::optional<qint64>(30000) << false;
        QTest::newRow("never heard") << true << std::optional<qint64>() << false;
        QTest::newRow("not connected") << false << std::optional<qint64>(1000) << false;
    }
    void live()
    {
        QFETCH(bool, connected);
        QFETCH(std::optional<qint64>, seenAgoMs);
        QFETCH(bool, live);
        // The current time is passed in, so the edge can be tested to the millisecond without
        // waiting.
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        SBCCharger charger(QStringLiteral("10.0.0.5"), 8);
        charger.connected = connected;
        // For the never heard row lastSeen stays unset, which must not count as live.
        if (seenAgoMs)
            charger.lastSeen = now.addMSecs(-*seenAgoMs);
        QCOMPARE(SBCViewRules::isLive(charger, now), live);
    }

    void tileParts()
    {
        QCOMPARE(SBCViewRules::addressText(QStringLiteral("sim-sbc-3")), QStringLiteral("simulator"));
        QCOMPARE(SBCViewRules::addressText(QStringLiteral("10.0.0.5")), QStringLiteral("10.0.0.5"));
        QCOMPARE(SBCViewRules::baySide(-1), 30);
        QCOMPARE(SBCViewRules::baySide(1), 38);
        QCOMPARE(SBCViewRules::baySide(5), 46);
        QCOMPARE(SBCViewRules::chargePoints(30), 9.0);
        QCOMPARE(SBCViewRules::chargePoints(36), 12.0);
        // The results fit two bays to a column, rounded up: 8 bays need 4 columns, 3 bays need 2.
        QCOMPARE(SBCViewRules::columnCount(8), 4);
        QCOMPARE(SBCViewRules::columnCount(3), 2);
        QCOMPARE(SBCViewRules::columnCount(2), 1);
        // Modules at 1 and 3 only: column 2 has none, an unnamed code has none either.
        const QMap<int, int> modules{{1, 4}, {3, 3}, {4, 9}};
        QCOMPARE(SBCViewRules::moduleLabel(modules, 1), std::optional<QString>("SBM920"));
        QCOMPARE(SBCViewRules::moduleLabel(modules, 2), std::optional<QString>("—"));
        QCOMPARE(SBCViewRules::moduleLabel(modules, 3), std::optional<QString>("SBC-AX"));
        QCOMPARE(SBCViewRules::moduleLabel(modules, 4), std::optional<QString>("—"));
        // With no module known at all there is no label, as opposed to the dash for a gap among
        // known modules. Code 255 is different again and has a text of its own.
        QCOMPARE(SBCViewRules::moduleLabel({}, 1), std::optional<QString>());
        QCOMPARE(SBCViewRules::moduleLabel({{1, 255}}, 1), std::optional<QString>("unknown"));
        // The menu item names the action, not the current mode. If the mode is not known, it
        // offers to turn storage on.
        QVERIFY(SBCViewRules::storageItem(std::nullopt).turnOn);
        QCOMPARE(SBCViewRules::storageItem(true).text, QStringLiteral("Storage mode off"));
        QVERIFY(!SBCViewRules::storageItem(true).turnOn);
    }

    void banners()
    {
        using SBCViewRules::banner;
        using SBCViewRules::pageAccess;
        // Online is the normal case and has no banner. The other checks dereference the result, so
        // they rely on a banner being there.
        QVERIFY(!banner(pageAccess(true, SystemAccess::online)));
        QCOMPARE(banner(pageAccess(true, SystemAccess::viewOnly))->symbol, QStringLiteral("eye"));
        QCOMPARE(banner(pageAccess(true, SystemAccess::offline))->symbol, QStringLiteral("moon"));
        // Switched off: offline whatever the stored mode.
        QCOMPARE(banner(pageAccess(false, SystemAccess::online))->symbol, QStringLiteral("moon"));
        QCOMPARE(banner(SystemAccess::viewOnly)->text,
                 QStringLiteral(
                     "View only: status updates, but nothing is sent to the chargers (Identify works)."));
    }
};

// Starts the tests under a GUI or widgets application object, depending on the Qt modules the test
// is built with.
QTEST_MAIN(TestSBCViewRules)
#include "tst_sbcviewrules.moc"
