// The row that edits every device of a group at once, over an offline
// station whose recorded writes show what each cell sends: shared values
// and "—", the RF confirmation, the low cut's off entry per device type,
// the IEM columns, the shared balance and a read-only station.

#include "fakes/LoopbackStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace StoreTestData;

namespace {

// Takes the devices' current records from the store. A row shows the records it was given, so the
// tests call this again after changing the station. Each id must exist, because the lookup is
// dereferenced unchecked.
QList<MobileDevice> inlineDevices(const OfflineStoreKit& kit, const QList<qint64>& ids)
{
    QList<MobileDevice> list;
    for (const qint64 id : ids)
        list.append(*StationLookups::device(kit.store, id));
    return list;
}

// A cell without a value label gives an empty string, which differs from the "—" shown for devices
// that disagree.
QString cellValue(const QWidget* cell)
{
    const auto* value = cell->findChild<QLabel*>(QStringLiteral("value"));
    return value ? value->text() : QString();
}

/// Picks the entry and lets the menu's 0.15 s pass.
void inlinePick(PopoverChoiceMenu* menu, int id)
{
    // A failed QVERIFY in this helper marks the test as failed but returns only from the helper;
    // the calling test runs on.
    QVERIFY(menu);
    // The spy is in place before the choice, so the delayed signal cannot be missed.
    QSignalSpy reported(menu, &PopoverChoiceMenu::selected);
    menu->choose(id);
    QVERIFY(reported.wait(TestRegistry::kTryGuardMs));
}

/// A SEK and an SKM holding every setting the row's cells show.
JSONValue lockedDevices()
{
    // Only the SEK has micLineSelection and headphoneBalance. It is needed for the row to have its
    // line and balance cells at all, and the test finds the two devices by the ids 4 and 5.
    return parsed(QByteArrayLiteral(
        "[{\"mtUid\":4,\"type\":\"SEK\",\"name\":\"Ear\",\"serial\":\"4711\",\"rfChannelId\":0,"
        "\"sleep\":false,\"connectedStateColor\":\"#00FF00\",\"micLowCutHz\":20,"
        "\"micLineSelection\":\"Mic\",\"headphoneBalance\":0},"
        "{\"mtUid\":5,\"type\":\"SKM\",\"name\":\"Hand\",\"serial\":\"4712\",\"rfChannelId\":1,"
        "\"sleep\":false,\"connectedStateColor\":\"#00FF00\",\"micLowCutHz\":60}]"));
}

} // namespace

