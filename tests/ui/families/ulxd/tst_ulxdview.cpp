// The ULX-D page over the real manager and its simulator: what the strips'
// menu sends and offers, the stored view settings and order, the Delete
// key's rule, the empty state and metering while the page comes and goes.
#include "foundation/families/OtherSystems.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/RecordedRemovals.h"
#include "support/ShureMimic.h"
#include "support/StripDrops.h"
#include "support/TestLanguage.h"
#include "support/ULXDTestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDView.h"
#include "ui/families/ulxd/ULXStrip.h"

#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TestULXDView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;
    std::unique_ptr<RecordedRemovals> m_removals;

    static inline const QString kSim = ULXDTestKit::kSim1;
    static inline const QString kSim2 = QStringLiteral("sim-ulxd-2");
    [[nodiscard]] static QString ch(int n, const QString& host = kSim)
    {
        return host + u'/' + QString::number(n);
    }

    [[nodiscard]] static QAction* ulxdAction(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    /// The meter interval the simulated receiver was asked for on channel 1.
    [[nodiscard]] static qint64 meterMs()
    {
        return ULXSimulator::shared().withReceiver(kSim,
                                                   [](const ULXSimDevice* r) { return r->chan(1)->meterMs; });
    }

private Q_SLOTS:
    // A receiver that tells hostile or careless names in the line protocol
    // (its own, its channels', its transmitters'): read through the line
    // link to the page, each shows as its characters, cleaned as a peer's
    // text, on one line no wider than a name may be, cut with "…", its tips
    // no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        ShureMimic mimic(ULXSimulator::shared().ensure(kSim).value_or(0), {QStringLiteral("GET 0 ALL")});
        QVERIFY(mimic.captured());
        mimic.rename({QStringLiteral("DEVICE_ID"), QStringLiteral("CHAN_NAME"),
                      QStringLiteral("NA_CHAN_NAME"), QStringLiteral("TX_DEVICE_ID")},
                     sent);
        const QString host = QStringLiteral("127.0.0.1");
        ULXDManager& m = m_kit->connectTo(mimic, kept);
        ULXDView view(m);
        view.resize(1400, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // One channel in the inspector, then two with their names listed.
        for (const QSet<QString>& selection :
             {QSet<QString>{host + QStringLiteral("/1")},
              QSet<QString>{host + QStringLiteral("/1"), host + QStringLiteral("/2")}}) {
            view.setSelection(selection);
            // The page has laid out and drawn what the selection set off.
            QVERIFY(WidgetsQuiet::settle());
            const QStringList faults = PeerNameChecks::faults(&view, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet = PeerNameChecks::removalSheetFaults(OtherSystemKind::ulxd, {host}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    void init()
    {
        m_kit = std::make_unique<ULXDTestKit>();
        m_removals = std::make_unique<RecordedRemovals>();
    }
    void cleanup()
    {
        m_removals.reset();
        m_kit.reset();
    }

    void menuTargetsAndRemovalLabels()
    {
        ULXDManager& m = m_kit->connect({kSim, kSim2});
        ULXDView view(m);
        QCOMPARE(view.stripIds().size(), 8);
        view.setSelection({ch(1), ch(2), ch(3), ch(4)});
        std::unique_ptr<QMenu> one(view.stripMenu(ch(2)));
        QVERIFY(ulxdAction(one.get(), QStringLiteral("Remove device…")));

        // An unselected strip acts alone, the selection stays.
        std::unique_ptr<QMenu> alone(view.stripMenu(ch(3, kSim2)));
        ulxdAction(alone.get(), QStringLiteral("Identify"))->trigger();
        QCOMPARE(ULXDTestKit::sentSets(m, kSim2), QStringList{"SET 3 FLASH ON"});
        QCOMPARE(ULXDTestKit::sentSets(m, kSim), QStringList());
        QCOMPARE(view.selection().size(), 4);

        view.setSelection({ch(1), ch(2, kSim2)});
        std::unique_ptr<QMenu> two(view.stripMenu(ch(2, kSim2)));
        QVERIFY(ulxdAction(two.get(), QStringLiteral("Remove selected (2 devices)…")));
        // Identify receiver flashes the clicked strip's receiver only.
        ulxdAction(two.get(), QStringLiteral("Identify receiver"))->trigger();
        QCOMPARE(ULXDTestKit::sentSets(m, kSim2).last(), QStringLiteral("SET FLASH ON"));
        QCOMPARE(ULXDTestKit::sentSets(m, kSim), QStringList());
        ulxdAction(two.get(), QStringLiteral("Remove selected (2 devices)…"))->trigger();
        QCOMPARE(m_removals->ids, QList<QStringList>{(QStringList{kSim, kSim2})});
    }

    void muteLabelAndAccess()
    {
        ULXDManager& m = m_kit->connect({kSim});
        m.planning().addOfflineDevice(QStringLiteral("offline-ulxd-1"), QStringLiteral("Rack"),
                                      QStringLiteral("ULXD4"));
        QVERIFY(m.engine().send(ULXDManager::Kind::write, kSim, QStringLiteral("SET 1 AUDIO_MUTE ON")));
        QTRY_VERIFY(m.state(kSim)->channel(1)->mute == true);
        m_kit->clock().advance(ULXDManager::kFlushMs);
        ULXDView view(m);
        view.setSelection({ch(1)});
        std::unique_ptr<QMenu> muted(view.stripMenu(ch(1)));
        QVERIFY(ulxdAction(muted.get(), QStringLiteral("Unmute")));
        // A channel whose mute is not known makes it Mute.
        view.setSelection({ch(1), QStringLiteral("offline-ulxd-1/1")});
        std::unique_ptr<QMenu> unknown(view.stripMenu(ch(1)));
        QVERIFY(ulxdAction(unknown.get(), QStringLiteral("Mute")));

        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        std::unique_ptr<QMenu> viewOnly(view.stripMenu(ch(2)));
        QVERIFY(!ulxdAction(viewOnly.get(), QStringLiteral("Mute"))->isEnabled());
        QVERIFY(ulxdAction(viewOnly.get(), QStringLiteral("Identify"))->isEnabled());
        ulxdAction(viewOnly.get(), QStringLiteral("Identify"))->trigger();
        QCOMPARE(ULXDTestKit::sentSets(m, kSim).last(), QStringLiteral("SET 2 FLASH ON"));
        QCOMPARE(view.bannerText(), QStringLiteral("View only: levels and status update, but nothing is sent "
                                                   "to the devices (Identify works)."));
    }

    void storedSizeAndInspectorSwitch()
    {
        UserDefaults::standard().set(ULXDView::kStripSizeKey, 7);
        ULXDManager& m = m_kit->connect({kSim});
        {
            ULXDView view(m);
            view.show();
            QCOMPARE(view.strip(ch(1))->size(), StripSize(StripSize::normal));
            QCOMPARE(ULXDView::columnWidth(view.stripSizeRaw()), 128);
            QVERIFY(view.inspector()->isVisible());
            view.inspectorButton()->click();
            QCOMPARE(UserDefaults::standard().boolValue(ULXDView::kInspectorKey), false);
        }
        ULXDView again(m);
        QVERIFY(!again.inspectorShown());
        again.sizeButtons().at(0)->click();
        QCOMPARE(UserDefaults::standard().integer(ULXDView::kStripSizeKey), 0);
        QCOMPARE(again.strip(ch(1))->size(), StripSize(StripSize::compact));
    }

    void dropPutsTheStripAfterALaterOne()
    {
        ULXDManager& m = m_kit->connect({kSim});
        ULXDView view(m);
        view.show();
        QVERIFY(dropTextOn(view.strip(ch(3)), ch(1)));
        // At once, not at the next change of a value.
        const QStringList order{ch(2), ch(3), ch(1), ch(4)};
        QCOMPARE(view.stripIds(), order);
        QCOMPARE(UserDefaults::standard().texts(ULXDManager::kOrderKey), order);
    }

    void deleteKeyRule()
    {
        ULXDManager& m = m_kit->connect({kSim});
        ULXDView view(m);
        QVERIFY(!view.removeSelected());
        view.setSelection({ch(2)});
        QVERIFY(view.removeSelected());
        QCOMPARE(m_removals->ids, QList<QStringList>{QStringList{kSim}});
        // A removal pending: the key passes on.
        QVERIFY(!view.removeSelected());
        QCOMPARE(m_removals->ids.size(), 1);
    }

    void emptyStateAddsTheSimulator()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::offline);
        ULXDView view(m);
        QVERIFY(view.showsEmptyState());
        QCOMPARE(view.bannerText(),
                 QStringLiteral("Offline: no communication with ULX-D receivers. Choose View "
                                "only or Online above."));
        auto* add = view.findChild<QPushButton*>(QStringLiteral("addSimulator"));
        QCOMPARE(add->text(), QStringLiteral("Add simulator (ULXD4Q)"));
        add->click();
        m_kit->clock().advance(ULXDManager::kFlushMs);
        QCOMPARE(m.hosts(), QStringList{kSim});
        QVERIFY(!view.showsEmptyState());
    }

    void meteringStaysWhileTheTilesShow()
    {
        ULXDManager& m = m_kit->connect({kSim});
        QWidget tiles;
        new TileManagerKeepAlive(OtherSystemKind::ulxd, &tiles);
        tiles.show();
        {
            ULXDView view(m);
            view.show();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::ulxd), 2);
            QTRY_COMPARE(meterMs(), 200);
            view.hide();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::ulxd), 1);
        }
        // A tick with the tiles alone still showing keeps the meters on: the
        // tick ran, and what it sent the receiver was read and taken in,
        // before the receiver's interval is read.
        int ticks = 0;
        QObject::connect(&m, &ULXDManager::ticked, &tiles, [&ticks] { ++ticks; });
        m_kit->clock().advance(ULXDManager::kTickMs);
        QVERIFY(ticks > 0);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(meterMs(), 200);
        tiles.hide();
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::ulxd), 0);
        QTRY_COMPARE(meterMs(), 0);
    }
};

QTEST_MAIN(TestULXDView)
#include "tst_ulxdview.moc"
