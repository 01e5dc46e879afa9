// The audio links page, its port lists and the create link sheet, offscreen,
// on offline stores and mirror fixtures.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "ui/zadezavu/links/AudioLinksView.h"
#include "ui/zadezavu/links/CreateLinkSheet.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/links/PortList.h"
#include "zadezavu/shell/links/CreateLinkForm.h"
#include "zadezavu/store/StationWrites.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// For the fixed texts in this file only: the parse result is dereferenced without a check, so the
// text must be valid JSON.
JSONValue parsed(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

// Gives the entries in list order, so one comparison covers their number, order and wording. An
// empty box gives an empty list.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Some tests use an offline station that answers writes, others feed records straight into a bare
// store when only the display matters.
class TestAudioLinksView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // Runs before each test and each data row, so a tooltip setting or other change made by one
    // row is gone for the next.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        // The answerer is shared by all prompts and may hold references to locals of a test that
        // has ended. cleanup() also runs after a failed check, so it is cleared here and not at
        // the end of the test.
        ConfirmPrompt::setAnswerer({});
        QTest::qWait(1); // rows and editors go with deleteLater
        m_env.reset();
    }

    // ---- the page -----------------------------------------------------------------------

    void newLinkNeedsADevice()
    {
        OfflineStoreKit kit;
        AudioLinksView page(&TestStore::writes(kit.store));
        QVERIFY(!page.newLinkButton()->isEnabled());
        QVERIFY(page.newLinkButton()->toolTip().startsWith("No mobile devices – pair a device first"));
        // No links: the placeholder, and still one capacity box per RF channel.
        QVERIFY(page.noLinksPlaceholder());
        QCOMPARE(page.noLinksPlaceholder()->findChild<QLabel*>("noLinksTitle")->text(), "No links");
        // The boxes follow the RF channels, of which there are two, and not the links, of which
        // there are none.
        QCOMPARE(page.capacityBoxes().size(), 2);
        QVERIFY(page.linkRows().isEmpty());

        kit.addDevice("SKM", "Vox");
        // The page was made before the device was added, so the button has to follow the store;
        // the change may take a turn of the event loop.
        QTRY_VERIFY(page.newLinkButton()->isEnabled());
        QVERIFY(page.newLinkButton()->toolTip().startsWith("Opens a window to create a new Audio Link"));
        page.resize(900, 700);
        page.show();
        QTest::mouseClick(page.newLinkButton(), Qt::LeftButton);
        QVERIFY(page.createSheet());
        // The sheet opens with the only paired device already chosen.
        QCOMPARE(page.createSheet()->form()->deviceId(), 1);
        // Closes the sheet while the page it was opened from still exists.
        page.createSheet()->reject();
    }

    void linkRows()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // "Ear" listens on link 0 and "Vox" sends on link 1. Link 2 in the next records has no
        // device, which gives the third kind of row.
        TestStore::ingest(store, "/api/mts/paired/all", parsed(R"([
            {"mtUid":1,"serial":"A1","type":"SEK","name":"Ear","iemAudiolinkId":0},
            {"mtUid":2,"serial":"A2","type":"SKM","name":"Vox","micAudiolinkId":1}])"));
        // Links 0 and 1 have the same mode, so the different symbols checked below must come from
        // the device that uses the link and not from the mode.
        TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":0,"rfChannelId":0,"modeId":4},
            {"audiolinkId":1,"rfChannelId":0,"modeId":4},{"audiolinkId":2,"rfChannelId":1,"modeId":1}])"));
        TestStore::ingest(store, "/api/audio/inputs", parsed(R"([{"inputId":3,"iemAudiolinkId":0}])"));
        TestStore::ingest(store, "/api/audio/pendingactions", parsed("[1]"));
        AudioLinksView page(&TestStore::writes(store));
        QCOMPARE(page.linkRows().size(), 3);
        QVERIFY(!page.noLinksPlaceholder());
        QVERIFY(page.pendingBox());
        const QWidget* ear = page.linkRows().at(0);
        QVERIFY(ear->findChild<QLabel*>("headphonesSymbol"));
        // Ids count from 0 and labels from 1, so the input with id 3 reads "Input 4".
        QCOMPARE(ear->findChild<QLabel*>("ports")->text(), "Input 4");
        QVERIFY(page.linkRows().at(1)->findChild<QLabel*>("micSymbol"));
        // No user, and a mode that carries MIC and IEM audio: shown as IEM.
        const QWidget* spare = page.linkRows().at(2);
        QVERIFY(spare->findChild<QLabel*>("headphonesSymbol"));
        QCOMPARE(spare->findChild<QLabel*>("users")->text(), "– no device –");
        QCOMPARE(spare->findChild<QLabel*>("ports")->text(), "no base station channel assigned");

        // An empty value at the path of one link takes that link out of the store, so three rows
        // become two without the whole list being sent again.
        TestStore::ingest(store, "/api/audio/links/2", JSONValue());
        // An empty list of pending actions has to remove the box that the "[1]" above brought up.
        TestStore::ingest(store, "/api/audio/pendingactions", parsed("[]"));
        QTRY_COMPARE(page.linkRows().size(), 2);
        QVERIFY(!page.pendingBox());
    }

    // Each row pairs the answer with the full list of writes it may cause; for "cancelled" that
    // list is empty.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("confirmed") << true << QStringList{"DELETE /api/audio/links/0"};
        QTest::newRow("cancelled") << false << QStringList();
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        QFETCH(QStringList, writes);
        OfflineStoreKit kit;
        // The first link of a new kit gets id 0, which is the number in the question and in the
        // DELETE path.
        kit.addLink(4);
        // Leaves the making of the link out of writes(), so that only what the page does is
        // compared.
        kit.mark();
        QStringList asked;
        // Stands in for the message box: it notes what was asked and returns the answer of the
        // data row at once. It refers to locals of this test, so it must not outlive it; cleanup()
        // sees to that.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked << prompt.title << prompt.confirmText;
            return confirm;
        });
        AudioLinksView page(&TestStore::writes(kit.store));
        QCOMPARE(page.linkRows().size(), 1);
        QTest::mouseClick(page.linkRows().first()->findChild<QToolButton*>("delete"), Qt::LeftButton);
        QTRY_COMPARE(asked, (QStringList{"Delete link #0?", "Delete link"}));
        QTRY_COMPARE(kit.writes(), writes);
        // With "cancelled" the comparison above passes at once, since no write is expected. Only
        // after pending work has run out does the second one show that no write came late, and for
        // "confirmed" that there was no second one.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), writes);
        QCOMPARE(page.linkRows().size(), confirm ? 0 : 1);
    }

    // The real box over the window: the page does not wait in it. A page
    // left while it is up takes it along, unanswered, and deletes nothing; a
    // page made anew in its place gets the answer and deletes the link.
    void theDeleteQuestionLivesAsLongAsItsPage_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("page made anew, Return") << false;
    }
    void theDeleteQuestionLivesAsLongAsItsPage()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        kit.addLink(4);
        kit.mark();
        // No answerer is set in this test, so the question comes up as a real box, which the
        // window finds through prompt().
        PromptWindow window;
        auto* page = window.hold(new AudioLinksView(&TestStore::writes(kit.store)));
        QVERIFY(window.expose());
        QTest::mouseClick(page->linkRows().first()->findChild<QToolButton*>("delete"), Qt::LeftButton);
        QTRY_VERIFY(window.prompt());
        // The pointer turns null when the box is deleted, so it can still be tested after the page
        // has gone.
        const QPointer<QMessageBox> box = window.prompt();
        QCOMPARE(box->text(), QStringLiteral("Delete link #0?"));
        if (leave) {
            // Deletes the page with the question still open. The box has to go with it, and going
            // must not count as a yes.
            delete page;
            QTRY_VERIFY(!box);
            QCOMPARE(kit.writes(), QStringList());
            return;
        }
        auto* next = window.hold(new AudioLinksView(&TestStore::writes(kit.store)));
        // Has to come before the old page is deleted. Without a successor the box would go with
        // its page, as the first data row shows; with one it stays up and its answer goes to the
        // new page.
        AskerLink::succeed(page, next);
        delete page;
        QVERIFY(box && box->isVisible());
        // Return presses the confirming button, so the link is deleted although the page that
        // asked no longer exists.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(kit.writes(), QStringList{"DELETE /api/audio/links/0"});
    }

    void portListOpensOneAtATime()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Three kinds of link value: 0 is a real link, while -1 and the text "x" are none. Link 0
        // must not be taken for "no link".
        TestStore::ingest(store, "/api/audio/outputs",
                          parsed(R"([{"outputId":0,"micAudiolinkId":0,"name":"A"},
            {"outputId":1,"micAudiolinkId":-1},{"outputId":2,"micAudiolinkId":"x"}])"));
        AudioLinksView page(&TestStore::writes(store));
        // `false` picks the outputs and `true` the inputs. No inputs were fed in, so their list
        // shows its empty label further down.
        QVERIFY(!page.portsHeader(false)->isExpanded());
        QVERIFY(page.portList(false)->isHidden());
        PortList* outputs = page.portList(false);
        QCOMPARE(outputs->portIds(), (QList<qint64>{0, 1, 2}));
        QCOMPARE(outputs->linkText(0), "Link #0");
        QCOMPARE(outputs->linkText(1), "free");
        QCOMPARE(outputs->linkText(2), "free");
        QVERIFY(!page.portList(true)->emptyLabel()->isHidden());

        outputs->setExpanded(0);
        QVERIFY(outputs->editor(0));
        QCOMPARE(outputs->editor(0)->model()->path(), "/api/audio/outputs/0");
        // Opening output 2 closes output 1.
        Q_EMIT outputs->header(1)->expandedChanged(true);
        QCOMPARE(outputs->expanded(), 1);
        QVERIFY(!outputs->header(0)->isExpanded());
        // The editor of a closed port is gone, not just hidden, so at most the open port has one.
        QVERIFY(!outputs->editor(0));
        QVERIFY(outputs->editor(1));
        Q_EMIT outputs->header(1)->expandedChanged(false);
        // Closing the open port leaves none open; the list does not fall back to the one opened
        // before.
        QCOMPARE(outputs->expanded(), std::nullopt);
    }

    // ---- the sheet -------------------------------------------------------------------------

    void sheetCreatesAndOffersOnlyDone()
    {
        OfflineStoreKit kit;
        // The device is on RF channel 1, which the sheet shows as "RF 2", counted from one.
        kit.addDevice("SKM", "Vox", 1);
        CreateLinkSheet sheet(&TestStore::writes(kit.store));
        sheet.show();
        QCOMPARE(sheet.rfLabel()->text(), "RF 2 (device channel)");
        QCOMPARE(sheet.freeLabel()->text(), "128 / 128 slots");
        QCOMPARE(sheet.portPicker()->count(), 32);
        QVERIFY(sheet.createButton()->isEnabled());
        QTest::mouseClick(sheet.createButton(), Qt::LeftButton);
        // The sheet takes several steps, one after the other, so the test waits for the form to be
        // done and not for the first answer.
        QTRY_VERIFY(sheet.form()->done());
        // The steps are listed in the order they were taken: the link has to exist before the
        // device and the output can be given its number.
        QCOMPARE(sheet.stepTexts(),
                 (QStringList{"Link #0 created", "Assigned to Vox", "Assigned to base station output 1"}));
        // With Create hidden, a finished sheet cannot make a second link; closing is all that is
        // left.
        QVERIFY(sheet.createButton()->isHidden());
        QCOMPARE(sheet.closeButton()->text(), "Done");
        // The new link now has the device: the sheet warns about it.
        QVERIFY(sheet.warningLabel()->isVisibleTo(&sheet));
    }

    // A device named at length, as a station may send it: the device box
    // shows its start and "…" inside the box, within the sheet.
    void sheetCutsALongDeviceName()
    {
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice("SKM", "Vox", 1);
        const QString name = QStringLiteral(
            "Lead vocal handheld, stage left, spare for the second act, the encore and the final bow 1");
        // The device is paired under a short name and renamed in the store, so the sheet meets the
        // long name as data from a station.
        StoreTestData::tellName(kit.store, id, name);
        CreateLinkSheet sheet(&TestStore::writes(kit.store));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The text of the box stays whole; only its drawing is cut. Shortening the entry itself
        // would fail here.
        QVERIFY(sheet.devicePicker()->currentText().contains(name));
        const QStringList faults = PeerNameChecks::comboFaults(&sheet, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void sheetForm()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        CreateLinkSheet sheet(&TestStore::writes(store));
        sheet.show();
        // No device in the store: the placeholder is the only entry, and everything that depends
        // on a device stays hidden or disabled.
        QCOMPARE(comboTexts(sheet.devicePicker()), QStringList{"Choose…"});
        QCOMPARE(sheet.rfLabel()->text(), "choose a device");
        QVERIFY(!sheet.freeLabel()->isVisibleTo(&sheet));
        QVERIFY(!sheet.createButton()->isEnabled());
        QVERIFY(!sheet.resultSection()->isVisibleTo(&sheet));

        // A stereo mode offers the pairs.
        sheet.directionButton(true)->click();
        sheet.modePicker()->presentList();
        QVERIFY(sheet.modePicker()->list());
        sheet.modePicker()->list()->clickRow(7);
        // Choosing a mode closes the list, and the picker then has none.
        QVERIFY(!sheet.modePicker()->list());
        QCOMPARE(sheet.form()->modeId(), 7);
        // In stereo the 32 ports are offered as 16 pairs. The first holds ports 1 and 2 and is one
        // entry, not two.
        QCOMPARE(sheet.portPicker()->itemText(0), "1–2");
        QCOMPARE(sheet.portPicker()->count(), 16);
        QCOMPARE(sheet.portKeyField()->placeholderText(), "iemAudiolinkId");

        // The body editor works only while switched on.
        sheet.setAdvancedOpen(true);
        QVERIFY(!sheet.customBodyEditor()->isEnabled());
        sheet.customBodySwitch()->click();
        QVERIFY(sheet.customBodyEditor()->isEnabled());
        sheet.customBodyEditor()->setPlainText("[]");
        // The form takes the typed text over as it is, including a body that is valid JSON but
        // empty.
        QCOMPARE(sheet.form()->customBody(), "[]");
    }

    void sheetTipsFollowTheSetting_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void sheetTipsFollowTheSetting()
    {
        QFETCH(bool, on);
        // Set before the sheet is made, since the tips are looked at right after it is shown.
        AppSettings::shared().setTooltips(on);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // A device that already has a link, so the sheet has more to show than with an empty
        // store, and more widgets that may carry a tip.
        TestStore::ingest(
            store, "/api/mts/paired/all",
            parsed(R"([{"mtUid":1,"serial":"A1","type":"SKM","rfChannelId":0,"micAudiolinkId":3}])"));
        CreateLinkSheet sheet(&TestStore::writes(store));
        sheet.show();
        // Collects names instead of a count, so a failure with tips off tells which widgets still
        // have one.
        QStringList tipped;
        for (const QWidget* w : sheet.findChildren<QWidget*>()) {
            if (!w->toolTip().isEmpty())
                tipped << w->objectName();
        }
        // With tips on a lower bound is enough, so a new tip does not break the test; with tips
        // off a single one left over does.
        if (on)
            QVERIFY(tipped.size() >= 8);
        else
            QCOMPARE(tipped, QStringList());
    }
};

// Widgets need a QApplication; this macro makes it and runs the slots above with the init() and
// cleanup() around each.
QTEST_MAIN(TestAudioLinksView)
#include "tst_audiolinksview.moc"
