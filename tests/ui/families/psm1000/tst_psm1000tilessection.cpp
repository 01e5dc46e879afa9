// The PSM 1000 dashboard section: nothing while the family is off or no
// transmitter is saved, tiles dimmed by the live rule, the upright meters'
// colours, read-only strips, the menu, and one viewer per shown section;
// the tiles follow a live scale change.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "session/FamilyViewers.h"
#include "support/LiveSwitch.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"
#include "support/PeerNameChecks.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/psm1000/PSM1000TilesSection.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/kit/scale/KitColors.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QTest>

class TestPSM1000TilesSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so no row
    // inherits a connection from the row before.
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    // Runs after the test function has returned, so its local sections are already destroyed when
    // the kit goes.
    void cleanup() { m_kit.reset(); }

    // Hostile or careless names read through the family's intake to its
    // tiles: each shows as its characters, cleaned as a peer's text, cut
    // with "…" to the tile, its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(true); }
    // The same text is sent as device name and as channel name, so both paths to the tile are
    // exercised by one row.
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        FakeShureDevice tx;
        tx.setValue(FakeShureDevice::kDevice, QStringLiteral("DEVICE_NAME"), sent);
        tx.setValue(1, QStringLiteral("CHAN_NAME"), sent);
        const PSM1000Manager& psm = m_kit->connect(tx);
        // Checked before any widget exists, so a name altered at intake fails here and not as a
        // tile fault.
        QCOMPARE(psm.state(PSM1000TestKit::kHost)->deviceName, kept);
        PSM1000TilesSection section(240, 0, false);
        const QStringList faults = PeerNameChecks::shownFaults(section, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Its menu's "Remove transmitter …" too.
        QMenu* menu = section.channelMenu(PSM1000TestKit::kHost + QStringLiteral("/1"), &section);
        const QStringList entries = PeerNameChecks::menuFaults(menu, kept);
        QVERIFY2(entries.isEmpty(), qPrintable(entries.join(u'\n')));
    }

    void meterColours_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<bool>("clip");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("colour");
        // The fraction is (value + 60) / 60, so -12 gives 48 / 60 = 0.8. This row and the next pin
        // the boundary: exactly 0.8 still counts as green, while -11.9 gives about 0.802 and turns
        // yellow.
        QTest::newRow("ratio 0.8 is green")
            << std::optional<double>(-12) << false << 0.8 << KitColors::green();
        QTest::newRow("above 0.8 is yellow")
            << std::optional<double>(-11.9) << false << (48.1 / 60) << KitColors::yellow();
        // -70 would give -10 / 60, a negative height, so the fraction is held at 0. The row for 3
        // checks the other end, where 63 / 60 is held at 1.
        QTest::newRow("below the range: empty green")
            << std::optional<double>(-70) << false << 0.0 << KitColors::green();
        QTest::newRow("at the top: full yellow")
            << std::optional<double>(3) << false << 1.0 << KitColors::yellow();
        // -50 fills only a sixth of the meter and would be green by height, so red here can come
        // only from the clip flag.
        QTest::newRow("clip is red at any height")
            << std::optional<double>(-50) << true << (10.0 / 60) << KitColors::red();
        // An empty optional must draw like a value below the range, not fail or keep another
        // colour.
        QTest::newRow("no reading") << std::optional<double>() << false << 0.0 << KitColors::green();
    }
    void meterColours()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(bool, clip);
        QFETCH(double, fraction);
        QFETCH(QColor, colour);
        // Compared with a tolerance because fractions such as 48.1 / 60 are not exact in binary.
        QVERIFY(qAbs(PSMVMeter::fraction(value, -60, 0) - fraction) < 1e-9);
        QCOMPARE(PSMVMeter::fillColor(value, -60, 0, clip), colour);
    }

    void nothingWithoutTheFamilyOrATransmitter()
    {
        PSM1000TestKit::start({}, 1);
        PSM1000TilesSection none(240, 1, false);
        none.show();
        QVERIFY(none.channelIds().isEmpty());
        QVERIFY(!none.onlineLabel()->isVisibleTo(&none));

        PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        // The host stays saved, so only the disabled family can explain the hidden label.
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        PSM1000TilesSection off(240, 1, false);
        off.show();
        QVERIFY(!off.onlineLabel()->isVisibleTo(&off));
        // A zero read at once could pass merely because a viewer had yet to register, so pending
        // work is let through first. The earlier section is still alive, so the count covers both.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
    }

    void tilesByTheLiveRule()
    {
        PSM1000Manager& psm =
            PSM1000TestKit::start({QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}, 1);
        PSM1000TilesSection section(240, 0, false);
        section.show();
        // Two hosts with two channels each give four tiles, while the label below counts
        // transmitters, hence 2.
        QCOMPARE(section.channelIds().size(), 4);
        QCOMPARE(section.onlineLabel()->text(), QStringLiteral("0 / 2 transmitters online"));
        PSMChannelTile* tile = section.tile(QStringLiteral("10.0.0.1/1"));
        QVERIFY(tile);
        QVERIFY(!tile->isOnline());
        QCOMPARE(qobject_cast<QGraphicsOpacityEffect*>(tile->graphicsEffect())->opacity(), 0.5);
        QVERIFY(tile->findChild<QLabel*>(QStringLiteral("psmTileRF"))->isHidden()); // size 0: no RF line
        QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("psmTileDevice"))->text(),
                 QStringLiteral("P10T 10.0.0.1 CH1"));

        // Opened from channel 2, yet the removal entry names both channels, because the
        // transmitter is removed as a whole. No parent is passed, so the test owns the menu.
        std::unique_ptr<QMenu> menu(section.channelMenu(QStringLiteral("10.0.0.1/2"), nullptr));
        QStringList titles;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                titles << action->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("Open PSM 1000"),
                                      QStringLiteral("Remove transmitter P10T 10.0.0.1 (CH1 + CH2)…")}));
        Q_UNUSED(psm);
    }

    // Tiles of each size, made at 100 % and switched live to 150 %, against
    // tiles made at 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("small") << qint64(0);
        QTest::newRow("medium") << qint64(1);
        QTest::newRow("large") << qint64(2);
    }
    void followsTheScale()
    {
        QFETCH(qint64, size);
        PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        // One builder serves both checks below, so they examine the same section at the same size;
        // the window passed in becomes its parent.
        const auto make = [size](QWidget& window) -> QWidget* {
            return new PSM1000TilesSection(240, size, false, nullptr, &window);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(900, 600), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(900, 600));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void stripsAndViewers()
    {
        PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        {
            PSM1000TilesSection strips(240, 2, true);
            strips.show();
            PSMStrip* strip = strips.strip(QStringLiteral("10.0.0.1/1"));
            QVERIFY(strip);
            QVERIFY(strip->isReadOnly());
            QCOMPARE(strip->state().blockReason,
                     std::optional<QString>(QStringLiteral("Change on the PSM 1000 page")));
            // The count is polled, as registration need not be finished when show returns.
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 1);
            {
                // The inner scope destroys this section while the strips live on, so the count
                // must go 1, 2, 1: each section adds its own viewer and withdraws only that one.
                PSM1000TilesSection tiles(240, 1, false);
                tiles.show();
                QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 2);
            }
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 1);
        }
        // With both sections gone nothing may remain counted; a leftover viewer would keep this
        // above 0 until the wait times out.
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
    }
};

// The generated main creates the application object before any test runs, which widgets need in
// order to be constructed.
QTEST_MAIN(TestPSM1000TilesSection)
#include "tst_psm1000tilessection.moc"
