/*
 * Drives the external-equipment UI on three levels: group drafts and row texts as plain values,
 * the sheet model with its file choosers replaced, and the real sheet with its buttons, menu and
 * prompts. Results are read back mostly from the shared device store and the shared toast, so the
 * order inside a test matters: each step builds on what the previous one stored. Because these
 * objects are shared, the setup before a test and the teardown after it give it a profile of its
 * own and drop the instances again. Small helpers build groups, write input files and look into
 * the project menu.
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
#include "ui/frequency/coordination/ExternalDevicesSheet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The file is closed when the local QFile goes out of scope, so the bytes are on disk before a
// caller imports the path. The path is returned even if opening failed; a test then notices
// through its import counts.
QString externalFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Frequencies are whole kHz, so 470800 stands for 470.800 MHz. Fields not set here keep the
// defaults of ExternalGroup, and tests lean on that: the starting tuning range is one such
// default, and so is an id that differs from group to group, without which a second upsert would
// not add a second group.
ExternalGroup externalGroup(const QString& name, QList<qint64> frequencies, bool coordinated = false)
{
    ExternalGroup g;
    g.name = name;
    g.frequencies = std::move(frequencies);
    g.coordinated = coordinated;
    return g;
}

/// The project menu's entry of the named action.
QAction* externalMenuAction(const ExternalDevicesSheet& sheet, const QString& name)
{
    // The button must exist and already have its menu, since neither pointer is checked.
    for (QAction* action : sheet.findChild<QToolButton*>("projectMenu")->menu()->actions()) {
        if (action->objectName() == name)
            return action;
    }
    // Callers trigger the result directly, so a misspelt action name ends in a null dereference
    // rather than a failed comparison.
    return nullptr;
}

/// The project menu's project entries: name, and whether it carries the check mark.
QList<std::pair<QString, bool>> externalMenuProjects(const ExternalDevicesSheet& sheet)
{
    QList<std::pair<QString, bool>> out;
    for (QAction* action : sheet.findChild<QToolButton*>("projectMenu")->menu()->actions()) {
        // The hyphen in the prefix matters: project entries are named "project-" plus the
        // project's id, while commands such as "newProject" or "renameProject" do not start that
        // way and stay out of the list.
        if (action->objectName().startsWith(QStringLiteral("project-")))
            out.append({action->text(), action->isChecked()});
    }
    return out;
}

} // namespace

/// The external-equipment sheet: the group editor's reading of lists,
/// kinds and ranges, the row texts, CSV import and export through the
/// store, and the sheet's rows acting on the store.
class TestExternalDevicesSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // Qt Test runs this before every test function and again for each data row, so rows do not see
    // each other's projects or toasts.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        // Many tests compare literal English texts, so the language is fixed here; this also
        // undoes the switch to Estonian that one test leaves behind.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The shared objects go while the environment they worked in still exists; the environment
        // itself is released last. Without these resets, projects and toasts would leak into the
        // next test, which expects a single "My project" without groups.
        SharedInstance<ShellSlots>::reset();
        SharedInstance<FrequencyHub>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<ToastCenter>::reset();
        // The answerer installed by the delete test captures that test's local variables by
        // reference. Left in place, it would be called after they are gone, and the test that
        // needs the real message box would not get one.
        ConfirmPrompt::setAnswerer({});
        // A short turn of the event loop lets queued calls and deferred deletions run before the
        // environment disappears.
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void theKindSetsModeAndBandwidth()
    {
        ExternalGroup group = externalGroup("IEM", {});
        group.coordinated = true;
        ExternalGroupDraft draft = ExternalGroupDraft::from(group);
        QVERIFY(!draft.showsList()); // coordinated and nothing confirmed yet
        // Choosing the fixed kind does two things at once: it ends coordination and sets the
        // bandwidth to 8000 kHz. A fixed device also offers no choice of mode.
        draft.setKind(ExternalKind::fixed);
        QVERIFY(!draft.group.coordinated);
        QCOMPARE(draft.group.bandwidthKHz, 8000);
        QVERIFY(!draft.offersMode());
        QCOMPARE(draft.listCaption(), QStringLiteral("Centre frequencies (MHz)"));
        draft.setKind(ExternalKind::digitalMic);
        QCOMPARE(draft.group.bandwidthKHz, 200);
        // Leaving the fixed kind brings a new bandwidth but does not restore coordination: the
        // flag was true at the start, became false with the fixed kind and remains false.
        QVERIFY(!draft.group.coordinated);
        draft.setKind(ExternalKind::wideband);
        QCOMPARE(draft.group.bandwidthKHz, 6000);
    }

    void savingReadsTheRangeAndStep_data()
    {
        // The ends are typed as MHz text, while the step and the three expected values are kHz.
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("savedMin");
        QTest::addColumn<qint64>("savedMax");
        QTest::addColumn<qint64>("savedStep");
        // 600 to 500 runs backwards, so neither typed end is stored and the result is 470000 to
        // 608000. The same row covers the step: 0 is saved as 5, while 6 and 25 in the other rows
        // pass unchanged.
        QTest::newRow("inverted range kept")
            << "600"
            << "500" << qint64(0) << qint64(470000) << qint64(608000) << qint64(5);
        // Either decimal mark is accepted: "480,000" means 480 MHz and is stored as 480000 kHz;
        // the comma does not group thousands.
        QTest::newRow("comma and point")
            << "480,000"
            << "608.000" << qint64(6) << qint64(480000) << qint64(608000) << qint64(6);
        // One unreadable end affects the pair: besides "abc", the readable 700 is not stored
        // either, and the maximum comes out as 608000.
        QTest::newRow("unreadable end")
            << "abc"
            << "700" << qint64(25) << qint64(470000) << qint64(608000) << qint64(25);
    }
    void savingReadsTheRangeAndStep()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(qint64, step);
        ExternalGroupDraft draft = ExternalGroupDraft::from(externalGroup("A", {470800}));
        QCOMPARE(draft.freqText, QStringLiteral("470.800"));
        QCOMPARE(draft.minText, QStringLiteral("470.000"));
        draft.minText = min;
        draft.maxText = max;
        draft.group.stepKHz = step;
        // The comma in "472,5" is a decimal mark, giving 472500, and the line break separates the
        // entries. Compare the sheet test, where "470.8, 471.4" with a blank after the comma is
        // read as two frequencies.
        draft.freqText = QStringLiteral("471.000\n472,5");
        const ExternalGroup saved = draft.saved();
        QTEST(saved.tuningMinKHz, "savedMin");
        QTEST(saved.tuningMaxKHz, "savedMax");
        QTEST(saved.stepKHz, "savedStep");
        QCOMPARE(saved.frequencies, (QList<qint64>{471000, 472500}));
    }

    void rowTextsTellModeAndFrequencies_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("coordinated");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("badge");
        // Six is the longest list shown in full. The seventh value, 477.500, is not printed; the
        // text ends in an ellipsis and the total instead.
        QTest::newRow("six") << 6 << false << "470.000, 471.250, 472.500, 473.750, 475.000, 476.250"
                             << "Fixed";
        QTest::newRow("seven") << 7 << false << "470.000, 471.250, 472.500, 473.750, 475.000, 476.250 … (7)"
                               << "Fixed";
        QTest::newRow("fixed, none") << 0 << false << "no frequencies"
                                     << "Fixed";
        // With an empty list the wording depends on the mode: a fixed group simply has no
        // frequencies, whereas a coordinated one is still waiting for confirmation.
        QTest::newRow("coordinated, none") << 0 << true << "frequencies not confirmed yet"
                                           << "Coordinated · 4 ch";
    }
    void rowTextsTellModeAndFrequencies()
    {
        QFETCH(int, count);
        QFETCH(bool, coordinated);
        QList<qint64> frequencies;
        // Steps of 1250 kHz give 470000, 471250 and so on; the sixth value is 470000 + 5 * 1250 =
        // 476250, the last one the expected texts print.
        for (int i = 0; i < count; ++i)
            frequencies << 470000 + 1250 * i;
        const ExternalGroup group = externalGroup("A", frequencies, coordinated);
        QTEST(ExternalSheetModel::summary(group), "summary");
        QTEST(ExternalSheetModel::badge(group), "badge");
    }

    void importAddsEveryReadableFileInOneToast()
    {
        const QString folder = m_env->profile().path();
        const QString a = externalFile(folder, "a.txt", "470.800\n471.200\n");
        // A lone 0xB5 byte is not valid UTF-8. The file is passed over as a whole, including its
        // legible 470.9, and does not stop the other two from being imported.
        const QString latin = externalFile(folder, "b.txt", "470.9 \xb5\n");
        const QString c = externalFile(folder, "c.csv", "606.500\n");
        const QString none = externalFile(folder, "none.txt", "nothing here\n");
        ExternalSheetModel model;
        // The replacement chooser answers at once, so the import has finished when runImport
        // returns and the checks need no waiting.
        model.setOpenChooser([&](auto chosen) { chosen(QStringList{a, latin, c}); });
        model.runImport();
        // Two frequencies from the first file and one from the third make 3, summed up in one
        // message. Each imported file becomes a group, and the first is named after its file
        // without the extension.
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Imported 3 frequencies"));
        QCOMPARE(model.groups().size(), 2);
        QCOMPARE(model.groups().first().name, QStringLiteral("a"));

        model.setOpenChooser([&](auto chosen) { chosen(QStringList{none}); });
        model.runImport();
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("No frequencies found in the file"));
        QCOMPARE(model.groups().size(), 2);

        // The previous message has to go first; otherwise the check below could not tell an old
        // toast from a new one. An empty choice stands for a cancelled panel and must stay silent.
        SharedInstance<ToastCenter>::reset();
        model.setOpenChooser([](auto chosen) { chosen(QStringList{}); });
        model.runImport();
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
    }

    void exportWritesTheProjectWholeOrSaysWhy()
    {
        ExternalSheetModel model;
        ExternalDevices& store = ExternalDevices::shared();
        store.upsert(externalGroup("Empty", {}));
        // A group alone is not enough for an export; at least one group has to hold a frequency.
        QVERIFY(!model.canExport());
        store.upsert(externalGroup("Drums", {470800}));
        QVERIFY(model.canExport());
        // A slash would split the proposed file name into folders, so the proposal carries an
        // underscore in its place.
        store.renameActive(QStringLiteral("Main/Stage"));
        QCOMPARE(model.proposedExportName(), QStringLiteral("Main_Stage – frequencies.csv"));

        const QString path = m_env->profile().path() + QStringLiteral("/out.csv");
        QString proposed;
        // The proposed name is only a suggestion: the file goes to the path handed back, and the
        // toast names that file, out.csv.
        model.setSaveChooser([&](const QString& name, auto chosen) {
            proposed = name;
            chosen(path);
        });
        model.runExport();
        QCOMPARE(proposed, QStringLiteral("Main_Stage – frequencies.csv"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), store.exportCSV());
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Exported: out.csv"));

        // The parent folders do not exist, so the file cannot be opened for writing. Only the
        // start of the message is compared, which leaves the wording of the reason open.
        const QString unwritable = m_env->profile().path() + QStringLiteral("/no/such/x.csv");
        model.setSaveChooser([&](const QString&, auto chosen) { chosen(unwritable); });
        model.runExport();
        QVERIFY(ToastCenter::shared().message()->startsWith(QStringLiteral("Export failed: ")));
    }

    void anExportedProjectImportsBackWhole()
    {
        ExternalDevices& store = ExternalDevices::shared();
        // Semicolons and quotes are placed in the project, group and manufacturer names because
        // delimited text would break on them unless they are escaped on writing and restored on
        // reading.
        store.renameActive(QStringLiteral("Main; \"A\""));
        ExternalGroup drums = externalGroup("Drums; left", {470800, 471412});
        drums.owner = QStringLiteral("Stage 2");
        drums.manufacturer = QStringLiteral("Make \"X\"");
        drums.kind = ExternalKind::digitalMic;
        // Deliberately not the 200 kHz that choosing this kind sets in the editor: an import that
        // derived the bandwidth from the kind would fail the comparison.
        drums.bandwidthKHz = 350;
        store.upsert(drums);
        ExternalGroup tv = externalGroup("TV", {522000});
        tv.kind = ExternalKind::fixed;
        tv.bandwidthKHz = 8000;
        store.upsert(tv);
        store.upsert(externalGroup("Empty", {}));

        const QString path = m_env->profile().path() + QStringLiteral("/round.csv");
        ExternalSheetModel model;
        model.setSaveChooser([&path](const QString&, auto chosen) { chosen(path); });
        model.runExport();
        // The import goes into the active project. Without a fresh one, the groups read would land
        // beside the originals and the comparison by position would look at the wrong ones.
        store.newProject(QStringLiteral("Copy"));
        model.setOpenChooser([&path](auto chosen) { chosen(QStringList{path}); });
        model.runImport();
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Imported 3 frequencies"));

        const QList<ExternalGroup> read = model.groups();
        QCOMPARE(read.size(), 2); // a group without frequencies writes no line
        // Groups are matched by position, so the test also requires that export and import keep
        // their order.
        for (qsizetype i = 0; i < read.size(); ++i) {
            const ExternalGroup& was = i == 0 ? drums : tv;
            QCOMPARE(read.at(i).name, was.name);
            QCOMPARE(read.at(i).owner, was.owner);
            QCOMPARE(read.at(i).manufacturer, was.manufacturer);
            QCOMPARE(read.at(i).kind.rawValue(), was.kind.rawValue());
            QCOMPARE(read.at(i).bandwidthKHz, was.bandwidthKHz);
            QCOMPARE(read.at(i).frequencies, was.frequencies);
        }
    }

    void theSheetsRowsActOnTheStore()
    {
        ExternalDevices& store = ExternalDevices::shared();
        const ExternalGroup drums = externalGroup("Drums", {470800});
        store.upsert(drums);
        store.upsert(externalGroup("Keys", {}));
        ExternalDevicesSheet sheet;
        sheet.show();
        const QString rowName = QStringLiteral("group-") + externalUuidText(drums.id);
        auto* row = sheet.findChild<QWidget*>(rowName);
        QVERIFY(row);
        row->findChild<QCheckBox*>("enabled")->click();
        QVERIFY(!store.active()->groups.first().enabled);
        // A change in the store replaces the row widget, and that may take a turn of the event
        // loop. The old pointer is only compared, not used again; later steps look the row up by
        // name.
        QTRY_VERIFY(sheet.findChild<QWidget*>(rowName) && sheet.findChild<QWidget*>(rowName) != row);

        // The editor writes only on Save.
        ExternalGroupEditor* editor = sheet.edit(store.active()->groups.first());
        editor->findChild<QLineEdit*>("name")->setText(QStringLiteral("Drum mics"));
        editor->findChild<QPushButton*>("cancel")->click();
        QCOMPARE(store.active()->groups.first().name, QStringLiteral("Drums"));
        editor = sheet.edit(store.active()->groups.first());
        editor->findChild<QLineEdit*>("name")->setText(QStringLiteral("Drum mics"));
        editor->findChild<QPlainTextEdit*>("frequencies")->setPlainText(QStringLiteral("470.8, 471.4"));
        editor->findChild<QPushButton*>("save")->click();
        QCOMPARE(store.active()->groups.first().name, QStringLiteral("Drum mics"));
        QCOMPARE(store.active()->groups.first().frequencies, (QList<qint64>{470800, 471400}));
        QVERIFY(!store.active()->groups.first().enabled); // the editor leaves the tick alone

        // "Add group…" adds nothing until the editor saves.
        sheet.findChild<QPushButton*>("addGroup")->click();
        QCOMPARE(store.active()->groups.size(), 2);

        // The row name is built from the group's id, so it still fits after the group was renamed
        // to "Drum mics".
        QTRY_VERIFY(sheet.findChild<QWidget*>(rowName));
        sheet.findChild<QWidget*>(rowName)->findChild<QToolButton*>("removeGroup")->click();
        QCOMPARE(store.active()->groups.size(), 1);
        sheet
            .findChild<QWidget*>(QStringLiteral("group-") +
                                 externalUuidText(store.active()->groups.first().id))
            ->findChild<QToolButton*>("removeGroup")
            ->click();
        QTRY_VERIFY(sheet.findChild<QLabel*>("noGroups"));
        QVERIFY(!sheet.findChild<QPushButton*>("exportExternal")->isEnabled());
    }

    void theProjectMenuListsChoosesAndCreates()
    {
        ExternalDevices& store = ExternalDevices::shared();
        ExternalDevicesSheet sheet;
        sheet.show();
        auto* menu = sheet.findChild<QToolButton*>("projectMenu");
        auto* field = sheet.findChild<QLineEdit*>("projectName");
        QCOMPARE(menu->text(), QStringLiteral("My project"));
        QCOMPARE(externalMenuProjects(sheet), (QList<std::pair<QString, bool>>{{"My project", true}}));
        QVERIFY(!field->isVisible());
        // The id is kept because the menu entry is named by it and the project's name changes
        // later in the test.
        const QUuid first = store.active()->id;

        // One action creates the project, makes it active and opens the name field already filled
        // with the default name.
        externalMenuAction(sheet, "newProject")->trigger();
        QCOMPARE(store.projects().size(), 2);
        QCOMPARE(store.active()->name, QStringLiteral("New project"));
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("New project"));
        QCOMPARE(externalMenuProjects(sheet),
                 (QList<std::pair<QString, bool>>{{"My project", false}, {"New project", true}}));

        // Choosing a project while the field is open keeps the typed text;
        // the commit renames the project active then.
        field->setText(QStringLiteral("Stage B"));
        externalMenuAction(sheet, QStringLiteral("project-") + externalUuidText(first))->trigger();
        QCOMPARE(store.active()->id, first);
        QCOMPARE(menu->text(), QStringLiteral("My project"));
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("Stage B"));
        sheet.findChild<QPushButton*>("commitProjectName")->click();
        // Although the field was opened for the second project, "Stage B" goes to the first, which
        // was active at the commit; the second keeps its name.
        QCOMPARE(store.projects().first().name, QStringLiteral("Stage B"));
        QCOMPARE(store.projects().last().name, QStringLiteral("New project"));
        QVERIFY(!field->isVisible());
        QCOMPARE(menu->text(), QStringLiteral("Stage B"));
    }

    void renamingStoresTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("proposedExport");
        QTest::newRow("name, Return") << "Festival" << true << "Festival – frequencies.csv";
        // The expected text starts with three blanks: the two typed ones plus the one before the
        // dash. Names are neither trimmed nor refused when empty.
        QTest::newRow("blanks kept, OK") << "  " << false << "   – frequencies.csv";
        QTest::newRow("empty, Return") << "" << true << " – frequencies.csv";
    }
    void renamingStoresTheNameAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        ExternalDevices& store = ExternalDevices::shared();
        ExternalDevicesSheet sheet;
        sheet.show();
        externalMenuAction(sheet, "renameProject")->trigger();
        auto* field = sheet.findChild<QLineEdit*>("projectName");
        QCOMPARE(field->text(), QStringLiteral("My project"));
        field->setText(typed);
        if (byReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            sheet.findChild<QPushButton*>("commitProjectName")->click();
        QCOMPARE(store.active()->name, typed);
        QVERIFY(!field->isVisible());
        QVERIFY(sheet.isVisible()); // Return went to the field, not to Close
        QTEST(sheet.model().proposedExportName(), "proposedExport");
    }

    void deletingAProjectAsksFirstAndNamesIt()
    {
        ExternalDevices& store = ExternalDevices::shared();
        store.renameActive(QStringLiteral("Main"));
        store.upsert(externalGroup("Drums", {470800}));
        QList<ConfirmPrompt> asked;
        bool answer = false;
        // The answerer replaces the dialog and reads the answer by reference, so the same lambda
        // first declines and later, once the variable is flipped, agrees.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked.append(prompt);
            return answer;
        });
        ExternalDevicesSheet sheet;
        sheet.show();
        externalMenuAction(sheet, "deleteProject")->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Delete project “Main” with all groups?"));
        QCOMPARE(asked.first().confirmText, QStringLiteral("Delete"));
        QVERIFY(asked.first().destructive); // Cancel is the default
        QCOMPARE(store.active()->name, QStringLiteral("Main"));
        QCOMPARE(store.active()->groups.size(), 1);

        // The only project gives way to an empty default one.
        answer = true;
        externalMenuAction(sheet, "deleteProject")->trigger();
        QCOMPARE(store.projects().size(), 1);
        QCOMPARE(store.active()->name, QStringLiteral("My project"));
        QVERIFY(store.active()->groups.isEmpty());
        QTRY_VERIFY(sheet.findChild<QLabel*>("noGroups"));
        QVERIFY(!sheet.findChild<QPushButton*>("exportExternal")->isEnabled());
        QCOMPARE(externalMenuProjects(sheet), (QList<std::pair<QString, bool>>{{"My project", true}}));

        setTestLanguage("et");
        QCOMPARE(ExternalSheetModel::deleteQuestion(QStringLiteral("Main")),
                 QStringLiteral("Kustutada projekt „Main“ koos kõigi gruppidega?"));
    }

    // The real box and panels over the window: the sheet waits in none of
    // them, and the panels answer through it: a file chosen is read as the
    // panel closes. A sheet that ends while one is up takes it along: no
    // project deleted, no file read or written.
    void theSheetsQuestionsGoWithIt_data()
    {
        // There is no "delete" row without leaving, because that branch of the test expects a file
        // panel.
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("leave");
        QTest::newRow("delete box, sheet gone") << "delete" << true;
        QTest::newRow("import panel, sheet gone") << "import" << true;
        QTest::newRow("export panel, sheet gone") << "export" << true;
        QTest::newRow("import panel, file chosen") << "import" << false;
        QTest::newRow("export panel, file chosen") << "export" << false;
    }
    void theSheetsQuestionsGoWithIt()
    {
        QFETCH(QString, question);
        QFETCH(bool, leave);
        ExternalDevices& store = ExternalDevices::shared();
        store.renameActive(QStringLiteral("Main"));
        store.upsert(externalGroup("Drums", {470800}));
        const QString file = m_env->profile().path() + QStringLiteral("/list.txt");
        // Only the import needs the file beforehand. For the export it must be absent, since its
        // existence later shows whether anything was written.
        if (question == u"import") {
            QFile list(file);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("606.500\n");
        }
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The guarded pointer turns null once the sheet is deleted, which is how the test sees it
        // end.
        const QPointer<ExternalDevicesSheet> sheet = new ExternalDevicesSheet;
        SheetOverlay::present(sheet, &window);
        QPointer<QDialog> asked;
        if (question == u"delete") {
            externalMenuAction(*sheet, "deleteProject")->trigger();
            asked = window.findChild<QMessageBox*>();
        } else {
            sheet->findChild<QPushButton*>(question == u"import" ? "importExternal" : "exportExternal")
                ->click();
            asked = shownFilePanel();
        }
        QVERIFY(asked && asked->isVisible());
        if (leave) {
            sheet->reject();
            QTRY_VERIFY(!sheet);
            // The box or panel may be deleted or merely hidden; both count as gone.
            QTRY_VERIFY(!asked || !asked->isVisible());
        } else {
            auto* panel = qobject_cast<QFileDialog*>(asked.data());
            panel->selectFile(file);
            // QFileDialog::accept is protected, so it is invoked by name. On the same thread the
            // call runs directly, and the checks below can follow without waiting.
            QVERIFY(QMetaObject::invokeMethod(panel, "accept"));
        }
        QCOMPARE(store.active()->name, QStringLiteral("Main"));
        // Only a completed import adds a group: "Drums" plus the one read from list.txt make 2. In
        // the other rows 1 remains.
        QCOMPARE(store.active()->groups.size(), question == u"import" && !leave ? 2 : 1);
        if (question == u"export")
            QCOMPARE(QFile::exists(file), !leave);
        // A toast appears exactly when a file was read or written; leaving the sheet says nothing.
        QCOMPARE(ToastCenter::shared().message().has_value(), !leave);
    }

    void theScreensManageButtonOpensTheSheet()
    {
        StationManager manager;
        // The page gets a reference to the manager, so the manager is declared first and outlives
        // it.
        std::unique_ptr<QWidget> page(CoordinationView::embeddedPage(manager, nullptr));
        page->resize(1000, 800);
        page->show();
        page->findChild<QPushButton*>("manageExternal")->click();
        auto* sheet = page->findChild<ExternalDevicesSheet*>();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        sheet->findChild<QPushButton*>("close")->click();
        // The closed sheet may be deleted only in a later turn of the event loop, hence the retry.
        QTRY_VERIFY(!page->findChild<ExternalDevicesSheet*>());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source rather than in a header.
QTEST_MAIN(TestExternalDevicesSheet)
#include "tst_externaldevicessheet.moc"
