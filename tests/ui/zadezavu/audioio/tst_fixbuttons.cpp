// The stereo-pair and RF-channel warning buttons over an offline station:
// their tips, the questions they ask (answered by the tests' seams or by the
// real dialogs with Return) and the repairs they start.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ThreeWayPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/audioio/FixButtons.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

/// A microphone on RF 1 whose MIC link (on output 3) lies on RF 2.
qint64 mismatchedVox(OfflineStoreKit& kit)
{
    // Ids count from 0 and labels from 1: output 2 is OUT 3 and rfChannelId 1 is RF 2. The device
    // is routed normally first, which gives it a link; then only the link's channel is changed, so
    // that device (0) and link (1) disagree. The routing must have succeeded, because the link is
    // dereferenced.
    const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
    QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 2, 4));
    const qint64 link = *StationLookups::device(kit.store, vox)->micLink();
    kit.tamper({{QStringLiteral("/api/audio/links"), link, QStringLiteral("rfChannelId"), JSONValue(1)}});
    return vox;
}

} // namespace

// Each test brings the store into a faulty state with tamper(), lets StationRouting find the issue
// and builds the button from the device and that issue. activate() then asks before it repairs
// anything. Most tests answer through setAnswerer(); the two with a real question leave it unset
// and work the message box in a PromptWindow.
class TestFixButtons : public QObject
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
        // The answerers are static and some capture a test's local variables by reference. They
        // are cleared after each test so that no later question calls into variables that no
        // longer exist, and so that the real boxes appear where a test wants them.
        ConfirmPrompt::setAnswerer({});
        ThreeWayPrompt::setAnswerer({});
        // Posted events and deferred deletions run before the environment goes.
        QTest::qWait(1);
        m_env.reset();
    }

    void rfMismatchOffersMoveRemoveAndCancel()
    {
        OfflineStoreKit kit;
        const qint64 vox = mismatchedVox(kit);
        const std::optional<RFLinkMismatch> issue =
            StationRouting::rfLinkMismatch(kit.store, *StationLookups::device(kit.store, vox));
        // commonLinkRF counts from 0, so 1 is the RF 2 named in the tip and in the question.
        QVERIFY(issue && issue->commonLinkRF == 1);
        RFLinkMismatchButton button(&TestStore::writes(kit.store), *StationLookups::device(kit.store, vox),
                                    *issue);
        QCOMPARE(button.color(), KitColors::red());
        QVERIFY(button.clickable());
        QVERIFY(button.tipText().endsWith(
            QStringLiteral("\nClick: move Vox to RF 2 or remove the wrong-channel link (asks first).")));

        QList<ThreeWayPrompt> asked;
        // The answerer reads this variable by reference, so the test changes the reply between two
        // activations without installing another answerer.
        ThreeWayPrompt::Answer answer = ThreeWayPrompt::Answer::cancel;
        ThreeWayPrompt::setAnswerer([&](QWidget*, const ThreeWayPrompt& q) {
            asked.append(q);
            return answer;
        });
        kit.mark();
        button.activate();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("Fix the RF Channel of Vox?"));
        QCOMPARE(asked[0].message, issue->text());
        QCOMPARE(asked[0].firstText, QStringLiteral("Move Vox to RF 2"));
        QCOMPARE(asked[0].secondText, QStringLiteral("Remove the wrong-channel link"));
        QCOMPARE(asked[0].cancelText, QStringLiteral("Cancel"));
        // Cancel is the default, so a hasty Return neither moves the device nor removes its link.
        QCOMPARE(asked[0].defaultAnswer, ThreeWayPrompt::Answer::cancel);
        QVERIFY(kit.writes().isEmpty());

        // Moving changes the device and not the link: its rfChannelId goes from 0 to 1, the
        // channel the link is already on, and the mismatch is gone.
        answer = ThreeWayPrompt::Answer::first;
        button.activate();
        QTRY_COMPARE(kit.member(QStringLiteral("/api/mts/paired/all/") + QString::number(vox), "rfChannelId"),
                     JSONValue(1));
        QVERIFY(kit.writes().contains(QStringLiteral("PUT /api/mts/paired/all/") + QString::number(vox)));
        QTRY_COMPARE(StationRouting::rfLinkMismatch(kit.store, *StationLookups::device(kit.store, vox)),
                     std::nullopt);
    }

    void rfMismatchRemovesTheWrongChannelLink()
    {
        OfflineStoreKit kit;
        const qint64 vox = mismatchedVox(kit);
        RFLinkMismatchButton button(
            &TestStore::writes(kit.store), *StationLookups::device(kit.store, vox),
            *StationRouting::rfLinkMismatch(kit.store, *StationLookups::device(kit.store, vox)));
        // The second answer is the removal of the link, the other way to end the mismatch.
        ThreeWayPrompt::setAnswerer(
            [](QWidget*, const ThreeWayPrompt&) { return ThreeWayPrompt::Answer::second; });
        kit.mark();
        button.activate();
        QTRY_VERIFY(!StationLookups::device(kit.store, vox)->micLink());
        // Removal starts at output 2, where the link was routed. The device keeps its channel 0,
        // which tells this repair from the move.
        QCOMPARE(kit.writes().first(), QStringLiteral("PUT /api/audio/outputs/2"));
        QCOMPARE(kit.member(QStringLiteral("/api/mts/paired/all/") + QString::number(vox), "rfChannelId"),
                 JSONValue(0));
    }

    // The real box over the window: Return is Cancel and writes nothing; a
    // button that goes while it is up takes it along, unanswered.
    void theRealRFQuestion_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("Return") << false;
        QTest::newRow("button gone") << true;
    }
    void theRealRFQuestion()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        const qint64 vox = mismatchedVox(kit);
        PromptWindow window;
        auto* button = window.hold(new RFLinkMismatchButton(
            &TestStore::writes(kit.store), *StationLookups::device(kit.store, vox),
            *StationRouting::rfLinkMismatch(kit.store, *StationLookups::device(kit.store, vox))));
        QVERIFY(window.expose());
        kit.mark();
        // activate() returns while the box is still open; if it waited for the answer, the lines
        // below could not reach the box.
        button->activate();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Fix the RF Channel of Vox?"));
        QCOMPARE(box->buttons().size(), 3);
        // Default and escape button are the same, so Return and Escape both cancel.
        QVERIFY(box->defaultButton() == box->escapeButton());
        // Both ways must close the box without a write and leave the mismatch as it was. The
        // QPointer turns null once the box is destroyed.
        if (leave)
            delete button;
        else
            QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box);
        QVERIFY(kit.writes().isEmpty());
        QVERIFY(StationRouting::rfLinkMismatch(kit.store, *StationLookups::device(kit.store, vox)));
    }

    void stereoIssueWithoutAFreePairTipsAndDoesNothing()
    {
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Anna"));
        const qint64 stereo = kit.addLink(7);
        const qint64 other = kit.addLink(4);
        // The device is given a stereo link directly, without routing, so that the inputs can be
        // filled by hand below.
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(anna),
                QStringLiteral("iemAudiolinkId"), stereo);
        QList<OfflineStoreKit::Edit> edits;
        const QString inputs = QStringLiteral("/api/audio/inputs");
        const QString key = QStringLiteral("iemAudiolinkId");
        // Valid pairs start at an even id: ids 0 and 1 are channels 1–2, ids 2 and 3 are 3–4. The
        // stereo link sits on ids 1 and 2, channels 2–3, and so straddles two pairs. The other 30
        // inputs carry another link, which leaves no free pair to move to.
        for (qint64 id = 0; id < 32; ++id)
            edits.append({inputs, id, key, JSONValue(id == 1 || id == 2 ? stereo : other)});
        kit.tamper(edits);
        const std::optional<StereoPairIssue> issue =
            StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna));
        // The rest of the test relies on this state: an issue is found, but there is no text for a
        // repair, so none can be offered.
        QVERIFY(issue && issue->badPlacement && !issue->fixText());

        StereoIssueButton button(&TestStore::writes(kit.store), *StationLookups::device(kit.store, anna),
                                 *issue);
        QCOMPARE(button.color(), KitColors::orange());
        QVERIFY(!button.clickable());
        QVERIFY(button.tipText().endsWith(QStringLiteral(
            "\nCan’t fix: No free valid stereo pair – free a pair first (1–2, 3–4 … 31–32).")));
        bool asked = false;
        // The answerer would agree, so a question asked by mistake would be recorded and could
        // also lead to writes.
        ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt&) {
            asked = true;
            return true;
        });
        kit.mark();
        button.activate();
        // That nothing happens can be checked only after pending work has had time to run.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(!asked);
        QVERIFY(kit.writes().isEmpty());
    }

    void stereoIssueAsksAndAlignsTheSources()
    {
        OfflineStoreKit kit(true);
        const qint64 anna = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Anna"));
        // Input 2 with stereo mode 7 takes ids 2 and 3, the valid pair IN 3–4, so the placement is
        // right from the start.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, anna, 7)).has_value());
        // Only the second channel gets another source, which makes the sources differ without
        // touching the placement.
        kit.tamper(
            {{QStringLiteral("/api/audio/inputs"), 3, QStringLiteral("inputSource"), JSONValue("Madi1")}});
        const std::optional<StereoPairIssue> issue =
            StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna));
        QVERIFY(issue && issue->mismatchedSource && !issue->badPlacement);

        StereoIssueButton button(&TestStore::writes(kit.store), *StationLookups::device(kit.store, anna),
                                 *issue);
        QVERIFY(button.clickable());
        QVERIFY(button.tipText().contains(
            QStringLiteral("\nClick: Set both channels of stereo IN 3–4 to Dante")));
        QList<ConfirmPrompt> prompts;
        // The first activation is declined and must write nothing; the second, with yes set to
        // true, starts the repair.
        bool yes = false;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& p) {
            prompts.append(p);
            return yes;
        });
        kit.mark();
        button.activate();
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts[0].title, QStringLiteral("Fix the stereo IEM of Anna?"));
        // The question joins the description of the issue and the proposed repair with an empty
        // line between them.
        QCOMPARE(prompts[0].message, issue->text() + QStringLiteral("\n\n") + *issue->fixText());
        QCOMPARE(prompts[0].confirmText, QStringLiteral("Fix"));
        QCOMPARE(prompts[0].cancelText, QStringLiteral("Cancel"));
        QVERIFY(kit.writes().isEmpty());
        yes = true;
        button.activate();
        // Input 3 is written last, so once its source is back to AoIp, shown as Dante, both
        // requests are in the list. The order matters to the compare: input 2, then input 3.
        QTRY_COMPARE(kit.member(QStringLiteral("/api/audio/inputs/3"), "inputSource"), JSONValue("AoIp"));
        QCOMPARE(kit.writes(), (QStringList{QStringLiteral("PUT /api/audio/inputs/2"),
                                            QStringLiteral("PUT /api/audio/inputs/3")}));
    }

    // The real box over the window: the button does not wait in it. Return
    // fixes; a button that goes while it is up (its row made anew) takes it
    // along, unanswered, and writes nothing.
    void theRealStereoQuestion_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("Return") << false;
        QTest::newRow("button gone") << true;
    }
    void theRealStereoQuestion()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit(true);
        const qint64 anna = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Anna"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, anna, 7)).has_value());
        // The same state as in the test before: a pair in a valid place whose second channel has
        // another source.
        kit.tamper(
            {{QStringLiteral("/api/audio/inputs"), 3, QStringLiteral("inputSource"), JSONValue("Madi1")}});
        PromptWindow window;
        auto* button = window.hold(new StereoIssueButton(
            &TestStore::writes(kit.store), *StationLookups::device(kit.store, anna),
            *StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna))));
        QVERIFY(window.expose());
        kit.mark();
        // The box stays open after this returns, so the test can find it and either answer it or
        // delete the button under it.
        button->activate();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Fix the stereo IEM of Anna?"));
        // Deleting the button must take the box along without starting the repair. This case ends
        // here, since there is no box left to send a key to.
        if (leave) {
            delete button;
            QTRY_VERIFY(!box);
            QVERIFY(kit.writes().isEmpty());
            return;
        }
        // Unlike the RF question, Return confirms here, so the source of input 3 must change to
        // AoIp.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(kit.member(QStringLiteral("/api/audio/inputs/3"), "inputSource"), JSONValue("AoIp"));
    }
};

// Supplies main() with a QApplication, which the message boxes need. The moc file follows because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFixButtons)
#include "tst_fixbuttons.moc"
