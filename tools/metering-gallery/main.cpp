// Screenshots of the audio metering page for a visual check (not a test):
//   bash scripts/netless.sh build/metering-gallery <folder>
// An offline station with Dante and without MADI cards: the Dante card with
// levels, the MADI cards with their "no card" chips and dimmed banks; the
// level history panel of a station with ten minutes of levels (clips and a
// lost connection among them), a paused chart with a box, and its PNG export;
// the metering page's device monitoring tab in one-chart and stacked mode
// (at 100 % and, switched live, at 150 %), and level bars and link-quality
// bars at several values.

#include "devices/LevelHistoryPanelModel.h"
#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "devices/MonitorViewModel.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "support/LevelHistoryStationKit.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/metering/LevelHistoryInputView.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/metering/LevelHistoryView.h"
#include "ui/metering/MeteringHideAbsentToggle.h"
#include "ui/metering/MeteringView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/ZadezavuStore.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

namespace {

QString g_folder;
// Set on every pass of the loop in main before the shots are taken. File names differ between
// looks only by this part, so a stale value would make one look overwrite the other's files.
QString g_look; ///< "-light" or "-dark"

// Appends g_look and the extension itself, so callers pass only a base name plus an optional
// suffix. The widget stays shown afterwards, which lets a caller resize it or change the scale and
// save it again.
void save(QWidget* w, const QString& name)
{
    w->show();
    // Runs the event loop, so pending layout, polish and paint work finishes before the grab.
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// Dante levels across the range: quiet channels, a few loud ones, one clipping, 16 output channels.
JSONValue danteLevels()
{
    JSONValue::Array inPeak;
    JSONValue::Array inRms;
    for (int i = 0; i < 32; ++i) {
        // Channel index 5 sits at full scale and index 30 far below the rest. The others swing
        // between -60 and -5: i = 0 gives -60, i = 2 gives about -5.8.
        const double peak = i == 5 ? 0 : i == 30 ? -130 : -60 + 55 * std::abs(std::sin(i * 0.7));
        inPeak.append(peak);
        inRms.append(peak - 8);
    }
    JSONValue::Array outPeak;
    // A plain ramp from -40 at i = 0 to -10 at i = 15. The outputs carry peaks only, with no rms
    // array.
    for (int i = 0; i < 16; ++i)
        outPeak.append(-40 + 2.0 * i);
    return JSONValue(JSONValue::Object{
        {QStringLiteral("danteIn"), JSONValue(JSONValue::Object{{"peak", inPeak}, {"rms", inRms}})},
        {QStringLiteral("aoIpOut"), JSONValue(JSONValue::Object{{"peak", outPeak}})}});
}

void meteringShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    // Needs the offline station attached first, because the ingest is also given the station's
    // read side.
    TestStore::meters(store.read()).ingest(danteLevels(), &store.read());
    AppSettings& settings = AppSettings::shared();

    // The settings object is shared, so the flag is set explicitly rather than taken from whatever
    // ran before.
    settings.setMeteringHideAbsent(false);
    AudioMeteringView page(&store.read(), settings);
    UIScaleController::shared().addRoot(&page);
    page.resize(980, 1500);
    save(&page, QStringLiteral("audio_metering") + suffix);

    // Flipped while the page is alive: the second picture comes from the same widget, not from a
    // new one.
    settings.setMeteringHideAbsent(true);
    page.resize(980, 700);
    save(&page, QStringLiteral("audio_metering_hidden") + suffix);
    // Back to off before the toggle is built, so the toggle is drawn in its off state and the next
    // look starts from the same setting.
    settings.setMeteringHideAbsent(false);

    MeteringHideAbsentToggle toggle(settings);
    UIScaleController::shared().addRoot(&toggle);
    save(&toggle, QStringLiteral("metering_hide_absent_toggle") + suffix);
}

/// Ten minutes of a singer: MIC peaks that clip now and then, a stereo IEM
/// mix, and a stretch of 40 s out of radio contact.
void recordLevels(StationRead& store, double from, double to)
{
    const QStringList vox = LevelHistory::deviceKeys(LevelHistory::storeKey(StationIdentity::id(store)), 1);
    const QStringList bass = LevelHistory::deviceKeys(LevelHistory::storeKey(StationIdentity::id(store)), 2);
    LevelHistory& history = LevelHistory::shared();
    // Ten samples a second, so the 599.9 s passed by levelHistoryShots become about 6000 rounds,
    // each writing four traces.
    for (double t = from; t <= to; t += 0.1) {
        const double s = t - from;
        const bool lost = s > 300 && s < 340;
        // Product of a slow wave (about 15 s) and a fast one (about 1.8 s), between 0 and 1, which
        // looks like syllables inside phrases.
        const double phrase = std::abs(std::sin(s * 0.21)) * std::abs(std::sin(s * 1.7));
        // Runs from -48 to -2, plus 4 during the first 0.3 s of each 97 s. Around s = 97 the
        // phrase is almost 1, so the sum is about +1.9 and the clamp in the next line turns it
        // into a clip at 0. At s = 0 the phrase is 0, and the same bump gives only -44.
        const double mic = -48 + 46 * phrase + (std::fmod(s, 97) < 0.3 ? 4 : 0);
        // While contact is lost the peak is left empty, whereas the two IEM traces keep their
        // numbers and are marked by the flag alone.
        history.record(vox[0], lost ? std::nullopt : std::optional(std::min(mic, 0.0)), mic - 9, lost, t);
        history.record(vox[1], -22 + 8 * std::sin(s * 0.3), -30 + 8 * std::sin(s * 0.3), lost, t);
        history.record(vox[2], -20 + 8 * std::cos(s * 0.27), -28 + 8 * std::cos(s * 0.27), lost, t);
        history.record(bass[0], -30 + 10 * std::abs(std::sin(s * 0.9)),
                       -38 + 10 * std::abs(std::sin(s * 0.9)), false, t);
    }
}

void levelHistoryShots(ManualClock& clock, const QString& suffix)
{
    const double now = LevelHistory::seconds(clock.now());
    // The station starts 600 s back, just before the first recorded sample at now - 599.9.
    LevelHistoryStationKit station(clock.now().addSecs(-600));
    recordLevels(station.store(), now - 599.9, now);
    // Preselects device 1 by store key and device number. It is filled in before the panel is
    // constructed.
    LevelHistorySelectionMemory::refs() = {LevelHistory::storeKey(StationIdentity::id(station.store())) +
                                           QStringLiteral("/1")};

    LevelHistoryPanel panel(station.store());
    UIScaleController::shared().addRoot(&panel);
    panel.resize(1400, 760);
    save(&panel, QStringLiteral("level_history_panel") + suffix);
    UIScaleController::shared().setFactor(1.5);
    // Width and height grow by the same 1.5 as the scale (1400 to 2100, 760 to 1140), so both
    // pictures show the same logical area.
    panel.resize(2100, 1140);
    save(&panel, QStringLiteral("level_history_panel_150pct") + suffix);
    // The scale controller is shared, so a factor left at 1.5 would carry over into every later
    // shot.
    UIScaleController::shared().setFactor(1.0);

    LevelHistoryPanelModel model(LevelHistory::shared(), StationIdentity::id(station.store()));
    model.selectAll(station.store().devices());
    LevelHistoryView view(model.tracks(station.store().devices()));
    UIScaleController::shared().addRoot(&view);
    view.resize(1300, 520);
    // Shown and given time to lay out before any input, since the scroll below uses the width of
    // the input view.
    view.show();
    QTest::qWait(50);
    // Both buttons are looked up by object name, and findChild returns null for an unknown name,
    // so renaming them in the view means changing these lines too.
    view.findChild<QToolButton*>(QStringLiteral("levelHistoryScale2"))->click();
    view.findChild<QToolButton*>(QStringLiteral("levelHistoryPause"))->click();
    LevelHistoryInputView* input = view.input();
    input->onScrollX(300, input->width());
    // The mouse button stays down during the save, so the picture catches the box in mid-drag. The
    // release follows only afterwards.
    QTest::mousePress(input, Qt::LeftButton, {}, QPoint(420, 150));
    QTest::mouseMove(input, QPoint(640, 150));
    save(&view, QStringLiteral("level_history_paused_box") + suffix);
    QTest::mouseRelease(input, Qt::LeftButton, {}, QPoint(640, 150));
    // The export is an image made by the view itself rather than a widget grab, so it bypasses
    // save and builds its file name here.
    view.snapshot().save(g_folder + QStringLiteral("/level_history_export") + suffix + g_look +
                         QStringLiteral(".png"));
    LevelHistorySelectionMemory::refs().clear();
}

/// Five minutes of three devices at one sample a second: RSSI and battery
/// drifting, one device out of range for a while.
void monitoringShots(ManualClock& clock, const QString& suffix)
{
    ZadezavuStore station;
    const qint64 ear = 1;
    const qint64 vox = 2;
    const qint64 bass = 3;
    for (int i = 0; i < 300; ++i) {
        const bool away = i > 120 && i < 160;
        // Integer division makes the batteries fall in steps. At i = 120 the first device has rssi
        // -64, battery 68 and micLqi 1 (a dip in the first 5 of every 40 samples), the second rssi
        // -85 and battery 25, the third rssi -56. The second device is "Off" for i = 121 to 159
        // but still reports rssi and battery.
        const QString list =
            QStringLiteral(R"([{"mtUid":1,"serial":"A1","type":"SEK","name":"Ear Lead","state":"Connected",
                               "rssi":%1,"batteryFillLevel":%2,"micLqi":%3},
                              {"mtUid":2,"serial":"A2","type":"SKM","name":"Vox","state":"%4","rssi":%5,"batteryFillLevel":%6},
                              {"mtUid":3,"serial":"A3","type":"SEK","name":"Bass","state":"Connected","rssi":%7,
                               "batteryFillLevel":60}])")
                .arg(-62 + int(8 * std::sin(i * 0.05)))
                .arg(80 - i / 10)
                .arg(3 + (i % 40 < 5 ? -2 : 0))
                .arg(away ? QStringLiteral("Off") : QStringLiteral("Connected"))
                .arg(-75 + int(12 * std::cos(i * 0.03)))
                .arg(35 - i / 12)
                .arg(-55 - i % 7);
        // The order in the loop matters: ingest the new list, sample it, then move the clock, so
        // each sample holds fresh values and its own second. The text must stay valid JSON, as the
        // parse result is dereferenced at once.
        station.writes().path().ingest(QStringLiteral("/api/mts/paired/all"),
                                       *JSONValue::parse(list.toUtf8()));
        TestStore::monitor(station.read()).sample(station.read());
        clock.advance(1000);
    }
    // The store lives on the stack, so the deleter does nothing; a default one would delete a
    // stack object. Copies of this pointer do not prolong its life, so both pages sit in inner
    // scopes and are gone before the function returns.
    std::shared_ptr<ZadezavuStore> store(&station, [](ZadezavuStore*) {});
    // Tab, selection and mode are stored before the page is constructed. The second mode likewise
    // gets a new page after the first is destroyed.
    UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(1));
    MonitorViewModel::setSelection({ear, vox, bass});
    UserDefaults::standard().set(MonitorViewModel::kModeKey, qint64(0));
    {
        MeteringView page(StationFaces::shared(store));
        UIScaleController::shared().addRoot(&page);
        page.resize(1300, 760);
        save(&page, QStringLiteral("monitoring_one_chart") + suffix);
        UIScaleController::shared().setFactor(1.5);
        page.resize(1950, 1140);
        save(&page, QStringLiteral("monitoring_one_chart_150pct") + suffix);
        UIScaleController::shared().setFactor(1.0);
    }
    UserDefaults::standard().set(MonitorViewModel::kModeKey, qint64(1));
    UserDefaults::standard().set(MonitorViewModel::kHiddenKey, QStringLiteral("iemLqi,iemPeak,iemRms"));
    {
        MeteringView page(StationFaces::shared(store));
        UIScaleController::shared().addRoot(&page);
        page.resize(1300, 900);
        save(&page, QStringLiteral("monitoring_stacked") + suffix);
        UIScaleController::shared().setFactor(1.5);
        page.resize(1950, 1350);
        save(&page, QStringLiteral("monitoring_stacked_150pct") + suffix);
        UIScaleController::shared().setFactor(1.0);
    }
    // These defaults outlive the function, so the hidden curves are cleared for the one-chart
    // shots of the next language or look.
    UserDefaults::standard().set(MonitorViewModel::kHiddenKey, QString());
    UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(0));
}

