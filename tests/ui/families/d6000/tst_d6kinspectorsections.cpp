/*
 * Drives the inspector's sections, the network editor and the walk-test rules as a user would, and
 * checks what they show, ask and send. A test sets up stub receivers, feeds them JSON replies,
 * then clicks or types in the widgets and reads three results: the label texts, the confirmation
 * prompts collected in a list, and the messages logged per receiver. Prompts are answered by a
 * hook from one shared flag, which starts as "no", so a test first sees that nothing is sent and
 * then sets the flag and repeats the click. Time moves only when a test advances the kit's clock,
 * which makes age limits and durations exact.
 */
#include "foundation/families/SystemFeature.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"
#include "support/PeerNameChecks.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6KCoordinationSection.h"
#include "ui/families/d6000/D6KNetworkEditor.h"
#include "ui/families/d6000/D6KReceiverSection.h"
#include "ui/families/d6000/D6KWalkTestPanel.h"
#include "ui/kit/charts/SpanLineChart.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Feeds one reply from receiver id through the manager as if it had come over the link. Publishing
// right after handling lets a test read the widgets on its next line, without waiting for the
// event loop. The JSON has to be valid, because the parse result is dereferenced directly.
void sectionsReply(D6000TestKit& kit, const QString& id, const QByteArray& json)
{
    kit.manager().handle(*JSONValue::parse(json), id);
    kit.manager().publishReceivers();
}

/// One meter message of channel 1: antenna levels and raw link quality.
void sectionsMeter(D6000TestKit& kit, const QString& id, double rfA, double rfB, int lqi)
{
    // The device sends levels as dBm * 2 + 255, so the helper turns readable dBm into that scale:
    // -60 becomes 135 and -70 becomes 115. The second inner array stands for channel 2 and stays
    // at zero.
    sectionsReply(kit, id,
                  QStringLiteral(R"({"mm":[[%1,0,%2,0,1,0,%3,200,0],[0,0,0,0,0,0,0,0,0]]})")
                      .arg(rfA * 2 + 255)
                      .arg(rfB * 2 + 255)
                      .arg(lqi)
                      .toUtf8());
}

