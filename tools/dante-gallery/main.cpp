// Screenshots of the Dante page over a manager fed by a stand-in DNS-SD
// browser and scripted channel readings: the device table with a lost row
// and both kinds of Zadezavu badge, the clock tab with the mixed-rate
// warning, the routing tab with one folded transmitter, one folded receiver
// and a hovered cell, and the view-only banner over all of them; light and
// dark, 100 % and 150 %, English and Estonian (not a test):
//   bash scripts/netless.sh build/dante-gallery <folder>
// Everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "fakes/FakeServiceBrowser.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/dante/network/DanteManager.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/DanteTestData.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/families/network/DanteMatrixGrid.h"
#include "ui/families/network/DanteRoutingMatrix.h"
#include "ui/families/network/DanteRoutingPanel.h"
#include "ui/families/network/DanteScreen.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QTest>

namespace {

// Set once in main(), before the first shot, without a slash at its end.
QString g_folder;
// Language, look and scale of the current round. It is built anew before the screens of each
// round, so that the rounds do not write over each other's files.
QString g_suffix;

void shot(QWidget* w, const QString& name)
{
    w->show();
    // Runs the event loop for a moment, so that layout and painting are done before the grab.
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Channel readings by address. The keys must be the addresses announced in main(), since the
// routing reader looks a device up by its host. Receiving channels name their source by channel
// and device name, so those names have to match the announced ones too.
QMap<QString, DanteRouting> galleryRouting()
{
    QMap<QString, DanteRouting> byHost;
    DanteRouting desk;
    // Sixteen outputs, of which the third alone has a second name, "Vox".
    for (int n = 1; n <= 16; ++n)
        desk.tx.append(
            {n, QStringLiteral("Out %1").arg(n), n == 3 ? std::optional<QString>("Vox") : std::nullopt});
    desk.rx = {danteRx(1, "Talkback", "Out 1", "Stagebox-1", 9), danteRx(2, "Return 2", "", "", 0)};
    desk.sampleRate = 48000;
    byHost.insert("10.0.0.10", desk);
    DanteRouting stage;
    for (int n = 1; n <= 8; ++n)
        stage.tx.append({n, QStringLiteral("Mic %1").arg(n), std::nullopt});
    // Mon 1 to Mon 8 take Out 1 to Out 8 of the Desk. The status is 2 for Mon 4, 3 for Mon 6 and 9
    // for the other six, so one block of the grid has three kinds of cell.
    for (int n = 1; n <= 8; ++n)
        stage.rx.append(danteRx(n, QStringLiteral("Mon %1").arg(n), QStringLiteral("Out %1").arg(n), "Desk",
                                n == 4 ? 2 : (n == 6 ? 3 : 9)));
    byHost.insert("10.0.0.11", stage);
    DanteRouting recorder;
    for (int n = 1; n <= 6; ++n)
        recorder.rx.append(danteRx(n, QStringLiteral("Rec %1").arg(n), QStringLiteral("Mic %1").arg(n),
                                   "Stagebox-1", n == 2 ? 3 : 9));
    // Set next to channels that were read, so this device has both a list and an error to show. It
    // sends nothing itself.
    recorder.error = QStringLiteral("Channel names not read: no answer");
    byHost.insert("10.0.0.12", recorder);
    DanteRouting amp;
    // Shifted by eight: Amp 1 takes Out 9 and Amp 4 takes Out 12, all within the sixteen outputs
    // of the Desk.
    for (int n = 1; n <= 4; ++n)
        amp.rx.append(
            danteRx(n, QStringLiteral("Amp %1").arg(n), QStringLiteral("Out %1").arg(n + 8), "Desk", 10));
    byHost.insert("10.0.0.13", amp);
    return byHost;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The families say their names and symbols as they register.
    AppFamilies::registerAll(FamilyRegistry::shared());
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    // Installed before the station is connected with a password, so that secrets are kept in
    // memory.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    UIScaleController::shared().install();
    // From here on time moves only by advance(), which is what holds back the first routing pass
    // below.
    ScopedManualClock clock;

    LoopbackStation station(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
    station.docs.insert(
        "/api/interfaces/network",
        *JSONValue::parse(QByteArray(R"([{"name":"DantePrimary","ipv4":{"address":"10.0.0.20"}}])")));
    StationManager manager;
    auto store = StationManager::makeStore();
    manager.add(store, false);
    // Runs the event loop until the connect has finished, as main() is not a coroutine. The short
    // wait after it leaves time for what follows a connect.
    QCoro::waitFor(
        WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
    QTest::qWait(200);

    FakeServiceBrowser browser;
    // Must be in place before the manager starts, so that it browses here and not on the network.
    // Only the address of the local object is handed over, so it is taken back before main() ends.
    ServiceBrowser::setShared(&browser);
    OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::dante);
    DanteManager& dante = DanteManager::shared();
    const auto routing = std::make_shared<QMap<QString, DanteRouting>>(galleryRouting());
    dante.setRoutingReader(
        [routing](QString host, qint64, std::optional<NetworkBindTarget>,
                  std::stop_token) -> QCoro::Task<DanteRouting> { co_return routing->value(host); });
    dante.start();
    const auto announce = [&browser](const QString& name, const QString& ip, const ServiceTxt& txt) {
        browser.announce(DanteDiscovery::kArcType, name, ip, 4440, {}, txt);
        // Handles what the announcement set off before the next one is made.
        QCoreApplication::processEvents();
    };
    announce("Desk", "10.0.0.10",
             {{"mf", "Acme Audio"}, {"model", "Console 48"}, {"rate", "48000"}, {"latency_ns", "1000000"}});
    // The one device at 96000 while the others that state a rate have 48000; this sets off the
    // mixed-rate warning.
    announce("Stagebox-1", "10.0.0.11",
             {{"mf", "Acme Audio"}, {"model", "SB32"}, {"rate", "96000"}, {"latency_ns", "250000"}});
    announce("Recorder", "10.0.0.12", {{"model", "Multitrack"}, {"rate", "48000"}});
    announce("Amp-Left", "10.0.0.13", {{"mf", "Loud Co"}, {"model", "Amp 4"}, {"rate", "48000"}});
    announce("BS-Stage-A", "10.0.0.20", {{"model", "Zadezavu EM"}, {"rate", "48000"}});
    announce("Spare EM", "10.0.0.21", {{"model", "Zadezavu EM"}});
    announce("Old Rack", "10.0.0.30", {{"model", "Rack 8"}});
    // Announced first and then withdrawn, because only a device that was seen can become a lost
    // row.
    browser.withdraw(DanteDiscovery::kArcType, "Old Rack");
    dante.setReadRouting(true);
    // Moves the manual clock 10 ms past the delay of the first pass. The wait after it is in real
    // time and lets the readings come in.
    clock.clock.advance(DanteManager::kFirstPassDelayMs + 10);
    QTest::qWait(50);

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        for (const AppAppearance look : looks) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QLatin1Char('-') +
                           look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
                for (const DanteScreen::Tab tab :
                     {DanteScreen::Tab::devices, DanteScreen::Tab::clock, DanteScreen::Tab::routing}) {
                    // The tab is written before the screen is made, and each tab gets a new screen
                    // that opens on it.
                    UserDefaults::standard().set(DanteScreen::kTabKey, DanteScreen::rawValue(tab));
                    DanteScreen screen(manager, manager.app(), dante, OtherSystems::shared());
                    SoftBackground::apply(&screen);
                    UIScaleController::shared().addRoot(&screen);
                    screen.resize(UIScale::px(&screen, 1150), UIScale::px(&screen, 620));
                    screen.show();
                    // The screen is shown and laid out before the matrix is touched, since the
                    // cell positions used below depend on the layout.
                    QTest::qWait(50);
                    // Only the routing tab is expected to have a panel with a matrix; the other
                    // two skip this block.
                    if (DanteRoutingPanel* panel = screen.routingPanel(); panel && panel->matrix()) {
                        DanteRoutingMatrix* matrix = panel->matrix();
                        matrix->toggleTx(QStringLiteral("Stagebox-1"));
                        matrix->toggleRx(QStringLiteral("Amp-Left"));
                        // Folding moves the cells, so the grid settles before the position of a
                        // cell is asked for.
                        QTest::qWait(30);
                        DanteMatrixGrid* grid = matrix->grid();
                        // Hovers through the grid itself, so the picture does not depend on where
                        // the mouse is.
                        grid->hoverAt(grid->cellRect(5, 3).center());
                    }
                    shot(&screen, QStringLiteral("dante_") + DanteScreen::rawValue(tab));
                }
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
    // Taken down while the station, the manager and the browser still exist: the connection first,
    // then the reading, and last the pointer to the local browser.
    WriteTab::of(store).connection->disconnect();
    DanteManager::shared().setReadRouting(false);
    ServiceBrowser::setShared(nullptr);
    return 0;
}