void barShots()
{
    QWidget sheet;
    auto* column = new QVBoxLayout(&sheet);
    // The empty entry is a bar without any level, which is a different case from the very low -70.
    const std::optional<MeterLevel> levels[] = {std::nullopt,          MeterLevel{-70, -80},
                                                MeterLevel{-20, -30},  MeterLevel{-6, -10},
                                                MeterLevel{-0.5, -10}, MeterLevel{0, -2}};
    for (const std::optional<MeterLevel>& level : levels) {
        auto* bar = new LevelBar(86, 14, &sheet);
        bar->setLevel(level);
        column->addWidget(bar);
    }
    auto* row = new QHBoxLayout;
    // An empty value and 0 are separate cases, so the element type is spelled out.
    for (const std::optional<qint64> value : {std::optional<qint64>(), std::optional<qint64>(0),
                                              std::optional<qint64>(2), std::optional<qint64>(4)}) {
        auto* bars = new LQIBars(4, &sheet);
        bars->setValue(value);
        row->addWidget(bars);
    }
    // The row has no parent until this call, which hands it to the column and so to the sheet.
    column->addLayout(row);
    UIScaleController::shared().addRoot(&sheet);
    save(&sheet, QStringLiteral("level_and_lqi_bars"));
    UIScaleController::shared().setFactor(1.5);
    save(&sheet, QStringLiteral("level_and_lqi_bars_150pct"));
    UIScaleController::shared().setFactor(1.0);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Created before the first access to the user defaults below.
    TestProfile profile;
    UserDefaults::standard().set("language", "en");
    OfflineStation::testNoSave = true;
    UIScaleController::shared().install();
    // One clock serves the whole run. Each monitoringShots call moves it on by 300 s, so later
    // level histories end at a later time.
    ScopedManualClock clock;

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        g_look = QLatin1Char('-') + look.rawValue();
        meteringShots(QString());
        barShots();
        // Only the history and monitoring shots are repeated per language, with the language in
        // the suffix, as in "level_history_panel-et-dark.png".
        for (const char* language : {"en", "et"}) {
            UserDefaults::standard().set("language", language);
            levelHistoryShots(clock.clock, QStringLiteral("-") + QString::fromLatin1(language));
            monitoringShots(clock.clock, QStringLiteral("-") + QString::fromLatin1(language));
        }
        // The loop ends on "et", so English is restored for the metering page and bars of the next
        // look.
        UserDefaults::standard().set("language", "en");
    }
    return 0;
}
