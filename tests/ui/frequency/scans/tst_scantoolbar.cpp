// The scan page's antenna and scanner row on an offline station: segments
// and the switch follow the antenna records, turning scanning on asks and
// Cancel writes nothing, every step of a setting is one PUT and stops at
// its bounds, the overload button's target, Reset and Save .csv; its sizes
// follow a live scale change.

#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanToolbarTexts.h"
#include "platform/UserDefaults.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/frequency/scans/ScanToolbar.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// An antenna record as the station sends it, with one binding on sub-antenna 0. The binding "Scan"
// makes the antenna count as scanning, and without "state" it counts as not connected.
JSONValue toolbarPort(const QString& id, const QString& binding, bool withState = true)
{
    JSONValue::Object o;
    o["antennaPortId"] = JSONValue(id);
    if (withState)
        o["state"] = JSONValue(QStringLiteral("Connected"));
    o["bindings"] = JSONValue::array({JSONValue::object({{"subAntennaId", 0}, {"binding", binding}})});
    return JSONValue(o);
}

// How the kit lists a settings write for antenna B. Counting this line gives the number of steps
// that were really sent.
const QString kConfigB = QStringLiteral("PUT /api/rf/scan/b/0/config");

} // namespace

// Each toolbar test feeds antenna records into an offline store and builds the model and the
// toolbar on it. kit.mark() starts a new count, and kit.writes() then lists the requests made
// since.
class TestScanToolbar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Holds every question asked during a test, in order, so its size also shows when none was
    // asked.
    QList<ConfirmPrompt> m_prompts;
    bool m_confirm = false;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
        // One object runs all the tests, so the prompts and the answer left by the last one must
        // be cleared here.
        m_prompts.clear();
        m_confirm = false;
        // m_confirm is read when the question comes, so a test can change its answer between two
        // clicks.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_confirm;
        });
        // Stored before any model is built: the models made in the tests then start on antenna B
        // without selecting it.
        UserDefaults::standard().set(QString::fromLatin1(FrequencyScanModel::kAntennaKey),
                                     QStringLiteral("b"));
    }
    void cleanup()
    {
        // The answerer captures this object; without it the prompt would show its real box again.
        ConfirmPrompt::setAnswerer({});
        m_env.reset();
    }

    // The toolbar made at 100 % and switched live to 150 %, against one made
    // at 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale()
    {
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({toolbarPort("a", "Scan"), toolbarPort("b", "RfChannel0")}));
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanModel model(WriteTab::of(store));
        // Builds a new toolbar for each window it is given, all on one model, so the toolbars
        // compared differ by scale and not by content.
        const auto make = [&model](QWidget& window) -> QWidget* { return new ScanToolbar(model, &window); };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(1100, 200), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(1100, 200));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void segmentsAndTheSwitchFollowTheAntennas()
    {
        OfflineStoreKit kit;
        // A is scanning, B carries a channel, C has no state and D has no record at all, which
        // covers the cases a segment can be in.
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({toolbarPort("a", "Scan"), toolbarPort("b", "RfChannel0"),
                                            toolbarPort("c", "RfChannel1", false)}));
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanModel model(WriteTab::of(store));
        ScanToolbar bar(model);
        QVERIFY(bar.segment(0)->isEnabled());
        QVERIFY(bar.segment(1)->isEnabled());
        QVERIFY(!bar.segment(2)->isEnabled()); // no "state": not connected
        QVERIFY(!bar.segment(3)->isEnabled()); // no record
        QCOMPARE(bar.segment(0)->toolTip(),
                 "Click to select antenna A (shows its spectrum and scan settings)\n"
                 "Orange = antenna A is scanning");
        QCOMPARE(bar.segment(1)->toolTip(),
                 "Antenna B is selected – its spectrum and scan settings are shown");
        // B is bound to a channel, not to "Scan", so the switch is off; it is enabled because B is
        // connected.
        QVERIFY(!bar.scanSwitch()->isChecked());
        QVERIFY(bar.scanSwitch()->isEnabled());

        // On asks first; Cancel writes nothing and the switch stays off.
        kit.mark();
        bar.scanSwitch()->click();
        QCOMPARE(m_prompts.size(), 1);
        QCOMPARE(m_prompts[0].title, "Switch antenna B to scanning?");
        // The expected text comes from the same function on the same antenna, so this checks that
        // the right warning is shown, not its wording.
        QCOMPARE(m_prompts[0].message, StationFacts::scanWarning(kit.store, *model.antenna()));
        QCOMPARE(m_prompts[0].confirmText, "Start scanning");
        // Gives a queued write time to go out. Without it the empty list below would prove
        // nothing.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), QStringList{});
        QVERIFY(!bar.scanSwitch()->isChecked());

        // Confirmed: the switch is sent; it follows the record, which an
        // offline station keeps (it refuses scanning).
        m_confirm = true;
        bar.scanSwitch()->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/b"});
        QVERIFY(!bar.scanSwitch()->isChecked());

        // Off asks nothing.
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({toolbarPort("a", "Scan"), toolbarPort("b", "Scan"),
                                            toolbarPort("c", "RfChannel1", false)}));
        // The new records change B's binding from RfChannel0 to Scan, and the switch turns on from
        // that alone, with no click.
        QTRY_VERIFY(bar.scanSwitch()->isChecked());
        kit.mark();
        bar.scanSwitch()->click();
        // Still the two questions from the clicks that turned scanning on.
        QCOMPARE(m_prompts.size(), 2);
        QTRY_VERIFY(!kit.writes().isEmpty());

        // Another segment picks its antenna; a disconnected one has the switch off and disabled.
        bar.segment(0)->click();
        QCOMPARE(model.antennaId(), "a");
        QVERIFY(bar.scanSwitch()->isChecked());
        // Set through the model because C's segment is disabled and cannot be clicked.
        model.setAntennaId("c");
        QVERIFY(!bar.scanSwitch()->isEnabled());
        QCOMPARE(bar.scanSwitch()->toolTip(), "Antenna C is not connected – cannot scan");
    }

    // The real box over the window: the toolbar does not wait in it. A
    // toolbar that goes while it is up takes it along and writes nothing
    // (the next write is the only one); one made in its place takes the
    // answer, Return starting the scan.
    void theScanBoxAnswersOnlyToAToolbarThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("toolbar gone") << true;
        QTest::newRow("toolbar made anew") << false;
    }
    void theScanBoxAnswersOnlyToAToolbarThatStands()
    {
        QFETCH(bool, leave);
        // Removes the answerer set in init(), so that the click raises the real message box.
        ConfirmPrompt::setAnswerer({});
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({toolbarPort("a", "RfChannel1"), toolbarPort("b", "RfChannel0")}));
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanModel model(WriteTab::of(store));
        QWidget window;
        window.resize(900, 400);
        auto* layout = new QVBoxLayout(&window);
        // A plain pointer, because both rows delete the toolbar by hand while the window lives on.
        auto* bar = new ScanToolbar(model);
        layout->addWidget(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        kit.mark();
        bar->scanSwitch()->click();
        // The box hangs under the window and may be deleted at any turn of the event loop, hence
        // the guarded pointer.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), "Switch antenna B to scanning?");
        if (leave) {
            delete bar;
            QTRY_VERIFY(!box || !box->isVisible());
            model.setAntennaId("a");
            // A write for antenna A marks the end of the wait: had the closed box still written
            // for B, the list would hold two lines and never match.
            model.writes()->rf().setAntennaScan(*model.antenna(), true);
            QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/a"});
            return;
        }
        auto* next = new ScanToolbar(model);
        layout->addWidget(next);
        // Has to come before the delete. Once handed on, the open box answers to the new toolbar;
        // otherwise it would go with the old one, as in the other row.
        AskerLink::succeed(bar, next);
        delete bar;
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/b"});
    }

    void eachStepIsOnePutWithinItsBounds()
    {
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, "/api/rf/antennas", JSONValue::array({toolbarPort("b", "Scan")}));
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanModel model(WriteTab::of(store));
        ScanToolbar bar(model);
        QVERIFY(!bar.saveCSVButton()->isEnabled()); // before the first sweep
        QVERIFY(bar.overloadButton()->isHidden());
        kit.mark();

        // The level starts at -11, so 26 of the 30 clicks reach 15 and send one PUT each; the last
        // four meet a disabled button and send nothing.
        for (int i = 0; i < 30; ++i)
            bar.refLevelUp()->click();
        QCOMPARE(model.refLevel(), 15.0);
        QVERIFY(!bar.refLevelUp()->isEnabled());
        QTRY_COMPARE(kit.writes().count(kConfigB), 26); // −11 … 15
        bar.refLevelDown()->click();
        // Steps the model directly, so its own limit is tested and not just the button's. With the
        // click above that makes 41 steps down, of which 30 lead from 15 to -15: 26 + 30 = 56
        // writes.
        for (int i = 0; i < 40; ++i)
            model.stepRefLevel(-1);
        QCOMPARE(model.refLevel(), -15.0);
        QVERIFY(!bar.refLevelDown()->isEnabled());
        QTRY_COMPARE(kit.writes().count(kConfigB), 56);

        kit.mark();
        // From 5 down to 2 takes three writes and the other two clicks do nothing. From 2 up to 60
        // takes 58 of the 70 steps, so 61 in all.
        for (int i = 0; i < 5; ++i)
            bar.sweepTimeDown()->click();
        QCOMPARE(model.sweepTime(), 2.0);
        for (int i = 0; i < 70; ++i)
            model.stepSweepTime(1);
        QCOMPARE(model.sweepTime(), 60.0);
        QVERIFY(!bar.sweepTimeUp()->isEnabled());
        QTRY_COMPARE(kit.writes().count(kConfigB), 61); // 5→2, then 2→60
        // Each PUT carries all three settings, including those the step did not touch.
        QCOMPARE(kit.bodies().last(),
                 JSONValue::object({{"refLevel", -15}, {"sweepTime", 60}, {"rbw", "200kHz"}}));
        // The stepped figures keep their width in fixed-pitch digits.
        int stepped = 0;
        for (const QLabel* label : bar.findChildren<QLabel*>())
            if (label->text().startsWith(u"RefLevel ") || label->text().startsWith(u"SweepTime ")) {
                QVERIFY2(TestFonts::setInOneWidth(label), qPrintable(label->text()));
                ++stepped;
            }
        // Guards the loop above: if the label texts changed, it would match nothing and pass
        // without checking a label.
        QCOMPARE(stepped, 2);

        kit.mark();
        bar.rbwPicker()->setCurrentIndex(0);
        // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
        // sent by hand. Exactly one write may follow from the two calls.
        Q_EMIT bar.rbwPicker()->activated(0);
        QTRY_COMPARE(kit.writes(), QStringList{kConfigB});
        QCOMPARE(model.rbw(), "40kHz");
        QCOMPARE(bar.rbwPicker()->toolTip().left(36), "ResBW (Resolution Bandwidth) 40 kHz ");

        // An overload offers at most 15 dBm; Reset empties the peak hold and sends again.
        while (model.refLevel() < 12)
            model.stepRefLevel(1);
        // One result taken in does two things: its state brings up the overload button, and its
        // points give Save .csv something to save.
        model.takeResults(JSONValue::object({{"state", "OverloadDetected"},
                                             {"start", 470000},
                                             {"inc", 25},
                                             {"results", JSONValue::array({-40, -30})}}));
        QVERIFY(!bar.overloadButton()->isHidden());
        // The level is 12 here; five more would be 17, so the offer stops at the upper bound of
        // 15.
        QCOMPARE(bar.overloadButton()->text(), "Overload – raise to 15");
        QVERIFY(bar.saveCSVButton()->isEnabled());
        kit.mark();
        bar.overloadButton()->click();
        QCOMPARE(model.refLevel(), 15.0);
        // The level is now at its bound and there is nothing higher to offer, so the button goes
        // although no new result has come in.
        QVERIFY(bar.overloadButton()->isHidden());
        bar.resetButton()->click();
        QVERIFY(model.peakHold().isEmpty());
        // One write from the overload button and one from Reset; the mark was set before both.
        QTRY_COMPARE(kit.writes(), (QStringList{kConfigB, kConfigB}));
    }

    void overloadTargets_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("refLevel");
        // A row's values must have exactly the column's type, which is why the rows spell out 12.0
        // and std::optional<double>. An empty optional means there is no level to offer.
        QTest::addColumn<std::optional<double>>("target");
        // The target is five above the level, at most 15: -11 gives -6, 12 gives 15 instead of 17,
        // and 15 gives none.
        QTest::newRow("overload at 12") << "OverloadDetected" << 12.0 << std::optional<double>(15);
        QTest::newRow("overload at -11") << "OverloadDetected" << -11.0 << std::optional<double>(-6);
        QTest::newRow("overload at 15") << "OverloadDetected" << 15.0 << std::optional<double>();
        QTest::newRow("no overload") << "Valid" << 0.0 << std::optional<double>();
    }
    void overloadTargets()
    {
        QFETCH(QString, state);
        QFETCH(double, refLevel);
        QFETCH(std::optional<double>, target);
        // Tests the rule on its own, without a toolbar, model or store.
        QCOMPARE(ScanToolbarTexts::overloadTarget(state, refLevel), target);
    }
};

QTEST_MAIN(TestScanToolbar)
#include "tst_scantoolbar.moc"
