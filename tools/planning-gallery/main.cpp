// Screenshots of the add-devices wizard's three steps, the planned channel
// inspector, the planned devices sheet with two families, the binding
// sheet (its rows with the three statuses, a password field and a
// difference mark; the waiting-only list), the rack order sheet and a
// family page's planning bar (wide and narrow), for a visual check (not a
// test), light and dark, at 100 % and 150 %, in English and Estonian; with
// "sync" after the folder, the session sync banner and sheet instead:
//   bash scripts/netless.sh build/planning-gallery <folder> [sync]
// Nothing leaves this machine: the session is a fresh profile's.

#include "app/compose/AppFamilies.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/BindingFixtures.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/planning/BindDevicesSheet.h"
#include "ui/planning/PlannedChannelInspector.h"
#include "ui/planning/PlannedDevicesSheet.h"
#include "ui/planning/RackOrderSheet.h"
#include "ui/planning/SystemPlanningBar.h"
#include "zadezavu/stations/StationManager.h"

#include "SyncShots.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Set once in main before the first picture; shot joins it with each file name.
QString g_folder;

// Shows the widget, runs the event loop for 60 ms so that layout and painting can catch up, then
// saves what the widget draws. A name used twice overwrites the earlier picture, so callers must
// end names with a suffix that differs per pass. The widget stays shown and belongs to the caller.
void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(60);
    const QString path = g_folder + u'/' + name + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// The catalog and both wizards take this same list, because the models are picked by their
// position in the catalog.
QList<OtherSystemKind> sennheiserKinds()
{
    return {OtherSystemKind::d6000, OtherSystemKind::ewdx};
}

// Uses two wizards. The first is filled in by steps and destroyed at the end of its block; the
// second is handed its models at once, so its properties page does not depend on what was done to
// the first.
void wizardShots(const QString& suffix)
{
    const QList<OfflineModel> catalog = OfflineModel::catalog(sennheiserKinds());
    {
        AddDevicesWizard wizard(sennheiserKinds());
        AddDevicesPlan& plan = wizard.plan();
        // Two of one model and one of another make three devices, which is what lets at(1) and
        // at(2) be used below.
        plan.addModel(catalog.at(0), 2);
        plan.addModel(catalog.at(3), 1);
        plan.setListSelection({plan.devices().at(1).id});
        shot(&wizard, QStringLiteral("wizard_choose") + suffix);
        plan.setStep(1);
        plan.setDeviceName(plan.devices().at(2).id, QStringLiteral("Band EM 4"));
        shot(&wizard, QStringLiteral("wizard_allocation") + suffix);
    }
    AddDevicesWizard wizard(sennheiserKinds(), {}, {catalog.at(0), catalog.at(3)}, 2);
    AddDevicesPlan& plan = wizard.plan();
    // A copy, not a reference, so the id stays usable while the calls below change the plan's
    // devices.
    const AddDevicesPlan::Device second = plan.devices().at(1);
    plan.setChannelName(second.id, 0, QStringLiteral("Lead"));
    // Three ways of filling the field: a decimal comma, a number with its unit, and blanks only.
    // The model at catalog position 0 must have at least three channels for this.
    plan.setChannelFrequency(second.id, 0, QStringLiteral("556,125"));
    plan.setChannelFrequency(second.id, 1, QStringLiteral("556 MHz"));
    plan.setChannelFrequency(second.id, 2, QStringLiteral("   "));
    shot(&wizard, QStringLiteral("wizard_properties") + suffix);
}

