// The chargers page over the real manager: the empty state, banner and
// refresh button in every access mode, its one viewer, and the switch to
// the tiles when the empty state adds a simulator.
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "session/FamilyViewers.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/SBCTestKit.h"
#include "support/ShureMimic.h"
#include "ui/families/sbc/SBCScreen.h"
#include "ui/families/sbc/SBCSheets.h"
#include "ui/families/sbc/SBCTilesSection.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestSBCScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // A charger that tells a hostile or careless name in the line protocol:
    // read through the line link to the page, it shows as its characters, cleaned as a peer's
    // text, on one line no wider than a name may be, cut with "…", its tips
    // no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        ShureMimic mimic(SBCSimulator::shared().ensure(SBCTestKit::kSim1).value_or(0),
                         {QStringLiteral("GET 0 ALL"), QStringLiteral("GET MODEL"),
                          QStringLiteral("GET DEVICE_ID"), QStringLiteral("GET FW_VER")});
        QVERIFY(mimic.captured());
        mimic.rename({QStringLiteral("DEVICE_ID")}, sent);
        SBCManager& m = m_kit->connectTo(mimic, kept);
        SBCScreen view(m);
        const QStringList faults = PeerNameChecks::shownFaults(view, kept, {1400, 860});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet =
            PeerNameChecks::removalSheetFaults(OtherSystemKind::sbc, {m.chargers().value(0).id}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    void emptyStateInEveryMode_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("refresh");
        QTest::newRow("online") << true << int(SystemAccess::online) << "" << true;
        QTest::newRow("view only") << true << int(SystemAccess::viewOnly) << "eye" << true;
        QTest::newRow("offline") << true << int(SystemAccess::offline) << "moon" << false;
        QTest::newRow("switched off") << false << int(SystemAccess::online) << "moon" << false;
    }
    void emptyStateInEveryMode()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(QString, banner);
        QFETCH(bool, refresh);
        SBCManager& m = SBCTestKit::start({}, SystemAccess::Value(access));
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::sbc);
        SBCScreen screen(m);
        QVERIFY(!screen.showsTiles());
        QCOMPARE(screen.bannerSymbol(), banner);
        QCOMPARE(screen.banner()->isHidden(), banner.isEmpty());
        QCOMPARE(screen.refreshButton()->isEnabled(), refresh);
        QVERIFY(screen.emptyAddButton()->isEnabled());
        QVERIFY(screen.emptySimulatorButton()->isEnabled());
    }

    void oneViewerWhileShown()
    {
        SBCManager& m = SBCTestKit::start({});
        QSignalSpy ticks(&m, &SBCManager::ticked);
        SBCScreen screen(m);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::sbc), 0);
        screen.show();
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::sbc), 1);
        QCOMPARE(ticks.size(), 1);
        screen.hide();
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::sbc), 0);
        QCOMPARE(ticks.size(), 1);
    }

    void simulatorFromTheEmptyStateShowsItsTile()
    {
        SBCManager& m = SBCTestKit::start({}, SystemAccess::viewOnly);
        SBCScreen screen(m);
        QCOMPARE(screen.countLabel()->text(), QStringLiteral("No devices added"));
        screen.emptySimulatorButton()->click();
        QCOMPARE(m.hosts(), QStringList{"sim-sbc-1"});
        m_kit->clock().advance(SBCManager::kFlushMs);
        QVERIFY(screen.showsTiles());
        QCOMPARE(screen.tiles()->ids(), QStringList{"sim-sbc-1"});
        QVERIFY(screen.countLabel()->text() != QStringLiteral("No devices added"));
    }

    void headerOpensTheSheets()
    {
        SBCManager& m = SBCTestKit::start({});
        SBCScreen screen(m);
        screen.resize(900, 600);
        screen.show();
        screen.chargersButton()->click();
        QVERIFY(screen.addSheet());
        screen.addSheet()->doneButton()->click();
        QTRY_VERIFY(!screen.addSheet());
        screen.logButton()->click();
        QVERIFY(screen.logSheet());
    }
};

QTEST_MAIN(TestSBCScreen)
#include "tst_sbcscreen.moc"
