// The inspector's frame and sections against a simulated P10T: titles and the
// empty state, name fields and their limit, Apply with its question, the band
// offer, the meters, and updates in place.

#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "support/PeerNameChecks.h"
#include "ui/families/psm1000/PSM1000Inspector.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSMBigMeter.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kInspCh1 = PSM1000TestKit::kHost + QStringLiteral("/1");
const QString kInspCh2 = PSM1000TestKit::kHost + QStringLiteral("/2");

/// Picks the entry of a picker whose text is given, as the user would.
bool inspPick(QComboBox* box, const QString& text)
{
    // An exact, case-sensitive search that gives -1 for a missing text; the false result then
    // fails the caller's QVERIFY.
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex(), so it is
    // emitted by hand.
    Q_EMIT box->activated(index);
    return true;
}

} // namespace

// Most tests build an inspector directly on channel ids, with no page around it; the last two go
// through PSM1000Screen, because the zone menu and the keeping or replacing of the inspector are
// checked there. Questions go to the answerer set in init(), which records them in m_asked and
// replies with m_answer at once, so no dialog blocks a test.
class TestPSM1000Inspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    QList<ConfirmPrompt> m_asked;
    // False cancels, so a test has to set it to true before anything that asks can go ahead.
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
        m_asked.clear();
        m_answer = false;
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        // The answerer is shared by the whole process and captures this object, so it is taken
        // away before the fixtures go.
        ConfirmPrompt::setAnswerer({});
        m_interfaces.reset();
        m_kit.reset();
    }

    void titlesAndEmptyState()
    {
        FakeShureDevice tx;
        // Set before connecting. The empty name makes channel 2 appear as "CH 2" below and differ
        // from channel 1's "IEM 1".
        tx.setValue(2, QStringLiteral("CHAN_NAME"), QString());
        m_kit->connect(tx);
        PSM1000Inspector none({}, {});
        QCOMPARE(none.titleLabel()->text(), QStringLiteral("Inspector"));
        QVERIFY(none.emptyState());
        QVERIFY(none.findChild<QLabel*>(QStringLiteral("psmInspectorEmptyTitle")));
        QCOMPARE(none.findChild<QLabel*>(QStringLiteral("psmInspectorEmptyTitle"))->text(),
                 QStringLiteral("Select a channel strip"));
        // With nothing selected there is no Apply button at all, not a disabled one.
        QVERIFY(!none.applyButton());

        PSM1000Inspector two({kInspCh1, kInspCh2}, {});
        QCOMPARE(two.titleLabel()->text(), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(two.namesLabel()->text(), QStringLiteral("IEM 1, CH 2"));
        QVERIFY(!two.emptyState());
        // Names differ: an empty field with "—" as its placeholder.
        auto* name = two.findChild<QLineEdit*>(QStringLiteral("psmChannelName"));
        QCOMPARE(name->text(), QString());
        QCOMPARE(name->placeholderText(), QStringLiteral("—"));
        QVERIFY(two.findChild<QLineEdit*>(QStringLiteral("psmChannelEnum")));
    }

    void nameLimit()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        PSM1000Inspector one({kInspCh1}, {});
        one.show();
        auto* name = one.findChild<QLineEdit*>(QStringLiteral("psmChannelName"));
        QCOMPARE(name->text(), QStringLiteral("IEM 1"));
        name->setFocus();
        name->selectAll();
        // Nine keys against a limit of eight: the last one is dropped, leaving "Monitor1". Typing
        // past the limit shows no toast.
        QTest::keyClicks(name, QStringLiteral("Monitor12"));
        QCOMPARE(name->text(), QStringLiteral("Monitor1"));
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        QVERIFY(one.sectionEdited(QStringLiteral("channel")));
        name->selectAll();
        // Inserted in one piece, as a paste would be: eleven characters are cut to the first
        // eight, "Keyboard", and this time the user is told.
        name->insert(QStringLiteral("Keyboards12"));
        QCOMPARE(name->text(), QStringLiteral("Keyboard"));
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Name shortened to 8 characters")));
        // Typing the current name back leaves nothing pending.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("IEM 1"));
        QVERIFY(!one.sectionEdited(QStringLiteral("channel")));
        QVERIFY(!one.applyButton()->isEnabled());
    }

    void applyAsksForRadioChanges()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSM1000Inspector one({kInspCh1}, {});
        QVERIFY(
            inspPick(one.findChild<QComboBox*>(QStringLiteral("psmPowerPicker")), QStringLiteral("50 mW")));
        QVERIFY(one.sectionEdited(QStringLiteral("radio")));
        QVERIFY(one.applyButton()->isEnabled());
        // Marks the end of the commands received so far, so that sent(tx, from) covers only what
        // follows.
        const qsizetype from = tx.commands().size();
        // m_answer is still false here, so this first attempt is cancelled.
        one.applyTapped();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, QStringLiteral("Apply RF changes?"));
        QCOMPARE(m_asked[0].confirmText, QStringLiteral("Apply"));
        QVERIFY(m_asked[0].destructive);                     // Return cancels
        QVERIFY(one.sectionEdited(QStringLiteral("radio"))); // cancelled: still pending

        m_answer = true;
        one.applyTapped();
        // Polled, since the command reaches the simulated transmitter through the event loop.
        QTRY_VERIFY(PSM1000TestKit::sent(tx, from).contains(QStringLiteral("SET 1 RF_TX_LVL 50")));
        QVERIFY(!one.sectionEdited(QStringLiteral("radio")));
        QVERIFY(!one.applyButton()->isEnabled());
        Q_UNUSED(psm);
    }

    // The real box over the window: the inspector does not wait in it. An
    // inspector that goes while it is up takes it along and sends nothing
    // (the next write is the first to reach the transmitter).
    void anInspectorThatGoesTakesItsBoxAlong()
    {
        // Without an answerer the prompt opens a real QMessageBox.
        ConfirmPrompt::setAnswerer({});
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        QWidget window;
        window.resize(600, 1000);
        // Owned by the window, but deleted by hand below while its box is still up.
        auto* one = new PSM1000Inspector({kInspCh1}, {}, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(
            inspPick(one->findChild<QComboBox*>(QStringLiteral("psmPowerPicker")), QStringLiteral("50 mW")));
        const qsizetype from = tx.commands().size();
        one->applyTapped();
        // This line is reached with the box open, which shows that applyTapped() returned without
        // waiting for an answer. The QPointer turns null if the box is deleted, so the later check
        // accepts a box that is either gone or hidden.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Apply RF changes?"));
        delete one;
        QTRY_VERIFY(!box || !box->isVisible());
        // That something was not sent cannot be waited for. This mute write serves as a marker:
        // once it has arrived, a power change sent ahead of it would be in the list too, and the
        // check for RF_TX_LVL means something.
        psm.channelWrites().setRFMute(*psm.channel(kInspCh1), true);
        QTRY_VERIFY(PSM1000TestKit::sent(tx, from).join(u'|').contains(QStringLiteral("SET 1 RF_MUTE")));
        QVERIFY(!PSM1000TestKit::sent(tx, from).join(u'|').contains(QStringLiteral("RF_TX_LVL")));
    }

    void bandOffer()
    {
        // Three known transmitters, one channel of the first in the inspector.
        PSM1000Manager& psm = PSM1000TestKit::start({"10.0.0.1", "10.0.0.2", "10.0.0.3"}, 1);
        PSM1000Inspector one({QStringLiteral("10.0.0.1/1")}, {});
        auto* band = one.findChild<QComboBox*>(QStringLiteral("psmBandPicker"));
        QCOMPARE(band->itemText(0), QStringLiteral("Unknown"));
        // Looked up by the entry's data, not its displayed text. An index above 0 rules out both
        // "not found" (-1) and the "Unknown" entry at 0.
        const int g10e = band->findData(QStringLiteral("G10E"));
        QVERIFY(g10e > 0);
        band->setCurrentIndex(g10e);
        Q_EMIT band->activated(g10e);
        // A band is kept by the app: Apply works though the transmitters are not connected.
        QVERIFY(one.applyButton()->isEnabled());
        m_answer = true;
        one.applyTapped();
        QTRY_COMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, QStringLiteral("Set band G10E on the other transmitters too?"));
        // Three transmitters less the one being edited leave two others.
        QCOMPARE(m_asked[0].confirmText, QStringLiteral("Set on all (2)"));
        QCOMPARE(m_asked[0].cancelText, QStringLiteral("This transmitter only"));
        QCOMPARE(psm.bandRules().manualBands().value(QStringLiteral("10.0.0.3")), QStringLiteral("G10E"));
    }

    void meters()
    {
        // No reading gives a dash, not a number. The same -12.4 is rounded to -12 both times; with
        // false as second argument it is marked "≈" and given in dBFS.
        QCOMPARE(PSMBigMeter::valueText(std::nullopt, true), QStringLiteral("–"));
        QCOMPARE(PSMBigMeter::valueText(-12.4, true), QStringLiteral("-12 dB"));
        QCOMPARE(PSMBigMeter::valueText(-12.4, false), QStringLiteral("≈ -12 dBFS"));
        PSMBigMeter meter(QStringLiteral("L"), true);
        meter.setReading(0, false, true);
        QCOMPARE(meter.fraction(), 1.0);
        QCOMPARE(meter.fillColor(), KitColors::yellow());
        // The edge of the yellow range: -12 is still green, -11 is yellow.
        meter.setReading(-12, false, true);
        QCOMPARE(meter.fillColor(), KitColors::green());
        meter.setReading(-11, false, true);
        QCOMPARE(meter.fillColor(), KitColors::yellow());
        meter.setReading(0, false, false); // never yellow uncalibrated
        QCOMPARE(meter.fillColor(), KitColors::green());
        // The second argument turns the bar red even uncalibrated, at the same level 0 that was
        // green just before.
        meter.setReading(0, true, false);
        QCOMPARE(meter.fillColor(), KitColors::red());
        // NaN fails every comparison, so it would slip through a plain clamp to the range; it has
        // to come out as an empty bar.
        QCOMPARE(PSMBigMeter::fraction(std::numeric_limits<double>::quiet_NaN(), -60, 0), 0.0);

        QVERIFY(PSMSparkline::path({}, QSizeF(100, 60)).isEmpty());
        // Widget coordinates grow downwards, so the curve is flipped: value 0 lies on the bottom
        // edge (y 60) and value 1 on the top edge (y 0), while x runs from 0 to the full width of
        // 100.
        const QPainterPath line = PSMSparkline::path({{0, 0}, {1, 1}}, QSizeF(100, 60));
        QCOMPARE(line.elementAt(0).x, 0.0);
        QCOMPARE(line.elementAt(0).y, 60.0);
        QCOMPARE(line.elementAt(1).x, 100.0);
        QCOMPARE(line.elementAt(1).y, 0.0);
    }

    // Zones as the user named them: each entry of the zone menu shows its
    // name as typed ("&" itself, never a mnemonic), cut with "…" where it is
    // long, and puts the whole name in the field.
    void zoneMenuShowsNamesAsTyped()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        const QString rd = QStringLiteral("R&D");
        const QString hall =
            QStringLiteral("Festival main stage, monitor world and the brass section riser 2");
        // Channel 1, selected below, is in the long-named zone, so "R&D" in the field at the end
        // has to come from the menu.
        psm.zones().set(rd, {kInspCh2});
        psm.zones().set(hall, {kInspCh1});
        QWidget window;
        window.resize(1200, 800);
        auto* screen = new PSM1000Screen(&window);
        screen->resize(window.size());
        window.show();
        screen->setSelection({kInspCh1});
        auto* button = screen->inspector()->findChild<QToolButton*>(QStringLiteral("psmZoneMenu"));
        QVERIFY(button && button->menu());
        QMenu* menu = button->menu();
        // Emitted by hand so that whatever prepares the menu on opening runs without a popup on
        // screen.
        Q_EMIT menu->aboutToShow();
        for (const QString& zone : {rd, hall}) {
            const QStringList faults = PeerNameChecks::menuFaults(menu, zone);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Relies on the menu listing the zones from its first action on, in the order of known().
        // An entry put in front of them would shift this index.
        menu->actions().at(psm.zones().known().indexOf(rd))->trigger();
        QCOMPARE(screen->inspector()->findChild<QLineEdit*>(QStringLiteral("psmZoneField"))->text(), rd);
    }

    void updatesInPlace()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        QWidget window;
        window.resize(1200, 800);
        auto* screen = new PSM1000Screen(&window);
        screen->resize(window.size());
        window.show();
        screen->setSelection({kInspCh1});
        QWidget* inspector = screen->inspector();
        QVERIFY(qobject_cast<PSM1000Inspector*>(inspector));
        auto* zone = inspector->findChild<QLineEdit*>(QStringLiteral("psmZoneField"));
        zone->setText(QStringLiteral("Stage"));
        // setText() emits textChanged but not textEdited, the signal for input by the user, so it
        // is emitted by hand for the edit to count as pending.
        Q_EMIT zone->textEdited(zone->text());
        psm.zones().set(QStringLiteral("Hall"), {kInspCh2}); // a publication
        // The zone was set for the other channel, yet the change reaches the page. The same
        // inspector object must survive it, or the text being typed would be lost.
        QCOMPARE(screen->inspector(), inspector);
        QVERIFY(static_cast<PSM1000Inspector*>(inspector)->sectionEdited(QStringLiteral("coord")));
        // A new selection is a new inspector: the pending zone is gone.
        screen->setSelection({kInspCh2});
        // The old inspector may already be on its way out, so its pointer is only compared here,
        // not followed.
        QVERIFY(screen->inspector() != inspector);
        QVERIFY(!static_cast<PSM1000Inspector*>(screen->inspector())->sectionEdited(QStringLiteral("coord")));
    }
};

QTEST_MAIN(TestPSM1000Inspector)
#include "tst_psm1000inspector.moc"
