// The common-settings panel and its sheet over an offline station: the
// header and summary, rows by device type with their counts, shared and
// mixed values, the fader's delayed send on a manual clock, colours, the
// RF and link-mode confirmations, nothing sent while read-only, and the
// panel and its sheet after a live change of scale and language.

#include "fakes/LoopbackStation.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/zadezavu/bulk/CommonSettingsPanel.h"
#include "ui/zadezavu/bulk/CommonSettingsSheet.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace StoreTestData;

namespace {

/// Records every question the panel asks and answers it with answer.
struct PromptRecorder
{
    // Puts its own answerer in place of the current one and keeps the old one for the destructor.
    // The lambda holds this, so the recorder must stay where it was made for as long as it is
    // installed.
    explicit PromptRecorder(bool answer)
    {
        previous = ConfirmPrompt::setAnswerer([this, answer](QWidget*, const ConfirmPrompt& prompt) {
            asked.append(prompt);
            return answer;
        });
    }
    // Restoring the earlier answerer lets a test use one recorder per scope, each with its own
    // answer, and leaves none behind for the next test.
    ~PromptRecorder() { ConfirmPrompt::setAnswerer(previous); }
    QList<ConfirmPrompt> asked;
    ConfirmPrompt::Answerer previous;
};

// Triggers the entry whose text equals label exactly, so label must be in the language the menu
// was made in. Returns false for a null control, a control that is no tool button, a button
// without a menu and a label that is not there, which lets callers wrap it in QVERIFY.
bool pickMenuEntry(QWidget* control, const QString& label)
{
    auto* button = qobject_cast<QToolButton*>(control);
    if (!button || !button->menu())
        return false;
    for (QAction* action : button->menu()->actions())
        if (action->text() == label) {
            action->trigger();
            return true;
        }
    return false;
}

/// A sheet presented over a window whose content is a scaled root, as the devices page presents it.
struct PresentedSettingsSheet
{
    // The only owner here: the sheet is made with this window as its parent. The other two members
    // are guarded pointers that turn null when their widgets are deleted.
    std::unique_ptr<QMainWindow> window;
    QPointer<CommonSettingsSheet> sheet;
    QPointer<SheetOverlay> overlay;
};

// Builds the window, waits until it is exposed, then lays the sheet over it and lets everything
// settle, so a caller can read sizes at once. The scale and language in force at the call are the
// ones the sheet is made in, which is how the same function serves for the live and the fresh
// sheet.
PresentedSettingsSheet presentSettingsSheet(StationWrites* writes, const QList<qint64>& ids)
{
    PresentedSettingsSheet p{std::make_unique<QMainWindow>(), {}, {}};
    p.window->setCentralWidget(new QWidget);
    UIScaleController::shared().addRoot(p.window->centralWidget());
    p.window->resize(1000, 1000);
    p.window->show();
    (void)QTest::qWaitForWindowExposed(p.window.get());
    // The title is a function, not a string, so the sheet can ask for it again after a language
    // change.
    p.sheet = new CommonSettingsSheet(
        writes, {QUuid::createUuid(), ids, [] { return L("Lava", "Stage"); }, QColor(), std::nullopt},
        p.window.get());
    // Registered with the scale controller before it is presented, so the overlay meets a sheet
    // that already has its scale.
    UIScaleController::shared().addRoot(p.sheet, true);
    p.overlay = SheetOverlay::present(p.sheet, p.window.get());
    // QVERIFY leaves its function with a bare return, which does not compile in a function that
    // returns a value; the lambda gives it a void one. A failure is still recorded, but p is
    // returned all the same.
    [] { QVERIFY(WidgetsQuiet::settle()); }();
    return p;
}

} // namespace

