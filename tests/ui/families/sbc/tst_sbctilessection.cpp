// The chargers' tiles section: tiles in the manager's order, kept across
// publications, and removal through the shell's confirmation sheet.
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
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