// Checks the row that shows what several devices share and writes one choice to all of them.
// Devices are set up in a station, handed to the row as records, changed through its menus or
// swatches, and then read back from the station and the row's result. OfflineStoreKit counts the
// writes after mark(), while the read-only test counts requests at a loopback station. init()
// installs an answerer that records prompts and returns m_answer; a test that wants the real
// message box removes it first.
class TestDeviceGroupInlineRow : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    QList<ConfirmPrompt> m_prompts;
    // Stays false throughout, so a question that reaches the answerer is refused. The accepting
    // path goes through the button of the real box.
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Shared settings outlive a test, so they are dropped here to keep one test's values out
        // of the next.
        SharedInstance<AppSettings>::reset();
        // The checks compare displayed words, and some tests switch to Estonian, so each test
        // starts again in English.
        setTestLanguage("en");
        m_prompts.clear();
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        // The scale controller is shared by the whole process; without this, a test that changes
        // the scale would resize the rows of the next one.
        UIScaleController::shared().setFactor(1.0);
        ConfirmPrompt::setAnswerer({});
        // Lets the event loop run once more, so that work already queued finishes while the
        // environment still exists.
        QTest::qWait(1);
        m_env.reset();
    }

    void rfChannelAsksFirst()
    {
        OfflineStoreKit kit;
        // The devices sit on channels 0 and 1. With no common value the cell shows "—" and no
        // entry of the menu is checked.
        const QList<qint64> ids{kit.addDevice("SKM", "A", 0), kit.addDevice("SKM", "B", 1)};
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), std::nullopt,
                                 "Group (2)");
        QCOMPARE(cellValue(row.rfMenu()), QStringLiteral("—"));
        for (const PopoverChoiceItem& item : row.rfMenu()->items())
            QVERIFY(!item.checked);
        QVERIFY(row.rfMenu()->toolTip().endsWith(QStringLiteral("\nGroup (2)")));
        // Setting up the devices may write too; the mark makes writes() report only what follows.
        kit.mark();
        m_answer = false;
        inlinePick(row.rfMenu(), 0);
        QCOMPARE(m_prompts.size(), 1);
        QCOMPARE(m_prompts.first().title, QStringLiteral("Change RF Channel?"));
        QCOMPARE(m_prompts.first().cancelText, QStringLiteral("Cancel"));
        QCOMPARE(m_prompts.first().confirmText, QStringLiteral("Change"));
        QVERIFY(kit.writes().isEmpty());
        // A cancelled question is not an outcome, so the row reports nothing, unlike a choice that
        // turns out to change nothing.
        QCOMPARE(row.result(), std::nullopt);

        // All already there: a note, no question.
        DeviceGroupInlineRow same(&TestStore::writes(kit.store), inlineDevices(kit, {ids[1]}), std::nullopt,
                                  "");
        // Channel ids start at 0 but are shown from 1, so id 1 reads "2".
        QCOMPARE(cellValue(same.rfMenu()), QStringLiteral("2"));
        inlinePick(same.rfMenu(), 1);
        // Still the one prompt from the first row; this pick added none.
        QCOMPARE(m_prompts.size(), 1);
        QVERIFY(same.result());
        QVERIFY(!same.statusLabel()->text().isEmpty());
    }

    // The real box over the window: the row does not wait in it. New records
    // while it is up leave the cells as the user saw them when asked, until
    // the answer; a row that goes takes the question along, unanswered.
    void theQuestionHoldsTheCellsAndGoesWithItsRow_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("row gone") << true;
        QTest::newRow("new records, Change") << false;
    }
    void theQuestionHoldsTheCellsAndGoesWithItsRow()
    {
        QFETCH(bool, leave);
        // Removes the answerer from init(), so the pick opens a real box that stays up while the
        // test goes on.
        ConfirmPrompt::setAnswerer({});
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "A", 0), kit.addDevice("SKM", "B", 1)};
        PromptWindow window;
        auto* row = window.hold(new DeviceGroupInlineRow(&TestStore::writes(kit.store),
                                                         inlineDevices(kit, ids), std::nullopt, ""));
        QVERIFY(window.expose());
        kit.mark();
        inlinePick(row->rfMenu(), 0);
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Change RF Channel?"));
        if (leave) {
            delete row;
            QTRY_VERIFY(!box);
            QVERIFY(kit.writes().isEmpty());
            return;
        }
        // The menu's identity tells whether the cells were rebuilt: the same pointer means the new
        // records are held back, another one means they were taken in.
        const QPointer<PopoverChoiceMenu> asked = row->rfMenu();
        // A change unrelated to the RF channel, so the records differ without affecting the
        // question.
        kit.put(path(kPaired, ids[0]), "sleep", JSONValue(true));
        row->setDevices(inlineDevices(kit, ids));
        QCOMPARE(row->rfMenu(), asked.data());
        PromptWindow::confirmButton(*box)->click();
        // Device A is already on channel 0, so only B moves. The count is therefore 1, and channel
        // id 0 appears as RF 1.
        QTRY_COMPARE(row->result(), std::optional<QString>("1 devices moved to RF 1"));
        // Once the question is answered, the records held back earlier rebuild the cells, and a
        // new menu takes the place of the old.
        QTRY_VERIFY(row->rfMenu() != asked.data());
    }

    void dividersAreTheTablesGrey()
    {
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SEK", "A", 0), kit.addDevice("SKM", "B", 1)};
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), std::nullopt,
                                 "Group (2)");
        // Gives the row the width it asks for, so the dividers have their proper places in the
        // picture.
        row.resize(row.sizeHint());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QImage shot = row.grab().toImage();
        // Counted so that the test cannot pass merely because the loop found no divider.
        int dividers = 0;
        for (const QFrame* line : row.findChildren<QFrame*>()) {
            // QLabel is a QFrame as well, so the search also returns labels; the frame shape picks
            // out the vertical lines.
            if (line->frameShape() != QFrame::VLine || !line->isVisible())
                continue;
            ++dividers;
            // Samples every pixel across the line at half its height. The frame can be wider than
            // the drawn line, so the grey has to occur somewhere among them, while the text colour
            // may not occur at all.
            QList<QRgb> seen;
            for (int x = line->x(); x < line->x() + line->width(); ++x)
                seen.append(shot.pixel(x, line->y() + line->height() / 2));
            QVERIFY(seen.contains(row.palette().color(QPalette::Mid).rgb()));
            QVERIFY(!seen.contains(row.palette().color(QPalette::WindowText).rgb()));
        }
        QVERIFY(dividers >= 1);
    }

    // Off is a different number for each type: 20 for a SEK and 60 for an SKM. The row has to
    // treat them as one choice when it shows them and split that choice again when it writes.
    void lowCutOffPerType()
    {
        OfflineStoreKit kit;
        const qint64 sek = kit.addDevice("SEK", "Pack");
        const qint64 skm = kit.addDevice("SKM", "Hand");
        kit.put(path(kPaired, sek), "micLowCutHz", JSONValue(20));
        kit.put(path(kPaired, skm), "micLowCutHz", JSONValue(60));
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, {sek, skm}), std::nullopt,
                                 "");
        QVERIFY(row.lowCutMenu());
        // 20 and 60 differ as numbers, yet both mean off for their device, so the shared first
        // entry is checked.
        QVERIFY(row.lowCutMenu()->items().first().checked);
        QVERIFY(row.lowCutMenu()->toolTip().startsWith(QStringLiteral("Low cut: ")));
        kit.put(path(kPaired, sek), "micLowCutHz", JSONValue(120));
        kit.mark();
        // The first row still holds the old records, so a second one is made from fresh ones. With
        // the SEK at 120 and the SKM at 60 there is nothing in common to check.
        DeviceGroupInlineRow mixed(&TestStore::writes(kit.store), inlineDevices(kit, {sek, skm}),
                                   std::nullopt, "");
        for (const PopoverChoiceItem& item : mixed.lowCutMenu()->items())
            QVERIFY(!item.checked);
        QVERIFY(mixed.lowCutMenu()->toolTip().startsWith(
            QStringLiteral("Low cut: — (different) – the choice applies to all\n")));
        // Entry 0 is the off entry, which sends 20 to the SEK and 60 to the SKM.
        inlinePick(mixed.lowCutMenu(), 0);
        QTRY_VERIFY(mixed.result());
        QVERIFY(!mixed.busy());
        QCOMPARE(kit.member(path(kPaired, sek), "micLowCutHz"), JSONValue(20));
        QCOMPARE(kit.member(path(kPaired, skm), "micLowCutHz"), JSONValue(60));
        // Both devices are written, although the SKM already stood at 60.
        QCOMPARE(kit.writes().size(), 2);
        QVERIFY(mixed.result()->contains(QStringLiteral(" · ")));
        QCOMPARE(mixed.statusLabel()->text(), *mixed.result());
    }

    // An empty text marks the case without any SEK, where the test expects no in-ear cells.
    // Balances of -10 and 30 show a faded "—"; a common -10 shows as "L 10", with the sign turned
    // into a side.
    void iemColumnsAndBalance_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QList<int>>("balances"); // per SEK, in order
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("faded");
        QTest::newRow("handhelds only") << QStringList{"SKM", "SKM"} << QList<int>{} << "" << false;
        QTest::newRow("mixed balance")
            << QStringList{"SEK", "SEK", "SKM"} << QList<int>{-10, 30} << "—" << true;
        QTest::newRow("common -10") << QStringList{"SKM", "SEK", "SEK"} << QList<int>{-10, -10} << "L 10"
                                    << false;
    }
    void iemColumnsAndBalance()
    {
        QFETCH(QStringList, types);
        QFETCH(QList<int>, balances);
        QFETCH(QString, text);
        QFETCH(bool, faded);
        OfflineStoreKit kit;
        QList<qint64> ids;
        qsizetype sek = 0;
        for (const QString& type : types) {
            ids.append(kit.addDevice(type, type + QString::number(ids.size())));
            // The index moves on only for a SEK, so a row of data needs exactly one balance for
            // each SEK, wherever the SKMs stand in the list.
            if (type == QLatin1String("SEK"))
                kit.put(path(kPaired, ids.last()), "headphoneBalance", JSONValue(balances[sek++]));
        }
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), std::nullopt, "");
        // Without a SEK a spacer takes the place of the in-ear cells, and their accessors return
        // null.
        if (text.isEmpty()) {
            QVERIFY(row.iemSpacer());
            QVERIFY(!row.balanceButton());
            QVERIFY(!row.linkMenu(false));
            QVERIFY(!row.lineMenu());
            return;
        }
        QVERIFY(!row.iemSpacer());
        QCOMPARE(row.balanceLabel()->text(), text);
        // The fade is recognised by the opacity effect, which is expected only when the balances
        // differ.
        QCOMPARE(row.balanceButton()->findChild<QGraphicsOpacityEffect*>() != nullptr, faded);
        QVERIFY(row.balanceButton()->toolTip().contains(QStringLiteral("SEK): Balance ") + text));
    }

    // The line-input cell is 34 points: a choice named longer shows the
    // device's own word for it, one that fits its name; the tip names it whole.
    void lineInputShowsAWordItsColumnHolds_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("named");
        QTest::newRow("automatic") << "en" << QStringList{"Auto", "Auto"} << "Auto"
                                   << "Automatic";
        QTest::newRow("automaatne") << "et" << QStringList{"Auto", "Auto"} << "Auto"
                                    << "Automaatne";
        QTest::newRow("microphone") << "en" << QStringList{"Mic", "Mic"} << "Mic"
                                    << "Microphone";
        QTest::newRow("line") << "en" << QStringList{"Line", "Line"} << "Line"
                              << "Line";
        QTest::newRow("values differ") << "et" << QStringList{"Line", "Auto"} << "—"
                                       << "—";
    }
    void lineInputShowsAWordItsColumnHolds()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, values);
        QFETCH(QString, shown);
        QFETCH(QString, named);
        // Set before the row is made, so that its words are in this language from the start;
        // init() returns to English before the next set of data.
        setTestLanguage(language.toLatin1().constData());
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const QString& value : std::as_const(values)) {
            ids.append(kit.addDevice("SEK", QStringLiteral("Bodypack %1").arg(ids.size())));
            kit.put(QStringLiteral("/api/mts/paired/all/%1").arg(ids.last()), "micLineSelection",
                    JSONValue(value));
        }
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), std::nullopt, "");
        QCOMPARE(cellValue(row.lineMenu()), shown);
        // The separators on both sides make the check cover the whole name: "Auto" alone would
        // also be found inside "Automatic". On failure the full tip is printed.
        QVERIFY2(row.lineMenu()->toolTip().contains(QStringLiteral(": ") + named + QStringLiteral(" – ")),
                 qPrintable(row.lineMenu()->toolTip()));
    }

    void readOnlyLocksEveryCell()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        // The devices have to be in place before the connection, since the store looks them up
        // right after it.
        station.docs.insert("/api/mts/paired/all", lockedDevices());
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        TestStore::usage(store).setUserLock(true);
        // The lock must be set first, because the reason is dereferenced. Reading it from the
        // store ties the tips to the store's own wording.
        const QString reason = *StationNotices::readOnlyReason(store);
        const QList<MobileDevice> devices{*StationLookups::device(store, 4),
                                          *StationLookups::device(store, 5)};
        DeviceGroupInlineRow row(&TestStore::writes(store), devices, std::nullopt, "Group (2)");
        QVERIFY(!row.isEnabled());
        const QList<QWidget*> cells{row.rfMenu(),     row.sleepMenu(), row.ledButton(),
                                    row.lowCutMenu(), row.lineMenu(),  row.balanceButton()};
        for (QWidget* cell : cells) {
            // Each cell must exist before its tip is read; the line and balance cells do so
            // because one of the devices is a SEK.
            QVERIFY(cell);
            QVERIFY2(cell->toolTip().endsWith(QStringLiteral(" – can’t be changed: ") + reason),
                     qPrintable(cell->objectName()));
        }
        // Connecting has already sent requests, so the check compares the count from here and not
        // with zero.
        const qsizetype before = station.requestLines().size();
        // Calling the row directly, and choosing through the menus, goes past the disabled widget.
        // The lock must therefore also hold behind the cells.
        row.applyValue("sleep", JSONValue(true), devices);
        inlinePick(row.sleepMenu(), 1);
        inlinePick(row.lowCutMenu(), 0);
        inlinePick(row.rfMenu(), 0);
        // A request that slipped through would arrive later, so the count is compared only once
        // things are quiet.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(station.requestLines().size(), before);
        // The lock is checked before the question, so the user is not asked about a move that
        // would be refused.
        QVERIFY(m_prompts.isEmpty());
        QVERIFY(row.result()); // the refused RF move, as a note
        TestStore::connection(store).disconnect();
    }

    void sleepAndLedWrite()
    {
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "A"), kit.addDevice("SKM", "B")};
        // Both devices get an explicit value, which gives the cell a common "OFF" to show.
        for (const qint64 id : ids)
            kit.put(path(kPaired, id), "sleep", JSONValue(false));
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), QColor(255, 128, 0),
                                 "");
        QCOMPARE(cellValue(row.sleepMenu()), QStringLiteral("OFF"));
        row.show();
        kit.mark();
        // Entry 1 turns sleep on, with one write for each of the two devices.
        inlinePick(row.sleepMenu(), 1);
        QTRY_COMPARE(kit.writes().size(), 2);
        QCOMPARE(kit.member(path(kPaired, ids[1]), "sleep"), JSONValue(true));

        row.openLED();
        QVERIFY(row.ledPopover());
        const QList<QToolButton*> swatches = row.ledPopover()->findChildren<QToolButton*>("swatch");
        QVERIFY(!swatches.isEmpty());
        // The row was given a group colour, and that colour is offered as the first swatch.
        QCOMPARE(swatches.first()->property("swatchId").toString(), QStringLiteral("group"));
        kit.mark();
        swatches.first()->click();
        QTRY_COMPARE(kit.writes().size(), 2);
        // The group colour 255, 128, 0 is sent as hexadecimal pairs: FF, 80 and 00.
        QCOMPARE(kit.member(path(kPaired, ids[0]), "connectedStateColor"), JSONValue("#FF8000"));
        // The choice closes the popover by itself, possibly after the writes are done.
        QTRY_VERIFY(!row.ledPopover());
    }

    /// New records of its devices: the cells show what they share now, as a row
    /// made for them does, the last write's outcome stays, and an open list
    /// is not pulled from under the user (the cells follow once it closes).
    void newRecordsShowOnceNoListIsOpen()
    {
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "A"), kit.addDevice("SKM", "B")};
        for (const qint64 id : ids) {
            kit.put(path(kPaired, id), "sleep", JSONValue(false));
            // A common colour other than the row's group colour, so the check below can tell which
            // of the two the cell shows.
            kit.put(path(kPaired, id), "connectedStateColor", JSONValue(QStringLiteral("#26BFCC")));
        }
        DeviceGroupInlineRow row(&TestStore::writes(kit.store), inlineDevices(kit, ids), QColor(255, 128, 0),
                                 "");
        row.show();
        QCOMPARE(row.ledColor(), std::optional<QColor>(QColor(0x26, 0xBF, 0xCC)));
        inlinePick(row.sleepMenu(), 1);
        QTRY_VERIFY(row.result());
        // Kept for the end of the test, where the refreshed row must still report this same write.
        const QString outcome = *row.result();

        row.sleepMenu()->open();
        // Opening may take a moment, and the new records must arrive while the list is really
        // visible.
        QTRY_VERIFY(row.sleepMenu()->popover() && row.sleepMenu()->popover()->isVisible());
        for (const qint64 id : ids)
            kit.put(path(kPaired, id), "connectedStateColor", JSONValue(QStringLiteral("#FF8000")));
        // The records now hold #FF8000, but the row must keep both its open list and the earlier
        // colour until the list closes.
        row.setDevices(inlineDevices(kit, ids));
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(row.sleepMenu()->popover() && row.sleepMenu()->popover()->isVisible());
        QCOMPARE(row.ledColor(), std::optional<QColor>(QColor(0x26, 0xBF, 0xCC)));

        row.sleepMenu()->popover()->close();
        // Closing releases the waiting records, and the cell follows shortly afterwards: #FF8000
        // is 255, 128, 0.
        QTRY_COMPARE(row.ledColor(), std::optional<QColor>(QColor(255, 128, 0)));
        // A row made from the same records is the yardstick for the cells. The outcome is compared
        // with the saved text instead, because a new row has written nothing.
        DeviceGroupInlineRow fresh(&TestStore::writes(kit.store), inlineDevices(kit, ids),
                                   QColor(255, 128, 0), "");
        QCOMPARE(cellValue(row.sleepMenu()), cellValue(fresh.sleepMenu()));
        QCOMPARE(cellValue(row.sleepMenu()), QStringLiteral("ON"));
        QCOMPARE(row.result(), std::optional<QString>(outcome));
        QCOMPARE(row.statusLabel()->text(), outcome);
    }

    // Made at 100 % in English and switched live to 150 % (in Estonian made
    // anew, as the devices page makes its sections on a language change), the
    // row of a microphone and an in-ear monitor matches one made at 150 %:
    // every cell's size and font, the status line's height, places and words.
    void aLiveScaleChangeMatchesAFreshRow_data()
    {
        QTest::addColumn<bool>("language");
        QTest::newRow("English") << false;
        // In this case the row is made anew for the new language rather than translated in place.
        QTest::newRow("Estonian") << true;
    }
    void aLiveScaleChangeMatchesAFreshRow()
    {
        QFETCH(bool, language);
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        // The same factory makes every row that is compared, so the rows differ only in the scale
        // and language they were made under. The window passed in becomes the row's parent and
        // thus owns it.
        const auto looks = LiveSwitch::besideFresh(
            [&](QWidget& window) {
                return new DeviceGroupInlineRow(&TestStore::writes(kit.store), inlineDevices(kit, ids),
                                                std::nullopt, QStringLiteral("All (2)"), &window);
            },
            QSize(1300, 200), 50, language, LiveSwitch::Language::rebuilt);
        // Places and words are compared separately, so a failure shows whether the layout or the
        // text differs.
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_WORDS(looks);
    }
};

// The rows are widgets and need the QApplication that this macro sets up before it runs the tests.
QTEST_MAIN(TestDeviceGroupInlineRow)
#include "tst_devicegroupinlinerow.moc"
