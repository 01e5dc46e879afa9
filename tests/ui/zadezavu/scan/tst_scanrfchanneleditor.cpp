// The scan page's RF channel draft editor on offline stations: a typed or
// stepped frequency becomes a draft shown with "now" and its check, the
// problems in the warning tip, "Cancel", "Apply…" through the shared
// frequency question (a cancelled question and a refused write keep the
// draft), and rows locked while the store is read-only.

#include "coordination/scans/ScanRFDrafts.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/ListStationTabs.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ThreeWayPrompt.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"
#include "ui/zadezavu/scan/ScanRFChannelEditor.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

// The tests drive a real editor through its row widgets and watch four places: the shared
// ScanRFDrafts, the row's labels, the writes counted by the kit, and the callbacks for reveal and
// applied. A value goes from the field into the drafts, and reaches the station after Apply and a
// yes. The questions are answered by handlers installed in init(), which read m_confirm when they
// are asked, so a test can cancel first and agree later. theQuestionLivesAsLongAsItsEditor takes
// the handler out and works with the real box.
class TestScanRFChannelEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Questions caught by the answerers, kept in two lists because Apply may ask through either
    // kind; their sizes added together tell how often it asked.
    QList<ConfirmPrompt> m_prompts;
    QList<ThreeWayPrompt> m_questions;
    // The answer given to the next question. False cancels, and init() puts it back to that, so a
    // test that wants a write has to set it first.
    bool m_confirm = false;
    // Frequencies the editor asked to bring into view, in MHz, while fields and drafts count in
    // kHz: committing 606500 appends 606.5.
    QList<double> m_revealed;

    // The callback appends to the member list, so a test calls this on its own editor before the
    // first commit; a reveal before that would go unrecorded.
    void watch(ScanRFChannelEditor& editor)
    {
        editor.setOnReveal([this](double mhz) { m_revealed.append(mhz); });
    }

