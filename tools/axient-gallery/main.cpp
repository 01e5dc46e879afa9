// Screenshots of the Axient Digital views for a visual check (not a test):
// channel strips at the three sizes (online, offline, with an alert,
// without transmitter) and the inspector (empty, one channel with ShowLink
// for ADX1 and for ADX2, three channels), the page (empty, the grid with
// the inspector, view only, a strip's menu), the add sheet (searching, with
// found rows), the log sheet and the hub's tiles, light and dark, 100 % and
// 150 %, English and Estonian:
//   ../shared/tools/netless build/axient-gallery <folder>
// The receivers are the built-in simulator on 127.0.0.1.

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/StripStyle.h"
#include "foundation/settings/AppAppearance.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/AxientTestKit.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/families/axient/AxientTilesSection.h"
#include "ui/families/axient/AxientView.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString g_folder;
QString g_suffix;

void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(60);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// A channel with meter values, as a viewed receiver streams them.
AXChannel metered(AXChannel c, double level)
{
    c.rssi = {-55.0 - level, -63.0 - level, -71.0, -88.0};
    c.antennas = QStringLiteral("BBXR");
    c.quality = 4;
    c.audioRms = -24.0 + level;
    c.audioPeak = -12.0 + 2 * level;
    return c;
}

void stripShots(AxientManager& m)
{
    const QString host = AxientTestKit::kSim1;
    const std::optional<AXDevice> rx = m.device(host);
    AXDevice quiet = *rx;
    quiet.lastSeen = Clock::shared().now().addMSecs(-31'000);
    for (const StripSize size : StripSize::allCases()) {
        QWidget area;
        SoftBackground::apply(&area);
        StripColorScheme::apply(&area);
        auto* row = new QHBoxLayout(&area);
        auto add = [&](const AXChannel& c, const std::optional<AXDevice>& d) {
            auto* strip = new AXStrip(size);
            strip->setChannel(c, d);
            row->addWidget(strip, 0, Qt::AlignTop);
        };
        add(metered(*m.channel(host + "/1"), 0), rx);
        add(metered(*m.channel(host + "/2"), 6), quiet);
        AXChannel alert = metered(*m.channel(host + "/3"), 12);
        alert.interference = true;
        alert.audioPeak = -0.5;
        alert.mute = true;
        add(alert, rx);
        add(metered(*m.channel(host + "/4"), -20), rx);
        shot(&area, QStringLiteral("strips_") + size.caseName());
    }
}

void inspectorShots(AxientManager& m)
{
    const QString host = AxientTestKit::kSim1;
    const QList<std::pair<QString, QSet<QString>>> cases{
        {QStringLiteral("inspector_empty"), {}},
        {QStringLiteral("inspector_adx1"), {host + "/3"}},
        {QStringLiteral("inspector_adx2"), {host + "/1"}},
        {QStringLiteral("inspector_three"), {host + "/1", host + "/2", host + "/4"}},
    };
    for (const auto& [name, ids] : cases) {
        AxientInspector inspector(m);
        SoftBackground::apply(&inspector);
        inspector.setChannelIds(ids);
        inspector.resize(UIScale::px(&inspector, 330), UIScale::px(&inspector, 900));
        shot(&inspector, name);
    }
}

void pageShots(AxientManager& m)
{
    {
        AxientScreen screen;
        screen.view()->setSelection({AxientTestKit::kSim1 + "/1", AxientTestKit::kSim1 + "/2"});
        screen.resize(UIScale::px(&screen, 1100), UIScale::px(&screen, 720));
        shot(&screen, QStringLiteral("page_grid"));
        std::unique_ptr<QMenu> menu(screen.view()->stripMenu(AxientTestKit::kSim1 + "/1"));
        menu->adjustSize();
        shot(menu.get(), QStringLiteral("page_menu"));
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::axient);
        shot(&screen, QStringLiteral("page_viewonly"));
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
    }
    {
        AxientAddSheet add(m);
        add.addressField()->setText(QStringLiteral("10.0.0.7"));
        add.adjustSize();
        shot(&add, QStringLiteral("sheet_add"));
        add.reject();
    }
    {
        AxientLogSheet log(m);
        shot(&log, QStringLiteral("sheet_log"));
    }
    {
        QWidget area;
        SoftBackground::apply(&area);
        auto* column = new QVBoxLayout(&area);
        column->addWidget(new AxientTilesSection(m, 0));
        area.resize(UIScale::px(&area, 760), UIScale::px(&area, 300));
        shot(&area, QStringLiteral("tiles_small"));
    }
}

void emptyPageShot()
{
    AxientManager& empty = AxientManager::shared();
    AxientView view(empty);
    SoftBackground::apply(&view);
    view.resize(UIScale::px(&view, 900), UIScale::px(&view, 500));
    shot(&view, QStringLiteral("page_empty"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    UIScaleController::shared().install();
    AxientTestKit kit;
    {
        AxientTestKit::start({});
        g_suffix = QStringLiteral("-en-light");
        emptyPageShot();
        SharedInstance<AxientManager>::reset();
    }
    AxientManager& m = kit.connect({AxientTestKit::kSim1});
    (void)m.send(AxientManager::Kind::write, AxientTestKit::kSim1, QStringLiteral("SET 3 AUDIO_MUTE ON"));
    QTest::qWait(100);
    kit.clock().advance(AxientManager::kFlushMs);

    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
        for (const AppAppearance look :
             {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)}) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QStringLiteral("-") + QString::fromLatin1(language) + u'-' + look.rawValue() +
                           (scale > 1 ? QStringLiteral("_150") : QString());
                stripShots(m);
                inspectorShots(m);
                pageShots(m);
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
    return 0;
}
