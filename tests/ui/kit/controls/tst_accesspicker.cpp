/*
 * Clicks the segments of the access picker and checks the mode stored in OtherSystems, the segment
 * shown as checked and the questions asked. Going online passes through a ConfirmPrompt first,
 * while the other modes are written directly. Most tests replace the prompt with scripted answers
 * or never reach it; one lets the real message box open over a window. The picker also follows
 * changes made in OtherSystems and in the stored language and tooltip settings.
 */
#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/SystemAccessPicker.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

/// Answers every question with the given reply and remembers the prompts.
class ScriptedAnswers
{
public:
    explicit ScriptedAnswers(bool reply)
    {
        // setAnswerer() hands back the former answerer, which the destructor puts in place again.
        // The callback captures this, so if it stayed installed, a later prompt would be added to
        // a list that no longer exists.
        m_previous = ConfirmPrompt::setAnswerer([this, reply](QWidget*, const ConfirmPrompt& p) {
            prompts << p;
            return reply;
        });
    }
    ~ScriptedAnswers() { ConfirmPrompt::setAnswerer(m_previous); }
    QList<ConfirmPrompt> prompts;

private:
    ConfirmPrompt::Answerer m_previous;
};

// Null means the picker has no segment for that mode, which the Dante test relies on. Callers that
// click or read the result must ask for a mode the picker offers.
QAbstractButton* segmentFor(SystemAccessPicker& picker, SystemAccess mode)
{
    for (QAbstractButton* b : picker.segments()) {
        if (picker.modeOf(b) == mode)
            return b;
    }
    return nullptr;
}

} // namespace

class TestAccessPicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goingOnlineAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("after");
        QTest::newRow("cancel keeps the mode") << false << int(SystemAccess::viewOnly);
        QTest::newRow("go online") << true << int(SystemAccess::online);
    }
    void goingOnlineAsksFirst()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        OtherSystems systems;
        // The family has to be on: a picker for one that is off is disabled and would not react to
        // the click.
        systems.setEnabled(true, OtherSystemKind::ewdx);
        systems.setAccess(SystemAccess::viewOnly, OtherSystemKind::ewdx);
        SystemAccessPicker picker(OtherSystemKind::ewdx, systems);
        QFETCH(bool, confirm);
        ScriptedAnswers answers(confirm);

        QTest::mouseClick(segmentFor(picker, SystemAccess::online), Qt::LeftButton);
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(answers.prompts[0].title, QStringLiteral("Switch EW-DX online?"));
        QCOMPARE(answers.prompts[0].cancelText, QStringLiteral("Cancel"));
        QCOMPARE(answers.prompts[0].confirmText, QStringLiteral("Go online"));
        // On Cancel the stored mode must still be viewOnly, on confirmation it must be online; the
        // row's "after" column holds which.
        QTEST(int(systems.access(OtherSystemKind::ewdx)), "after");
        // The checked segment must match the stored mode and not the last click: after Cancel that
        // is viewOnly, although online was the one clicked.
        QVERIFY(segmentFor(picker, systems.access(OtherSystemKind::ewdx))->isChecked());
        QVERIFY(!segmentFor(picker, SystemAccess::offline)->isChecked());
    }

    // The real box over the window: the picker does not wait in it. A page
    // left while it is up takes it along, as Cancel; a switch of the
    // language words it again; Return goes online.
    void theBoxLivesAsLongAsItsPicker_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("language switched, Return") << false;
    }
    void theBoxLivesAsLongAsItsPicker()
    {
        QFETCH(bool, leave);
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        OtherSystems systems;
        systems.setEnabled(true, OtherSystemKind::axient);
        systems.setAccess(SystemAccess::viewOnly, OtherSystemKind::axient);
        QWidget window;
        window.resize(800, 600);
        // Made on the heap so that one row can delete it while the window and the box's
        // surroundings live on.
        auto* picker = new SystemAccessPicker(OtherSystemKind::axient, systems, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(segmentFor(*picker, SystemAccess::online), Qt::LeftButton);
        // The box can be found as soon as the click returns, so it does not block in an event loop
        // of its own. The QPointer turns null when the box is deleted, which lets the check after
        // the picker's end accept a box that is closed or gone.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Switch Axient Digital online?"));
        QVERIFY(segmentFor(*picker, SystemAccess::viewOnly)->isChecked());
        if (leave) {
            delete picker;
            QTRY_VERIFY(!box || !box->isVisible());
            // Taking the box away counts as Cancel, so nothing may have been written.
            QCOMPARE(systems.access(OtherSystemKind::axient), SystemAccess::viewOnly);
            return;
        }
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QEvent languageChange(QEvent::LanguageChange);
        // Storing the language sends no event to the box in this test, so the change is delivered
        // by hand and the open box must replace its texts.
        QCoreApplication::sendEvent(box, &languageChange);
        QCOMPARE(box->text(), QStringLiteral("Lülitada Axient Digital Online?"));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Lülita Online"));
        // Return presses the default button, which was just seen to be the one that goes online.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(systems.access(OtherSystemKind::axient), SystemAccess::online);
        QVERIFY(segmentFor(*picker, SystemAccess::online)->isChecked());
    }

    void otherModesWriteAtOnceAndTheSelectedOneDoesNothing()
    {
        TestProfile profile;
        OtherSystems systems;
        systems.setEnabled(true, OtherSystemKind::d6000);
        systems.setAccess(SystemAccess::online, OtherSystemKind::d6000);
        SystemAccessPicker picker(OtherSystemKind::d6000, systems);
        ScriptedAnswers answers(true);
        // Made after the starting mode is set, so the count begins at 0 and a click on the segment
        // already selected must leave it there.
        QSignalSpy changes(&systems, &OtherSystems::accessChanged);

        QTest::mouseClick(segmentFor(picker, SystemAccess::online), Qt::LeftButton);
        QCOMPARE(changes.count(), 0);
        QVERIFY(segmentFor(picker, SystemAccess::online)->isChecked());
        QTest::mouseClick(segmentFor(picker, SystemAccess::offline), Qt::LeftButton);
        QCOMPARE(systems.access(OtherSystemKind::d6000), SystemAccess::offline);
        // The scripted reply would have agreed to a question, so only the empty list shows that
        // going offline asked none.
        QVERIFY(answers.prompts.isEmpty());

        // A mode set elsewhere shows at once.
        systems.setAccess(SystemAccess::viewOnly, OtherSystemKind::d6000);
        // No events are processed after the change, so the picker must update within the call to
        // setAccess().
        QVERIFY(segmentFor(picker, SystemAccess::viewOnly)->isChecked());
    }

    void danteHasTwoSegments()
    {
        TestProfile profile;
        OtherSystems systems;
        SystemAccessPicker picker(OtherSystemKind::dante, systems);
        QCOMPARE(picker.segments().size(), 2);
        QVERIFY(!segmentFor(picker, SystemAccess::online));
    }

    void familySwitchedOffIsDimmedAndSaysWhere()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        OtherSystems systems;
        systems.setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        // Switching the family off after its mode is set shows that the mode is kept: viewOnly
        // stays checked in the dimmed row.
        systems.setEnabled(false, OtherSystemKind::ulxd);
        SystemAccessPicker picker(OtherSystemKind::ulxd, systems);
        QVERIFY(!picker.isEnabled());
        QCOMPARE(picker.rowOpacity(), 0.5);
        QCOMPARE(picker.toolTip(), QStringLiteral("ULX-D is turned off (Settings → Systems & passwords)"));
        QVERIFY(segmentFor(picker, SystemAccess::viewOnly)->isChecked());

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(picker.toolTip(),
                 QStringLiteral("ULX-D on välja lülitatud (Settings → Süsteemid ja paroolid)"));

        // Turning tooltips off must also clear the one that explains the dimmed row, on the picker
        // and on each segment.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        QVERIFY(picker.toolTip().isEmpty());
        for (QAbstractButton* b : picker.segments())
            QVERIFY(b->toolTip().isEmpty());

        systems.setEnabled(true, OtherSystemKind::ulxd);
        QVERIFY(picker.isEnabled());
        QCOMPARE(picker.rowOpacity(), 1.0);
    }
};

QTEST_MAIN(TestAccessPicker)
#include "tst_accesspicker.moc"