private Q_SLOTS:
    // The environment is created first, so the AppSettings made anew after the reset start inside
    // it. Lists and answer are cleared because one test object runs all the slots.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        m_prompts.clear();
        m_questions.clear();
        m_revealed.clear();
        m_confirm = false;
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_confirm;
        });
        // The three-way question has no plain yes: m_confirm picks its first answer, and false
        // cancels, the same as in the two-way handler above.
        ThreeWayPrompt::setAnswerer([this](QWidget*, const ThreeWayPrompt& question) {
            m_questions.append(question);
            return m_confirm ? ThreeWayPrompt::Answer::first : ThreeWayPrompt::Answer::cancel;
        });
    }
    // Both handlers capture this, so they are taken out here rather than left behind in static
    // state. The environment goes last, after the settings that were used within it.
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        ThreeWayPrompt::setAnswerer({});
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    // Uses 600 MHz as the station's value. 606500 differs and is kept as a draft; 600000 is equal
    // to it, so the draft disappears instead of being stored as a change to the same value.
    void typingMakesADraftAndTheCurrentValueRemovesIt()
    {
        OfflineStoreKit kit;
        ListStationTabs::patchChannel(kit.store, 0, {{"frequency", 600000}});
        ScanRFDrafts drafts;
        ScanRFChannelEditor editor(&TestStore::writes(kit.store), nullptr, drafts);
        watch(editor);
        kit.mark();
        // The same row pointer is read again after both commits, so the editor must update its
        // rows in place here and not rebuild them.
        const ScanRFChannelEditor::Row* row = editor.row(0);
        QVERIFY(row && editor.row(1));
        QCOMPARE(row->name->text(), "RF 1");
        QVERIFY(row->now->isHidden() && row->apply->isHidden() && row->cancel->isHidden());

        // Emitting the signal skips the parsing of typed text; the argument is the finished value
        // in kHz.
        Q_EMIT row->field->committed(606500);
        QCOMPARE(drafts.draft(0), std::optional<double>(606500));
        QCOMPARE(m_revealed, QList<double>{606.5});
        QVERIFY(!row->now->isHidden() && !row->apply->isHidden() && !row->cancel->isHidden());
        QCOMPARE(row->now->text(), "now 600.000");
        QCOMPARE(row->check->text(), "clear");
        QCOMPARE(row->field->lineEdit()->text(), "606.500");

        Q_EMIT row->field->committed(600000);
        QCOMPARE(drafts.draft(0), std::nullopt);
        // Returning to the current value still reveals it, although no draft is left. The outer
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(m_revealed, (QList<double>{606.5, 600.0}));
        QVERIFY(row->now->isHidden());
        QCOMPARE(row->field->lineEdit()->text(), "600.000");
        // Lets pending work run out first; a write sent with a delay would otherwise slip past the
        // empty comparison.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), QStringList{}); // a draft never reaches the station
    }

    // Steps go from one TV channel centre to the next, 8 MHz apart: 482 down to 474, held there,
    // then up through 482 to 490. The first step up lands on the station's own value, and the
    // second must carry on from there.
    void stepsAndCentreGoThroughTheDraft()
    {
        OfflineStoreKit kit;
        ListStationTabs::patchChannel(kit.store, 0, {{"frequency", 482000}});
        ScanRFDrafts drafts;
        ScanRFChannelEditor editor(&TestStore::writes(kit.store), nullptr, drafts);
        watch(editor);
        const ScanRFChannelEditor::Row* row = editor.row(0);
        QVERIFY(row->centre->isHidden()); // 482 MHz is a TV channel's centre
        row->down->click();
        QCOMPARE(drafts.draft(0), std::optional<double>(474000));
        // The step that cannot move still counts as a reveal, which is why 474 appears twice in
        // the list below.
        row->down->click(); // at the raster's end: the same again
        QCOMPARE(drafts.draft(0), std::optional<double>(474000));
        row->up->click();
        row->up->click(); // 490 MHz, off the current 482
        QCOMPARE(drafts.draft(0), std::optional<double>(490000));
        QCOMPARE(m_revealed, (QList<double>{474, 474, 482, 490}));

        // 609998 kHz lies 2 kHz beside the centre at 610000, enough for the centre button to
        // appear; once clicked, it has nothing left to do and hides.
        Q_EMIT row->field->committed(609998);
        QVERIFY(!row->centre->isHidden());
        QVERIFY(row->centre->toolTip().startsWith("To the TV channel centre: 610.000 MHz\n"));
        row->centre->click();
        QCOMPARE(drafts.draft(0), std::optional<double>(610000));
        QVERIFY(row->centre->isHidden());

        // "Cancel" drops the draft and brings nothing into view.
        m_revealed.clear();
        row->cancel->click();
        QCOMPARE(drafts.draft(0), std::nullopt);
        QVERIFY(m_revealed.isEmpty());

        // On the lowest centre stepping down changes nothing.
        ListStationTabs::patchChannel(kit.store, 0, {{"frequency", 474000}});
        // The row is fetched again and its field awaited, so the click steps from 474 and not from
        // the earlier 482. The result equals the current value, so no draft may arise.
        row = editor.row(0);
        QTRY_COMPARE(row->field->lineEdit()->text(), "474.000");
        row->down->click();
        QVERIFY(drafts.drafts().isEmpty());
    }

    // Licensed are 470 to 608 and 614 to 703 MHz. 600 fits and is clear; 610 falls in the gap and
    // also overlaps the other station's channel at 612, giving two problems.
    void problemsShowInTheRowAndItsTip()
    {
        OfflineStoreKit own;
        OfflineStoreKit other;
        TestStore::writes(other.store).renameOffline(QStringLiteral("Other"));
        ListStationTabs::patchChannel(other.store, 0, {{"frequency", 612000}, {"bandwidthMode", 8000}});
        // Declared after the two stores it borrows, so it is destroyed before them.
        ListStationTabs tabs;
        tabs.borrow(own.store);
        tabs.borrow(other.store);
        TestStore::ingest(
            own.store, ResourcePaths::kRestrictions,
            JSONValue::object(
                {{"allowedFreq",
                  JSONValue::array({JSONValue::object({{"start", 470000}, {"end", 608000}}),
                                    JSONValue::object({{"start", 614000}, {"end", 703000}})})}}));
        ScanRFDrafts drafts;
        ScanRFChannelEditor editor(&TestStore::writes(own.store), &tabs, drafts);
        const ScanRFChannelEditor::Row* row = editor.row(0);

        Q_EMIT row->field->committed(600000);
        QCOMPARE(row->check->text(), "clear");
        QCOMPARE(row->checkTip->text(), QString());

        Q_EMIT row->field->committed(610000);
        QCOMPARE(row->check->text(), "2 problems");
        QCOMPARE(row->checkTip->text(),
                 "Overlaps: Other · RF1 · 612 MHz (by 5.0 MHz)\nOutside the licensed frequency range");
        // The static check is asked directly with the same frequency, so the count in the row and
        // the rule behind it cannot drift apart.
        QCOMPARE(
            ScanRFChannelEditor::problems(own.store, &tabs, own.store.rfChannels().first(), 610000).size(),
            2);

        // The other station's channel moves away: one problem, shown as itself.
        // (another station's change reaches the page by its redraw)
        ListStationTabs::patchChannel(other.store, 0, {{"frequency", 650000}});
        editor.sync();
        QCOMPARE(row->check->text(), "Outside the licensed frequency range");
        QCOMPARE(row->checkTip->text(), "Outside the licensed frequency range");
    }

    // Runs Apply twice on one draft of 530 MHz, first cancelled, then agreed to. The applied
    // callback has to fire once, with channel id 0 and the value in kHz.
    void applyAsksAndOnlyATakenFrequencyEndsTheDraft()
    {
        OfflineStoreKit kit;
        ScanRFDrafts drafts;
        ScanRFChannelEditor editor(&TestStore::writes(kit.store), nullptr, drafts);
        QList<std::pair<qint64, double>> applied;
        editor.setOnApplied([&applied](qint64 id, double kHz) { applied.append({id, kHz}); });
        const ScanRFChannelEditor::Row* row = editor.row(0);
        Q_EMIT row->field->committed(530000);

        kit.mark();
        row->apply->click();
        // The question arrives after the click returns, so it is awaited. Either kind of prompt is
        // accepted, as long as there is exactly one.
        QTRY_COMPARE(m_prompts.size() + m_questions.size(), 1);
        const QString title = m_prompts.isEmpty() ? m_questions.first().title : m_prompts.first().title;
        QCOMPARE(title, "Change RF 1 frequency to 530.000 MHz?");
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), QStringList{}); // cancelled: the draft stays
        QCOMPARE(drafts.draft(0), std::optional<double>(530000));

        m_confirm = true;
        row->apply->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/channels/0"});
        // The first body is the confirmed write, since the cancelled attempt after mark() sent
        // nothing.
        QCOMPARE(kit.bodies().first()["frequency"]->doubleValue(), std::optional<double>(530000));
        QTRY_COMPARE(drafts.draft(0), std::nullopt);
        QCOMPARE(applied, (QList<std::pair<qint64, double>>{{0, 530000.0}}));
        QCOMPARE(kit.member("/api/rf/channels/0", "frequency").doubleValue(), std::optional<double>(530000));
    }

    // The real box over the window: the editor does not wait in it. An
    // editor that goes while it is up takes it along, unanswered, and sends
    // nothing; one made anew in its place gets the answer and sends.
    void theQuestionLivesAsLongAsItsEditor_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("editor gone") << true;
        QTest::newRow("editor made anew, Change") << false;
    }
    void theQuestionLivesAsLongAsItsEditor()
    {
        QFETCH(bool, leave);
        // Without an answerer the prompt opens a real message box, which this test needs.
        ConfirmPrompt::setAnswerer({});
        OfflineStoreKit kit;
        ScanRFDrafts drafts;
        PromptWindow window;
        // Both editors work on the same store and drafts, so the second one finds the 530 MHz
        // draft the first one made.
        const auto makeEditor = [&] {
            return new ScanRFChannelEditor(&TestStore::writes(kit.store), nullptr, drafts);
        };
        ScanRFChannelEditor* editor = window.hold(makeEditor());
        QVERIFY(window.expose());
        Q_EMIT editor->row(0)->field->committed(530000);
        kit.mark();
        editor->row(0)->apply->click();
        // The guarded pointer turns null once the box is destroyed, which is how the first case
        // sees it go.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), "Change RF 1 frequency to 530.000 MHz?");
        if (leave) {
            delete editor;
            QTRY_VERIFY(!box);
            QCOMPARE(kit.writes(), QStringList{});
            QCOMPARE(drafts.draft(0), std::optional<double>(530000));
            return;
        }
        ScanRFChannelEditor* next = window.hold(makeEditor());
        // The handover must come before the delete: an editor deleted without a successor takes
        // the box with it, as the first case shows.
        AskerLink::succeed(editor, next);
        delete editor;
        QVERIFY(box && box->isVisible());
        PromptWindow::confirmButton(*box)->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/channels/0"});
        QTRY_COMPARE(drafts.draft(0), std::nullopt);
    }

    // The station answers the PUT with 409, so the yes leads to an error notice instead of an
    // applied frequency. The second half switches the user lock on and off and follows the rows'
    // enabled state.
    void aRefusedWriteKeepsTheDraftAndALockDisablesTheRows()
    {
        FakeStation fake;
        QVERIFY(fake.listen());
        FaultyOfflineStation station(fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        station.fail("PUT", "/api/rf/channels/0", 409, "busy");
        ScanRFDrafts drafts;
        ScanRFChannelEditor editor(&TestStore::writes(store), nullptr, drafts);
        bool applied = false;
        editor.setOnApplied([&applied](qint64, double) { applied = true; });
        Q_EMIT editor.row(0)->field->committed(530000);
        m_confirm = true;
        station.clearRecords();
        editor.row(0)->apply->click();
        QTRY_COMPARE(station.writeLines(), QStringList{"PUT /api/rf/channels/0"});
        QTRY_VERIFY(StationNotices::lastError(store).has_value());
        // The error is already there; settling gives a late applied callback or a dropped draft
        // the time to show up before both are ruled out.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(drafts.draft(0), std::optional<double>(530000));
        QVERIFY(!applied);
        QVERIFY(!editor.row(0)->apply->isHidden());

        QVERIFY(editor.row(0)->widget->isEnabled());
        TestStore::usage(store).setUserLock(true);
        QTRY_VERIFY(!editor.row(0)->widget->isEnabled());
        // Row 1 has no draft, so the lock is shown to reach beyond the row being edited.
        QVERIFY(!editor.row(1)->widget->isEnabled());
        TestStore::usage(store).setUserLock(false);
        QTRY_VERIFY(editor.row(0)->widget->isEnabled());
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestScanRFChannelEditor)
#include "tst_scanrfchanneleditor.moc"
