// Screenshots of the hub pages with stand-in families: the home page with
// families on, off and offline, the all-devices page with two families, one
// folded section and the L 6000 chargers, and the network search sheet with
// base stations found, one family off, one offline and one with Added and
// Add rows; light and dark, 100 % and 150 %, English and Estonian (not a
// test):
//   bash scripts/netless.sh build/hub-gallery <folder>
// Everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "app/compose/views/ShellPages.h"
#include "fakes/FakeFamilyManager.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "session/SystemCounts.h"
#include "support/ChargerFeed.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/hub/HomeView.h"
#include "ui/hub/NetworkSearchSheet.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// Set once in main from the first argument, or from the working folder if there is none; shot()
// puts it in front of each file name, so it has to be set before the first picture.
QString g_folder;
// Rewritten in main for each mix of language, look and scale, so that a later picture doesn't
// overwrite an earlier one of the same page.
QString g_suffix;

void shot(QWidget* w, const QString& name)
{
    // The widget is shown first and the event loop then runs for 80 ms, so that queued layouts and
    // timers act before grab() takes the widget at its current size.
    w->show();
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

FamilyDevice device(const QString& id, bool connected, std::optional<QDateTime> seen)
{
    // The members are filled by position: the id goes into the first two, and those left as {}
    // stay empty. An empty seen stands for a device without a last contact.
    return FamilyDevice{id, id, {}, {}, connected, seen, {}, {}};
}

/// A hub section over a stand-in family, listing its devices by id.
FamilyViews section(OtherSystemKind kind, int rank, FakeFamilyManager* fake)
{
    FamilyViews views;
    FamilyHubSection hub;
    // The folded state set in main is stored under a key that ends in this word, as in
    // "gallery.dante", so the two must change together.
    hub.word = QStringLiteral("gallery.") + kind.rawValue();
    hub.rank = rank;
    // The device list is read when the page builds the section, not here. The lambda keeps a bare
    // pointer, so the fake has to outlive the registered views. The label comes back without a
    // parent, and the caller has to place it.
    hub.content = [fake](int, qint64, AppModel*) -> QWidget* {
        QStringList ids;
        for (const FamilyDevice& d : fake->devices)
            ids.append(d.id);
        return new QLabel(ids.join(u'\n'));
    };
    // Title and summary are set again on each call, so the count is the one that holds at that
    // moment.
    hub.refresh = [kind](CollapsibleTileSection& shown) {
        shown.setTitle(kind.title());
        shown.setSummary(SystemCounts::of(kind).text(), 0);
    };
    views.hubSection = hub;
    return views;
}

void setFamily(OtherSystemKind kind, bool on, SystemAccess access)
{
    // Being on and being reachable are set apart from each other: main has PSM 1000 on with
    // offline access, while two other families are off.
    OtherSystems::shared().setEnabled(on, kind);
    OtherSystems::shared().setAccess(access, kind);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    // Installed before the families are registered, so that whatever they do with secrets
    // afterwards meets the store in memory.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    // Has to be set before the offline station "Plan A" is created below.
    OfflineStation::testNoSave = true;
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    ScopedManualClock clock;
    const QDateTime now = clock.clock.now();

    // Covers all kinds, so the lookups below find an entry for whichever family they name. It is
    // declared before the section views, which hold pointers into it, and is therefore destroyed
    // after them.
    ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
    // Digital 6000 live and planned, EW-DX found, PSM 1000 offline, L 6000 with one charger, Dante seen.
    setFamily(OtherSystemKind::d6000, true, SystemAccess::online);
    // Three ages of last contact: seen now, seen 40 seconds ago and not seen at all.
    fakes[OtherSystemKind::d6000].devices = {device("rx-a", false, now),
                                             device("rx-b", false, now.addSecs(-40)),
                                             device("offline-1a2b3c4d", false, std::nullopt)};
    setFamily(OtherSystemKind::ewdx, true, SystemAccess::viewOnly);
    fakes[OtherSystemKind::ewdx].devices = {device("10.0.0.41", true, now)};
    // The rows are independent of the device list above: three rows stand here against one device,
    // and the row ids a, b and c match no device id.
    fakes[OtherSystemKind::ewdx].rows = {
        FamilySearchRow{"a",
                        "EM 2 Stage L",
                        {"EW-DX EM 2", "ewdx-stage-l.local"},
                        FamilySearchRow::Trailing::added,
                        false},
        FamilySearchRow{
            "b", "EM 4 Dante", {"EW-DX EM 4 Dante", "10.0.0.42"}, FamilySearchRow::Trailing::add, true},
        FamilySearchRow{"c", "EM 2 FOH", {"EW-DX EM 2", "10.0.0.43"}, FamilySearchRow::Trailing::add, false}};
    setFamily(OtherSystemKind::psm1000, true, SystemAccess::offline);
    setFamily(OtherSystemKind::l6000, true, SystemAccess::online);
    ChargerFeed chargers;
    const QString rack = QStringLiteral("10.0.0.51");
    // The answer for this address is laid down first; chargers.add(rack) follows further down,
    // once the clock has moved on.
    chargers.answer(
        rack, ChargerFeed::charger(rack, QStringLiteral("Stage rack"),
                                   {ChargerFeed::bay(1, 1, 85, true), ChargerFeed::bay(1, 2, 8, false),
                                    ChargerFeed::bay(2, 1, 100, false), ChargerFeed::bay(2, 2, 30, false)}));
    setFamily(OtherSystemKind::axient, true, SystemAccess::viewOnly);
    setFamily(OtherSystemKind::ulxd, false, SystemAccess::viewOnly);
    setFamily(OtherSystemKind::sbc, false, SystemAccess::viewOnly);
    setFamily(OtherSystemKind::dante, true, SystemAccess::viewOnly);
    for (const char* name : {"Stagebox-1", "Console", "Recorder"})
        fakes[OtherSystemKind::dante].devices.append(device(QString::fromLatin1(name), false, now));
    fakes[OtherSystemKind::dante].rows = {FamilySearchRow{
        "Console", "Console", {"DiGiCo", "10.0.0.60"}, FamilySearchRow::Trailing::visible, false}};
    ScopedFamilyViews d6kViews(OtherSystemKind::d6000,
                               section(OtherSystemKind::d6000, 0, &fakes[OtherSystemKind::d6000]));
    ScopedFamilyViews danteViews(OtherSystemKind::dante,
                                 section(OtherSystemKind::dante, 7, &fakes[OtherSystemKind::dante]));
    // Takes these families' own views out, so that the all-devices page isn't filled with more
    // sections. L 6000 is not in the list and keeps what AppFamilyViews registered for it.
    for (const OtherSystemKind kind : {OtherSystemKind::ewdx, OtherSystemKind::axient,
                                       OtherSystemKind::psm1000, OtherSystemKind::sbc, OtherSystemKind::ulxd})
        FamilyViewRegistry::shared().remove(kind);
    UserDefaults::standard().set(QStringLiteral("tileSection.collapsed.all.gallery.dante"), true);

    StationManager manager;
    manager.addOffline(
        OfflineStation::create(QStringLiteral("Plan A"), QStringLiteral("purple"), false, false),
        std::nullopt);
    FakeServiceBrowser browser;
    // Holds a pointer to the browser, so it is declared after it and destroyed before it.
    StationDiscovery stations(&browser);
    stations.setTargetSource([] {
        return QStringList{QStringLiteral("10.0.0.11"), QStringLiteral("10.0.0.12")};
    });
    // Answers at once without a connection. The lambda captures nothing and takes its arguments by
    // value, because a coroutine may run on after the lambda object and the caller's strings are
    // gone.
    stations.setProber([](QString ip, QString source, bool) -> QCoro::Task<std::optional<DiscoveredStation>> {
        DiscoveredStation found;
        found.id = ip;
        found.ip = ip;
        found.source = source;
        found.product = QStringLiteral("Zadezavu");
        if (ip.endsWith(u'1')) {
            found.name = QStringLiteral("Stage Left");
            found.serial = QStringLiteral("ZA1234");
        }
        co_return found;
    });
    clock.clock.advance(20'000); // past the start's grace
    chargers.add(rack);

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const char* language : {"en", "et"}) {
        // Language, look and scale are set before the pages are built, and the pages are built
        // anew in each pass, so no text or size carries over from the last one.
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        for (const AppAppearance look : looks) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                // Gives "-en-light" at 100 % and "-et-dark_150" at 150 %. Two languages, two
                // looks, two scales and three pages make 24 pictures.
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QLatin1Char('-') +
                           look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
                {
                    HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
                    SoftBackground::apply(&home);
                    UIScaleController::shared().addRoot(&home);
                    // The size goes through px() after the page has been added as a root, so the
                    // window grows with the scale and both pictures show about the same part of
                    // the page. The block ends the page before the next one is built.
                    home.resize(UIScale::px(&home, 1100), UIScale::px(&home, 1000));
                    shot(&home, QStringLiteral("home"));
                }
                {
                    AllDevicesView all(ShellContext{manager, nullptr});
                    SoftBackground::apply(&all);
                    UIScaleController::shared().addRoot(&all);
                    all.resize(UIScale::px(&all, 900), UIScale::px(&all, 520));
                    shot(&all, QStringLiteral("all_devices"));
                }
                {
                    NetworkSearchSheet sheet(ShellContext{manager, nullptr}, stations);
                    UIScaleController::shared().addRoot(&sheet);
                    // Shown once before the picture, so the search has 50 ms to start and the
                    // probe answers can arrive. The sheet is not resized and keeps its natural
                    // size.
                    sheet.show();
                    QTest::qWait(50);
                    shot(&sheet, QStringLiteral("network_search"));
                }
            }
            // Back to 100 % before the next look is applied.
            UIScaleController::shared().setFactor(1.0);
        }
    }
    return 0;
}