/// Two Digital 6000 receivers and an in-ear transmitter planned, one
/// channel named and tuned, and the planned values of a real receiver.
QSet<QString> planDevices()
{
    SessionManager& sessions = SessionManager::shared();
    // The session is shared by all passes, and this runs once per language, look and scale.
    // Without clearing it first, each pass would add its devices to those of the pass before.
    sessions.setPlannedDevices({});
    const OtherSystemKind d6k = OtherSystemKind::d6000;
    const QString rack =
        sessions.addOfflineDevice(d6k, QStringLiteral("Rack A"), QStringLiteral("EM 6000"), 2);
    // Frequencies are whole kHz, so 556125 is 556.125 MHz. The id returned by addOfflineDevice
    // serves as the device id and as the host.
    sessions.setPlanned(d6k, rack, rack, {}, SessionSync::channelKey(d6k, rack, 1), 1,
                        QStringLiteral("Lead vocal"), 556125, {});
    const QString spare =
        sessions.addOfflineDevice(d6k, QStringLiteral("Rack B"), QStringLiteral("EM 6000"), 2);
    // A receiver known by its address gets planned values without addOfflineDevice, so the address
    // stands where the planned ones have their id.
    sessions.setPlanned(d6k, QStringLiteral("192.168.1.40"), QStringLiteral("192.168.1.40"), {},
                        QStringLiteral("192.168.1.40/rx1"), 1, QStringLiteral("Choir"), 602400,
                        QStringLiteral("FOH rack"));
    const QString iem = sessions.addOfflineDevice(OtherSystemKind::psm1000, QStringLiteral("IEM 1"),
                                                  QStringLiteral("P10T"), 2);
    sessions.setPlanned(OtherSystemKind::psm1000, iem, iem, {}, iem + QStringLiteral("/1"), 1,
                        QStringLiteral("Drums"), 640500, {});
    // Two channels nobody has filled in and the one named and tuned above, so the inspector gets a
    // selection whose values differ.
    return {SessionSync::channelKey(d6k, spare, 1), SessionSync::channelKey(d6k, rack, 2),
            SessionSync::channelKey(d6k, rack, 1)};
}

void plannedShots(StationManager& manager, const QString& suffix)
{
    // Must come first: it fills the session that both views read, and returns the channel keys for
    // the inspector.
    const QSet<QString> selection = planDevices();
    {
        PlannedChannelInspector inspector(OtherSystemKind::d6000, selection);
        // Scaled as the window it sits in on a family page.
        UIScaleController::shared().addRoot(&inspector, true);
        inspector.resize(UIScale::px(&inspector, 330), UIScale::px(&inspector, 560));
        shot(&inspector, QStringLiteral("planned_inspector") + suffix);
    }
    // The callback keeps a reference to the manager, which therefore has to outlive the sheet;
    // main's manager does.
    PlannedDevicesSheet sheet(manager.app(), [&manager] { manager.setShowNewOffline(true); });
    shot(&sheet, QStringLiteral("planned_sheet") + suffix);
}

// Takes a device from the binding fixtures and replaces only its name, so a row can show a
// readable name while host, live state and channels come from the arguments.
FamilyDevice galleryHeld(const QString& host, const QString& name, bool live, QList<FamilyChannel> channels)
{
    FamilyDevice device = BindingFixtures::held(host, live, std::move(channels));
    device.name = name;
    return device;
}

