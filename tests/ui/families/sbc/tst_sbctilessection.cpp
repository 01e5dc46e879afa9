// The chargers' tiles section: tiles in the manager's order, kept across
// publications, removal through the shell's confirmation sheet, and nothing
// painted while nothing of the chargers changes.
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/sbc/SBCViewRules.h"
#include "support/LoopbackQuiet.h"
#include "support/PeerNameChecks.h"
#include "support/SBCTestKit.h"
#include "support/ShureMimic.h"
#include "ui/families/sbc/SBCTile.h"
#include "ui/families/sbc/SBCTilesSection.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <algorithm>

namespace {

/// Counts the paints of a widget and of everything inside it.
class PaintCount final : public QObject
{
public:
    explicit PaintCount(QWidget* root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_root || m_root->isAncestorOf(static_cast<QWidget*>(watched))))
            ++paints;
        return false;
    }

private:
    QWidget* m_root;
};

bool anyCharging(const SBCManager& manager)
{
    for (const SBCCharger& c : manager.chargers())
        for (const SBCBay& bay : c.bays)
            if (SBCViewRules::isCharging(bay.state))
                return true;
    return false;
}

} // namespace

class TestSBCTilesSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;
    ShellSlots::RemovalSheetFactory m_saved;
    QList<QStringList> m_asked;
    QPointer<QDialog> m_sheet;

private Q_SLOTS:
    // Hostile or careless names read through the family's intake to its
    // tiles: each shows as its characters, cleaned as a peer's text, cut
    // with "…" to the tile, its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        ShureMimic mimic(
            SBCSimulator::shared().ensure(SBCTestKit::kSim1).value_or(0),
            {QStringLiteral("GET 0 ALL"), QStringLiteral("GET MODEL"), QStringLiteral("GET DEVICE_ID")});
        QVERIFY(mimic.captured());
        mimic.rename({QStringLiteral("DEVICE_ID")}, sent);
        SBCManager& m = m_kit->connectTo(mimic, kept);
        SBCTilesSection section(m, 320, 2);
        const QStringList faults = PeerNameChecks::shownFaults(section, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void init()
    {
        m_kit = std::make_unique<SBCTestKit>();
        m_saved = ShellSlots::shared().removalSheet;
        m_asked.clear();
        ShellSlots::shared().removalSheet = [this](const OtherDeviceRemoval& request, QWidget* host) {
            m_asked.append(request.ids());
            m_sheet = new QDialog(host);
            return m_sheet.data();
        };
    }
    void cleanup()
    {
        ShellSlots::shared().removalSheet = m_saved;
        m_kit.reset();
    }

    void tilesFollowTheManagerInPlace()
    {
        SBCManager& m = SBCTestKit::start({QStringLiteral("sim-sbc-2"), QStringLiteral("sim-sbc-1")});
        SBCTilesSection section(m, 320, 2);
        QCOMPARE(section.ids(), (QStringList{"sim-sbc-2", "sim-sbc-1"}));
        SBCTile* kept = section.tile(QStringLiteral("sim-sbc-1"));
        m.addSimulator();
        m_kit->clock().advance(SBCManager::kFlushMs);
        QCOMPARE(section.ids(), (QStringList{"sim-sbc-2", "sim-sbc-1", "sim-sbc-3"}));
        QCOMPARE(section.tile(QStringLiteral("sim-sbc-1")), kept);
        m.removal().removeDevices({QStringLiteral("sim-sbc-2")});
        m_kit->clock().advance(SBCManager::kFlushMs);
        QCOMPARE(section.ids(), (QStringList{"sim-sbc-1", "sim-sbc-3"}));
        QCOMPARE(section.tile(QStringLiteral("sim-sbc-1")), kept);
    }

    // Connected chargers whose batteries reached their target change
    // nothing: the engine's ticks (which ask each tile whether it is still
    // live) and the lines' keep-alive answers paint nothing, where every tick
    // drew every tile anew.
    void idleChargersPaintNothing()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1, QStringLiteral("sim-sbc-2")});
        QWidget window;
        auto* section = new SBCTilesSection(m, 320, 2, &window);
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each second of the test clock, the chargers' answers read before
        // the next: each simulated charger had its turn with what the second
        // handed it and wrote all it had, and the lines hold nothing unread.
        const QStringList hosts{SBCTestKit::kSim1, QStringLiteral("sim-sbc-2")};
        const auto chargersWrote = [&hosts] {
            return std::all_of(hosts.cbegin(), hosts.cend(), [](const QString& host) {
                return SBCSimulator::shared().withDevice(
                           host, [](ShureSimDevice* d) { return d ? d->queuedBytes() : qint64(0); }) == 0;
            });
        };
        const auto second = [this, &chargersWrote] {
            m_kit->clock().advance(1000);
            if (!QTest::currentTestFailed()) // failed once, the clock only runs on
                [&] {
                    QVERIFY2(LoopbackQuiet::settle(chargersWrote), "the chargers' answers never landed");
                }();
        };
        // 2 s a percent, from 35 % at the least: charged within 140 s.
        for (int s = 0; s < 400 && anyCharging(m); ++s)
            second();
        QVERIFY(!anyCharging(m));
        second(); // the last change drawn
        second();
        const PaintCount count(section);
        // Shorter than the keep-alive: no answer needs to come in time.
        for (int s = 0; s < 12; ++s)
            second();
        QVERIFY(section->tile(SBCTestKit::kSim1)->isLive());
        QVERIFY(section->tile(QStringLiteral("sim-sbc-2"))->isLive());
        QCOMPARE(count.paints, 0);
    }

    void removalAsksForExactlyThatCharger()
    {
        SBCManager& m = SBCTestKit::start({QStringLiteral("sim-sbc-1"), QStringLiteral("sim-sbc-2")});
        SBCTilesSection section(m, 320, 2);
        std::unique_ptr<QMenu> menu(section.tile(QStringLiteral("sim-sbc-2"))->menu(nullptr));
        menu->actions().last()->trigger();
        QTRY_COMPARE(m_asked, QList<QStringList>{{"sim-sbc-2"}});
        QCOMPARE(section.removal()->ids(), QStringList{"sim-sbc-2"});
        // Cancelled: nothing removed, no request left.
        m_sheet->reject();
        QVERIFY(!section.removal());
        QCOMPARE(section.ids(), (QStringList{"sim-sbc-1", "sim-sbc-2"}));
    }
};

QTEST_MAIN(TestSBCTilesSection)
#include "tst_sbctilessection.moc"
