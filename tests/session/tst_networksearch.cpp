// The network search of all systems: what opening starts and closing stops
// (the base-station run, each switched-on family's viewer and search), the
// families switched while it is open, "Turn on", and the found rows.

#include "fakes/FakeFamilyManager.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/FamilyViewers.h"
#include "session/NetworkSearch.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "zadezavu/stations/StationDiscovery.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// A base-station search that browses a fake and probes nothing.
struct QuietStations
{
    FakeServiceBrowser browser;
    StationDiscovery stations{&browser};
    QuietStations()
    {
        stations.setTargetSource([] { return QStringList(); });
    }
};

void setFamily(OtherSystemKind kind, bool enabled, SystemAccess access = SystemAccess::viewOnly)
{
    OtherSystems::shared().setEnabled(enabled, kind);
    OtherSystems::shared().setAccess(access, kind);
}

} // namespace

class TestNetworkSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingStartsWhatIsOnClosingStopsIt()
    {
        SessionTestKit kit(false);
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            setFamily(kind, false);
        setFamily(OtherSystemKind::ewdx, true);
        setFamily(OtherSystemKind::dante, true, SystemAccess::offline);
        QuietStations quiet;
        {
            NetworkSearch search(quiet.stations);
            search.startAll();
            search.startAll(); // once per opening
            QVERIFY(quiet.stations.running());
            for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
                const bool on = kind == OtherSystemKind::ewdx || kind == OtherSystemKind::dante;
                QCOMPARE(FamilyViewers::count(kind), on ? 1 : 0);
                QCOMPARE(fakes[kind].searchStarts, on ? 1 : 0);
            }
            // The run ends by itself after 8 s; what it found stays.
            kit.env().clock().advance(NetworkSearch::kStationSearchMs);
            QVERIFY(!quiet.stations.running());
            search.stopAll();
            for (const OtherSystemKind kind : {OtherSystemKind::ewdx, OtherSystemKind::dante}) {
                QCOMPARE(FamilyViewers::count(kind), 0);
                QCOMPARE(fakes[kind].searchStops, 1);
                QCOMPARE(fakes[kind].stops, 1);
            }
        }
        // The destructor's stop after stopAll() stops nothing twice.
        QCOMPARE(fakes[OtherSystemKind::ewdx].searchStops, 1);
    }

    // Another page's viewer stays: a count of 2 becomes 1 with no follow-up.
    void closingLeavesOtherViewers()
    {
        SessionTestKit kit(false);
        ScopedFakeFamilyManagers fakes({OtherSystemKind::d6000});
        setFamily(OtherSystemKind::d6000, true);
        QuietStations quiet;
        FamilyViewers::start(OtherSystemKind::d6000);
        {
            NetworkSearch search(quiet.stations);
            search.startAll();
            QCOMPARE(FamilyViewers::count(OtherSystemKind::d6000), 2);
        } // closed by going
        QCOMPARE(FamilyViewers::count(OtherSystemKind::d6000), 1);
        QCOMPARE(fakes[OtherSystemKind::d6000].stops, 0);
        QVERIFY(!quiet.stations.running());
        FamilyViewers::stop(OtherSystemKind::d6000);
    }

    // Closing stops what this search started, not what is on at the time.
    void familiesSwitchedWhileOpen()
    {
        SessionTestKit kit(false);
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000, OtherSystemKind::axient});
        setFamily(OtherSystemKind::psm1000, true);
        setFamily(OtherSystemKind::axient, false);
        QuietStations quiet;
        NetworkSearch search(quiet.stations);
        search.startAll();
        // Turned off meanwhile: its search and viewer still end.
        setFamily(OtherSystemKind::psm1000, false);
        // Turned on elsewhere, where a page counts itself.
        setFamily(OtherSystemKind::axient, true);
        FamilyViewers::start(OtherSystemKind::axient);
        search.stopAll();
        QCOMPARE(fakes[OtherSystemKind::psm1000].searchStops, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
        QVERIFY(!fakes[OtherSystemKind::psm1000].searching);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::axient), 1);
        QCOMPARE(fakes[OtherSystemKind::axient].searchStops, 0);
        FamilyViewers::stop(OtherSystemKind::axient);
    }

    void turnOnStartsAtOnceInViewOnly()
    {
        SessionTestKit kit(false);
        setTestLanguage("en");
        ScopedFakeFamilyManagers fakes({OtherSystemKind::sbc});
        setFamily(OtherSystemKind::sbc, false, SystemAccess::offline);
        QuietStations quiet;
        NetworkSearch search(quiet.stations);
        search.startAll();
        QCOMPARE(NetworkSearch::state(OtherSystemKind::sbc), NetworkSearch::GroupState::off);
        QCOMPARE(NetworkSearch::note(OtherSystemKind::sbc), QStringLiteral("turned off"));
        search.turnOn(OtherSystemKind::sbc);
        QCOMPARE(NetworkSearch::state(OtherSystemKind::sbc), NetworkSearch::GroupState::searching);
        QCOMPARE(NetworkSearch::note(OtherSystemKind::sbc), QString());
        QCOMPARE(fakes[OtherSystemKind::sbc].searchStarts, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::sbc), 1);
        search.stopAll();
        QCOMPARE(fakes[OtherSystemKind::sbc].searchStops, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::sbc), 0);

        setFamily(OtherSystemKind::sbc, true, SystemAccess::offline);
        QCOMPARE(NetworkSearch::state(OtherSystemKind::sbc), NetworkSearch::GroupState::offline);
    }

    void foundRowsAndAdding()
    {
        SessionTestKit kit(false);
        ScopedFakeFamilyManagers fakes({OtherSystemKind::ewdx});
        FakeFamilyManager& fake = fakes[OtherSystemKind::ewdx];
        fake.rows = {
            FamilySearchRow{
                "a", "EM 2 A", {"EW-DX EM 2", "ewdx-a.local"}, FamilySearchRow::Trailing::add, true},
            FamilySearchRow{"b", "EM 2 B", {"", "10.0.0.9"}, FamilySearchRow::Trailing::added, false}};
        const QList<NetworkSearch::Row> rows = NetworkSearch::rows(OtherSystemKind::ewdx);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].subtitle, QStringLiteral("EW-DX EM 2 · ewdx-a.local"));
        QVERIFY(rows[0].asksPassword);
        QCOMPARE(rows[1].subtitle, QStringLiteral("10.0.0.9"));
        QCOMPARE(rows[1].trailing, FamilySearchRow::Trailing::added);
        NetworkSearch::add(OtherSystemKind::ewdx, "a", "secret");
        QCOMPARE(fake.addedRows, (QList<std::pair<QString, QString>>{{"a", "secret"}}));

        // A family's publication reaches the sheet once per turn.
        QuietStations quiet;
        NetworkSearch search(quiet.stations);
        QSignalSpy changed(&search, &NetworkSearch::changed);
        fake.publish();
        fake.publish();
        QTRY_COMPARE(changed.count(), 1);
    }

    void stationRowTexts()
    {
        DiscoveredStation named;
        named.ip = QStringLiteral("10.0.0.3");
        named.name = QStringLiteral("Stage L");
        named.product = QStringLiteral("Zadezavu");
        named.serial = QStringLiteral("1234");
        QCOMPARE(NetworkSearch::stationTitle(named), QStringLiteral("Stage L"));
        QCOMPARE(NetworkSearch::stationSubtitle(named), QStringLiteral("10.0.0.3 · 1234"));
        DiscoveredStation bare;
        bare.ip = QStringLiteral("10.0.0.4");
        bare.product = QStringLiteral("Zadezavu");
        QCOMPARE(NetworkSearch::stationTitle(bare), QStringLiteral("Zadezavu"));
        QCOMPARE(NetworkSearch::stationSubtitle(bare), QStringLiteral("10.0.0.4"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkSearch)
#include "tst_networksearch.moc"
