// The group editor sheet: the confirm button and Return follow the trimmed
// name, a colour is kept only by a save, and the page opens it (and the log
// sheet) for its requests.

#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSMConnectionLogSheet.h"
#include "ui/families/psm1000/PSMGroupEditorSheet.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/LimitedNameField.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Follows a group from an edit request through the sheet to the manager's channel groups, for both
// creating and editing. The sheet holds name and colour to itself until it is confirmed, so the
// tests compare the stored group before and after closing. The last test goes through
// PSM1000Screen instead and looks for the sheets it opens under the window.
GroupColorSwatch* editorSwatch(const PSMGroupEditorSheet& sheet, const QString& color)
{
    for (GroupColorSwatch* swatch : sheet.swatches())
        if (swatch->colorName() == color)
            return swatch;
    // Null for a colour without a swatch. Callers use the result unchecked, so they must pass a
    // colour from the palette.
    return nullptr;
}

} // namespace

class TestPSMGroupEditorSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void blankNameSavesNothing()
    {
        PSM1000Manager& psm = PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        // No members, and a name of two blanks that trims to nothing.
        PSMGroupEditorSheet sheet(
            PSMGroupEditRequest::create({}, QStringLiteral("  "), QStringLiteral("blue")));
        sheet.show();
        QCOMPARE(sheet.countLine()->text(), QStringLiteral("0 channels will be added to the group."));
        QVERIFY(!sheet.confirmButton()->isEnabled());
        // Sent straight to the field, since Return could get past a disabled button. The blank
        // name must neither create a group nor close the sheet.
        QTest::keyClick(sheet.nameField(), Qt::Key_Return);
        QVERIFY(psm.channelGroups().groups().isEmpty());
        QVERIFY(sheet.isVisible());

        // Return with a name saves once, trimmed, and closes.
        sheet.nameField()->setFocus();
        QTest::keyClicks(sheet.nameField(), QStringLiteral("Band  "));
        QVERIFY(sheet.confirmButton()->isEnabled());
        QTest::keyClick(sheet.nameField(), Qt::Key_Return);
        // Return could reach both the field and the dialog's confirm button; a count of one shows
        // that just one save came of it.
        QCOMPARE(psm.channelGroups().groups().size(), 1);
        QCOMPARE(psm.channelGroups().groups().first().name, QStringLiteral("Band"));
        // A group without members is allowed.
        QVERIFY(psm.channelGroups().groups().first().members.isEmpty());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }

    void colours()
    {
        PSM1000Manager& psm = PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        // Stored directly through the manager with a colour that has no swatch. The three blocks
        // below share this group, and each closes its sheet before the next one opens.
        const QUuid id = psm.channelGroups().create(QStringLiteral("Band"), QStringLiteral("mauve"),
                                                    {QStringLiteral("10.0.0.1/1")});
        {
            // A colour outside the palette rings nothing and stays as it came.
            PSMGroupEditorSheet sheet(
                PSMGroupEditRequest::edit(id, QStringLiteral("Band"), QStringLiteral("mauve")));
            // The line counting channels to be added exists for a new group only; when editing,
            // the pointer is null.
            QVERIFY(!sheet.countLine());
            QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Group settings"));
            QCOMPARE(sheet.swatches().size(), 8);
            for (GroupColorSwatch* swatch : sheet.swatches())
                QVERIFY(!swatch->isChosen());
            // Saving without a pick must write back the colour that came in, not fall back to one
            // from the palette.
            sheet.confirmButton()->click();
            QCOMPARE(psm.channelGroups().groups().first().colorName, QStringLiteral("mauve"));
        }
        {
            // Picking a colour and cancelling leaves the group as it was.
            PSMGroupEditorSheet sheet(
                PSMGroupEditRequest::edit(id, QStringLiteral("Band"), QStringLiteral("mauve")));
            // Rings the swatch in the sheet but leaves the stored group alone, as the check after
            // Cancel shows.
            editorSwatch(sheet, QStringLiteral("red"))->click();
            QVERIFY(editorSwatch(sheet, QStringLiteral("red"))->isChosen());
            sheet.cancelButton()->click();
            QCOMPARE(psm.channelGroups().groups().first().colorName, QStringLiteral("mauve"));
            QCOMPARE(sheet.result(), int(QDialog::Rejected));
        }
        {
            // The stored colour is still mauve here because the block above was cancelled, so teal
            // can only come from this save.
            PSMGroupEditorSheet sheet(
                PSMGroupEditRequest::edit(id, QStringLiteral("Band"), QStringLiteral("mauve")));
            editorSwatch(sheet, QStringLiteral("teal"))->click();
            sheet.confirmButton()->click();
            QCOMPARE(psm.channelGroups().groups().first().colorName, QStringLiteral("teal"));
            // A save from the editor changes name and colour; the members must come through
            // untouched.
            QCOMPARE(psm.channelGroups().groups().first().members, QStringList{QStringLiteral("10.0.0.1/1")});
        }
    }

    void thePageOpensTheSheetsForItsRequests()
    {
        PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        QWidget window;
        window.resize(1000, 700);
        // A child of the window, which destroys it at the end of the test. The sheets are searched
        // for from the window too.
        auto* screen = new PSM1000Screen(&window);
        screen->resize(window.size());
        window.show();
        screen->requestGroupEditor(PSMGroupEditRequest::create(
            {QStringLiteral("10.0.0.1/1")}, QStringLiteral("Group 1"), QStringLiteral("green")));
        // Polled, so the page may present the sheet after requestGroupEditor() has returned.
        QTRY_VERIFY(window.findChild<PSMGroupEditorSheet*>());
        PSMGroupEditorSheet* sheet = window.findChild<PSMGroupEditorSheet*>();
        QCOMPARE(sheet->nameField()->name(), QStringLiteral("Group 1"));
        QVERIFY(editorSwatch(*sheet, QStringLiteral("green"))->isChosen());
        // Closes the editor before the next request, so the log sheet does not have to open over
        // it.
        sheet->reject();

        screen->requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::log));
        QTRY_VERIFY(window.findChild<PSMConnectionLogSheet*>());
    }
};

QTEST_MAIN(TestPSMGroupEditorSheet)
#include "tst_psmgroupeditorsheet.moc"