template<class T> T* sectionsPart(const QWidget& root, const char* name)
{
    return root.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

/// The receiver, network, scan, meter, zone and walk-test parts of the
/// inspector offscreen over stub links with the manual clock.
class TestD6KInspectorSections : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;
    // Prompts in the order they were asked. A refused prompt is listed too, so a test that clicks
    // twice finds two entries.
    QList<ConfirmPrompt> m_asked;
    // The answer given to each prompt. False means cancel, so a test that forgets to set it sends
    // nothing that needs a confirmation.
    bool m_answer = false;

    // The manager belongs to the kit and is replaced with it, so the reference holds only between
    // init() and cleanup() of one test.
    D6000Manager& manager() { return m_kit->manager(); }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // data-driven one. Kit, prompt list and answer therefore start fresh every time.
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_asked.clear();
        m_answer = false;
        // Replaces the real message box by an immediate answer. The hook is static and the lambda
        // captures this test object, which is why cleanup() takes it out again.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        // The hook goes first, so no prompt raised while the kit is torn down can still reach this
        // object.
        ConfirmPrompt::setAnswerer({});
        m_kit.reset();
    }

    // ---- receiver section ---------------------------------------------------------------------

    void aClockChangeAsksAndWritesEveryReceiver()
    {
        // A reports clock 1 and B clock 3, so the two disagree and the picker has to show the
        // extra "—" entry.
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"sys":{"clock":1}})");
        sectionsReply(*m_kit, QStringLiteral("B"), R"({"sys":{"clock":3}})");
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        D6KReceiverSection* section = inspector.receiverSection();
        QVERIFY(!section->single());
        // The manager lists receivers by name: Side before Stage.
        QCOMPARE(section->receiversLabel()->text(), QStringLiteral("Side, Stage"));
        // The signal is emitted by hand throughout, because activated() stands for a choice by the
        // user; setting the index in code would not raise it.
        QComboBox* clock = section->clockPicker();
        QCOMPARE(clock->currentText(), QStringLiteral("—"));
        // "—" never writes.
        Q_EMIT clock->activated(0);
        QVERIFY(m_asked.isEmpty());

        // The entry is looked up by its text rather than by a fixed index, since the "—" entry at
        // index 0 shifts the real choices while the values are mixed.
        const int external = clock->findText(QStringLiteral("External"));
        QVERIFY(external > 0);
        Q_EMIT clock->activated(external);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Change the clock?"));
        QCOMPARE(m_asked.first().message,
                 QStringLiteral("Changing the clock briefly interrupts the audio of: Side, Stage"));
        QVERIFY(m_asked.first().destructive);
        // The answer is still false here: the prompt was shown and refused, so no receiver may
        // have been written.
        QVERIFY(m_kit->log->sent.isEmpty());
        m_answer = true;
        Q_EMIT clock->activated(external);
        // Both receivers get the value, even B, which already reports 3. The list comparison also
        // proves that exactly one message went to each.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"sys":{"clock":3}})"});
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), QStringList{R"({"sys":{"clock":3}})"});
        // The picker still shows what the receivers report.
        QCOMPARE(clock->currentText(), QStringLiteral("—"));
    }

    // The real boxes over the window: no part of the inspector waits in its
    // box. A part that goes while its box is up takes it along and sends
    // nothing; the part made anew in its place takes the answer and sends
    // what was asked.
    void aPartsBoxAnswersOnlyToAPartThatStands_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("leave");
        // Four parts with two endings each give eight rows. The part name also selects the branch
        // taken in the test body, so a new name needs a branch there too.
        for (const QString& part : {QStringLiteral("clock"), QStringLiteral("network"),
                                    QStringLiteral("walk test"), QStringLiteral("scan")}) {
            QTest::addRow("%s, gone", qPrintable(part)) << part << true;
            QTest::addRow("%s, made anew", qPrintable(part)) << part << false;
        }
    }
    void aPartsBoxAnswersOnlyToAPartThatStands()
    {
        QFETCH(QString, part);
        QFETCH(bool, leave);
        // Removes the hook set by init(), so that the real message box opens and the test can
        // outlive or press it.
        ConfirmPrompt::setAnswerer({});
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"sys":{"clock":1}})");
        sectionsReply(
            *m_kit, QStringLiteral("A"),
            R"({"device":{"network":{"ipv4":{"ipaddr":"10.0.0.5","auto":true,"netmask":"255.0.0.0"}}}})");
        // Builds the part without a parent; adding it to the layout hands it to the window. The
        // network editor is built alone, the other three parts sit inside an inspector. The static
        // casts further down rely on this split.
        const auto make = [&]() -> QWidget* {
            if (part == u"network")
                return new D6KNetworkEditor(*manager().receiver(QStringLiteral("A")));
            return new D6000Inspector({QStringLiteral("A/rx1")});
        };
        QWidget window;
        window.resize(900, 1400);
        auto* layout = new QVBoxLayout(&window);
        QWidget* shown = make();
        layout->addWidget(shown);
        window.show();
        // The box is checked for visibility later, so the window has to be on screen before the
        // part is clicked.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (part == u"clock") {
            QComboBox* clock = static_cast<D6000Inspector*>(shown)->receiverSection()->clockPicker();
            Q_EMIT clock->activated(clock->findText(QStringLiteral("External")));
        } else if (part == u"network") {
            static_cast<D6KNetworkEditor*>(shown)->applyButton()->click();
        } else {
            // Open as the user opens it: the new inspector opens it too.
            auto* inspector = static_cast<D6000Inspector*>(shown);
            // Walk test and scan live in sections that fold, while the clock picker is reached
            // directly. Only these two need their header opened first.
            const bool walk = part == u"walk test";
            Q_EMIT inspector
                ->sectionHeader(walk ? D6000Inspector::Section::walkTest
                                     : D6000Inspector::Section::coordination)
                ->expandedChanged(true);
            if (walk)
                inspector->walkTestPanel()->startButton()->click();
            else
                inspector->scanBlock()->scanButton()->click();
        }
        // The box is found among the window's descendants. The guarded pointer turns null by
        // itself if the box is deleted, which makes the later checks valid after the part has
        // gone.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QVERIFY(box->defaultButton() == box->escapeButton()); // Return cancels
        if (leave) {
            // Taken before the part is deleted, so that a message sent by the deletion itself
            // would show up as a difference.
            const QStringList before = m_kit->sentTexts(QStringLiteral("A"));
            delete shown;
            // The box may be closed or deleted only once events run, so the check is retried. A
            // null pointer counts as gone and is tested before the visibility call.
            QTRY_VERIFY(!box || !box->isVisible());
            QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), before);
            QCOMPARE(manager().scans().receiverId(), std::nullopt);
            return;
        }
        // The order matters: the new part has to stand and be named as successor while the old one
        // still exists. Deleting the old part first would be the other case of this test, where
        // the box goes with it.
        QWidget* next = make();
        layout->addWidget(next);
        AskerLink::succeed(shown, next);
        delete shown;
        // Counted only now, after the replacement, so that anything sent while building the new
        // part is not mistaken for the answer's message.
        const QStringList before = m_kit->sentTexts(QStringLiteral("A"));
        // Presses whichever button is not the cancelling one, so the test does not depend on the
        // wording, which differs between the four parts.
        for (QAbstractButton* button : box->buttons()) {
            if (button != box->escapeButton())
                button->click();
        }
        // Each part sends a different message, so only the growth of the log is compared. The scan
        // has a state of its own to check as well.
        QVERIFY(m_kit->sentTexts(QStringLiteral("A")).size() > before.size());
        if (part == u"scan")
            QCOMPARE(manager().scans().receiverId(), std::optional(QStringLiteral("A")));
    }

    void theCommonClockIsNoChange()
    {
        // Both receivers report 2, so there is one common value and no "—" entry. Choosing the
        // entry that is already current must not ask, as the audio would be interrupted for
        // nothing.
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"sys":{"clock":2}})");
        sectionsReply(*m_kit, QStringLiteral("B"), R"({"sys":{"clock":2}})");
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("B/rx2")});
        QComboBox* clock = inspector.receiverSection()->clockPicker();
        QCOMPARE(clock->currentText(), QStringLiteral("Internal 96 kHz"));
        QCOMPARE(clock->findText(QStringLiteral("—")), -1);
        Q_EMIT clock->activated(clock->currentIndex());
        QVERIFY(m_asked.isEmpty());
    }

    void statusFollowsTheTenSecondRule()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        D6KReceiverSection* section = inspector.receiverSection();
        QVERIFY(section->single());
        QCOMPARE(section->statusLabel()->text(), QStringLiteral("Online"));
        // The limit itself counts as too old: at 9900 ms the receiver is still online, and at 9900
        // + 100 = 10000 ms it no longer is.
        m_kit->clock().advance(9900);
        // Moving the manual clock does not repaint anything, so the section has to be told to work
        // out the age again.
        section->refresh();
        QCOMPARE(section->statusLabel()->text(), QStringLiteral("Online"));
        m_kit->clock().advance(100);
        section->refresh();
        QCOMPARE(section->statusLabel()->text(), QStringLiteral("Not responding"));
        // Plain text keeps the label from reading any markup in its content as formatting.
        QCOMPARE(section->statusLabel()->textFormat(), Qt::PlainText);
    }

    void aClockWarningReadsClockError()
    {
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"sys":{"clock_frequency_measured":"48.000 kHz"}})");
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        QLabel* measured = inspector.receiverSection()->measuredLabel();
        QCOMPARE(measured->text(), QStringLiteral("48.000 kHz"));
        // The warning arrives under rx2 while the inspector shows rx1. The clock belongs to the
        // whole receiver, so a warning on either channel has to appear, in front of the measured
        // frequency and in the label that is already there.
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"rx2":{"active_warnings":["NoClock"]}})");
        QCOMPARE(measured->text(), QStringLiteral("Clock Error · 48.000 kHz"));
    }

    void mixedBoosterAndBrightness()
    {
        // The brightness control sits behind a feature switch, which has to be on before the
        // inspector is built.
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBrightness).key(), true);
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"sys":{"booster":true,"brightness":20}})");
        sectionsReply(*m_kit, QStringLiteral("B"), R"({"sys":{"booster":false,"brightness":40}})");
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        D6KReceiverSection* section = inspector.receiverSection();
        QCheckBox* booster = section->boosterBox();
        QCOMPARE(booster->text(), QStringLiteral("mixed"));
        // With one receiver on and one off the box is unchecked, so a click always means "turn on"
        // for both.
        QVERIFY(!booster->isChecked());
        m_answer = true;
        booster->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Turn Booster Feed on?"));
        // A already has the booster on and is written all the same, which brings the two to one
        // state whatever was last reported.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"sys":{"booster":true}})"});
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), QStringList{R"({"sys":{"booster":true}})"});
        // The click alone must not leave the box checked: it shows what the receivers report, and
        // they still differ until they reply.
        QVERIFY(!booster->isChecked());

        // Emptied so that the exact list comparisons below see only the brightness messages.
        m_kit->log->sent.clear();
        // The reports are 20 and 40. The slider rests at 50, neither a reported value nor their
        // mean of 30, and the label's "—" tells the user that this position is no reading.
        QCOMPARE(section->brightnessSlider()->value(), 50);
        QCOMPARE(section->brightnessLabel()->text(), QStringLiteral("—"));
        // Dragging changes only the label; the value is sent once, on release. Otherwise a single
        // drag would flood the link with messages.
        section->dragBrightness(35);
        QCOMPARE(section->brightnessLabel()->text(), QStringLiteral("35 %"));
        QVERIFY(m_kit->log->sent.isEmpty());
        section->releaseBrightness();
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"sys":{"brightness":35}})"});
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), QStringList{R"({"sys":{"brightness":35}})"});
        // The receivers have not confirmed 35 yet and still report 20 and 40, so the label falls
        // back to "—".
        QCOMPARE(section->brightnessLabel()->text(), QStringLiteral("—"));
    }

    void theDeviceNameIsDraftedAndTheLockIsAtOnce()
    {
        m_kit->stageAndSide();
        sectionsReply(*m_kit, QStringLiteral("A"),
                      R"({"sys":{"dante":{"name":"Stage-Rx","version":"4.2.1"}}})");
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kDante).key(), true);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        D6KReceiverSection* section = inspector.receiverSection();
        QCOMPARE(section->danteLabel()->text(), QStringLiteral("Stage-Rx · FW 4.2.1"));
        QLineEdit* name = section->nameField();
        QCOMPARE(name->text(), QStringLiteral("Stage"));
        // Setting the text in code does not raise textEdited(), so the signal is emitted by hand
        // to stand for typing. The tags check that a name is kept literally.
        name->setText(QStringLiteral("Stage <b>2</b>"));
        Q_EMIT name->textEdited(name->text());
        QCOMPARE(inspector.draft().deviceName, std::optional(QStringLiteral("Stage <b>2</b>")));
        // Typing the reported name again removes the draft instead of storing an equal value. The
        // field itself still holds the longer text here, so the section goes by the signal's
        // argument.
        Q_EMIT name->textEdited(QStringLiteral("Stage"));
        QVERIFY(!inspector.draft().deviceName);

        QCheckBox* lock = section->lockBox();
        QVERIFY(!lock->isChecked());
        // The lock skips the draft and takes effect with the click. It disables the name field but
        // not its own box, or the receiver could never be unlocked from here.
        lock->click();
        QVERIFY(manager().strips().lockedIds().contains(QStringLiteral("A")));
        QVERIFY(lock->isChecked());
        QVERIFY(!name->isEnabled());
        QVERIFY(lock->isEnabled());
        // A receiver of two locked: mixed.
        D6000Inspector both({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        QVERIFY(!both.receiverSection()->lockBox()->isChecked());
    }

    void aLongDeviceNameShowsItsStart_data()
    {
        QTest::addColumn<bool>("planned");
        QTest::newRow("planned receiver") << true;
        QTest::newRow("renamed by the device") << false;
    }
    // The field narrower than the name shows the name's first letters, when
    // the inspector opens and when the device renames itself.
    void aLongDeviceNameShowsItsStart()
    {
        QFETCH(bool, planned);
        // The planned receiver has no device behind it and shows its id as its name. The other one
        // is renamed by a reply after the window is already open, which covers the update path as
        // well.
        const QString id = planned ? QStringLiteral("offline-11111111") : QStringLiteral("A");
        if (planned)
            manager().planning().addOfflineReceiver(id);
        else
            m_kit->stageAndSide();
        D6000Inspector inspector({id + QStringLiteral("/rx1")});
        inspector.resize(320, 700);
        inspector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inspector));
        const QString longName = QStringLiteral("Stage-left-rack-receiver-2-%1").arg(id);
        if (!planned)
            sectionsReply(*m_kit, id, QStringLiteral(R"({"device":{"name":"%1"}})").arg(longName).toUtf8());
        QLineEdit* name = inspector.receiverSection()->nameField();
        QCOMPARE(name->text(), planned ? id : longName);
        // Checks the premise first: if the name fitted into the field, the cursor check below
        // would prove nothing.
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) > name->contentsRect().width());
        // A line edit scrolls to keep its cursor in view, and setText() puts the cursor at the
        // end. Position 0 is therefore what makes the start of the name visible.
        QCOMPARE(name->cursorPosition(), 0);
    }

    void anUnknownReceiverGetsTheSeveralLayout()
    {
        m_kit->stageAndSide();
        D6KInspectorDraft draft;
        // The manager knows no receiver "gone". The section has to cope without one: it shows the
        // bare id, makes no name field, and treats the clock as not common.
        D6KReceiverSection section({QStringLiteral("gone")}, draft, [] {});
        QVERIFY(!section.single());
        QVERIFY(!section.nameField());
        QCOMPARE(section.receiversLabel()->text(), QStringLiteral("gone"));
        // isVisibleTo() asks whether the row would show if its section did. Most widgets in these
        // tests are never put on screen, so isVisible() would be false for them in any case.
        QVERIFY(!section.measuredLabel()->parentWidget()->isVisibleTo(&section));
        QCOMPARE(section.clockPicker()->currentText(), QStringLiteral("—"));
    }

    void theNetworkGroupNeedsItsSwitch()
    {
        m_kit->stageAndSide();
        {
            // The inspector is closed before the switch is turned on, and a new one is built
            // afterwards, so each is checked under one setting from start to end.
            D6000Inspector inspector({QStringLiteral("A/rx1")});
            QVERIFY(!inspector.receiverSection()->networkToggle());
            // No Dante name or version reported: no Dante row.
            QLabel* dante = inspector.receiverSection()->danteLabel();
            QVERIFY(!dante->parentWidget()->isVisibleTo(inspector.receiverSection()));
        }
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kNetwork).key(), true);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        D6KReceiverSection* section = inspector.receiverSection();
        // The editor exists only while the group is open: null before, made by the toggle, and
        // gone again after closing. A pointer to it must not be kept across a toggle.
        QVERIFY(!section->networkEditor());
        section->networkToggle()->setChecked(true);
        QVERIFY(section->networkEditor());
        section->networkEditor()->field(QStringLiteral("gateway"))->setText(QStringLiteral("typed"));
        // Closing drops the input; opening loads the receiver again.
        section->networkToggle()->setChecked(false);
        QVERIFY(!section->networkEditor());
        section->networkToggle()->setChecked(true);
        QCOMPARE(section->networkEditor()->field(QStringLiteral("gateway"))->text(), QString());
    }

    // ---- network editor -----------------------------------------------------------------------

    void staticAddressesMustBeValidToApply()
    {
        m_kit->stageAndSide();
        sectionsReply(
            *m_kit, QStringLiteral("A"),
            R"({"device":{"network":{"ipv4":{"ipaddr":"10.0.0.5","auto":true,"netmask":"255.0.0.0"}}}})");
        D6KNetworkEditor editor(*manager().receiver(QStringLiteral("A")));
        // In automatic mode there is nothing to type, so Apply is available at once. Switching to
        // static fills the fields with the reported address and mask as a starting point.
        QCOMPARE(editor.form().mode, int(D6KNetworkRules::automatic));
        QVERIFY(editor.applyButton()->isEnabled());
        QVERIFY(!editor.danteBlock()->isVisibleTo(&editor));
        editor.modes()->button(D6KNetworkRules::staticMDNS)->click();
        QCOMPARE(editor.field(QStringLiteral("ip"))->text(), QStringLiteral("10.0.0.5"));
        QCOMPARE(editor.field(QStringLiteral("mask"))->text(), QStringLiteral("255.0.0.0"));
        const auto type = [&editor](const char* name, const char* text) {
            QLineEdit* field = editor.field(QString::fromLatin1(name));
            field->setText(QString::fromLatin1(text));
            Q_EMIT field->textEdited(field->text());
        };
        // 300 does not fit into one part of an IPv4 address, whose limit is 255. Address and mask
        // are then each made invalid in turn, to show that one bad field is enough to block Apply.
        type("ip", "10.0.0.300");
        QVERIFY(!editor.applyButton()->isEnabled());
        type("ip", "10.0.0.30");
        type("mask", "");
        QVERIFY(!editor.applyButton()->isEnabled());
        type("mask", "255.255.255.0");
        // The gateway is still empty here, so it is optional. The prompt below shows that as
        // nothing between the last slash and "(mDNS)", hence the two spaces.
        QVERIFY(editor.applyButton()->isEnabled());

        // Return cancels; the confirming button sends the settings as typed.
        editor.applyButton()->click();
        QCOMPARE(m_asked.size(), 1);
        QVERIFY(m_asked.first().destructive);
        QVERIFY(m_asked.first().message.startsWith(
            u"Stage: 10.0.0.5 → 10.0.0.30 / 255.255.255.0 /  (mDNS)\n\nWith a wrong address"));
        QVERIFY(m_kit->log->sent.isEmpty());
        m_answer = true;
        editor.applyButton()->click();
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")).size(), 1);
        QVERIFY(m_kit->sentTexts(QStringLiteral("A")).first().contains(u"\"static_ipaddr\":\"10.0.0.30\""));

        // The receiver is handed over again after locking, so that the editor sees the lock. The
        // typed values are still valid, so the lock alone disables Apply.
        manager().strips().setLocked(QStringLiteral("A"), true);
        editor.setReceiver(*manager().receiver(QStringLiteral("A")));
        QVERIFY(!editor.applyButton()->isEnabled());
    }

    void aDanteProductShowsTheDanteBlock()
    {
        m_kit->stageAndSide();
        // The product name decides whether the block is shown. The previous test, without such a
        // product, expects it hidden.
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"device":{"identity":{"product":"EM 6000 Dante"}}})");
        D6KNetworkEditor editor(*manager().receiver(QStringLiteral("A")));
        QVERIFY(editor.danteBlock()->isVisibleTo(&editor));
        QVERIFY(editor.danteAutoBox()->isChecked());
        QVERIFY(editor.applyDanteButton()->isEnabled());
        editor.danteAutoBox()->click();
        // Without the automatic setting the empty address and mask are not valid, so the button
        // waits until both are filled. Here too the gateway may stay empty, which leaves the
        // prompt text ending in "/ ".
        QVERIFY(!editor.applyDanteButton()->isEnabled());
        QLineEdit* ip = editor.field(QStringLiteral("dIP"));
        QLineEdit* mask = editor.field(QStringLiteral("dMask"));
        ip->setText(QStringLiteral("192.168.1.4"));
        Q_EMIT ip->textEdited(ip->text());
        mask->setText(QStringLiteral("255.255.255.0"));
        Q_EMIT mask->textEdited(mask->text());
        QVERIFY(editor.applyDanteButton()->isEnabled());
        m_answer = true;
        editor.applyDanteButton()->click();
        QCOMPARE(m_asked.last().title, QStringLiteral("Change the Dante network settings?"));
        QCOMPARE(m_asked.last().message, QStringLiteral("Dante: 192.168.1.4 / 255.255.255.0 / "));
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")).size(), 1);
    }

    // ---- scan block ---------------------------------------------------------------------------

    void scanNeedsAnOnlineReceiverAndNoOtherScan()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        D6KScanBlock* block = inspector.scanBlock();
        QVERIFY(block->scanButton()->isEnabled());
        // The placeholders are the channel's limits in MHz. They are also the values used when a
        // field is left empty, as the prompt text below confirms.
        QCOMPARE(block->fromField()->placeholderText(), QStringLiteral("470.100"));
        QCOMPARE(block->toField()->placeholderText(), QStringLiteral("713.900"));

        // Empty fields ask exactly the channel's limits; Return cancels.
        block->scanButton()->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Start the RF scan?"));
        QCOMPARE(m_asked.first().message,
                 QStringLiteral(
                     "Stage RX1 does not receive its transmitter during the scan (470.100–713.900 MHz) – "
                     "audio drops. Frequency and mute are restored afterwards."));
        QVERIFY(m_asked.first().destructive);
        QVERIFY(!manager().scans().receiverId());

        // 10000 ms without a reply is exactly the limit at which a receiver stops being online.
        m_kit->clock().advance(10000);
        block->refresh();
        QVERIFY(!block->scanButton()->isEnabled());
        QCOMPARE(D6KScanRules::tip(manager(), *manager().receiver(QStringLiteral("A")), m_kit->clock().now()),
                 QStringLiteral("Receiver is not online"));

        // Another receiver scanning: this one's button waits, its fields stay editable.
        sectionsReply(*m_kit, QStringLiteral("A"), R"({"device":{"name":"Stage"}})");
        // Any reply makes a receiver online again. B needs one too, because the clock moved on for
        // both. The button recovers without a call to refresh(), as publishing the receivers
        // updates the block.
        sectionsReply(*m_kit, QStringLiteral("B"), R"({"device":{"name":"Side"}})");
        QVERIFY(block->scanButton()->isEnabled());
        // Started on the manager directly, so no prompt is involved. The range is in kHz: 500000
        // to 510000 is 500 to 510 MHz, on channel 1.
        manager().scans().start(QStringLiteral("B"), 500000, 510000, 1);
        QCOMPARE(manager().scans().receiverId(), std::optional(QStringLiteral("B")));
        QVERIFY(!block->scanButton()->isEnabled());
        QVERIFY(block->fromField()->isEnabled());
        QCOMPARE(D6KScanRules::tip(manager(), *manager().receiver(QStringLiteral("A")), m_kit->clock().now()),
                 QStringLiteral("Another receiver is already scanning"));
        // Shows channel 2 of the scanning receiver. The scan runs on channel 1 but its progress
        // replaces the controls here as well, since the note says that this channel has no audio
        // either.
        D6000Inspector side({QStringLiteral("B/rx2")});
        QVERIFY(side.scanBlock()->progressRow()->isVisibleTo(side.scanBlock()));
        QVERIFY(!side.scanBlock()->controls()->isVisibleTo(side.scanBlock()));
        QCOMPARE(side.scanBlock()->scanningNote()->text(),
                 QStringLiteral("RX1 is scanning – this channel receives no audio."));
    }

    void aConfirmedScanStartsWithTheTypedRange()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx2")});
        D6KScanBlock* block = inspector.scanBlock();
        QCOMPARE(block->scanChannel(), 2);
        // Spaces around the number are dropped and a comma counts as the decimal sign, so " 520,5
        // " becomes 520.500. The empty upper field falls back to the limit 713.900.
        block->fromField()->setText(QStringLiteral(" 520,5 "));
        m_answer = true;
        block->scanButton()->click();
        QCOMPARE(m_asked.first().confirmText, QStringLiteral("Scan (RX2 receives no audio)"));
        QVERIFY(m_asked.first().message.contains(u"(520.500–713.900 MHz)"));
        QCOMPARE(manager().scans().receiverId(), std::optional(QStringLiteral("A")));
        QCOMPARE(manager().scans().channel(), 2);
        QVERIFY(block->progressRow()->isVisibleTo(block));
        // The scan has started but no measurement has come in yet, so the progress begins at zero.
        QCOMPARE(block->percentLabel()->text(), QStringLiteral("0 %"));
    }

    void twoReceiversGiveTheHint()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        QVERIFY(inspector.scanBlock()->hint());
        QCOMPARE(inspector.scanBlock()->hint()->text(),
                 QStringLiteral("Select a channel of one receiver to run an RF scan."));
    }

    void onlyTheReceiversThreeNewestResults()
    {
        m_kit->stageAndSide();
        // Results 0 to 4 are added in order, with number 2 belonging to the other receiver. The
        // result without points is added last, yet must not take a place in the list.
        for (int i = 0; i < 5; ++i)
            manager().scans().insertResult({QString::number(i),
                                            i == 2 ? QStringLiteral("Side RX1") : QStringLiteral("Stage RX1"),
                                            m_kit->clock().now(),
                                            {{500000, -80.4}, {500025, -60.5}}});
        manager().scans().insertResult(
            {QStringLiteral("empty"), QStringLiteral("Stage <i>RX2</i>"), m_kit->clock().now(), {}});
        const QList<D6KScanResult> mine =
            D6KScanRules::results(manager().scans().results(), QStringLiteral("Stage"));
        // Newest first, that leaves 4, 3 and 1: number 2 is skipped as foreign, and 0 falls out
        // because three are the limit.
        QCOMPARE(mine.size(), 3);
        QCOMPARE(mine.at(0).id, QStringLiteral("4"));
        QCOMPARE(mine.at(2).id, QStringLiteral("1"));
        // The peak is the strongest point, -60.5, and is rounded to -61. Frequencies are kept in
        // kHz and shown in MHz.
        QCOMPARE(D6KScanRules::resultTip(mine.first()), QStringLiteral("500.000–500.025 MHz, max -61 dBm"));
        // A single point gives the same frequency twice. A level of -250 is held at the floor of
        // -200.
        QCOMPARE(D6KScanRules::resultTip({QString(), QStringLiteral("Stage RX1"), {}, {{500000, -250}}}),
                 QStringLiteral("500.000–500.000 MHz, max -200 dBm"));
        // 0.125 is 12.5 percent, and the half is rounded up to 13.
        QCOMPARE(D6KScanRules::percentText(0.125), QStringLiteral("13 %"));
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        QCOMPARE(inspector.scanBlock()->resultRows().size(), 3);
        const QList<QLabel*> labels = inspector.scanBlock()->resultRows().first()->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel* l) { return l->text() == u"2 pts"; }));
    }

    // ---- meters and zones ---------------------------------------------------------------------

    void metersShowTheFirstEightChannels()
    {
        QStringList ids;
        // Six receivers with two channels make twelve; one is removed, which leaves eleven. Eight
        // are shown, so the label has to name the remaining three.
        for (int i = 0; i < 6; ++i)
            ids.append(QStringLiteral("R%1").arg(i));
        m_kit->select(ids);
        QSet<QString> channels;
        for (const QString& id : ids) {
            m_kit->link(id);
            sectionsReply(*m_kit, id, QStringLiteral(R"({"device":{"name":"Rack %1"}})").arg(id).toUtf8());
            channels << id + QStringLiteral("/rx1") << id + QStringLiteral("/rx2");
        }
        channels.remove(QStringLiteral("R5/rx2"));
        D6000Inspector inspector(channels);
        D6KMetersSection* meters = inspector.metersSection();
        QCOMPARE(meters->rfRows().size(), 8);
        QCOMPARE(meters->moreLabel()->text(), QStringLiteral("… and 3 more"));
        QCOMPARE(meters->headings().first()->text(), QStringLiteral("RX 1 · Rack R0 RX1"));
        // Kept across the meter message on purpose: the old pointer must show the new value, so
        // the rows are updated in place and not rebuilt with every message.
        D6KLevelMeter* level = meters->levels().first();
        QCOMPARE(level->value()->text(), QStringLiteral("–"));
        // A meter message repaints the same rows.
        sectionsMeter(*m_kit, QStringLiteral("R0"), -60, -70, 200);
        QCOMPARE(inspector.metersSection(), meters);
        QCOMPARE(level->value()->text(), QStringLiteral("-28"));
        // The helper sent -60 as 135, and the row turns it back into dBm.
        QCOMPARE(meters->rfRows().first()->value(0)->text(), QStringLiteral("-60 dBm"));

        // With a single channel the headings and the "more" label would tell nothing, so neither
        // is made.
        D6000Inspector one({QStringLiteral("R0/rx1")});
        QVERIFY(one.metersSection()->headings().isEmpty());
        QVERIFY(!one.metersSection()->moreLabel());
    }

    void theZoneIsDraftedAndStoredTrimmed()
    {
        m_kit->stageAndSide();
        {
            D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
            D6KZoneRow* zone = inspector.zoneRow();
            QVERIFY(!zone->menuButton()->isVisibleTo(zone));
            QCOMPARE(zone->field()->placeholderText(), QStringLiteral("none"));
            // The draft keeps the spaces as typed, so the text does not change under the user's
            // hands. They are trimmed when the draft is applied.
            zone->type(QStringLiteral(" Hall B "));
            QCOMPARE(inspector.draft().zone, std::optional(QStringLiteral(" Hall B ")));
            // The zone is kept by the coordination part and not by the device, so a locked
            // receiver does not stop it from being stored.
            manager().strips().setLocked(QStringLiteral("A"), true);
            inspector.apply();
        }
        QCOMPARE(manager().coordination().rfZones().value(QStringLiteral("A/rx1")), QStringLiteral("Hall B"));
        QCOMPARE(manager().coordination().rfZones().value(QStringLiteral("A/rx2")), QStringLiteral("Hall B"));
    }

    void removeZoneEmptiesEveryChannel()
    {
        m_kit->stageAndSide();
        manager().coordination().setRFZone(QStringLiteral("Stage"),
                                           {QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        D6KZoneRow* zone = inspector.zoneRow();
        QCOMPARE(zone->field()->text(), QStringLiteral("Stage"));
        QVERIFY(zone->menuButton()->isVisibleTo(zone));
        QCOMPARE(zone->menuButton()->menu()->actions().first()->text(), QStringLiteral("Stage"));
        // Typing the zone that is already set leaves no draft, just as with the device name.
        zone->type(QStringLiteral("Stage"));
        QVERIFY(!inspector.draft().zone);
        zone->removeZone();
        // An empty string in the draft means "remove the zone", while no draft at all means "leave
        // it alone". The two must not be mixed up, or applying an untouched inspector would clear
        // zones.
        QCOMPARE(inspector.draft().zone, std::optional(QString()));
        inspector.apply();
        QVERIFY(manager().coordination().rfZones().isEmpty());

        // Channels in different zones: "—", and choosing one drafts it.
        manager().coordination().setRFZone(QStringLiteral("Stage"), {QStringLiteral("A/rx1")});
        QCOMPARE(zone->field()->placeholderText(), QStringLiteral("—"));
        QCOMPARE(zone->field()->text(), QString());
        zone->choose(QStringLiteral("Stage"));
        QCOMPARE(inspector.draft().zone, std::optional(QStringLiteral("Stage")));
    }

    // Zones as the user named them: each menu entry shows its name as typed
    // ("&" itself, never a mnemonic), cut with "…" where it is long, and
    // chooses the whole name.
    void zoneMenuShowsNamesAsTyped()
    {
        m_kit->stageAndSide();
        // Qt reads a single "&" in an action's text as the mark of a shortcut letter, so this name
        // would lose it if the menu used it unchanged.
        const QString rd = QStringLiteral("R&D");
        const QString hall =
            QStringLiteral("Festival main stage, monitor world and the brass section riser 2");
        manager().coordination().setRFZone(rd, {QStringLiteral("A/rx1")});
        manager().coordination().setRFZone(hall, {QStringLiteral("A/rx2")});
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        QMenu* menu = inspector.zoneRow()->menuButton()->menu();
        for (const QString& zone : {rd, hall}) {
            const QStringList faults = PeerNameChecks::menuFaults(menu, zone);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // The menu lists the zones in the manager's order, so the index in that list finds the
        // entry. Its text could not be searched for, as it may be escaped or cut.
        menu->actions().at(manager().coordination().knownRFZones().indexOf(rd))->trigger();
        QCOMPARE(inspector.draft().zone, std::optional(rd));
    }

    // ---- walk test ----------------------------------------------------------------------------

    void aWalkTestNeedsOneChannel()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        // With two channels there is no panel at all, so the accessor gives null and the hint is
        // looked for among the labels next to the section header.
        QVERIFY(!inspector.walkTestPanel());
        const QList<QLabel*> labels = inspector.sectionHeader(D6000Inspector::Section::walkTest)
                                          ->parentWidget()
                                          ->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel* l) {
            return l->text() == u"Select one channel to run a walk test.";
        }));
    }

    void aWalkTestRunsRecordsAndSums()
    {
        m_kit->stageAndSide();
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        D6KWalkTestPanel* panel = inspector.walkTestPanel();
        QVERIFY(panel->explanation()->isVisibleTo(panel));
        panel->startButton()->click();
        QCOMPARE(m_asked.last().title, QStringLiteral("Start the walk test?"));
        QVERIFY(m_asked.last().destructive);
        // The first click was refused, so not even a session may exist. Sessions are kept by
        // channel in one shared object, outside the panel.
        QVERIFY(!D6KWalkTest::shared().session(QStringLiteral("A/rx1")));
        m_answer = true;
        panel->startButton()->click();
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"walktest":{"start":1}}})"});
        QVERIFY(panel->stopButton()->isVisibleTo(panel));
        QVERIFY(!panel->startButton()->isVisibleTo(panel));

        m_kit->clock().advance(1000);
        // Three messages at 1.0, 2.0 and 3.24 s. The second has link quality 0 and opens a
        // dropout, and the third ends it, so it lasts 3.24 - 2.0 = 1.24 s and is shown as 1.2 s.
        sectionsMeter(*m_kit, QStringLiteral("A"), -72, -80, 200);
        m_kit->clock().advance(1000);
        sectionsMeter(*m_kit, QStringLiteral("A"), -90, -95, 0);
        m_kit->clock().advance(1240);
        sectionsMeter(*m_kit, QStringLiteral("A"), -70, -75, 255);
        // The elapsed 3.24 s are cut to whole seconds, which gives 0:03.
        QCOMPARE(panel->elapsedLabel()->text(), QStringLiteral("0:03"));
        QCOMPARE(panel->summaryValue(QStringLiteral("title"))->text(), QStringLiteral("So far"));
        // A 3 s test: both axes run to 10 s.
        QCOMPARE(panel->rfChart()->xMax(), 10.0);
        QCOMPARE(panel->lqiChart()->xMax(), 10.0);
        QCOMPARE(panel->rfChart()->yMin(), -100.0);
        // One line for each antenna, and one band for the single dropout.
        QCOMPARE(panel->rfChart()->series().size(), 2);
        QCOMPARE(panel->rfChart()->bands().size(), 1);

        // Another channel shown meanwhile: it offers Start, this test runs on.
        inspector.setChannelIds({QStringLiteral("A/rx2")});
        QVERIFY(inspector.walkTestPanel()->startButton()->isVisibleTo(inspector.walkTestPanel()));
        QVERIFY(D6KWalkTest::shared().isRunning(QStringLiteral("A/rx1")));
        inspector.setChannelIds({QStringLiteral("A/rx1")});
        // Fetched again after the channel has changed twice, rather than trusting the pointer from
        // before.
        panel = inspector.walkTestPanel();

        panel->stopButton()->click();
        QCOMPARE(panel->summaryValue(QStringLiteral("title"))->text(), QStringLiteral("Summary"));
        // The lowest level of each antenna over the whole test. Both come from the second message;
        // the stronger third one must not replace them.
        QCOMPARE(panel->summaryValue(QStringLiteral("minRF"))->text(),
                 QStringLiteral("A -90 dBm · B -95 dBm"));
        QCOMPARE(panel->summaryValue(QStringLiteral("dropouts"))->text(),
                 QStringLiteral("1 · total 1.2 s · longest 1.2 s"));
        // A test with dropouts shows their text in red, adapted to the label's palette so that it
        // stays readable in a light or dark theme.
        QLabel* dropouts = panel->summaryValue(QStringLiteral("dropouts"));
        QCOMPARE(dropouts->palette().color(QPalette::WindowText),
                 KitColors::ink(KitColors::red(), dropouts->palette()));
        QVERIFY(panel->clearButton()->isVisibleTo(panel));
        panel->clearButton()->click();
        // Stopping keeps the session for the summary; only clearing removes it and brings the
        // explanation back.
        QVERIFY(!D6KWalkTest::shared().session(QStringLiteral("A/rx1")));
        QVERIFY(panel->explanation()->isVisibleTo(panel));
    }

    void shortDropoutsAreDrawnWide()
    {
        D6KWalkSession session;
        session.startedAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        session.dropouts = {{1.0, 1.05}, {4.0, 6.5}, {8.0, std::nullopt}};
        // The clock stands 8.05 s after the start, so the dropout opened at 8.0 s has lasted just
        // 0.05 s.
        const QDateTime now = session.startedAt.addMSecs(8050);
        const QList<std::pair<double, double>> spans = D6KWalkRules::dropoutSpans(session, now);
        QCOMPARE(spans.size(), 3);
        // The first dropout lasts 0.05 s and is widened to 0.2 s for drawing, from 1.0 to 1.2. The
        // second is long enough and keeps its true ends.
        QCOMPARE(spans.at(0).second, 1.2);
        QCOMPARE(spans.at(1), (std::pair{4.0, 6.5}));
        // Still open: to the elapsed time, yet at least 0.2 s.
        QCOMPARE(spans.at(2).second, 8.2);
        // The text uses the real lengths: 0.05 + 2.5 + 0.05 = 2.6 s. With the widened spans it
        // would be 2.9 s.
        QCOMPARE(D6KWalkRules::dropoutsText(session, now), QStringLiteral("3 · total 2.6 s · longest 2.5 s"));
        session.dropouts.clear();
        QCOMPARE(D6KWalkRules::dropoutsText(session, now), QStringLiteral("none"));
        // Only antenna A has a lowest level. B is unset and gets a dash, not a zero that could be
        // taken for a reading.
        session.minRFA = -72.4;
        QCOMPARE(D6KWalkRules::minRFText(session), QStringLiteral("A -72 dBm · B –"));
        // Above the minimum of 10 s the axis follows the time of the test itself.
        QCOMPARE(D6KWalkRules::span(session, session.startedAt.addSecs(42)), 42.0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestD6KInspectorSections)
#include "tst_d6kinspectorsections.moc"
