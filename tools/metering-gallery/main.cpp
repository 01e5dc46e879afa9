// Screenshots of the audio metering page for a visual check (not a test):
//   ../shared/tools/netless build/metering-gallery <folder>
// An offline station with Dante and without MADI cards: the Dante card with
// levels, the MADI cards with their "no card" chips and dimmed banks.

#include "devices/MeterStore.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/metering/MeteringHideAbsentToggle.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cmath>

namespace {

QString g_folder;
QString g_look; ///< "-light" or "-dark"

void save(QWidget* w, const QString& name)
{
    w->show();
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
        const double peak = i == 5 ? 0 : i == 30 ? -130 : -60 + 55 * std::abs(std::sin(i * 0.7));
        inPeak.append(peak);
        inRms.append(peak - 8);
    }
    JSONValue::Array outPeak;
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
    store.attachOffline(station);
    store.meters().ingest(danteLevels(), &store);
    AppSettings& settings = AppSettings::shared();

    settings.setMeteringHideAbsent(false);
    AudioMeteringView page(&store, settings);
    UIScaleController::shared().addRoot(&page);
    page.resize(980, 1500);
    save(&page, QStringLiteral("audio_metering") + suffix);

    settings.setMeteringHideAbsent(true);
    page.resize(980, 700);
    save(&page, QStringLiteral("audio_metering_hidden") + suffix);
    settings.setMeteringHideAbsent(false);

    MeteringHideAbsentToggle toggle(settings);
    UIScaleController::shared().addRoot(&toggle);
    save(&toggle, QStringLiteral("metering_hide_absent_toggle") + suffix);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    UserDefaults::standard().set("language", "en");
    OfflineStation::testNoSave = true;
    UIScaleController::shared().install();
    ScopedManualClock clock;

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        g_look = QLatin1Char('-') + look.rawValue();
        meteringShots(QString());
    }
    return 0;
}