// Each test makes its own store. All but the read-only test use an offline kit, whose mark() and
// writes() show what a step sent; that one connects to a loopback station and counts its request
// lines instead.
class TestCommonSettingsPanel : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The environment comes first, so that the settings and the language are set up inside it
        // and not in the one before.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The scale controller is shared by all tests, so a factor left at 1.5 would change the
        // sizes in the next one.
        UIScaleController::shared().setFactor(1.0);
        // Lets the event loop handle the change of scale before the environment is taken away.
        QTest::qWait(1);
        m_env.reset();
    }

    // The scale changes in every row. Running it without the language matters because a language
    // change makes rows again, which could hide a row that does not follow the scale by itself.
    void followsALiveSwitch_data()
    {
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("worded"); // a worded title and scope note, and the link rows
        QTest::newRow("150 % alone") << false << false;
        QTest::newRow("150 % and Estonian") << true << false;
        QTest::newRow("150 % and Estonian, titled, linked") << true << true;
    }
    // Made at 100 % in English and switched live to 150 % (and Estonian),
    // the panel of a microphone and an in-ear monitor matches one made so:
    // sizes, fonts, places, words (the opener's title and note among them)
    // and the symbols of its step buttons.
    void followsALiveSwitch()
    {
        QFETCH(bool, language);
        QFETCH(bool, worded);
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        // The link has to be in the store before the panels are made, as link rows appear only for
        // devices that have a link. waitFor blocks until the operation is done.
        if (worded)
            QVERIFY(
                QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(ids.first(), 0, 4))
                    .has_value());
        // Both texts are functions so that they can be worded again after the switch.
        const auto title = [] { return L("Lava", "Stage"); };
        const auto scope = [] { return L("Ainult nähtavad", "Visible only"); };
        const auto looks = LiveSwitch::besideFresh(
            [&](QWidget& window) {
                // The plain title "Stage" stays the same in both languages, so the live and the
                // fresh panel can still be compared word for word.
                if (!worded)
                    return new CommonSettingsPanel(&TestStore::writes(kit.store), ids,
                                                   QStringLiteral("Stage"), QColor(Qt::blue), std::nullopt,
                                                   &window);
                auto* panel = new CommonSettingsPanel(&TestStore::writes(kit.store), ids, title,
                                                      QColor(Qt::blue), CommonSettingsWords(scope), &window);
                // The link row can come after the constructor, and a look taken without it would
                // lack its places and words. The wait sits in a lambda of its own because the
                // macro returns nothing while the outer one returns a widget.
                [&] { QTRY_VERIFY(panel->control("micLink")); }();
                return panel;
            },
            QSize(1000, 900), 50, language);
        // The first look is the switched panel's and the second the fresh one's.
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
        // Equal looks alone would also pass if neither panel had changed its language, so one
        // Estonian heading is checked by its words.
        if (worded)
            QVERIFY(looks.first.texts.join(u'\n').contains(QStringLiteral("«Ühised seaded – Lava»")));
    }

    // The sheet open across a language change words itself as one made in
    // the new language, its window title and heading too (its size is the
    // test screen's).
    void theSheetFollowsALanguageChange()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        // Each call gives a new sheet without a parent, so whoever calls it takes ownership.
        const auto make = [&kit, a] {
            return new CommonSettingsSheet(&TestStore::writes(kit.store),
                                           {QUuid::createUuid(),
                                            {a},
                                            [] { return L("1 valitud", "1 chosen"); },
                                            QColor(),
                                            std::nullopt});
        };
        const auto looks =
            LiveSwitch::besideFresh([&](QWidget&) { return make(); }, QSize(900, 900), 50, true);
        // Only the words are compared; the sizes depend on the test's screen and are left out.
        QCOMPARE(looks.first.texts, looks.second.texts);
        QVERIFY(looks.first.texts.join(u'\n').contains(QStringLiteral("«Sulge»")));

        // The comparison above ended in Estonian, so the starting state is set again. Otherwise
        // the sheet would be made in Estonian and writing "et" would change nothing.
        LiveSwitch::start();
        const std::unique_ptr<CommonSettingsSheet> sheet(make());
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        // The window title has no device title in it, while the heading does. Waiting for the
        // first covers the time the change takes to arrive; the heading must be right by then too.
        QTRY_COMPARE(sheet->windowTitle(), QStringLiteral("Ühised seaded"));
        QCOMPARE(sheet->title(), QStringLiteral("Ühised seaded – 1 valitud"));
    }

    void theSheetFollowsALiveScaleChange_data()
    {
        // The factor is compared exactly later on, so a row's scale must be one the sheet can take
        // without being fitted down.
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("devices");
        // Scales at which the sheet still fits the test's screen unshrunk.
        QTest::newRow("125 %, no devices") << 1.25 << false << false;
        QTest::newRow("110 % and Estonian, a microphone and an in-ear") << 1.1 << true << true;
    }
    // Presented at 100 % in English and switched live to a larger scale (and
    // Estonian), the sheet takes the size one presented there takes, its
    // panel on the window too, and everything in it is as large and worded.
    void theSheetFollowsALiveScaleChange()
    {
        QFETCH(double, factor);
        QFETCH(bool, language);
        QFETCH(bool, devices);
        OfflineStoreKit kit;
        // Left empty in the first row, which presents the sheet with no devices at all.
        QList<qint64> ids;
        if (devices)
            ids = {kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        LiveSwitch::start();
        // Must be presented before the factor and language change, or there would be nothing live
        // to follow.
        const PresentedSettingsSheet live = presentSettingsSheet(&TestStore::writes(kit.store), ids);
        QVERIFY(live.overlay);
        // Kept for the check that the sheet grew: two equal sizes would also result if neither
        // sheet had followed the scale.
        const QSize before = live.sheet->size();
        UIScaleController::shared().setFactor(factor);
        if (language)
            UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        LiveSwitch::Look liveSeen = LiveSwitch::settledLook(*live.sheet);
        // Made after the switch, in the new scale and language from the start, and so the measure
        // for the live one.
        const PresentedSettingsSheet fresh = presentSettingsSheet(&TestStore::writes(kit.store), ids);
        const LiveSwitch::Look freshSeen = LiveSwitch::settledLook(*fresh.sheet);
        // The panel makes its rows again in the new language: on a loaded
        // machine two readings can agree while they are still being measured.
        // The live sheet must come to the fresh one's look, within a bound.
        for (QDeadlineTimer bound(5000); liveSeen.sizes != freshSeen.sizes && !bound.hasExpired();) {
            QVERIFY(WidgetsQuiet::settle());
            // Only the live sheet is read again; the fresh look stays the fixed target. If the
            // bound runs out, the comparisons below report what still differs.
            liveSeen = LiveSwitch::settledLook(*live.sheet);
        }
        // Both at the full factor shows that neither was shrunk to the screen, which would make
        // the size comparison meaningless.
        QCOMPARE(UIScale::factorFor(live.sheet), factor);
        QCOMPARE(UIScale::factorFor(fresh.sheet), factor);
        QCOMPARE(live.sheet->size(), fresh.sheet->size());
        QCOMPARE(live.overlay->panelRect(), fresh.overlay->panelRect());
        QVERIFY(live.sheet->width() > before.width());
        LIVE_SWITCH_COMPARE_WORDS(std::make_pair(liveSeen, freshSeen));
        LIVE_SWITCH_COMPARE_PLACES(std::make_pair(liveSeen, freshSeen));
        // cleanup() puts back the scale but not the language.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }

    void headerAndSummary()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        // The first six are SEK and the remaining four SKM, which gives the "6 SEK · 4 SKM" of the
        // summary.
        for (int i = 0; i < 10; ++i)
            ids.append(kit.addDevice(i < 6 ? "SEK" : "SKM", QStringLiteral("D%1").arg(i)));
        // With an empty title the heading has no dash after it.
        CommonSettingsPanel untitled(&TestStore::writes(kit.store), ids, QString(), QColor(), std::nullopt);
        QCOMPARE(untitled.heading(), QStringLiteral("Common settings"));
        QCOMPARE(untitled.summaryText(), QStringLiteral("10 devices · 6 SEK · 4 SKM"));
        QVERIFY(untitled.emptyLabel()->isHidden());
        QVERIFY(untitled.lockLabel()->text().isEmpty());

        // Only the first device, a SEK, is passed on. The noun does not change with the number, so
        // the summary reads "1 devices".
        CommonSettingsPanel titled(&TestStore::writes(kit.store), ids.mid(0, 1), "Stage left", QColor(),
                                   QString("Visible only"));
        QCOMPARE(titled.heading(), QStringLiteral("Common settings – Stage left"));
        QCOMPARE(titled.summaryText(), QStringLiteral("1 devices · 1 SEK · 0 SKM"));

        // Neither id is in the store. The summary counts the devices found and not the ids given,
        // so it says 0 and the empty note shows.
        CommonSettingsPanel unknown(&TestStore::writes(kit.store), {77, 78}, QString(), QColor(),
                                    std::nullopt);
        QVERIFY(!unknown.emptyLabel()->isHidden());
        QCOMPARE(unknown.emptyLabel()->text(), QStringLiteral("No devices."));
        QCOMPARE(unknown.summaryText(), QStringLiteral("0 devices · 0 SEK · 0 SKM"));
        QVERIFY(unknown.rowCaptions().isEmpty());

        // The heading's fixed part changes with the language, while the title given as plain text
        // is used as it stands.
        setTestLanguage("et");
        CommonSettingsPanel estonian(&TestStore::writes(kit.store), ids, "Lava", QColor(), std::nullopt);
        QCOMPARE(estonian.heading(), QStringLiteral("Ühised seaded – Lava"));
        QCOMPARE(estonian.summaryText(), QStringLiteral("10 seadet · 6 SEK · 4 SKM"));
    }

    void rowsFollowTheDeviceTypes()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        // With SKMs alone, the settings that only a SEK reports have no row, so control() gives
        // null for them.
        CommonSettingsPanel skms(&TestStore::writes(kit.store), {a, b}, QString(), QColor(), std::nullopt);
        QVERIFY(!skms.control("headphoneVolume"));
        QVERIFY(!skms.control("micLineSelection"));
        QVERIFY(!skms.control("cableEmulation"));
        QVERIFY(skms.control("micPreampGain"));
        // A bare number means that every selected device has the setting; "1/3" would mean one of
        // three.
        QCOMPARE(skms.countOf("micPreampGain"), QStringLiteral("2"));
        QVERIFY(skms.control("rfChannelId"));
        QVERIFY(!skms.control("micLink")); // no links yet

        const qint64 c = kit.addDevice("SEK", "C");
        CommonSettingsPanel mixed(&TestStore::writes(kit.store), {a, b, c}, QString(), QColor(),
                                  std::nullopt);
        // Only the SEK has a headphone volume, so it counts 1 of 3, while all three have a preamp
        // gain.
        QCOMPARE(mixed.countOf("headphoneVolume"), QStringLiteral("1/3"));
        QCOMPARE(mixed.countOf("micPreampGain"), QStringLiteral("3"));
        QVERIFY(mixed.rowCaptions().contains(QStringLiteral("RF Channel")));
        // A device that appears in the store gets its rows.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(a, 0, 4)).has_value());
        // The panel was built before the link existed, so it has to add the row by itself when the
        // store changes.
        QTRY_VERIFY(mixed.control("micLink"));
        // Only device a was linked, out of the three selected.
        QCOMPARE(mixed.countOf("micLink"), QStringLiteral("1/3"));
    }

    void sharedAndMixedSliders()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        // Two devices agree and one differs, which is enough for the row to count as mixed.
        for (const int gain : {10, 12, 10}) {
            ids.append(kit.addDevice("SEK", QStringLiteral("G%1").arg(gain)));
            kit.put(path(kPaired, ids.last()), "micPreampGain", gain);
        }
        CommonSettingsPanel panel(&TestStore::writes(kit.store), ids, QString(), QColor(), std::nullopt);
        // A mixed row shows a dash and has no value. Its fader rests at a fixed place, so the 0.0
        // below is no device's gain.
        QCOMPARE(panel.entry("micPreampGain")->text(), QStringLiteral("—"));
        QCOMPARE(panel.entry("micPreampGain")->value(), std::nullopt);
        QCOMPARE(panel.fader("micPreampGain")->value(), 0.0);
        // The dBFS slider rests at its lower end.
        kit.put(path(kPaired, ids.first()), "micTestToneLevel", -30);
        // Only the first device gets -30, so the levels now differ and this row turns mixed as
        // well.
        QTRY_COMPARE(panel.entry("micTestToneLevel")->text(), QStringLiteral("—"));
        QCOMPARE(panel.fader("micTestToneLevel")->value(), -60.0);

        // The one differing gain goes from 12 to 10, all three agree, and the row shows the number
        // again.
        kit.put(path(kPaired, ids.at(1)), "micPreampGain", 10);
        QTRY_COMPARE(panel.entry("micPreampGain")->value(), std::optional<double>(10));
        QVERIFY(panel.entry("micPreampGain")->text() != QStringLiteral("—"));

        // The minus button lowers each by 1 dB and keeps the differences.
        kit.put(path(kPaired, ids.at(1)), "micPreampGain", 12);
        // The button's object name is the setting's key followed by "Minus".
        auto* minus = panel.findChild<QToolButton*>("micPreampGainMinus");
        QVERIFY(minus && !minus->isHidden());
        // The step buttons of these rows exist but are hidden, so findChild still finds them.
        QVERIFY(panel.findChild<QToolButton*>("headphoneVolumeMinMinus")->isHidden());
        QVERIFY(panel.findChild<QToolButton*>("micTestToneLevelMinus")->isHidden());
        kit.mark();
        minus->click();
        // Steps are relative: 10, 12 and 10 become 9, 11 and 9. Sending one common value would
        // have lost the difference.
        QTRY_COMPARE(panel.result(), std::optional<QString>("3 devices changed (-1 dB)"));
        QCOMPARE(kit.member(path(kPaired, ids.at(1)), "micPreampGain"), JSONValue(11));
        QCOMPARE(kit.member(path(kPaired, ids.at(2)), "micPreampGain"), JSONValue(9));
        QVERIFY(!panel.busy());
    }

    void faderSendsTheLastValueAfterAPause()
    {
        // Declared first and so destroyed last, after the panel whose pause runs on it. Time moves
        // only when the test advances it.
        ScopedManualClock time;
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        const qint64 b = kit.addDevice("SEK", "B");
        const qint64 skm = kit.addDevice("SKM", "S");
        for (const qint64 id : {a, b})
            kit.put(path(kPaired, id), "headphoneVolume", -10);
        CommonSettingsPanel panel(&TestStore::writes(kit.store), {a, b, skm}, QString(), QColor(),
                                  std::nullopt);
        kit.mark();
        // Makes 27 changes, from -10 to 3 in steps of 0.5, with 100 ms after each. Every change
        // starts the pause again, so none of them is sent although 2.7 s go by in all.
        for (double v = -10; v <= 3; v += 0.5) {
            panel.faderChanged("headphoneVolume", v);
            time.clock.advance(100);
        }
        QCOMPARE(kit.writes(), QStringList{});
        // The entry already shows the value being dragged, while the store still holds -10.
        QCOMPARE(panel.entry("headphoneVolume")->text(), QStringLiteral("+3 dB"));
        QCOMPARE(panel.draft("headphoneVolume"), std::optional<double>(3));
        // The loop left 100 ms after the last change, so this makes 299, one short of the 300 ms
        // pause.
        time.clock.advance(199);
        QCOMPARE(kit.writes(), QStringList{});
        time.clock.advance(1);
        // One write for each SEK, in the order of the selection. The SKM is selected too but has
        // no headphone volume and gets none.
        QTRY_COMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, a), "PUT " + path(kPaired, b)}));
        QTRY_COMPARE(panel.result(), std::optional<QString>("2 devices updated"));
        // The draft is dropped once the value is sent, and the row then shows the store's value
        // again.
        QCOMPARE(panel.draft("headphoneVolume"), std::nullopt);
        QCOMPARE(kit.member(path(kPaired, b), "headphoneVolume"), JSONValue(3));

        // Two sliders in turn: each sends its own last value.
        kit.mark();
        // The second slider must not replace the waiting value of the first, so each setting needs
        // a pause and a draft of its own.
        panel.faderChanged("headphoneVolume", -100);
        panel.faderChanged("micPreampGain", 7);
        QCOMPARE(panel.entry("headphoneVolume")->text(), QStringLiteral("MUTE"));
        time.clock.advance(300);
        // Two SEKs take the headphone volume and all three devices the gain: 2 + 3 = 5 writes.
        QTRY_COMPARE(kit.writes().size(), 5);
        QCOMPARE(kit.member(path(kPaired, a), "headphoneVolume"), JSONValue(-100));
        QCOMPARE(kit.member(path(kPaired, skm), "micPreampGain"), JSONValue(7));
    }

    void choicesTogglesAndColours()
    {
        OfflineStoreKit kit;
        const qint64 sek = kit.addDevice("SEK", "E");
        const qint64 skm = kit.addDevice("SKM", "M");
        // The two spellings differ only in case and must count as one shared colour, not as a
        // mixed row.
        kit.put(path(kPaired, sek), "connectedStateColor", "#ff0000");
        kit.put(path(kPaired, skm), "connectedStateColor", "#FF0000");
        CommonSettingsPanel panel(&TestStore::writes(kit.store), {sek, skm}, QString(), QColor(Qt::darkCyan),
                                  std::nullopt);
        // Low cut off on both types is one shared value.
        auto* lowCut = qobject_cast<QToolButton*>(panel.control("micLowCutHz"));
        QCOMPARE(lowCut->text(), QStringLiteral("Off"));
        QVERIFY(!lowCut->menu()->actions().first()->icon().isNull());
        QCOMPARE(qobject_cast<QToolButton*>(panel.control("micTestToneEnabled"))->text(),
                 QStringLiteral("Off"));

        QWidget* colours = panel.control("connectedStateColor");
        // The panel was given a valid colour of its own, and this swatch is there beside the fixed
        // ones.
        QVERIFY(colours->findChild<QAbstractButton*>("swatch-group"));
        QVERIFY(colours->findChild<QLabel*>()->isHidden()); // the shared red shows no dash
        kit.mark();
        colours->findChild<QAbstractButton*>("swatch-green")->click();
        QTRY_COMPARE(kit.writes().size(), 2);
        // Compared in upper case, so the test does not depend on how the colour's letters are
        // written.
        QTRY_COMPARE(kit.member(path(kPaired, skm), "connectedStateColor").stringValue()->toUpper(),
                     QStringLiteral("#00FF00"));

        kit.mark();
        QVERIFY(pickMenuEntry(panel.control("micTestToneEnabled"), "On"));
        QTRY_COMPARE(kit.writes().size(), 2);
        // The button's text comes from the devices' values, so it changes once the writes are in
        // the store.
        QTRY_COMPARE(qobject_cast<QToolButton*>(panel.control("micTestToneEnabled"))->text(),
                     QStringLiteral("On"));
    }

    void rfAndLinkModeConfirmations()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        // The last argument puts B on RF index 1, shown as "RF 2", and A stays on index 0. The two
        // differ, so the button shows a dash.
        const qint64 b = kit.addDevice("SEK", "B", 1);
        CommonSettingsPanel panel(&TestStore::writes(kit.store), {a, b}, QString(), QColor(), std::nullopt);
        QCOMPARE(qobject_cast<QToolButton*>(panel.control("rfChannelId"))->text(), QStringLiteral("—"));
        {
            // The block ends this recorder before the next one is made, so the answerers are put
            // back in the right order.
            PromptRecorder no(false);
            kit.mark();
            panel.chooseRF(1);
            QCOMPARE(no.asked.size(), 1);
            QCOMPARE(no.asked.first().title, QStringLiteral("Change RF Channel?"));
            QCOMPARE(no.asked.first().cancelText, QStringLiteral("Cancel"));
            QCOMPARE(no.asked.first().confirmText, QStringLiteral("Change"));
            // Gives a write that should not happen the time to show up before the list is checked.
            QVERIFY(WidgetsQuiet::settle());
            QCOMPARE(kit.writes(), QStringList{});
            // A declined question leaves no result line, not even a note that nothing was done.
            QCOMPARE(panel.result(), std::nullopt);
        }
        {
            PromptRecorder yes(true);
            QVERIFY(pickMenuEntry(panel.control("rfChannelId"), "RF 2"));
            // B is on RF 2 already, so only A is moved and counted.
            QTRY_COMPARE(panel.result(), std::optional<QString>("1 devices moved to RF 2"));
            QTRY_COMPARE(qobject_cast<QToolButton*>(panel.control("rfChannelId"))->text(),
                         QStringLiteral("RF 2"));
            panel.chooseRF(1);
            // Still 1 from the choice before: the panel looks for devices to move before it asks.
            QCOMPARE(yes.asked.size(), 1); // nothing to move: no question
            QCOMPARE(panel.result(), std::optional<QString>("All devices are already on RF 2"));
        }

        const qint64 c = kit.addDevice("SEK", "C", 1);
        // Two in-ear links, for a and b, both in mode 4. Device c gets none, hence the "2/3"
        // below.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, a, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(1, b, 4)).has_value());
        CommonSettingsPanel linked(&TestStore::writes(kit.store), {a, b, c}, QString(), QColor(),
                                   std::nullopt);
        QTRY_VERIFY(linked.control("iemLink"));
        QCOMPARE(linked.countOf("iemLink"), QStringLiteral("2/3"));
        // Would answer yes if asked; the test first checks that no question comes at all.
        PromptRecorder never(true);
        // Mode 7 does not fit the channel count of either link, so both are left out, and with
        // nothing to change the panel reports that without asking.
        linked.chooseLinkMode(true, 7);
        QVERIFY(never.asked.isEmpty());
        QCOMPARE(linked.result(),
                 std::optional<QString>(
                     "Nothing to change – 2 links have a different channel count (mono/stereo)"));
        kit.mark();
        linked.chooseLinkMode(true, 3);
        // One question covers both links, though each link then gets a write of its own.
        QCOMPARE(never.asked.size(), 1);
        QCOMPARE(never.asked.first().title, QStringLiteral("Change IEM Link Mode?"));
        QTRY_COMPARE(linked.result(), std::optional<QString>("2 links changed: LIVE Link Density"));
        // Counts only the writes to link paths.
        QCOMPARE(kit.writes().filter("/api/audio/links/").size(), 2);
    }

    // The real box over the window: the panel does not wait in it. A switch
    // of the language words the question again; a panel that goes while it
    // is up takes it along, unanswered; Change moves the devices.
    void theQuestionLivesAsLongAsItsPanel_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("panel gone") << true;
        QTest::newRow("Change") << false;
    }
    // No PromptRecorder is installed here, so chooseRF opens a real message box and returns while
    // it is still open. That is what lets the test change the language or delete the panel in the
    // meantime.
    void theQuestionLivesAsLongAsItsPanel()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        PromptWindow window;
        auto* panel = window.hold(
            new CommonSettingsPanel(&TestStore::writes(kit.store), {a}, QString(), QColor(), std::nullopt));
        QVERIFY(window.expose());
        kit.mark();
        panel->chooseRF(1);
        // A guarded pointer, so that the box's deletion can be seen as null.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Change RF Channel?"));
        // The index 1 passed to chooseRF is worded as channel 2.
        QCOMPARE(box->informativeText(), QStringLiteral("1 devices will be moved to RF Channel 2."));
        setTestLanguage("et");
        QEvent languageChange(QEvent::LanguageChange);
        // Sent straight to the box, so its new words are there when the call returns and need no
        // waiting.
        QCoreApplication::sendEvent(box, &languageChange);
        QCOMPARE(box->text(), QStringLiteral("Vahetada RF Channel?"));
        QCOMPARE(box->informativeText(), QStringLiteral("1 seadet viiakse RF Channel 2 peale."));
        QCOMPARE(PromptWindow::confirmButton(*box)->text(), QStringLiteral("Muuda"));
        if (leave) {
            // The box must go with its panel: an answer given later would reach a panel that no
            // longer exists.
            delete panel;
            QTRY_VERIFY(!box);
            QCOMPARE(kit.writes(), QStringList{});
            return;
        }
        PromptWindow::confirmButton(*box)->click();
        // The question was asked in English, but the result is worded in the language in force
        // when the move is done.
        QTRY_COMPARE(panel->result(), std::optional<QString>("1 seadet viidud RF 2 peale"));
    }

    void readOnlyStoreSendsNothing()
    {
        ScopedManualClock time;
        // Declared before the store, so the station is still there when the store is destroyed. It
        // records every request it gets, which is what the last check relies on.
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/mts/paired/all",
                            parsed(R"([{"mtUid":4,"type":"SEK","name":"Ear","serial":"4711",
            "rfChannelId":0,"micPreampGain":12,"micLowCutHz":20,"micTestToneEnabled":false,"headphoneVolume":-6}])"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        CommonSettingsPanel panel(&TestStore::writes(store), {4}, QString(), QColor(), std::nullopt);
        // Connecting makes requests of its own, so only those after this point count.
        const qsizetype before = station.requestLines().size();
        // A send waiting for its pause when the lock comes.
        panel.faderChanged("headphoneVolume", 2);
        // Comes while the headphone value is still waiting for its pause, so the lock has to stop
        // a send that was started before it.
        TestStore::usage(store).setUserLock(true);
        QTRY_COMPARE(panel.lockLabel()->text(),
                     QStringLiteral("Can’t change: Locked to view-only (your lock)"));
        QVERIFY(!panel.lockLabel()->isHidden());
        QVERIFY(!panel.control("micPreampGain")->isEnabled());
        // The whole 300 ms pause runs out under the lock; the waiting value must be dropped and
        // not sent.
        time.clock.advance(300);

        PromptRecorder yes(true);
        // From here each way to change a value is called directly, as the disabled controls would
        // not let a click through: a typed number, a step, a choice and an RF move.
        panel.typed("micPreampGain", 20, false);
        panel.stepAll("micPreampGain", 1);
        panel.choose("micTestToneEnabled", JSONValue(true));
        panel.chooseRF(1);
        // The lock is checked before the question, so nobody is asked to confirm a change that
        // cannot be made.
        QVERIFY(yes.asked.isEmpty());
        QCOMPARE(panel.result(), std::optional<QString>("Can’t change: Locked to view-only (your lock)"));
        QVERIFY(WidgetsQuiet::settle());
        // Waiting for things to settle first gives a late request the chance to appear.
        QCOMPARE(station.requestLines().mid(before), QStringList{});
    }

    void sheet()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        CommonSettingsSheet sheet(&TestStore::writes(kit.store),
                                  {QUuid::createUuid(), {a}, "Stage left", QColor(), std::nullopt});
        QCOMPARE(sheet.title(), QStringLiteral("Common settings – Stage left"));
        QVERIFY(sheet.panel()->control("micPreampGain"));
        QCOMPARE(sheet.closeButton()->text(), QStringLiteral("Close"));
        QCOMPARE(sheet.closeButton()->toolTip(),
                 QStringLiteral("Closes the window – chosen values have already been sent (Esc)"));
        sheet.show();
        // Escape has to end the dialog through its normal rejection, and exactly once.
        QSignalSpy closed(&sheet, &QDialog::rejected);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);

        // Set before the second sheet is made, whose close button must then have no tooltip.
        AppSettings::shared().setTooltips(false);
        CommonSettingsSheet empty(&TestStore::writes(kit.store),
                                  {QUuid::createUuid(), {}, QString(), QColor(), std::nullopt});
        QVERIFY(empty.closeButton()->toolTip().isEmpty());
        // A sheet opened for no devices shows the panel's empty note instead of rows.
        QVERIFY(!empty.panel()->emptyLabel()->isHidden());
    }
};

QTEST_MAIN(TestCommonSettingsPanel)
#include "tst_commonsettingspanel.moc"
