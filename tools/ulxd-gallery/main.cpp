// Screenshots of the ULX-D views for a visual check (not a test): channel
// strips at the three sizes (live, dimmed, with an alert, muted, without
// transmitter), the hub's tiles, the inspector (one channel with
// encryption MANUAL, two channels, view only), the page (empty, the grid
// with the inspector, view only, a strip's menu) and the add and log
// sheets, light and dark, 100 % and 150 %, English and Estonian:
//   ../shared/tools/netless build/ulxd-gallery <folder>
// The receivers are the built-in simulator on 127.0.0.1.

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/StripStyle.h"
#include "foundation/settings/AppAppearance.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ULXDTestKit.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDSheets.h"
#include "ui/families/ulxd/ULXDTilesSection.h"
#include "ui/families/ulxd/ULXDView.h"
#include "ui/families/ulxd/ULXStrip.h"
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
ULXChannel metered(ULXChannel c, double level, const QString& antenna)
{
    c.antenna = antenna;
    c.rfDbm = -62.0 - level;
    c.audioDbfs = -24.0 + level;
    return c;
}

void stripShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    const std::optional<ULXDevice> rx = m.device(host);
    ULXDevice quiet = *rx;
    quiet.lastSeen = Clock::shared().now().addMSecs(-31'000);
    for (const StripSize size : StripSize::allCases()) {
        QWidget area;
        SoftBackground::apply(&area);
        StripColorScheme::apply(&area);
        auto* row = new QHBoxLayout(&area);
        auto add = [&](const ULXChannel& c, const std::optional<ULXDevice>& d) {
            auto* strip = new ULXStrip(size);
            strip->setChannel(c, d);
            row->addWidget(strip, 0, Qt::AlignTop);
        };
        ULXChannel live = metered(*m.channel(host + "/1"), 0, QStringLiteral("AB"));
        live.groupChan = QStringLiteral("01,05");
        add(live, rx);
        add(metered(*m.channel(host + "/2"), 6, QStringLiteral("AX")), quiet);
        ULXChannel alert = metered(*m.channel(host + "/3"), 24, QStringLiteral("XB"));
        alert.interference = true;
        alert.tx.batteryBars = 1;
        alert.audioDbfs = -0.5;
        alert.mute = true;
        add(alert, rx);
        add(metered(*m.channel(host + "/4"), 40, QStringLiteral("XX")), rx);
        shot(&area, QStringLiteral("strips_") + size.caseName());
    }
    QWidget area;
    SoftBackground::apply(&area);
    auto* column = new QVBoxLayout(&area);
    column->addWidget(new ULXDTilesSection(m, 1));
    area.resize(UIScale::px(&area, 960), UIScale::px(&area, 300));
    shot(&area, QStringLiteral("tiles_medium"));
}

void inspectorShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    const QList<std::pair<QString, QSet<QString>>> cases{
        {QStringLiteral("inspector_empty"), {}},
        {QStringLiteral("inspector_one"), {host + "/1"}},
        {QStringLiteral("inspector_two"), {host + "/1", host + "/3"}},
    };
    for (const auto& [name, ids] : cases) {
        ULXDInspector inspector(m);
        SoftBackground::apply(&inspector);
        inspector.setChannelIds(ids);
        inspector.resize(UIScale::px(&inspector, 330), UIScale::px(&inspector, 1100));
        shot(&inspector, name);
    }
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
    ULXDInspector inspector(m);
    SoftBackground::apply(&inspector);
    inspector.setChannelIds({host + "/4"});
    inspector.resize(UIScale::px(&inspector, 330), UIScale::px(&inspector, 1100));
    shot(&inspector, QStringLiteral("inspector_viewonly"));
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
}

void pageShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    {
        ULXDScreen screen;
        screen.view()->setSelection({host + "/1"});
        screen.resize(UIScale::px(&screen, 1100), UIScale::px(&screen, 760));
        shot(&screen, QStringLiteral("page_grid"));
        std::unique_ptr<QMenu> menu(screen.view()->stripMenu(host + "/1"));
        menu->adjustSize();
        shot(menu.get(), QStringLiteral("page_menu"));
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        shot(&screen, QStringLiteral("page_viewonly"));
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
    }
    {
        ULXDAddSheet add(m);
        add.addressField()->setText(QStringLiteral("10.0.0.7"));
        add.adjustSize();
        shot(&add, QStringLiteral("sheet_add"));
        add.reject();
    }
    {
        ULXDLogSheet log(m);
        shot(&log, QStringLiteral("sheet_log"));
    }
}

void emptyPageShot()
{
    ULXDView view(ULXDManager::shared());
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
    ULXDTestKit kit;
    {
        ULXDTestKit::start({});
        g_suffix = QStringLiteral("-en-light");
        emptyPageShot();
        SharedInstance<ULXDManager>::reset();
    }
    ULXDManager& m = kit.connect({ULXDTestKit::kSim1});
    const QString host = ULXDTestKit::kSim1;
    (void)m.send(ULXDManager::Kind::write, host, QStringLiteral("SET ENCRYPTION MANUAL"));
    (void)m.send(ULXDManager::Kind::write, host, QStringLiteral("SET 1 GROUP_CHAN 01,05"));
    (void)m.send(ULXDManager::Kind::write, host, QStringLiteral("SET 3 AUDIO_MUTE ON"));
    QTest::qWait(150);
    kit.clock().advance(ULXDManager::kFlushMs);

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
