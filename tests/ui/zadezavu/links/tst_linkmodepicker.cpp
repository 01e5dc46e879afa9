// The link-mode picker and its list over an offline station's RF channel:
// rows dimmed by the free slots, the "none" entry, the hover rule, the
// pick reported after the list has closed, the sheet form, a disabled
// button that opens nothing, and the list after a live scale change.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/shell/links/LinkModeListRules.h"
#include "zadezavu/store/StationLinks.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// The picks and "none" choices a picker reported, each with whether its
/// list was still open at that moment.
struct PickLog
{
    QList<qint64> picks;
    int nones = 0;
    bool openWhileReported = false;
};

} // namespace

class TestLinkModePicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        QTest::qWait(1);
        m_env.reset();
    }

    // The list made at 100 % and switched live to 150 %, against one made at
    // 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void listFollowsTheScale_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("popover, with the free slots and none") << false;
        QTest::newRow("sheet") << true;
    }
    void listFollowsTheScale()
    {
        QFETCH(bool, sheet);
        const auto make = [sheet](QWidget&) -> QWidget* {
            LinkModeList::Setup setup;
            setup.selection = 9;
            setup.modes = LinkMode::iemModes();
            if (sheet) {
                setup.showClose = true;
            } else {
                setup.rfChannelId = 0;
                setup.freeSlots = 7;
                setup.noneTitle = QStringLiteral("None – remove the connection");
                setup.onNone = [] {};
            }
            return new LinkModeList(setup);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(900, 700), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(900, 700));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void rowsFollowTheFreeSlots()
    {
        OfflineStoreKit kit;
        for (int i = 0; i < 7; ++i)
            kit.addLink(5); // 112 of 128 taken
        kit.addLink(1);     // 120
        kit.addLink(2);     // 121
        const qint64 own = kit.addLink(2);
        PickLog log;
        // 9 (32 slots) is the selection and does not fit either.
        LinkModePicker picker(
            9, LinkMode::iemModes(), 0, own, false, QStringLiteral("None – remove the connection"),
            [&log] { ++log.nones; }, [&log](qint64 id) { log.picks.append(id); });
        picker.setFreeSlots(StationLinks::freeSlots(kit.store, 0, own));
        QCOMPARE(picker.freeSlots(), std::optional<qint64>(7));
        picker.show();
        picker.presentList();
        LinkModeList* list = picker.list();
        QVERIFY(list);
        QVERIFY(picker.popoverOpen());
        QCOMPARE(list->groupTitles(),
                 (QStringList{QStringLiteral("Mono IEM"), QStringLiteral("Stereo IEM")}));
        QCOMPARE(list->freeLabel()->text(), QStringLiteral("RF Channel 1: 7 / 128 free"));
        QVERIFY(list->noneEntry());
        QCOMPARE(list->noneEntry()->toolTip(), LinkModeListRules::noneTip());

        const LinkModeListRow* big = list->row(8); // 16 slots
        QVERIFY(!big->rowEnabled());
        QVERIFY(big->fullShown());
        QCOMPARE(big->fitText(), QStringLiteral("full"));
        QCOMPARE(big->opacity(), 0.35);
        QVERIFY(big->toolTip().contains(QStringLiteral("has 7 time slots free, the mode needs 16")));
        const LinkModeListRow* chosen = list->row(9);
        QVERIFY(chosen->rowEnabled());
        QCOMPARE(chosen->toolTip(), QStringLiteral("Currently selected: LIVE Ultra Low Latency (stereo)."));
        QCOMPARE(list->row(3)->fitText(), QStringLiteral("+1")); // 4 slots

        // A dimmed row takes no click and never becomes hot.
        list->clickRow(8);
        QVERIFY(log.picks.isEmpty());
        QVERIFY(picker.list());
        list->enterRow(8);
        QVERIFY(!list->row(8)->hot());
        // A late leave of the previous row keeps the new one hot.
        list->enterRow(4);
        list->enterRow(3);
        list->leaveRow(4);
        QCOMPARE(list->hovered(), std::optional<qint64>(3));
        QVERIFY(list->row(3)->hot());
        QVERIFY(!list->row(4)->hot());

        // The station frees slots while the list is open: the big mode fits.
        picker.setFreeSlots(20);
        QVERIFY(list->row(8)->rowEnabled());
        QCOMPARE(list->row(8)->fitText(), QStringLiteral("+1"));
    }

    void pickAfterTheListHasClosed_data()
    {
        QTest::addColumn<qint64>("modeId");
        QTest::newRow("another mode") << qint64(3);
        QTest::newRow("the selected one") << qint64(4);
    }
    void pickAfterTheListHasClosed()
    {
        QFETCH(qint64, modeId);
        PickLog log;
        LinkModePicker* seen = nullptr;
        LinkModePicker picker(4, LinkMode::iemModes(), std::nullopt, std::nullopt, false, std::nullopt,
                              nullptr, [&](qint64 id) {
                                  log.picks.append(id);
                                  log.openWhileReported = seen->popoverOpen() || seen->list();
                              });
        seen = &picker;
        picker.show();
        picker.presentList();
        QVERIFY(!picker.list()->noneEntry()); // a title alone offers no entry
        QVERIFY(!picker.list()->freeLabel()); // no RF channel
        picker.list()->clickRow(modeId);
        QCOMPARE(log.picks, QList<qint64>{modeId});
        QVERIFY(!log.openWhileReported);
        QVERIFY(!picker.popoverOpen());
    }

    void noneEntryNeedsTitleAndAction()
    {
        PickLog log;
        bool open = true;
        LinkModePicker* seen = nullptr;
        LinkModePicker picker(
            std::nullopt, LinkMode::micModes(), std::nullopt, std::nullopt, false, std::nullopt,
            [&] {
                ++log.nones;
                open = seen->list() != nullptr;
            },
            [&](qint64 id) { log.picks.append(id); });
        seen = &picker;
        picker.show();
        QCOMPARE(picker.noneEntry(), std::nullopt); // an action alone offers no entry either
        picker.setNone(QStringLiteral("Clear the plan"), [&] {
            ++log.nones;
            open = seen->list() != nullptr;
        });
        picker.presentList();
        QWidget* none = picker.list()->noneEntry();
        QVERIFY(none);
        // The tip says what the entry does, whatever its title.
        QCOMPARE(none->toolTip(), LinkModeListRules::noneTip());
        picker.list()->clickRow(-1);
        QCOMPARE(log.nones, 1);
        QVERIFY(!open);
        QVERIFY(log.picks.isEmpty());
    }

    void nothingUsable()
    {
        LinkModePicker picker(
            std::nullopt, {*LinkMode::byId(1001)}, 0, std::nullopt, false, QStringLiteral("None"), [] {},
            [](qint64) {});
        picker.setFreeSlots(128);
        picker.show();
        picker.presentList();
        QVERIFY(picker.list()->rowIds().isEmpty());
        QVERIFY(picker.list()->groupTitles().isEmpty());
        QVERIFY(picker.list()->noneEntry());
    }

    void buttonAndDisabled()
    {
        int opened = 0;
        LinkModePicker picker(9, LinkMode::iemModes(), std::nullopt, std::nullopt, true, std::nullopt,
                              nullptr, [&](qint64) { ++opened; });
        picker.show();
        QCOMPARE(picker.buttonText(), QStringLiteral("LIVE ULL st"));
        QVERIFY(!picker.toolTip().contains(QStringLiteral("Click")));
        QTest::mouseClick(&picker, Qt::LeftButton);
        picker.presentList();
        QVERIFY(!picker.list());
        QVERIFY(!picker.popoverOpen() && !picker.sheetOpen());
        picker.setEnabled(true);
        QVERIFY(
            picker.toolTip().endsWith(QStringLiteral("Click to open the list of modes with RF capacity.")));
        // A tip the owner sets stays through later updates.
        picker.setToolTip(QStringLiteral("Owner's words"));
        picker.update(4, LinkMode::iemModes(), std::nullopt);
        QCOMPARE(picker.toolTip(), QStringLiteral("Owner's words"));
        QCOMPARE(picker.buttonText(), QStringLiteral("LIVE"));
    }

    void sheetWhereNoSideHasRoom()
    {
        QList<qint64> picks;
        LinkModePicker picker(4, LinkMode::iemModes(), 0, std::nullopt, false, std::nullopt, nullptr,
                              [&](qint64 id) { picks.append(id); });
        picker.show();
        picker.presentList(QRectF(0, 0, 1600, 200));
        QVERIFY(picker.sheetOpen());
        QVERIFY(!picker.popoverOpen());
        QCOMPARE(picker.sheet()->windowModality(), Qt::WindowModal);
        QPushButton* close = picker.list()->closeButton();
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        close->click();
        QVERIFY(!picker.sheetOpen());
        QVERIFY(picks.isEmpty());

        picker.presentList(QRectF(0, 0, 1600, 200));
        picker.list()->clickRow(7);
        QCOMPARE(picks, QList<qint64>{7});
        QVERIFY(!picker.sheetOpen());
    }
};

QTEST_MAIN(TestLinkModePicker)
#include "tst_linkmodepicker.moc"
