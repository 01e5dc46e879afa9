// Screenshots of the EW-DX views from receivers held in memory (planned ones,
// so nothing connects): the strips in three sizes (online with transmitter,
// offline, an alert, SYNC and MUTE) light and with the strips forced dark,
// the inspector for one and two channels, the add sheet in its three modes,
// the log sheet, and the page with grid, bars and inspector, in view only
// and empty; light and dark, 100 % and 150 %, English and Estonian, and at
// 150 % the page built at 100 % and switched while shown ("_live") (not a test):
//   bash scripts/netless.sh build/ewdx-gallery <folder>

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/ewdx/EWDXInspector.h"
#include "ui/families/ewdx/EWDXSheets.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/families/ewdx/EWDXView.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

// Set once in main(), before the first shot, without a slash at its end.
QString g_folder;
// Language, look and scale of the current round, as in "-en-", the look and then "_150". It has to
// be set before rooted() or rootedLive() is called, because shot() puts it into the file name.
QString g_suffix;

void shot(QWidget* w, const QString& name)
{
    w->show();
    // Runs the event loop so that layout and painting are done before the grab.
    QTest::qWait(120);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Device ids. A channel id is the device id, a slash and the index from 0, so "offline-rack-a/1"
// is the second channel of RACK A.
const QString kRackA = QStringLiteral("offline-rack-a");
const QString kRackB = QStringLiteral("offline-rack-b");

// Fills the manager once for all rounds. The devices are added first, and update() and chan() then
// set their fields directly, in place of replies from a receiver.
void fill(EWDXManager& m)
{
    m.planning().addOfflineDevice(kRackA);
    m.planning().addOfflineDevice(kRackB);
    m.update(kRackA, [](EWDXDevice& d) {
        d.name = QStringLiteral("RACK A");
        d.product = QStringLiteral("EWDX4CHDS");
        d.firmware = QStringLiteral("4.0.2");
        d.serial = QStringLiteral("2812004417");
        // Set by hand: RACK A was added as a planned device and is shown as online only because of
        // this.
        d.online = true;
        d.protocolVersion = QStringLiteral("3.0");
        d.band = QStringLiteral("Q1-9");
        d.legacyMode = true;
        d.encryption = true;
    });
    // FOH is not set online, and it needs a password, which the third mode of the add sheet uses.
    m.update(kRackB, [](EWDXDevice& d) {
        d.name = QStringLiteral("FOH");
        d.product = QStringLiteral("EWDX2CHS");
        d.firmware = QStringLiteral("3.2.0");
        d.legacy = true;
        d.needsPassword = true;
    });
    // Returns a function that fills a channel with a working transmitter. It captures by value, so
    // it can be kept after live() has returned. The name is kept as a pointer, which is fine for
    // the literals passed here.
    const auto live = [](const char* name, qint64 kHz, double rssi, qint64 lqi, double level) {
        return [=](EWDXChannel& c) {
            c.name = QString::fromLatin1(name);
            c.frequencyKHz = kHz;
            c.rssi = rssi;
            c.lqi = lqi;
            c.level = level;
            c.diversity = 1;
            c.gain = 12;
            c.outputLevel = 0;
            // tx holds what the transmitter reports and sync what it should have. Both have a trim
            // of 0, so on this point the channel is in sync.
            c.tx = JSONObject{{QStringLiteral("type"), JSONValue("SKM_DX")},
                              {QStringLiteral("name"), JSONValue(name)},
                              {QStringLiteral("trim"), JSONValue(0)},
                              {QStringLiteral("capsule"), JSONValue("MMD_935")},
                              {QStringLiteral("version"), JSONValue("4.0.2")}};
            c.sync = JSONObject{{QStringLiteral("trim"), JSONValue(0)},
                                {QStringLiteral("lowcut"), JSONValue("80Hz")}};
            c.batteryGauge = 70;
            c.batteryMinutes = 245;
        };
    };
    m.chan(kRackA, 0, live("LEAD", 518500, -68, 92, -14));
    // Starts from live() and changes it afterwards. The order matters: live() replaces tx as a
    // whole, and the inserts below need a tx that is there. The trim becomes 3 while sync still
    // says 0, so this channel differs from its settings; it is also muted and peaking.
    m.chan(kRackA, 1, [&](EWDXChannel& c) {
        live("BV 1", 519125, -82, 35, -4)(c);
        c.warnings = {QStringLiteral("AfPeak")};
        c.mute = true;
        c.diversity = 2;
        c.tx->insert(QStringLiteral("type"), JSONValue("SK_DX"));
        c.tx->insert(QStringLiteral("trim"), JSONValue(3));
        c.batteryType = QStringLiteral("Primary Cell");
    });
    // No call to live(): this channel has a frequency and RF but no name and no transmitter, and
    // two warnings at once.
    m.chan(kRackA, 2, [&](EWDXChannel& c) {
        c.frequencyKHz = 520400;
        c.rssi = -97;
        c.warnings = {QStringLiteral("NoLink"), QStringLiteral("AfPeak")};
    });
    m.chan(kRackA, 3, live("GTR", 521050, -74, 60, -30));
    m.chan(kRackB, 0, [](EWDXChannel& c) { c.name = QStringLiteral("HOST"); });
    // An empty edit, so this channel has nothing set but what it starts with.
    m.chan(kRackB, 1, [](EWDXChannel&) {});
}

/// Shoots what `make` builds inside a root that has the interface scale
/// before anything is built (as the main window is for its pages).
void rooted(const QString& name, double width, double height, const std::function<QWidget*(QWidget*)>& make)
{
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    SoftBackground::apply(&holder);
    UIScaleController::shared().addRoot(&holder);
    // The holder is passed as the parent, so the widget is built inside the scaled root and is
    // deleted with the holder.
    layout->addWidget(make(&holder));
    // A width of 0 leaves the size to the layout, and the height is then ignored; the strips use
    // this. Otherwise both are points: 320 by 1100 become 480 by 1650 pixels at a factor of 1.5.
    if (width > 0)
        holder.resize(UIScale::px(&holder, width), UIScale::px(&holder, height));
    shot(&holder, name);
}

/// As rooted(), but built at 100 % and switched to the scale now in force
/// while shown: what a live change of the interface scale makes of it.
void rootedLive(const QString& name, double width, double height,
                const std::function<QWidget*(QWidget*)>& make)
{
    UIScaleController& scale = UIScaleController::shared();
    // Remembered before the factor is lowered and set again further down, so the caller finds the
    // scale it had.
    const double target = scale.factor();
    scale.setFactor(1.0);
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    SoftBackground::apply(&holder);
    scale.addRoot(&holder);
    layout->addWidget(make(&holder));
    // Sized for 100 % first, 1200 by 760 for the online page, and then again after the switch,
    // 1800 by 1140 at 1.5. Without the second call the enlarged page would have to fit into the
    // old window.
    holder.resize(UIScale::px(&holder, width), UIScale::px(&holder, height));
    holder.show();
    // Lets the page be laid out and painted at 100 %, so that the switch meets a page in use and
    // not one still being built.
    QTest::qWait(60);
    scale.setFactor(target);
    holder.resize(UIScale::px(&holder, width), UIScale::px(&holder, height));
    // The added "_live" keeps this picture apart from the one that rooted() takes under the same
    // name and suffix.
    shot(&holder, name + QStringLiteral("_live"));
}

QWidget* stripRow(EWDXManager& m, StripSize size, QWidget* parent)
{
    auto* row = new QWidget(parent);
    // Applied to the row before the strips are made in it, so that they are built within the
    // colours of the strip setting.
    StripColorScheme::apply(row);
    // Makes the row paint its own background from its palette; otherwise the background of the
    // holder would show between the strips.
    row->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(6);
    for (const EWDXChannel& c : m.strips().orderedChannels()) {
        auto* strip = new EWDXStrip(c, m.device(c.deviceId), size, row);
        // Selects the first channel of RACK A only. The index alone would also match the first
        // channel of FOH.
        strip->setSelected(c.index == 0 && c.deviceId == kRackA);
        layout->addWidget(strip, 0, Qt::AlignTop);
    }
    // Takes up the width left over, so the strips stay together on the left.
    layout->addStretch();
    return row;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Made before the first setting is written and before the managers are used, and kept until
    // main() ends.
    TestProfile profile;
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    // Nothing in this program moves this clock, so times and ages are the same in all rounds.
    ScopedManualClock clock;
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
    EWDXManager& m = EWDXManager::shared();
    // Done once before the loops. The rounds only read these receivers, which stay until the empty
    // page at the end.
    fill(m);
    // Thirty lines for the log sheet in turn: even numbers go to FOH, odd ones to RACK A, fifteen
    // each.
    for (int i = 0; i < 30; ++i)
        m.logLine(i % 2 ? kRackA : kRackB,
                  QStringLiteral("GET /api/rf/channels/0 → 200 {\"frequency\":518500}"));

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        for (const AppAppearance look : looks) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QLatin1Char('-') +
                           look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
                // Needed in each round, because the last page of the round before leaves the
                // access at view only.
                OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
                for (const bool dark : {false, true}) {
                    // Written before the strips are built, since stripRow() applies the colours
                    // while it makes the row.
                    UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), dark);
                    for (const StripSize size : StripSize::allCases())
                        rooted(QStringLiteral("strips_") + size.caseName() +
                                   (dark ? QStringLiteral("_forced_dark") : QString()),
                               0, 0, [&m, size](QWidget* p) { return stripRow(m, size, p); });
                }
                // Switched off again, so that the inspectors and pages below follow the look and
                // are not forced dark.
                UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), false);
                // Channel 1 of RACK A is the one with the mute, the peak and the trim that
                // differs.
                rooted(QStringLiteral("inspector_one"), 320, 1100,
                       [&m](QWidget* p) { return new EWDXInspector(m, {kRackA + QStringLiteral("/1")}, p); });
                // A channel with a transmitter beside one without, so the pane has to join unequal
                // values.
                rooted(QStringLiteral("inspector_two"), 320, 800, [&m](QWidget* p) {
                    return new EWDXInspector(
                        m, {kRackA + QStringLiteral("/0"), kRackA + QStringLiteral("/2")}, p);
                });
                {
                    // The mode follows from the two optional arguments: neither gives the empty
                    // form, a found receiver fills it in, and a device id asks for the password of
                    // that device.
                    EWDXAddSheet add(m, std::nullopt, std::nullopt);
                    shot(&add, QStringLiteral("add_sheet"));
                    EWDXFound found;
                    found.product = QStringLiteral("EWDX2CHD");
                    found.serial = QStringLiteral("2812009911");
                    found.ip = QStringLiteral("192.168.1.50");
                    found.hostName = QStringLiteral("ewdx-em2-stage.local");
                    EWDXAddSheet fromFound(m, std::nullopt, found);
                    shot(&fromFound, QStringLiteral("add_sheet_found"));
                    EWDXAddSheet password(m, kRackB, std::nullopt);
                    shot(&password, QStringLiteral("add_sheet_password"));
                    EWDXLogSheet log(m);
                    shot(&log, QStringLiteral("log_sheet"));
                }
                // At 100 % there would be no change of scale to show. It runs before the loop
                // below, while the access is still online.
                if (scale > 1)
                    rootedLive(QStringLiteral("page_online"), 1200, 760, [](QWidget* p) {
                        QWidget* page = EWDXScreen::make(p);
                        // make() returns a plain QWidget. The cast is right only as long as the
                        // widget it makes is an EWDXView.
                        static_cast<EWDXView*>(page)->setSelection({kRackA + QStringLiteral("/1")});
                        return page;
                    });
                // View only comes second, so the online page is shot before the access changes.
                for (const SystemAccess access : {SystemAccess::online, SystemAccess::viewOnly}) {
                    OtherSystems::shared().setAccess(access, OtherSystemKind::ewdx);
                    rooted(access == SystemAccess::online ? QStringLiteral("page_online")
                                                          : QStringLiteral("page_view_only"),
                           1200, 760, [](QWidget* p) {
                               QWidget* page = EWDXScreen::make(p);
                               static_cast<EWDXView*>(page)->setSelection({kRackA + QStringLiteral("/1")});
                               return page;
                           });
                }
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
    // The empty page last: the receivers go.
    UserDefaults::standard().set("language", QStringLiteral("en"));
    AppAppearance(AppAppearance::light).apply();
    // The first picture of the empty page has no suffix at all and is saved as page_empty.png.
    g_suffix.clear();
    // All pictures with receivers must be taken before this point, as nothing fills the manager
    // again.
    m.removeDevice(kRackA);
    m.removeDevice(kRackB);
    rooted(QStringLiteral("page_empty"), 1000, 600, [](QWidget* p) { return EWDXScreen::make(p); });
    // The first-use help after a live change to 150 %, beside the same page built there.
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        UIScaleController::shared().setFactor(1.5);
        // Written out by hand, because the look stays light from here on and only the language
        // changes.
        g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QStringLiteral("-light_150");
        rooted(QStringLiteral("page_empty"), 1000, 600, [](QWidget* p) { return EWDXScreen::make(p); });
        // Reads the factor of 1.5 set above as its target. Both pictures get the same suffix,
        // page_empty and page_empty_live, so they can be laid side by side.
        rootedLive(QStringLiteral("page_empty"), 1000, 600, [](QWidget* p) { return EWDXScreen::make(p); });
    }
    UIScaleController::shared().setFactor(1.0);
    UserDefaults::standard().set("language", QStringLiteral("en"));
    return 0;
}
