// The setup-loading sheet over a live store on the simulator: its defaults,
// the footer following the connection, the confirmation that Return
// cancels, one whole run that cannot be closed half-way, and a switch of the
// language that brings it back in the new words with what was chosen.

#include "support/LiveSwitch.h"
#include "support/MemoryStationKit.h"
#include "support/PromptWindow.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/shell/setup/LoadSetupModel.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// Drives a LoadSetupSheet over a MemoryStationKit: devices are paired, a SetupFile with one device
// of serial S1 is handed to the sheet, and the outcome is read from widgets found by object name
// and from the sheet's model. The first test answers the question through ConfirmPrompt's
// answerer, inside the click; the second sets none and meets the real box. The kit is declared
// first in each test, so its store outlives the sheets that hold pointers into it. Widget names
// ending in the file's device id (badge_5, target_5) differ from those ending in the station's own
// id (extra_).
class TestLoadSetupSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The answerer is set by a static call and outlasts the test that set it. One of them captures
    // a local by reference, so it is dropped here even after a failed test, and the next test
    // starts without it.
    void cleanup() { ConfirmPrompt::setAnswerer({}); }

    void aWholeRun()
    {
        MemoryStationKit kit;
        QVERIFY(kit.connect());
        // Vox has the type and serial of the file's device and becomes its match; Spare has no
        // counterpart in the file and turns up as an extra. A negative id means the pairing
        // failed.
        const qint64 vox = kit.pair("SKM", "Vox", "S1");
        const qint64 spare = kit.pair("SEK", "Spare", "S2");
        QVERIFY(vox >= 0 && spare >= 0);
        // The id 5 belongs to the file, not to the station. The matching has to come from serial
        // S1, whatever id the station gave Vox.
        const SetupFile file(
            QUuid::createUuid(), "show.zadezavu",
            JSONValue::object(
                {{"savedAt", "not a date"},
                 {"devices", JSONValue::array({JSONValue::object(
                                 {{"mtUid", 5}, {"name", "Lead"}, {"type", "SKM"}, {"serial", "S1"}})})}}));
        LoadSetupSheet sheet(file, QStringLiteral("Restore from backup"), &TestStore::writes(kit.store),
                             &TestStore::connection(kit.store));
        sheet.show();
        QCOMPARE(sheet.findChild<QLabel*>("title")->text(), QStringLiteral("Restore from backup"));
        // A date that cannot be parsed is shown as it was written, and a file without a source
        // reads "?".
        QCOMPARE(sheet.findChild<QLabel*>("saved")->text(), QStringLiteral("Saved: not a date · source: ?"));

        // Devices and audio on, RF off; RF on warns.
        QVERIFY(sheet.findChild<QCheckBox*>("doDevices")->isChecked());
        QVERIFY(sheet.findChild<QCheckBox*>("doAudio")->isChecked());
        QVERIFY(!sheet.findChild<QCheckBox*>("doRF")->isChecked());
        // With RF off the warning does not exist at all, so a lookup by name tells the two states
        // apart.
        QVERIFY(!sheet.findChild<QWidget*>("rfWarning"));
        sheet.findChild<QCheckBox*>("doRF")->click();
        QTRY_VERIFY(sheet.findChild<QWidget*>("rfWarning"));
        QStringList warning;
        for (const QLabel* label : sheet.findChild<QWidget*>("rfWarning")->findChildren<QLabel*>())
            warning << label->text();
        QVERIFY(warning.contains(
            "RF frequencies must match this location's license and frequency plan. Check with "
            "a scan first."));
        // RF is put back to its default, so the run further down leaves it out.
        sheet.findChild<QCheckBox*>("doRF")->click();
        QTRY_VERIFY(!sheet.findChild<QWidget*>("rfWarning"));
        QCOMPARE(sheet.findChild<QLabel*>("badge_5")->text(), QStringLiteral("SN"));
        QVERIFY(sheet.findChild<QComboBox*>("extra_" + QString::number(spare)));

        // The footer follows the connection without reopening.
        auto* apply = sheet.findChild<QPushButton*>("apply");
        // Both pointers are kept across the disconnect and the reconnect, so the footer has to
        // update these very widgets. Replacing them would leave the pointers dangling.
        auto* status = sheet.findChild<QLabel*>("status");
        QVERIFY(apply->isEnabled());
        QVERIFY(status->isHidden());
        TestStore::connection(kit.store).disconnect();
        QTRY_VERIFY(!apply->isEnabled());
        // Only the button is polled; the status line is then read at once, so both have to change
        // in the same update.
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Base station not connected"));
        QVERIFY(kit.connect());
        QTRY_VERIFY(apply->isEnabled());
        QVERIFY(status->isHidden());

        // Return in the question cancels; nothing starts.
        std::optional<ConfirmPrompt> asked;
        // Returning false stands for Cancel. The copy kept in asked shows afterwards that the
        // question was put, and with what words.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt;
            return false;
        });
        apply->click();
        QVERIFY(asked && asked->destructive);
        QCOMPARE(asked->title,
                 "Apply the setup to base station " + StationIdentity::displayName(kit.store) + "?");
        // Checking both flags also rules out a run that started and ended within the click.
        QVERIFY(!sheet.model().applier().running() && !sheet.model().applier().finished());

        ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
        apply->click();
        // The answerer replies within click(), so the run must be under way when click() returns,
        // without polling.
        QVERIFY(sheet.model().applier().running());
        sheet.reject(); // Esc while it runs
        QVERIFY(sheet.isVisible());
        // The run goes by the kit's clock, which moves only when advanced. Settling after each
        // step lets the work that came due run. The budget is 400 steps of 250, or 100000 on that
        // clock, so a stuck run ends the loop too and the check after it fails.
        for (int i = 0; i < 400 && !sheet.model().applier().finished(); ++i) {
            kit.env.clock().advance(250);
            QVERIFY(WidgetsQuiet::settle());
        }
        QVERIFY(sheet.model().applier().finished());
        QTRY_COMPARE(sheet.findChild<QListWidget*>("log")->count(), sheet.model().applier().log().size());
        // Equal counts would also hold for two empty logs.
        QVERIFY(sheet.findChild<QListWidget*>("log")->count() > 0);
        // Without a name findChild takes the first stacked widget it meets, so adding another one
        // to the sheet could change what is read here.
        QCOMPARE(sheet.findChild<QStackedWidget*>()->currentIndex(), 1);
        QVERIFY(sheet.findChild<QPushButton*>("close")->isVisible());
        QVERIFY(!sheet.findChild<QPushButton*>("apply")->isVisible());
        QCOMPARE(kit.member(vox, "name"), JSONValue("Lead")); // the matched device took the file's settings
        sheet.findChild<QPushButton*>("close")->click();
        QVERIFY(!sheet.isVisible());
    }

    // Neither the row's menu nor the question waits: the menu's entry reaches
    // the model once chosen, and a sheet that goes while its question is up
    // takes the question along, unanswered, starting nothing.
    void theMenuAndTheQuestionDoNotWait()
    {
        MemoryStationKit kit;
        QVERIFY(kit.connect());
        const qint64 vox = kit.pair("SKM", "Vox", "S1");
        QVERIFY(vox >= 0);
        const SetupFile file(
            QUuid::createUuid(), "show.zadezavu",
            JSONValue::object(
                {{"devices", JSONValue::array({JSONValue::object(
                                 {{"mtUid", 5}, {"name", "Lead"}, {"type", "SKM"}, {"serial", "S1"}})})}}));
        PromptWindow window;
        auto* sheet =
            window.hold(new LoadSetupSheet(file, QStringLiteral("Restore from backup"),
                                           &TestStore::writes(kit.store), &TestStore::connection(kit.store)));
        QVERIFY(window.expose());
        // The serial has matched before the menu is touched, so the missing match further down is
        // the menu's doing.
        QVERIFY(sheet->model().matchOf(5));

        sheet->findChild<QPushButton*>("target_5")->click();
        // The guarded pointer turns null when the menu is deleted, which the end of this part
        // waits for.
        const QPointer<QMenu> menu = sheet->findChild<QMenu*>("rowMenu");
        QTRY_VERIFY(menu && menu->isVisible());
        const QList<QAction*> actions = menu->actions();
        const auto skip =
            std::ranges::find_if(actions, [](const QAction* a) { return a->text() == "— skip —"; });
        QVERIFY(skip != actions.end());
        (*skip)->trigger();
        // trigger() runs the action without a mouse click and so leaves the menu open; it has to
        // be closed by hand.
        menu->close();
        QCOMPARE(sheet->model().matchOf(5), std::nullopt);
        QTRY_COMPARE(sheet->findChild<QPushButton*>("target_5")->text(), QStringLiteral("— skip —"));
        QTRY_VERIFY(!menu);

        // Undoing the skip gives the sheet something to do: a run started by mistake would rename
        // Vox to Lead and fail the last check.
        sheet->model().choose(5, vox);
        auto* apply = sheet->findChild<QPushButton*>("apply");
        QTRY_VERIFY(apply->isEnabled());
        apply->click();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        // Return presses the default button of a message box, so Cancel must hold that place.
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        delete sheet;
        QTRY_VERIFY(!box);
        QCOMPARE(kit.member(vox, "name"), JSONValue("Vox"));
    }

    // The sheet lies over the window and outlives the page a switch of the
    // language makes anew: it comes back in the new words, as a sheet made in
    // them with the same choices reads, with the parts and the matching chosen.
    void aSwitchOfTheLanguageBringsItBackWithTheChoices()
    {
        MemoryStationKit kit;
        LiveSwitch::start(); // in the kit's own settings
        QVERIFY(kit.connect());
        QVERIFY(kit.pair("SKM", "Vox", "S1") >= 0);
        const SetupFile file(
            QUuid::createUuid(), "show.zadezavu",
            JSONValue::object(
                {{"devices", JSONValue::array({JSONValue::object(
                                 {{"mtUid", 5}, {"name", "Lead"}, {"type", "SKM"}, {"serial", "S1"}})})}}));
        // Both choices depart from the defaults, RF off and S1 matched, so a sheet rebuilt without
        // them would be noticed. The id -1 means skip, and matchOf then gives nullopt.
        const auto choose = [](LoadSetupSheet& sheet) {
            sheet.model().setDoRF(true);
            sheet.model().choose(5, -1);
        };
        QWidget host;
        host.resize(900, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QPointer<LoadSetupSheet> old = new LoadSetupSheet(
            file, std::nullopt, &TestStore::writes(kit.store), &TestStore::connection(kit.store), &host);
        SheetOverlay::present(old, &host);
        choose(*old);
        QVERIFY(WidgetsQuiet::settle());

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        // The old sheet and its successor may both be children of the host for a while; the
        // visible one counts.
        const auto shown = [&host]() -> LoadSetupSheet* {
            for (LoadSetupSheet* sheet : host.findChildren<LoadSetupSheet*>())
                if (sheet->isVisible())
                    return sheet;
            return nullptr;
        };
        // If the old sheet is already deleted its guarded pointer is null, and any visible sheet
        // then differs from it.
        QTRY_VERIFY(shown() && shown() != old);
        LoadSetupSheet* next = shown();
        QVERIFY(next->model().doRF());
        QCOMPARE(next->model().matchOf(5), std::nullopt);
        QVERIFY(WidgetsQuiet::settle());
        // A sheet built after the switch serves as the yardstick, so the test needs no translated
        // strings of its own.
        LoadSetupSheet fresh(file, std::nullopt, &TestStore::writes(kit.store),
                             &TestStore::connection(kit.store));
        choose(fresh);
        fresh.show();
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(LiveSwitch::lookOf(*next).texts, LiveSwitch::lookOf(fresh).texts);
    }
};

QTEST_MAIN(TestLoadSetupSheet)
#include "tst_loadsetupsheet.moc"
