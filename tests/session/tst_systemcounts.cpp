// The device counts of the systems: the summary text and the status colour
// with the grace after the start, each family's planned key and online rule,
// and the base stations of the sidebar's tabs.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystemKind.h"
#include "session/SystemCounts.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>

// Times since the start are either passed in by a test or read from the kit's clock, so no test
// has to wait for the grace to pass.
class TestSystemCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The time since the start matters only while devices exist and none is online. At 14999 ms
    // the text still says connecting, at 15000 ms it turns into a count such as "0 / 3 connected".
    void summaryText_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("planned");
        QTest::addColumn<qint64>("sinceStartMs");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("nothing") << 0 << 0 << 0 << qint64(0) << QStringLiteral("No devices added")
                                 << QStringLiteral("Seadmeid pole lisatud");
        QTest::newRow("one, just started")
            << 1 << 0 << 0 << qint64(14999) << QStringLiteral("connecting… (1 device)")
            << QStringLiteral("ühendan… (1 seade)");
        // Planned devices are not part of the total: 3 devices and 1 planned read as "3 devices"
        // with the planned one in a part of its own.
        QTest::newRow("three, just started")
            << 3 << 0 << 1 << qint64(0) << QStringLiteral("connecting… (3 devices) · 1 offline devices")
            << QStringLiteral("ühendan… (3 seadet) · 1 offline-seadet");
        QTest::newRow("none online later")
            << 3 << 0 << 0 << qint64(15000) << QStringLiteral("0 / 3 connected")
            << QStringLiteral("0 / 3 ühendatud");
        // When every device is online the total is dropped, giving "2 connected" and not "2 / 2".
        // Something being online also ends the connecting text at once, even at 0 ms.
        QTest::newRow("all online") << 2 << 2 << 0 << qint64(0) << QStringLiteral("2 connected")
                                    << QStringLiteral("2 ühendatud");
        QTest::newRow("some online, planned")
            << 3 << 2 << 1 << qint64(0) << QStringLiteral("2 / 3 connected · 1 offline devices")
            << QStringLiteral("2 / 3 ühendatud · 1 offline-seadet");
        // Without live devices the connected part falls away, and its separator with it, so the
        // planned part stands alone.
        QTest::newRow("only planned") << 0 << 0 << 2 << qint64(0) << QStringLiteral("2 offline devices")
                                      << QStringLiteral("2 offline-seadet");
    }
    void summaryText()
    {
        QFETCH(int, total);
        QFETCH(int, online);
        QFETCH(int, planned);
        QFETCH(qint64, sinceStartMs);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        const SessionTestKit kit;
        const SystemCount count{total, online, planned};
        // The same count is read in both languages, so the text has to be built on each call and
        // not kept from the first.
        setTestLanguage("en");
        QCOMPARE(count.text(sinceStartMs), english);
        setTestLanguage("et");
        QCOMPARE(count.text(sinceStartMs), estonian);
    }

    // An empty total is settled first, as purple if something is planned and secondary if not.
    // Otherwise all online gives green, some orange, and none secondary during the grace and red
    // after it.
    void statusColour_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("planned");
        QTest::addColumn<qint64>("sinceStartMs");
        QTest::addColumn<int>("color");
        // The colour travels as an int, so the column needs no metatype of its own; statusColour()
        // converts its result the same way before comparing.
        auto row = [](const char* name, int total, int online, int planned, qint64 since,
                      SystemCountColor c) {
            QTest::newRow(name) << total << online << planned << since << int(c);
        };
        // 60 seconds is far beyond the grace, so the secondary colour here comes from having no
        // devices and not from a recent start.
        row("nothing", 0, 0, 0, 60'000, SystemCountColor::secondary);
        row("only planned", 0, 0, 2, 60'000, SystemCountColor::purple);
        row("all online", 3, 3, 0, 0, SystemCountColor::green);
        // Two of three online is orange even at 0 ms, because the grace covers only the case where
        // none is online.
        row("some online", 3, 2, 1, 0, SystemCountColor::orange);
        row("none online, grace", 1, 0, 0, 14'999, SystemCountColor::secondary);
        row("none online, later", 1, 0, 0, 15'000, SystemCountColor::red);
    }
    void statusColour()
    {
        QFETCH(int, total);
        QFETCH(int, online);
        QFETCH(int, planned);
        QFETCH(qint64, sinceStartMs);
        QFETCH(int, color);
        QCOMPARE(int(SystemCount{total, online, planned}.color(sinceStartMs)), color);
    }

    // One device, none online: "connecting…" for 15 s after the start, then red.
    void graceEndsOnTheSharedClock()
    {
        SessionTestKit kit(false);
        setTestLanguage("en");
        // This marks the start on the kit's clock. The calls of text() and color() without an
        // argument measure from that mark.
        SystemCounts::noteStart();
        const SystemCount count{1, 0, 0};
        QCOMPARE(count.text(), QStringLiteral("connecting… (1 device)"));
        QCOMPARE(count.color(), SystemCountColor::secondary);
        // The clock moves exactly to the limit, where the grace is already over: it covers times
        // below 15000 ms.
        kit.env().clock().advance(15'000);
        QCOMPARE(count.text(), QStringLiteral("0 / 1 connected"));
        QCOMPARE(count.color(), SystemCountColor::red);
    }

    // Each family's key and online rule, over what a stand-in manager lists.
    void familyRules_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<FamilyDevice>>("devices");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("planned");
        // The seen times count back from this moment. The rows at a limit, such as 19 against 20
        // seconds, hold only if the kit's clock reads the same time when familyRules() runs.
        const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        auto device = [](QString id, QString host, bool connected, std::optional<QDateTime> seen,
                         std::optional<QString> error = std::nullopt) {
            return FamilyDevice{std::move(id), std::move(host), {}, {}, connected, seen, error, {}};
        };
        // The "offline-" prefix of the host makes the first device planned, although it is
        // connected and its id looks ordinary. It leaves the total, so only rx2 counts there,
        // online by its connection without a seen time.
        QTest::newRow("ewdx planned host, online")
            << int(OtherSystemKind::ewdx)
            << QList<FamilyDevice>{device("rx", "offline-12ab34cd", true, now),
                                   device("rx2", "10.0.0.2", true, std::nullopt)}
            << 1 << 1 << 1;
        // Device a was seen just now but has an error, so it is not online. Of the others, 19
        // seconds is recent enough and 20 is not; the connected flag is false throughout and plays
        // no part.
        QTest::newRow("l6000 error never online")
            << int(OtherSystemKind::l6000)
            << QList<FamilyDevice>{device("a", "a", false, now, QStringLiteral("no reply")),
                                   device("b", "b", false, now.addSecs(-19)),
                                   device("c", "c", false, now.addSecs(-20))}
            << 3 << 1 << 0;
        // Only the seen time decides: r1 is online after 9 seconds without a connection, while r2
        // is connected but 10 seconds old and is not.
        QTest::newRow("d6000 seen within 10 s")
            << int(OtherSystemKind::d6000)
            << QList<FamilyDevice>{device("r1", "r1", false, now.addSecs(-9)),
                                   device("r2", "r2", true, now.addSecs(-10)),
                                   device("offline-00000001", "offline-00000001", false, std::nullopt)}
            << 2 << 1 << 1;
        // Both conditions must hold: h2 fails on age at exactly 30 seconds, and h3 on its missing
        // connection although it was seen just now.
        QTest::newRow("axient connected and seen within 30 s")
            << int(OtherSystemKind::axient)
            << QList<FamilyDevice>{device("h1", "h1", true, now.addSecs(-29)),
                                   device("h2", "h2", true, now.addSecs(-30)), device("h3", "h3", false, now)}
            << 3 << 1 << 0;
        // A connection alone is not enough: s2 has never been seen, so it adds to the total but
        // not to the online count.
        QTest::newRow("sbc connected and seen within 30 s")
            << int(OtherSystemKind::sbc)
            << QList<FamilyDevice>{device("s1", "s1", true, now), device("s2", "s2", true, std::nullopt)} << 2
            << 1 << 0;
        // The connected flag alone decides here, so p1 is online without a seen time and p2 is not
        // despite a fresh one.
        QTest::newRow("psm1000 connected")
            << int(OtherSystemKind::psm1000)
            << QList<FamilyDevice>{device("p1", "p1", true, std::nullopt), device("p2", "p2", false, now)}
            << 2 << 1 << 0;
        // Being listed is enough to count as online: these devices have no host, connection or
        // seen time, yet give 4 of 4.
        QTest::newRow("dante every device")
            << int(OtherSystemKind::dante)
            << QList<FamilyDevice>{device("A", "", false, std::nullopt), device("B", "", false, std::nullopt),
                                   device("C", "", false, std::nullopt), device("D", "", false, std::nullopt)}
            << 4 << 4 << 0;
    }
    void familyRules()
    {
        QFETCH(int, family);
        QFETCH(QList<FamilyDevice>, devices);
        QFETCH(int, total);
        QFETCH(int, online);
        QFETCH(int, planned);
        const SessionTestKit kit(false);
        const OtherSystemKind kind{OtherSystemKind::Value(family)};
        ScopedFakeFamilyManagers fakes({kind});
        // The list has to be in the fake before SystemCounts::of() runs, since the count is taken
        // from what the manager lists at that moment.
        fakes[kind].devices = devices;
        QCOMPARE(SystemCounts::of(kind), (SystemCount{total, online, planned}));
    }

    void danteFourDevicesReadConnected()
    {
        const SessionTestKit kit(false);
        setTestLanguage("en");
        ScopedFakeFamilyManagers fakes({OtherSystemKind::dante});
        // None of the four is marked connected, yet the text at 0 ms must say "4 connected" and
        // not "connecting…".
        for (const char* name : {"A", "B", "C", "D"})
            fakes[OtherSystemKind::dante].devices.append(
                FamilyDevice{QString::fromLatin1(name), {}, {}, {}, false, {}, {}, {}});
        QCOMPARE(SystemCounts::of(OtherSystemKind::dante).text(0), QStringLiteral("4 connected"));
    }

    // Live tabs count, the connected ones online; offline stations not at all.
    void baseStationsOfTheTabs()
    {
        const SessionTestKit kit;
        const auto offline = TestStore::shared();
        // Attaching an offline station is what sets this tab apart from the live one below, which
        // comes from the same TestStore::shared() call.
        WriteTab::of(offline).connection->attachOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false));
        const auto live = TestStore::shared();
        QCOMPARE(SystemCounts::zadezavu({StationFaces::reading(offline), StationFaces::reading(live)}),
                 (SystemCount{1, 0, 0}));
        // A tab with an offline station does not turn into a planned device either, so all three
        // numbers stay 0.
        QCOMPARE(SystemCounts::zadezavu({StationFaces::reading(offline)}), (SystemCount{0, 0, 0}));
    }
};

// No window is needed, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TestSystemCounts)
#include "tst_systemcounts.moc"