/// EW-DX through a stand-in link: one receiver online, one disconnected,
/// one found that asks for its password; three planned receivers.
void bindShots(const QString& suffix)
{
    // Declared before the provider that is given it, so it is destroyed after the provider.
    FakeFamily link;
    ScopedFamilyProvider stand(OtherSystemKind::ewdx, link);
    const OtherSystemKind kind = OtherSystemKind::ewdx;
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind);
    SessionManager& sessions = SessionManager::shared();
    sessions.setPlannedDevices({});
    {
        // The first sheet is built while nothing is planned, so it has only waiting devices to
        // list. They are put into the link after the sheet exists, hence the refresh before the
        // picture. They stay in the link when this block ends, and the second sheet uses one of
        // them.
        BindDevicesSheet sheet(kind, {});
        link.found = {{{},
                       QStringLiteral("10.0.0.31"),
                       {},
                       QStringLiteral("EM 2 Side"),
                       QStringLiteral("EW-DX EM 2"),
                       false,
                       false},
                      {{},
                       QStringLiteral("10.0.0.32"),
                       {},
                       QStringLiteral("EM 4 Band"),
                       QStringLiteral("EW-DX EM 4 Dante"),
                       true,
                       false}};
        sheet.refresh();
        shot(&sheet, QStringLiteral("bind_waiting") + suffix);
    }
    const QString stage =
        sessions.addOfflineDevice(kind, QStringLiteral("Stage EM 2"), QStringLiteral("EWDX2CHS"), 2);
    const QString band =
        sessions.addOfflineDevice(kind, QStringLiteral("Band EM 2"), QStringLiteral("EWDX2CHS"), 2);
    const QString spare =
        sessions.addOfflineDevice(kind, QStringLiteral("Spare EM 2"), QStringLiteral("EWDX2CHS"), 2);
    // Builds the channel id from the device id and an index counted from 0, such as the id
    // followed by /0. The held channels below are numbered the same way; the Digital 6000 plans
    // above count from 1.
    const auto plan = [&sessions, kind](const QString& id, qint64 index, const QString& name, qint64 kHz) {
        sessions.setPlanned(kind, id, id, QString(), id + QLatin1Char('/') + QString::number(index), index,
                            name, kHz, std::nullopt);
    };
    // Channel 0 agrees with the held receiver in name and frequency. Channel 1 does not: Gtr at
    // 558250 against Keys at 560000, which gives the difference mark.
    plan(band, 0, QStringLiteral("Vox"), 556125);
    plan(band, 1, QStringLiteral("Gtr"), 558250);
    plan(stage, 0, QStringLiteral("Lead"), 562000);
    link.held = {galleryHeld(QStringLiteral("10.0.0.21"), QStringLiteral("EM Rack A"), true,
                             {{QStringLiteral("10.0.0.21/0"), 0, QStringLiteral("Vox"), 556125},
                              {QStringLiteral("10.0.0.21/1"), 1, QStringLiteral("Keys"), 560000}}),
                 galleryHeld(QStringLiteral("10.0.0.22"), QStringLiteral("EM Rack B"), false, {})};
    BindDevicesSheet sheet(kind, {});
    // Each planned receiver is tied to a device in another state: one held and live, one found but
    // not held, one held but disconnected. That is where the three statuses come from. The refresh
    // below follows the choices, since they are made on the model.
    sheet.model().choose(band, QStringLiteral("10.0.0.21"));
    sheet.model().choose(stage, QStringLiteral("10.0.0.31"));
    sheet.model().choose(spare, QStringLiteral("10.0.0.22"));
    sheet.refresh();
    shot(&sheet, QStringLiteral("bind_rows") + suffix);
    // Leaves the shared session without plans for the pictures that follow.
    sessions.setPlannedDevices({});
}

/// Four receivers of a rack; nothing blinks and nothing is written.
class GalleryRack final : public RackBackend
{
public:
    // Gives every receiver the first kind asked for, so the list must not be empty. The ids run
    // from rx0 to rx3, and the one at index 2, Choir, gets another model name so that one row
    // differs from the rest.
    [[nodiscard]] QList<RackDevice> online(const QList<OtherSystemKind>& kinds) const override
    {
        QList<RackDevice> out;
        const QStringList names{QStringLiteral("Stage left"), QStringLiteral("Stage right"),
                                QStringLiteral("Choir"), QStringLiteral("Spare")};
        for (qsizetype i = 0; i < names.size(); ++i)
            out.append({kinds.first(), QStringLiteral("rx%1").arg(i), names.at(i),
                        i == 2 ? QStringLiteral("EM 6000 Dante") : QStringLiteral("EM 6000")});
        return out;
    }
    // The sheet calls these while the order is worked through. Doing nothing, and reporting no
    // channels, lets the run go on without any device.
    void identify(const RackDevice&) override {}
    [[nodiscard]] QStringList channelIds(const RackDevice&) const override { return {}; }
    void setChannelOrder(OtherSystemKind, const QStringList&) override {}
};

