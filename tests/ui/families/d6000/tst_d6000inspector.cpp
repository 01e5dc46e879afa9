/*
 * Drives a D6000Inspector over a fake receiver link and checks both what its widgets show and the
 * exact JSON it sends. A test feeds JSON replies to the kit's manager, builds an inspector for ids
 * of the form receiver/channel, acts on child widgets found by object name, and compares the log
 * of sent messages. Edits of name, frequency, bank, mute and gain gather in a draft that Apply
 * sends, while the extra sync rows write straight away. Confirm prompts are caught by an answerer
 * that is installed before each test and removed after it. The log collects everything, so it is
 * cleared just before the step whose messages are compared.
 */
#include "foundation/families/SystemFeature.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6KSyncStatus.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// Receivers A "Stage" and B "Side", linked and heard; A's first channel
/// "Vox" on 606.125 MHz with an SK 6212 whose gain is in sync.
void inspectorReceivers(D6000TestKit& kit)
{
    kit.select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        kit.link(id);
        // Only the names differ: A becomes "Stage", which the caption test expects in "Stage ·
        // RX1". B gets no channel data at all, so its channels stand for ones without a known
        // transmitter.
        kit.manager().handle(
            *JSONValue::parse(
                QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
            id);
    }
    // The values are chosen for later tests: rx1's sync gain 12 equals its transmitter's "12 dB",
    // so it counts as in sync. rx2 reports no transmitter. The display settings 0 and 1 differ,
    // which gives the mixed value "—" when both channels are selected.
    kit.manager().handle(
        *JSONValue::parse(
            QByteArray(R"({"rx1":{"name":"Vox","carrier":606125,"active_bank_channel":["U1",5],)"
                       R"("sync_settings":{"gain":12,"display":0},"skx":{"type":"SK 6212","gain":"12 dB"}},)"
                       R"("rx2":{"name":"Keys","carrier":610000,"sync_settings":{"display":1}}})")),
        QStringLiteral("A"));
    kit.manager().publishReceivers();
    // Drops whatever the setup itself caused to be sent, since the tests compare the whole list of
    // messages.
    kit.log->sent.clear();
}

// Plays a reply from receiver id and publishes it, so that open inspectors can follow. The JSON
// must be valid, because the parse result is dereferenced unchecked. The sent log is left as it
// is.
void inspectorReply(D6000TestKit& kit, const QString& id, const char* json)
{
    kit.manager().handle(*JSONValue::parse(QByteArray(json)), id);
    kit.manager().publishReceivers();
}

// Searches the whole child tree by object name and returns null when there is no such widget,
// which the tests also use to prove that a row is absent. Look a part up again after
// setChannelIds, which can replace the rows and leave an old pointer dangling.
template<class T> T* inspectorPart(const D6000Inspector& inspector, const char* name)
{
    return inspector.findChild<T*>(QString::fromLatin1(name));
}

/// Chooses the picker entry with the text, as a click in its list would.
void inspectorChoose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // On a missing entry this fails the test but returns only from this helper; the calling test
    // runs on.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it has to be raised
    // by hand for the row to react.
    Q_EMIT box->activated(index);
}

} // namespace

