// The Axient tiles of the hub's all-devices page over the real manager and
// its simulator.
#include "links/shure/axient/AxientManager.h"
#include "shell/AppModel.h"
#include "support/AxientTestKit.h"
#include "support/PeerNameChecks.h"
#include "support/ShureMimic.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientTilesSection.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>

// Builds an AxientTilesSection over a manager fed by the simulator, or by a planned receiver
// alone, and checks which tiles it makes, how wide they are and what a double click does. A new
// kit is made before each test function or data row. A test that changes the manager advances the
// kit's clock by kFlushMs before it looks at the tiles.
class TestAxientTiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    // The expected order is read from the manager itself, so the tests need no fixed list of ids.
    [[nodiscard]] static QStringList orderedIds(const AxientManager& m)
    {
        QStringList ids;
        for (const AXChannel& c : m.orderedChannels())
            ids.append(c.id);
        return ids;
    }

private Q_SLOTS:
    // Hostile or careless names read through the family's intake to its
    // tiles: each shows as its characters, cleaned as a peer's text, cut
    // with "…" to the tile, its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        ShureMimic mimic(AXSimulator::shared().ensure(AxientTestKit::kSim1).value_or(0),
                         {QStringLiteral("GET 0 ALL")});
        QVERIFY(mimic.captured());
        // One text goes into the names of receiver, channel, transmitter and slot at once, so each
        // row covers all four.
        mimic.rename({QStringLiteral("DEVICE_ID"), QStringLiteral("CHAN_NAME"),
                      QStringLiteral("TX_DEVICE_ID"), QStringLiteral("SLOT_TX_DEVICE_ID")},
                     sent);
        AxientManager& m = m_kit->connectTo(mimic, kept);
        AxientTilesSection tiles(m, 1);
        // The strips draw their names themselves, shortened with "…" (TextFit);
        // what else shows or tips the names is checked.
        const QStringList faults = PeerNameChecks::shownFaults(tiles, kept, {}, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    // Runs after the test function has returned: the sections, which are its locals, are gone
    // before the manager they were built on.
    void cleanup() { m_kit.reset(); }

    // Width and strip size treat a number outside 0 to 2 differently. The width keeps to the
    // nearest end (−1 gives 170, 3 gives 275), while the strip falls back to normal at both ends.
    void sizes_data()
    {
        QTest::addColumn<qint64>("tileSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("strip");
        QTest::newRow("below") << qint64(-1) << 170 << int(StripSize::normal);
        QTest::newRow("small") << qint64(0) << 170 << int(StripSize::compact);
        QTest::newRow("medium") << qint64(1) << 215 << int(StripSize::normal);
        QTest::newRow("large") << qint64(2) << 275 << int(StripSize::large);
        QTest::newRow("above") << qint64(3) << 275 << int(StripSize::normal);
    }
    void sizes()
    {
        QFETCH(qint64, tileSize);
        QFETCH(int, width);
        QFETCH(int, strip);
        QCOMPARE(AxientTilesSection::tileWidth(tileSize), width);
        QCOMPARE(int(AxientTilesSection::stripSize(tileSize)), strip);
    }

    void tilesFollowTheOrderInPlace()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        AxientTilesSection tiles(m, 1);
        QCOMPARE(tiles.channelIds(), orderedIds(m));
        QCOMPARE(tiles.channelIds().size(), 4);
        AXStrip* first = tiles.strip(tiles.channelIds().first());
        // The section was made with tile size 1, which the table above gives as 215 before
        // scaling.
        QCOMPARE(first->width(), UIScale::px(first, 215));
        QCOMPARE(first->size(), StripSize(StripSize::normal));
        QVERIFY(!first->isSelected());

        // A drop on the page reorders the tiles; the strips stay the same widgets.
        const QString moved = tiles.channelIds().first();
        m.move(moved, tiles.channelIds().last());
        // The new order is published with the flush. Moving the first of four tiles onto the last
        // turns 1, 2, 3, 4 into 2, 3, 4, 1.
        m_kit->clock().advance(AxientManager::kFlushMs);
        QCOMPARE(tiles.channelIds(), orderedIds(m));
        QCOMPARE(tiles.channelIds().last(), moved);
        // Compares pointers: a section that made its strips anew would show the right order and
        // still fail here.
        QCOMPARE(tiles.strip(moved), first);
    }

    void plannedReceiversHaveTiles()
    {
        // Started with no receivers, so the tiles can come only from the planned one. Its model
        // gives two channels, hence the ids ending in /1 and /2.
        AxientManager& m = AxientTestKit::start({});
        m.planning().addOfflineDevice(QStringLiteral("offline-ax-1"), QStringLiteral("Rack B"),
                                      QStringLiteral("AD4D"));
        m_kit->clock().advance(AxientManager::kFlushMs);
        AxientTilesSection tiles(m, 0);
        QCOMPARE(tiles.channelIds(), (QStringList{"offline-ax-1/1", "offline-ax-1/2"}));
        QVERIFY(tiles.strip(QStringLiteral("offline-ax-1/1"))->isDimmed());
    }

    void doubleClickOpensThePage()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        StationManager manager;
        AxientTilesSection tiles(m, 1, &manager.app());
        AXStrip* last = tiles.strip(tiles.channelIds().last());
        // Without the application's model nothing happens.
        AxientTilesSection unwired(m, 1);
        QTest::mouseDClick(unwired.strip(unwired.channelIds().last()), Qt::LeftButton);
        QTest::mouseClick(last, Qt::LeftButton);
        // Covers two cases together: the double click on the section without a model, and a single
        // click on the one that has it.
        QCOMPARE(manager.app().otherSystem(), std::nullopt);
        QTest::mouseDClick(last, Qt::LeftButton);
        QCOMPARE(manager.app().otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::axient));
    }
};

QTEST_MAIN(TestAxientTiles)
#include "tst_axienttiles.moc"