void rackShots(const QString& suffix)
{
    RackOrderSheet sheet({OtherSystemKind::d6000}, std::make_shared<GalleryRack>());
    sheet.show();
    RackOrder& order = sheet.order();
    // One skip and two takes over four receivers stop short of the end, so the picture catches the
    // sheet in the middle of a run.
    order.skip();
    order.takeBlinking();
    order.takeBlinking();
    shot(&sheet, QStringLiteral("rack") + suffix);
}

// Feeds the bar three found devices, three online ones and two planned ones. The found hosts end
// in 20 to 22 and the online ones in 10 to 12, so no device is in both lists.
void barShots(const QString& suffix)
{
    FakeFamily family;
    for (int i = 0; i < 3; ++i) {
        FamilyFound found;
        found.host = found.address = found.id = QStringLiteral("192.168.1.%1").arg(20 + i);
        family.found.append(found);
        FamilyDevice online;
        online.id = online.host = QStringLiteral("192.168.1.%1").arg(10 + i);
        online.connected = true;
        family.rack.append(online);
    }
    // Bound to the family after its lists are filled, so the bar sees them as soon as it is built.
    const ScopedFamilyProvider stand(OtherSystemKind::ewdx, family);
    QList<SessionDevice> planned;
    for (const QString& id : {QStringLiteral("offline-1"), QStringLiteral("offline-2")}) {
        SessionDevice device;
        device.id = device.host = id;
        planned.append(device);
    }
    // The planned devices are passed as a map from a family's raw value to its list, here with one
    // family in it.
    SessionManager::shared().setPlannedDevices(
        {{OtherSystemKind(OtherSystemKind::ewdx).rawValue(), planned}});
    SystemPlanningBar bar(OtherSystemKind::ewdx);
    bar.resize(UIScale::px(&bar, 1100), bar.sizeHint().height());
    shot(&bar, QStringLiteral("bar") + suffix);
    // The height is asked for again at the new width, because a narrower bar may need more of it;
    // the height from the wide picture would not follow.
    const int narrow = UIScale::px(&bar, 600);
    bar.resize(narrow, bar.heightForWidth(narrow));
    shot(&bar, QStringLiteral("bar_narrow") + suffix);
    // The two offline entries must not turn up in the next pass.
    SessionManager::shared().setPlannedDevices({});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // The word counts only as the second argument, so the folder has to be given with it. Anything
    // else there leaves the normal set of pictures.
    const bool sync = argc > 2 && QString::fromLocal8Bit(argv[2]) == u"sync";
    // Created before the families are registered and before any setting is written, so that these
    // work on the fresh profile.
    TestProfile profile;
    AppFamilies::registerAll(FamilyRegistry::shared());
    UIScaleController::shared().install();
    StationManager manager;
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    // Two looks, two scales and two languages give eight passes.
    for (const AppAppearance look : looks) {
        look.apply();
        for (const double scale : {1.0, 1.5}) {
            UIScaleController::shared().setFactor(scale);
            // The tail is a dash and the look's raw value, with _150 added at 1.5. Estonian
            // pictures put _et in front of it and English ones have no language mark, so names
            // from different passes do not collide.
            const QString tail =
                QLatin1Char('-') + look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
            if (sync) {
                // syncShots stores the language itself, so it is not set here. The continue leaves
                // out the planning pictures.
                syncShots(shot, QStringLiteral("en"), tail);
                syncShots(shot, QStringLiteral("et"), QStringLiteral("_et") + tail);
                continue;
            }
            // Stored before the views are built, as each function below creates its own. The same
            // five calls follow again after the switch to Estonian.
            UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
            wizardShots(tail);
            plannedShots(manager, tail);
            bindShots(tail);
            rackShots(tail);
            barShots(tail);
            UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
            wizardShots(QStringLiteral("_et") + tail);
            plannedShots(manager, QStringLiteral("_et") + tail);
            bindShots(QStringLiteral("_et") + tail);
            rackShots(QStringLiteral("_et") + tail);
            barShots(QStringLiteral("_et") + tail);
        }
        // Puts the shared factor back after the 150 % pass, before the next look is applied and
        // before the program ends.
        UIScaleController::shared().setFactor(1.0);
    }
    return 0;
}
