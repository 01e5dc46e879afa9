/*
 * Exercises the scan import sheet and its model against the shared scan library, partly by
 * clicking the sheet's widgets and partly by calling the model or library directly. An import,
 * merge, rename or delete made in the sheet has to reach the library, and a change made in the
 * library has to come back to the rows, the selection and the messages. The library, the toast
 * centre and the other shared instances outlive a single test, so cleanup resets them. Plain
 * comparisons check what holds as soon as a call returns, and the QTRY ones wait for what needs
 * the event loop.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/FrequencyHub.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "support/PanelChoice.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Three points in kHz, 100 apart, with the middle one 10 lower: from 470000 at -80 they are
// 470000/-80, 470100/-90 and 470200/-80. The sheet shows that span as 470.000–470.200 MHz.
QList<ScanPoint> sheetPoints(qint64 from, double level)
{
    return {{from, level}, {from + 100, level - 10}, {from + 200, level}};
}

/// Writes a file into the folder and returns its path.
QString sheetFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    // The file closes when it goes out of scope, so the bytes are written out before a caller
    // hands the path to an import.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

/// The scan library sheet: its model over the shared library (import lines
/// and count, merge, the delete question) and the rows of the sheet.
class TestScanImportSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // Runs before each test and again before each data row. English is set because the tests
    // compare whole sentences.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // An answerer may capture locals of the test by reference, as deletingAsksFirst does, so
        // it must be dropped once that test has returned.
        ConfirmPrompt::setAnswerer({});
        SharedInstance<ShellSlots>::reset();
        SharedInstance<FrequencyHub>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<ToastCenter>::reset();
        // Lets queued calls and deferred deletions run while the environment still stands; it is
        // taken down last.
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void importTellsEveryFileAndCountsInOneToast()
    {
        const QString folder = m_env->profile().path();
        // One file with three readable points and one holding just a comment line, so a single
        // import covers both a success and a failure.
        const QString good = sheetFile(folder, "stage.csv", "470.0;-80\n470.1;-70\n470.2;-90\n");
        const QString empty = sheetFile(folder, "blank.csv", "# nothing\n");
        ScanImportSheet sheet;
        ScanLibrarySheetModel& model = sheet.model();
        // Answers the file panel with these two paths and records each request in asked, so no
        // real panel opens.
        PanelChoice panel({good, empty});
        sheet.findChild<QPushButton*>("importScans")->click();
        QCOMPARE(panel.asked.size(), 1);
        QCOMPARE(panel.asked.first().kind, FilePanel::Kind::openMany);
        QCOMPARE(panel.asked.first().title, QStringLiteral("Import scan"));
        // The files are read on a worker: until the GUI thread takes the
        // results, the sheet shows the import and offers no second one.
        QVERIFY(ScanLibrary::shared().scans().isEmpty());
        QCOMPARE(model.shownLines(), QStringList{QStringLiteral("Importing stage.csv (1/2)…")});
        QCOMPARE(sheet.findChild<QLabel*>("sheetMessages")->text(),
                 QStringLiteral("Importing stage.csv (1/2)…"));
        QVERIFY(!sheet.findChild<QPushButton*>("importScans")->isEnabled());
        // Waiting here runs the event loop, which the worker's results need to reach the library.
        QTRY_VERIFY(!ScanLibrary::shared().importing());
        QVERIFY(sheet.findChild<QPushButton*>("importScans")->isEnabled());
        // While importing, the shown lines are the progress text; afterwards they are the stored
        // messages, one for each file in the order chosen.
        QCOMPARE(model.shownLines(), model.messages());
        QCOMPARE(model.messages().size(), 2);
        QVERIFY(model.messages().at(0).startsWith(QStringLiteral("✓ stage.csv: 3 points")));
        QCOMPARE(model.messages().at(1), QStringLiteral("⚠ blank.csv: The file contains no data."));
        // The toast counts successes over files chosen: stage.csv gave a scan and blank.csv did
        // not, hence 1/2.
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Imported 1/2 scans"));
        QCOMPARE(ScanLibrary::shared().scans().size(), 1);
        QCOMPARE(ScanLibrary::shared().scans().first().name, QStringLiteral("stage"));

        // A cancelled dialog imports nothing and says nothing.
        SharedInstance<ToastCenter>::reset();
        // An empty choice stands for Cancel. The toast was reset just before, so a toast found
        // below could only come from this second click.
        panel.choose({});
        sheet.findChild<QPushButton*>("importScans")->click();
        QCOMPARE(panel.asked.size(), 2);
        // The two lines of the first import are gone as well: a cancelled request still clears the
        // old messages.
        QVERIFY(model.messages().isEmpty());
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);

        setTestLanguage("et");
        // This goes straight to the library, past the sheet, and waitFor runs the event loop until
        // the coroutine ends. The same file may be imported a second time, and the toast follows
        // the language set just above.
        QCOMPARE(QCoro::waitFor(ScanLibrary::shared().importFiles({good})).first().left(2),
                 QStringLiteral("✓ "));
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Imporditi 1/1 skaneeringut"));
    }

    void mergingTheSelectionLeavesOnlyTheNewScanSelected()
    {
        ScanLibrary& lib = ScanLibrary::shared();
        // A and B cover the same frequencies at different levels; C starts 10 MHz higher and stays
        // out of the merge.
        const auto a = lib.add("A", "tinySA", sheetPoints(470000, -80));
        const auto b = lib.add("B", "tinySA", sheetPoints(470000, -60));
        const auto c = lib.add("C", "tinySA", sheetPoints(480000, -60));
        QVERIFY(a && b && c);
        ScanLibrarySheetModel model;
        model.setSelection({a->id});
        QVERIFY(!model.canMerge());
        QCOMPARE(model.mergeTitle(), QStringLiteral("Merge selected (1)"));
        QVERIFY(model.mergeTip().startsWith(QStringLiteral("Select at least two scans with ")));
        // Called although canMerge() is false: the model itself has to refuse, not just a disabled
        // button.
        model.mergeSelected();
        QCOMPARE(lib.scans().size(), 3); // one scan merges into nothing

        model.setSelection({a->id, b->id});
        QVERIFY(model.canMerge());
        model.mergeSelected();
        QCOMPARE(lib.scans().size(), 4);
        // The library lists the newest scan first, so the merged one is at the head and its three
        // sources stay behind it.
        const StoredScan merged = lib.scans().first();
        QCOMPARE(merged.source, QStringLiteral("Merged (2)"));
        // The name carries the time of the environment's clock, so the expected text can be worked
        // out here.
        QCOMPARE(merged.name,
                 QStringLiteral("Merged ") + ScanLibrarySheetModel::dateText(m_env->clock().now()));
        // The new scan replaces A and B in the selection rather than joining them.
        QCOMPARE(model.selection(), QSet<QUuid>{merged.id});
        QCOMPARE(model.messages(), QStringList{QStringLiteral("Merged: ") + merged.name +
                                               QStringLiteral(" · ") + QString::number(merged.points.size()) +
                                               QStringLiteral(" points · 470.000–470.200 MHz")});

        // A scan that leaves the library leaves the selection.
        lib.remove(merged.id);
        QVERIFY(model.selection().isEmpty());
    }

    void deletingAsksFirst_data()
    {
        // The column is both the answer given to the prompt and the expected outcome: true leaves
        // an empty library, false leaves the scan where it was.
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("deleted") << true;
        QTest::newRow("cancelled") << false;
    }
    void deletingAsksFirst()
    {
        QFETCH(bool, confirmed);
        const auto scan = ScanLibrary::shared().add("Stage left", "tinySA", sheetPoints(470000, -80));
        QVERIFY(scan);
        ScanImportSheet sheet;
        sheet.model().setSelection({scan->id});
        // Stays empty unless the prompt is raised, so a deletion that skipped the question fails
        // the check below.
        std::optional<ConfirmPrompt> asked;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt;
            return confirmed;
        });
        QCOMPARE(sheet.list()->topLevelItemCount(), 1);
        auto* trash = sheet.list()->findChild<QToolButton*>("deleteScan");
        QVERIFY(trash);
        trash->click();
        QVERIFY(asked);
        QCOMPARE(asked->title, QStringLiteral("Delete the scan?"));
        QCOMPARE(asked->message,
                 QStringLiteral("“Stage left” will be permanently deleted from the library."));
        QVERIFY(asked->destructive); // Return cancels
        QCOMPARE(ScanLibrary::shared().scans().isEmpty(), confirmed);
        QCOMPARE(sheet.model().selection().isEmpty(), confirmed);
        // Either answer must clear the pending question, or the model would still hold a scan
        // awaiting deletion.
        QCOMPARE(sheet.model().pendingDelete(), std::nullopt);
        // The library and the selection have changed by the time the click returns; the rows are
        // given time to catch up.
        QTRY_COMPARE(sheet.list()->topLevelItemCount(), confirmed ? 0 : 1);
        // The sheet is never shown here, so isVisible() would be false in both rows; isVisibleTo()
        // asks whether the label would appear with it.
        QCOMPARE(sheet.findChild<QLabel*>("emptyLibrary")->isVisibleTo(&sheet), confirmed);
    }

    // The real box and panel over the window: the sheet waits in neither. A
    // sheet that ends while one is up takes it along: no scan deleted, no
    // file imported.
    void theSheetsQuestionsGoWithIt_data()
    {
        QTest::addColumn<bool>("importing");
        QTest::newRow("delete box") << false;
        QTest::newRow("import panel") << true;
    }
    void theSheetsQuestionsGoWithIt()
    {
        QFETCH(bool, importing);
        const auto scan = ScanLibrary::shared().add("Stage left", "tinySA", sheetPoints(470000, -80));
        QVERIFY(scan);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Turns null when the sheet is deleted, which is how the test sees that it is really gone
        // after reject().
        QPointer<ScanImportSheet> sheet = new ScanImportSheet;
        SheetOverlay::present(sheet, &window);
        QPointer<QDialog> question;
        if (importing) {
            // The click returns with the panel still up. Were the sheet to wait inside it, the
            // lines below could not run until somebody answered.
            sheet->findChild<QPushButton*>("importScans")->click();
            question = shownFilePanel();
        } else {
            sheet->list()->findChild<QToolButton*>("deleteScan")->click();
            question = window.findChild<QMessageBox*>();
        }
        QVERIFY(question && question->isVisible());
        sheet->reject();
        QTRY_VERIFY(!sheet);
        // The question may be deleted or just hidden; both count as taken along.
        QTRY_VERIFY(!question || !question->isVisible());
        QCOMPARE(ScanLibrary::shared().scans().size(), 1);
        QVERIFY(!ScanLibrary::shared().importing());
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
    }

    void theRowsTickRenameAndSelectThroughTheLibrary()
    {
        ScanLibrary& lib = ScanLibrary::shared();
        const auto older = lib.add("Older", "RF Explorer", sheetPoints(470000, -80));
        const auto newer = lib.add("Newer", "tinySA", sheetPoints(600000, -80));
        QVERIFY(older && newer);
        ScanImportSheet sheet;
        QTreeWidget* list = sheet.list();
        QCOMPARE(list->topLevelItemCount(), 2);
        // The newest scan comes first, so row 0 is "Newer" and row 1 "Older". Column 0 holds the
        // tick, 2 the name and 5 the range.
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Newer"));
        QCOMPARE(list->topLevelItem(1)->text(5), QStringLiteral("470.000–470.200 MHz"));
        QCOMPARE(sheet.findChild<QLabel*>("scanCount")->text(), QStringLiteral("2 scans"));

        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        QVERIFY(!lib.visible().contains(older->id));
        // Typed names are trimmed before they are stored. A name of spaces alone is refused: the
        // library keeps "Main stage" and the row returns to it a moment later.
        list->topLevelItem(0)->setText(2, QStringLiteral("  Main stage \n"));
        QCOMPARE(lib.scan(newer->id)->name, QStringLiteral("Main stage"));
        list->topLevelItem(0)->setText(2, QStringLiteral("   "));
        QCOMPARE(lib.scan(newer->id)->name, QStringLiteral("Main stage"));
        QTRY_COMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Main stage"));

        auto* merge = sheet.findChild<QPushButton*>("mergeScans");
        QVERIFY(!merge->isEnabled());
        list->selectAll();
        QCOMPARE(sheet.model().selection(), (QSet<QUuid>{older->id, newer->id}));
        QCOMPARE(merge->text(), QStringLiteral("Merge selected (2)"));
        merge->click();
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        // The merge adds a third row and moves the selection to it, as in the model test, this
        // time seen through the list.
        QCOMPARE(list->selectedItems().size(), 1);
        QVERIFY(sheet.findChild<QLabel*>("sheetMessages")->isVisibleTo(&sheet));
    }

    void theScreensImportButtonOpensTheSheet()
    {
        // Declared before the page so that it is destroyed after it, since the page is built on
        // the manager.
        StationManager manager;
        std::unique_ptr<QWidget> page(CoordinationView::embeddedPage(manager, nullptr));
        page->resize(1000, 800);
        page->show();
        auto* import = page->findChild<QPushButton*>("importScan");
        QVERIFY(import);
        import->click();
        auto* sheet = page->findChild<ScanImportSheet*>();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        // A scan imported in the sheet is offered by the screen at once (not ticked).
        const auto scan = ScanLibrary::shared().add("Imported", "CSV", sheetPoints(470000, -80));
        QVERIFY(scan);
        // Searches anew on each call, because the boxes may be rebuilt meanwhile. It is false both
        // when no visible box carries the scan's id and when that box is ticked.
        const auto offered = [&] {
            for (const QCheckBox* box : page->findChildren<QCheckBox*>()) {
                if (box->isVisibleTo(page.get()) &&
                    box->property("sourceId").toString() == scan->id.toString())
                    return !box->isChecked();
            }
            return false;
        };
        QTRY_VERIFY(offered());
        sheet->findChild<QPushButton*>("close")->click();
        // The sheet is deleted some time after the close button, so the page is searched again and
        // the old pointer is left alone.
        QTRY_VERIFY(!page->findChild<ScanImportSheet*>());
    }
};

QTEST_MAIN(TestScanImportSheet)
#include "tst_scanimportsheet.moc"