/// The inspector offscreen over stub links with the manual clock: the
/// empty state, the draft through the rows, Apply and its question, the
/// writes of the extra sync rows, the transmitter section and the sections'
/// shared flags.
class TestD6000Inspector : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;
    // Every prompt the answerer caught since init, oldest first; empty means nothing was asked.
    QList<ConfirmPrompt> m_asked;
    // The answer given to each prompt: true confirms, false cancels.
    bool m_answer = false;

    D6000Manager& manager() { return m_kit->manager(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so receivers, log and caught
    // prompts start fresh.
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_asked.clear();
        // With an answerer set, the question is answered within the call and no box appears, so a
        // test can check the outcome right after Apply.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        // The answerer captures this test object, so it is taken out again rather than left behind
        // in the static hook.
        ConfirmPrompt::setAnswerer({});
        m_kit.reset();
    }

    void noKnownChannelShowsTheEmptyState()
    {
        inspectorReceivers(*m_kit);
        // Neither receiver is called "gone", so the id matches no channel although two receivers
        // are present.
        D6000Inspector inspector({QStringLiteral("gone/rx1")});
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("Inspector"));
        QVERIFY(inspector.emptyState()->isVisibleTo(&inspector));
        QVERIFY(!inspector.footer()->isVisibleTo(&inspector));
        // Without a channel no section is made, so the header is null rather than merely hidden.
        QVERIFY(!inspector.sectionHeader(D6000Inspector::Section::channel));
        // The channel turns up: the rows are made for it.
        inspector.setChannelIds({QStringLiteral("A/rx1")});
        QVERIFY(!inspector.emptyState()->isVisibleTo(&inspector));
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("Vox"));
        QCOMPARE(inspector.captionLabel()->text(), QStringLiteral("Stage · RX1"));
        QVERIFY(inspector.sectionHeader(D6000Inspector::Section::walkTest));
    }

    void aNewSelectionDiscardsTheDraft()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        // Good only until setChannelIds below: the selection of two channels has no name field.
        auto* name = inspectorPart<LimitedNameField>(inspector, "d6i_name");
        name->setText(QStringLiteral("Lead"));
        // Raised by hand to stand for typing; the draft takes the name from this signal.
        Q_EMIT name->nameChanged(QStringLiteral("Lead"));
        QCOMPARE(inspector.draft().name, std::optional(QStringLiteral("Lead")));
        QVERIFY(inspector.pendingIcon()->isVisibleTo(&inspector));
        QVERIFY(inspector.applyButton()->isEnabled());
        inspector.setChannelIds({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        QVERIFY(inspector.draft().isEmpty());
        QVERIFY(!inspector.pendingIcon()->isVisibleTo(&inspector));
        QVERIFY(!inspector.applyButton()->isEnabled());
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("Common properties · 2 channels"));
        // The ids are handed over as a set, which has no order; the names still have to come out
        // as rx1, then rx2.
        QCOMPARE(inspector.captionLabel()->text(), QStringLiteral("Vox, Keys"));
        // Several channels: summaries only, no name or frequency control.
        QVERIFY(!inspectorPart<LimitedNameField>(inspector, "d6i_name"));
        QVERIFY(!inspectorPart<NumberEntryText>(inspector, "d6i_frequency"));
    }

    void aDraftedCarrierAsksFirst()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        auto* frequency = inspectorPart<NumberEntryText>(inspector, "d6i_frequency");
        QCOMPARE(frequency->text(), QStringLiteral("606.125 MHz"));
        m_kit->log->sent.clear();
        // The field commits in MHz while draft and message hold whole kHz: 540.0 becomes 540000.
        // The field shows the drafted value before anything is sent.
        Q_EMIT frequency->committed(540.0, false);
        QCOMPARE(frequency->text(), QStringLiteral("540.000 MHz"));

        m_answer = false; // Return: Cancel
        inspector.show();
        // A key shortcut reaches only an active window, so Ctrl+Return has to wait for the
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&inspector));
        QTest::keyClick(&inspector, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Apply risky changes?"));
        QCOMPARE(m_asked.first().message,
                 QStringLiteral(
                     "Frequency → 540.000 MHz\nThe transmitter must follow (sync) – otherwise audio drops."));
        QVERIFY(m_asked.first().destructive);
        QCOMPARE(m_asked.first().cancelText, QStringLiteral("Cancel"));
        // Cancel keeps the draft and sends nothing, which is why the second Apply below can send
        // the same carrier without a new entry.
        QCOMPARE(inspector.draft().carrierKHz, std::optional<qint64>(540000));
        QVERIFY(m_kit->log->sent.isEmpty());

        m_answer = true;
        inspector.applyButton()->click();
        // Only the drafted property of the one channel is written; name, gain and the rest stay
        // out of the message.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"carrier":540000}})"});
        QVERIFY(inspector.draft().isEmpty());
        // The live value again until the receiver reports the new one.
        QCOMPARE(frequency->text(), QStringLiteral("606.125 MHz"));
    }

    // The real box over the window: the inspector does not wait in it. An
    // inspector that goes while it is up takes it along and sends nothing,
    // and the draft goes with it.
    void anInspectorThatGoesTakesItsBoxAlong()
    {
        // Removes the answerer that init installed, so that Apply brings up a real QMessageBox.
        ConfirmPrompt::setAnswerer({});
        inspectorReceivers(*m_kit);
        QWidget window;
        window.resize(600, 1200);
        auto* inspector = new D6000Inspector({QStringLiteral("A/rx1")}, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Q_EMIT inspectorPart<NumberEntryText>(*inspector, "d6i_frequency")->committed(540.0, false);
        m_kit->log->sent.clear();
        inspector->applyButton()->click();
        // click() has already returned with the box still up. The QPointer turns null if the box
        // is destroyed, so the check after the delete can tell a deleted box from a hidden one
        // without touching freed memory.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Apply risky changes?"));
        delete inspector;
        // Retries while events are processed, as the box may close or be deleted only once the
        // event loop runs.
        QTRY_VERIFY(!box || !box->isVisible());
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void theBankRowAsksForItsTable()
    {
        inspectorReceivers(*m_kit);
        {
            // The inner scope ends this inspector before the feature is switched off, so the
            // second half sees only what a newly built one does.
            D6000Inspector inspector({QStringLiteral("A/rx1")});
            // Building the inspector is enough to ask for the table of the active bank. The
            // receiver reported "U1" and 5, so the request names u1 in lower case with null for
            // the value, and the stepper shows 05.
            QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"freq":{"u1":null}}})"});
            QVERIFY(inspectorPart<QSpinBox>(inspector, "d6i_bankStepper")->isVisibleTo(&inspector));
            QCOMPARE(inspectorPart<QSpinBox>(inspector, "d6i_bankStepper")->text(), QStringLiteral("05"));
            // A drafted bank asks again; its answer turns the stepper into a picker.
            m_kit->log->sent.clear();
            inspectorChoose(inspectorPart<QComboBox>(inspector, "d6i_bank"), QStringLiteral("U3"));
            QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"freq":{"u3":null}}})"});
            inspectorReply(*m_kit, QStringLiteral("A"),
                           R"({"rx1":{"freq":{"u3":{"05":518200,"06":0,"07":520000}}}})");
            auto* picker = inspectorPart<QComboBox>(inspector, "d6i_bankChannel");
            QVERIFY(picker->isVisibleTo(&inspector));
            // Channel 5 is still the active one, so the picker starts on entry 05, whose 518200
            // kHz reads 518.200.
            QCOMPARE(picker->currentText(), QStringLiteral("05 · 518.200"));
            inspectorChoose(picker, QStringLiteral("07 · 520.000"));
            // The entry's text is taken apart for the draft: the bank in lower case as the
            // messages use it, the channel as the plain number 7 rather than "07" or a frequency.
            QCOMPARE(inspector.draft().bank, std::optional(QStringLiteral("u3")));
            QCOMPARE(inspector.draft().bankChannel, std::optional<qint64>(7));
        }
        m_kit->log->sent.clear();
        // Set before the inspector is built, because the request is made on building. With the
        // feature off no table is asked for and the stepper stays.
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBanks).key(), false);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        QVERIFY(m_kit->log->sent.isEmpty());
        QVERIFY(inspectorPart<QSpinBox>(inspector, "d6i_bankStepper")->isVisibleTo(&inspector));
    }

    void aFrequencyOffTheGridIsRefused()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        // 540.01 MHz is refused where the 540.0 of the other tests is accepted. The value never
        // enters the draft, so a later Apply has nothing to send; the toast is the only trace.
        Q_EMIT inspectorPart<NumberEntryText>(inspector, "d6i_frequency")->committed(540.01, false);
        QVERIFY(inspector.draft().isEmpty());
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("Frequency not allowed: 540.010 MHz"));
    }

    // Mute and gain are drafted like the other rows, but Apply sends them without a prompt, unlike
    // a carrier.
    void audioRowsApplyAtOnce()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        auto* mute = inspectorPart<QComboBox>(inspector, "d6i_mute");
        // Neither channel has reported a mute state, so there is no common value to show.
        QCOMPARE(mute->currentText(), QStringLiteral("—"));
        inspectorChoose(mute, QStringLiteral("Muted"));
        auto* gain = inspectorPart<NumberEntryText>(inspector, "d6i_gain");
        Q_EMIT gain->committed(4.5, false);
        // The typed 4.5 is drafted as 6, and the entry field and the picker both show that value
        // instead of the typed one.
        QCOMPARE(inspector.draft().syncGain, std::optional<qint64>(6));
        QCOMPARE(gain->text(), QStringLiteral("6 dB"));
        QCOMPARE(inspectorPart<QComboBox>(inspector, "d6i_gainPicker")->currentText(),
                 QStringLiteral("6 dB"));
        inspector.applyButton()->click();
        QVERIFY(m_asked.isEmpty());
        // The messages are grouped by channel: mute, then gain for rx1, then the same for rx2. A
        // gain write also sets ignore_gain to false, so that the stored gain takes part in the
        // sync.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")),
                 (QStringList{R"({"rx1":{"audio_mute":true}})",
                              R"({"rx1":{"sync_settings":{"gain":6,"ignore_gain":false}}})",
                              R"({"rx2":{"audio_mute":true}})",
                              R"({"rx2":{"sync_settings":{"gain":6,"ignore_gain":false}}})"}));
    }

    void aBlockedReceiverShowsWhyAndSendsNothing()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1")});
        QVERIFY(!inspector.blockLabel()->isVisibleTo(&inspector));
        // Locked after the inspector was built: the reason and the disabled rows have to appear in
        // place, with no new selection.
        manager().strips().setLocked(QStringLiteral("A"), true);
        QVERIFY(inspector.blockLabel()->isVisibleTo(&inspector));
        QCOMPARE(inspector.blockLabel()->text(), QStringLiteral("This receiver is locked (view only)"));
        QVERIFY(!inspectorPart<LimitedNameField>(inspector, "d6i_name")->isEnabled());
        QVERIFY(!inspectorPart<QWidget>(inspector, "d6i_audio")->isEnabled());
        QVERIFY(inspectorPart<NumberEntryText>(inspector, "d6i_frequency")->isEntryDisabled());
        QVERIFY(!inspectorPart<QComboBox>(inspector, "d6i_sync.display")->isEnabled());
        // Apply stays; the commit tells why and sends nothing.
        Q_EMIT inspectorPart<LimitedNameField>(inspector, "d6i_name")->nameChanged(QStringLiteral("Lead"));
        m_kit->log->sent.clear();
        inspector.apply();
        // A blocked commit drops the draft, whereas a cancelled prompt keeps it.
        QVERIFY(inspector.draft().isEmpty());
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("This receiver is locked (view only)"));
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void extraSyncRowsWriteEachChannel()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        auto* display = inspectorPart<QComboBox>(inspector, "d6i_sync.display");
        // The extra first entry is there because rx1 has display 0 and rx2 has 1.
        QCOMPARE(display->itemText(0), QStringLiteral("—"));
        inspectorChoose(display, QStringLiteral("Name"));
        // "Name" stands for display 1. rx2 already has it and is written all the same, because the
        // selection as a whole had no common value.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")),
                 (QStringList{R"({"rx1":{"sync_settings":{"display":1}}})",
                              R"({"rx2":{"sync_settings":{"display":1}}})"}));
        QVERIFY(D6000TestKit::toast().startsWith(u"Transmitter setting stored on the receiver"));
        QVERIFY(inspector.draft().isEmpty());
        // The picker follows the receivers, not the click; "—" writes nothing.
        QCOMPARE(display->currentText(), QStringLiteral("—"));
        m_kit->log->sent.clear();
        // Entry 0 is "—", which is no setting that could be written.
        Q_EMIT display->activated(0);
        QVERIFY(m_kit->log->sent.isEmpty());

        auto* noGainSync = inspectorPart<QCheckBox>(inspector, "d6i_noSync.gain");
        noGainSync->click();
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")),
                 (QStringList{R"({"rx1":{"sync_settings":{"ignore_gain":true}}})",
                              R"({"rx2":{"sync_settings":{"ignore_gain":true}}})"}));
        // The click toggled the box, but no receiver has confirmed it, so it has to be back to
        // unchecked. It stays checked only after the reply below.
        QVERIFY(!noGainSync->isChecked());
        // Also brings rx1's display to 1, the value rx2 has had from the start, so the picker now
        // has a common value to show.
        inspectorReply(*m_kit, QStringLiteral("A"),
                       R"({"rx1":{"sync_settings":{"ignore_gain":true,"display":1}},)"
                       R"("rx2":{"sync_settings":{"ignore_gain":true}}})");
        QVERIFY(noGainSync->isChecked());
        // A value the channels share: choosing it again writes nothing.
        m_kit->log->sent.clear();
        QCOMPARE(display->currentText(), QStringLiteral("Name"));
        inspectorChoose(display, QStringLiteral("Name"));
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void cableEmulationOnlyForSK6OrUnknownTypes()
    {
        inspectorReceivers(*m_kit);
        {
            D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
            // rx1 has an SK 6212 and rx2 an unknown type, so the row is offered.
            QVERIFY(inspectorPart<QComboBox>(inspector, "d6i_sync.cable_emulation"));
        }
        inspectorReply(*m_kit, QStringLiteral("A"), R"({"rx2":{"skx":{"type":"SKM 6000"}}})");
        inspectorReply(*m_kit, QStringLiteral("A"), R"({"rx1":{"skx":{"type":"SKM 6000"}}})");
        // Built anew after both replies, when neither channel has an SK 6 or an unknown type left.
        D6000Inspector inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        QVERIFY(!inspectorPart<QComboBox>(inspector, "d6i_sync.cable_emulation"));
    }

    void transmitterSectionAndSyncStatus()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector inspector({QStringLiteral("A/rx2")});
        auto* status = inspectorPart<D6KSyncStatus>(inspector, "d6i_syncStatus");
        // rx2 has no transmitter data, so there is nothing to compare, which is shown differently
        // from "In sync".
        QCOMPARE(status->text(), QStringLiteral("–"));
        inspector.setChannelIds({QStringLiteral("A/rx1")});
        // Looked up again because the new selection makes its own rows; the old pointer must not
        // be used.
        status = inspectorPart<D6KSyncStatus>(inspector, "d6i_syncStatus");
        QCOMPARE(status->text(), QStringLiteral("In sync"));
        // Values follow the manager in place: the same widget shows the difference.
        inspectorReply(*m_kit, QStringLiteral("A"), R"({"rx1":{"skx":{"gain":"0 dB"}}})");
        // The same pointer proves that a new value updates the widget instead of rebuilding the
        // rows, which would disturb a user in the middle of an edit.
        QCOMPARE(inspectorPart<D6KSyncStatus>(inspector, "d6i_syncStatus"), status);
        QCOMPARE(status->text(), QStringLiteral("Sync needed"));
        QCOMPARE(status->lines(), QStringList{"Gain: receiver 12 dB, transmitter 0 dB"});

        inspector.setChannelIds({QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")});
        auto* summary = inspectorPart<QLabel>(inspector, "d6i_syncSummary");
        // Only rx1 counts, with 12 dB against 0 dB. rx2 and B/rx1 have no transmitter data and are
        // not taken as needing a sync.
        QCOMPARE(summary->text(), QStringLiteral("1 channels need a sync"));
        QCOMPARE(summary->textFormat(), Qt::PlainText);
    }

    void rowsFitTheColumn_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("ids");
        const QStringList one{QStringLiteral("A/rx1")};
        const QStringList several{QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")};
        QTest::newRow("one channel 100 %") << 1.0 << "en" << one;
        QTest::newRow("one channel 150 %") << 1.5 << "en" << one;
        QTest::newRow("Estonian 100 %") << 1.0 << "et" << one;
        QTest::newRow("Estonian 150 %") << 1.5 << "et" << one;
        // Several channels get other rows than one, so they are measured as a case of their own.
        QTest::newRow("several channels") << 1.0 << "en" << several;
    }
    /// The pane as narrow as the pages make it, every section open: nothing
    /// reaches past its right edge (no sideways scrolling), and a label that
    /// fits the shared column on one line is not broken over two.
    void rowsFitTheColumn()
    {
        QFETCH(double, factor);
        QFETCH(QString, language);
        QFETCH(QStringList, ids);
        inspectorReceivers(*m_kit);
        // Language, features, section flags and scale are all set before the inspector is built,
        // so that its rows are made with them.
        UserDefaults::standard().set("language", language);
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBooster).key(), true);
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBrightness).key(), true);
        // A closed section has no body at all until it is opened, so its rows would escape the
        // measuring below.
        for (int i = 0; i < D6000Inspector::kSectionCount; ++i)
            UserDefaults::standard().set(D6000Inspector::sectionKey(D6000Inspector::Section(i)), true);
        UIScaleController::shared().setFactor(factor);
        QWidget window;
        UIScaleController::shared().addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* inspector = new D6000Inspector(QSet<QString>(ids.begin(), ids.end()));
        column->addWidget(inspector);
        // The width scales with the factor, so at 150 % the 320 becomes 480 and larger text gets
        // proportionally more room.
        window.resize(UIScale::px(&window, 320), UIScale::px(&window, 700));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* scroll = inspector->findChild<QScrollArea*>();
        QWidget* content = scroll->widget();
        // The viewport's width, not the window's: a vertical scroll bar that takes up space has
        // already been subtracted.
        const int edge = scroll->viewport()->width();
        QVERIFY2(content->minimumSizeHint().width() <= edge,
                 qPrintable(QStringLiteral("%1 > %2").arg(content->minimumSizeHint().width()).arg(edge)));
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        for (const QWidget* w : content->findChildren<QWidget*>()) {
            // Only visible widgets without child widgets are measured, so a failure names the
            // control that sticks out and not a container around it.
            if (w->isVisibleTo(content) && w->findChildren<QWidget*>().isEmpty())
                QVERIFY2(w->mapTo(content, QPoint(w->width(), 0)).x() <= edge,
                         qPrintable(w->objectName() + u' ' + w->metaObject()->className()));
        }
        QStringList fitting;
        for (const QLabel* label : content->findChildren<QLabel*>(QStringLiteral("d6iLabel"))) {
            // A text at least as wide as its label may wrap, so such labels are left out. For the
            // others, a height of two lines or more means a needless break.
            if (!label->isVisibleTo(content) ||
                label->fontMetrics().horizontalAdvance(label->text()) >= label->width())
                continue;
            fitting.append(label->text());
            QVERIFY2(label->height() < 2 * label->fontMetrics().lineSpacing(), qPrintable(label->text()));
        }
        // Keeps the loop from passing with nothing checked: these three labels must be among those
        // that fit. With several channels the name row does not exist, so they are expected for
        // one channel only.
        if (ids.size() == 1) {
            for (const char* name : {"Device name", "Booster Feed", "Bank / Channel"})
                QVERIFY2(fitting.contains(QLatin1String(name)), name);
        }
        // The scale controller and the defaults are shared by the whole process, so they are put
        // back for the tests that follow.
        UIScaleController::shared().setFactor(1.0);
        UserDefaults::standard().set("language", "en");
    }

    void sectionsShareTheirFlags()
    {
        inspectorReceivers(*m_kit);
        D6000Inspector one({QStringLiteral("A/rx1")});
        D6000Inspector two({QStringLiteral("A/rx2")});
        using S = D6000Inspector::Section;
        // The starting point: channel is open and walkTest closed, so its body is null. At least
        // one closed section is what makes the Alt-click below open them all.
        QVERIFY(one.sectionBody(S::channel) && !one.sectionBody(S::walkTest));
        // Alt-click with any closed opens all six, everywhere.
        QTest::mouseClick(one.sectionHeader(S::meters), Qt::LeftButton, Qt::AltModifier);
        for (int i = 0; i < D6000Inspector::kSectionCount; ++i) {
            QVERIFY(D6000Inspector::sectionOpen(S(i)));
            // The click went to the other inspector; this one has to have built and shown its
            // bodies through the shared flags alone.
            QVERIFY(two.sectionBody(S(i))->isVisibleTo(&two));
        }
        // Now that all are open, the same Alt-click closes them all, whichever header or inspector
        // it lands on.
        QTest::mouseClick(two.sectionHeader(S::channel), Qt::LeftButton, Qt::AltModifier);
        for (int i = 0; i < D6000Inspector::kSectionCount; ++i)
            QVERIFY(!UserDefaults::standard().boolValue(D6000Inspector::sectionKey(S(i))));
        // A plain click opens only its own.
        QTest::mouseClick(one.sectionHeader(S::transmitter), Qt::LeftButton);
        // Both flags were false after the closing click, so a true one for transmitter comes from
        // this click alone.
        QVERIFY(D6000Inspector::sectionOpen(S::transmitter));
        QVERIFY(!D6000Inspector::sectionOpen(S::channel));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(TestD6000Inspector)
#include "tst_d6000inspector.moc"
