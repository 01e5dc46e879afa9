// Screenshots of the PSM 1000 page for a visual check (not a test): the page
// with groups (one empty), ungrouped strips and the message bar, the first
// use, the view-only banner, strips in three sizes and read-only, and the
// add sheet with every row state; light and dark, 100 % and 150 %, English
// and Estonian, and at 150 % the page built at 100 % and switched while shown
// ("page_live"):
//   bash scripts/netless.sh build/psm1000-gallery <folder>
// Simulated transmitters on loopback only.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/psm1000/PSM1000Inspector.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSM1000TilesSection.h"
#include "ui/families/psm1000/PSMAddDevicesSheet.h"
#include "ui/families/psm1000/PSMCommonSettingsSheet.h"
#include "ui/families/psm1000/PSMConnectionLogSheet.h"
#include "ui/families/psm1000/PSMFrequencySheet.h"
#include "ui/families/psm1000/PSMGroupEditorSheet.h"
#include "ui/families/psm1000/PSMMeterCalibrationSheet.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Set once from the command line; shot puts it in front of every file name.
QString g_folder;
// Names the language, look and scale of the current pass. main sets it before the first picture of
// the pass, so callers of shot give only the bare name.
QString g_suffix;

// Shows the widget, lets the event loop run for 80 ms and saves what it draws. Only real time
// passes here: the manual clock stands still, so whatever hangs on that clock needs a settle call
// first.
void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// Answers every question with No after a picture of it, drawn as the kit's message box.
void shootQuestions(const QString& name)
{
    // The answerer stays in force until it is set again, so callers clear it with an empty one
    // once their question has been asked. The name is captured by value because the lambda
    // outlives this call. A second question under the same name would overwrite the first picture.
    ConfirmPrompt::setAnswerer([name](QWidget*, const ConfirmPrompt& prompt) {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(prompt.title);
        box.setInformativeText(prompt.message);
        QPushButton* cancel = box.addButton(prompt.cancelText, QMessageBox::RejectRole);
        box.addButton(prompt.confirmText,
                      prompt.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        // A destructive question gets Cancel as its default button; for others no default is set.
        box.setDefaultButton(prompt.destructive ? cancel : nullptr);
        UIScaleController::shared().addRoot(&box);
        shot(&box, name);
        // This is the No: the caller of the prompt is told not to go ahead.
        return false;
    });
}

/// Advances the manual clock in small steps until `done` or the time is used up.
void settle(ManualClock& clock, qint64 ms, const std::function<bool()>& done = {})
{
    // Each step gives 5 ms of real time to the event loop, for the loopback traffic, and moves the
    // manual clock by 50 ms. So 4000 ms take 80 steps, about 0.4 s of waiting. The condition is
    // tested after a step, so at least one is made. Running out of time is not reported; the
    // caller just goes on.
    for (qint64 t = 0; t < ms; t += 50) {
        QTest::qWait(5);
        clock.advance(50);
        if (done && done())
            return;
    }
}

// Takes every picture that needs running transmitters, from one manager and two simulators. The
// sections share that state and change it, so their order matters: values set for one picture are
// either put back or still there in the next.
void pageShots(PSM1000TestKit& kit)
{
    FakeShureDevice a(FakeShureDevice::p10t(), QHostAddress(QStringLiteral("127.0.0.1")));
    // Takes the first simulator's port on another loopback address, since the manager is started
    // with one port for both hosts.
    FakeShureDevice b(FakeShureDevice::p10t(), QHostAddress(QStringLiteral("127.0.0.2")), a.port());
    // Set before the manager starts, so the name and the mute are already there when it first
    // reads the device. Channel 2 is the muted strip further down.
    b.setValue(FakeShureDevice::kDevice, QStringLiteral("DEVICE_NAME"), QStringLiteral("Stage L"));
    b.setValue(2, QStringLiteral("RF_MUTE"), QStringLiteral("ON"));
    PSM1000Manager& psm =
        PSM1000TestKit::start({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}, a.port());
    // The channels are dereferenced without a check below, so both transmitters have to be read in
    // first. This ends as soon as they are, at the latest after 4 s on the manual clock.
    settle(kit.clock(), 4000, [&] {
        return PSM1000TestKit::settled(psm, QStringLiteral("127.0.0.1")) &&
               PSM1000TestKit::settled(psm, QStringLiteral("127.0.0.2"));
    });
    // The first transmitter's channels go into one group, the other group stays empty, and the
    // second transmitter's channels stay ungrouped, so one page shows all three cases.
    psm.channelGroups().create(QStringLiteral("Band"), QStringLiteral("green"),
                               {QStringLiteral("127.0.0.1/1"), QStringLiteral("127.0.0.1/2")});
    psm.channelGroups().create(QStringLiteral("Drums"), QStringLiteral("orange"), {});
    // A frequency changed on the front panel raises the notice.
    a.setValue(2, QStringLiteral("FREQUENCY"), QStringLiteral("530000"));
    // Unequal levels, 3000000 left and 900000 right, make the two meters of this channel differ.
    a.setValue(1, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("3000000"));
    a.setValue(1, QStringLiteral("AUDIO_IN_LVL_R"), QStringLiteral("900000"));
    psm.subnetScan().start(false); // no adapter: the message bar tells
    {
        // This block holds all the views, so they are destroyed before the devices are removed at
        // the end of the function.
        QWidget window;
        window.resize(1180, 760);
        UIScaleController::shared().addRoot(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* screen = new PSM1000Screen(&window);
        layout->addWidget(screen);
        window.show();
        // No condition is given, so the full 6000 ms pass in 120 steps: time for the changed
        // frequency, the levels and the scan message to reach the page.
        settle(kit.clock(), 6000);
        screen->click(QStringLiteral("127.0.0.2/1"), Qt::NoModifier);
        settle(kit.clock(), 300);
        shot(&window, QStringLiteral("page"));
        if (UIScaleController::shared().factor() > 1) {
            // The same page built at 100 % and switched to this scale while shown.
            const double target = UIScaleController::shared().factor();
            // The factor is shared by all scaled windows, so the first window goes down and up
            // again too. Its picture is already taken, and the target is restored before the next
            // one.
            UIScaleController::shared().setFactor(1.0);
            QWidget live;
            live.resize(1180, 760);
            UIScaleController::shared().addRoot(&live);
            auto* liveLayout = new QHBoxLayout(&live);
            liveLayout->setContentsMargins(0, 0, 0, 0);
            auto* liveScreen = new PSM1000Screen(&live);
            liveLayout->addWidget(liveScreen);
            live.show();
            liveScreen->click(QStringLiteral("127.0.0.2/1"), Qt::NoModifier);
            settle(kit.clock(), 300);
            UIScaleController::shared().setFactor(target);
            settle(kit.clock(), 300);
            shot(&live, QStringLiteral("page_live"));
        }
        {
            // The strip menu over two selected channels, and its group submenu.
            screen->setSelection({QStringLiteral("127.0.0.1/1"), QStringLiteral("127.0.0.2/1")});
            // Built without a parent, so the pointer here owns the menu and frees it at the end of
            // the block.
            std::unique_ptr<QMenu> menu(
                screen->stripMenu(*psm.channel(QStringLiteral("127.0.0.1/1")), true, nullptr));
            UIScaleController::shared().addRoot(menu.get());
            // popup returns at once, while exec would wait for somebody to close the menu.
            menu->popup(QPoint(0, 0));
            shot(menu.get(), QStringLiteral("stripmenu"));
            // Looked up by object name. If the menu has no such submenu, only this one picture is
            // left out.
            if (QMenu* sub = menu->findChild<QMenu*>(QStringLiteral("psmGroupSubmenu"))) {
                sub->popup(QPoint(0, 0));
                shot(sub, QStringLiteral("stripmenu-groups"));
                sub->hide();
            }
            menu->hide();
            // The same window is drawn again for the view-only picture, so the selection made for
            // the menu is cleared.
            screen->setSelection({});
        }

        // Strips by themselves: each size, then read-only.
        const PSMChannel resync = *psm.channel(QStringLiteral("127.0.0.1/2"));
        const PSMChannel muted = *psm.channel(QStringLiteral("127.0.0.2/2"));
        const PSMChannel metered = *psm.channel(QStringLiteral("127.0.0.1/1"));
        QWidget strips;
        UIScaleController::shared().addRoot(&strips);
        auto* row = new QHBoxLayout(&strips);
        // Every size gets the same three channels side by side. Only the metered one at normal
        // size is marked as selected, so the selection shows once.
        for (const StripSize size : StripSize::allCases()) {
            for (const PSMChannel& channel : {metered, resync, muted}) {
                PSMStrip::State state;
                state.transmitterName = psm.device(channel.deviceId)->displayName();
                state.live = true;
                state.selected = channel.id == metered.id && size == StripSize::normal;
                row->addWidget(new PSMStrip(channel, state, size, false, &strips), 0, Qt::AlignTop);
            }
        }
        // The same call with its fourth argument true instead of false gives the read-only strips.
        for (const PSMChannel& channel : {metered, muted}) {
            PSMStrip::State state;
            state.transmitterName = psm.device(channel.deviceId)->displayName();
            state.live = true;
            row->addWidget(new PSMStrip(channel, state, StripSize::normal, true, &strips), 0, Qt::AlignTop);
        }
        // Done after all strips are in the row, as the size hint is worked out from them.
        strips.resize(strips.sizeHint());
        shot(&strips, QStringLiteral("strips"));

        // The inspector: one channel with edits pending, then three channels.
        UserDefaults::standard().set(QStringLiteral("psm1000.insp.monitor"), true);
        UserDefaults::standard().set(QStringLiteral("psm1000.insp.coord"), true);
        {
            PSM1000Inspector one({QStringLiteral("127.0.0.1/1")}, {});
            UIScaleController::shared().addRoot(&one);
            one.resize(UIScale::px(&one, 360), UIScale::px(&one, 1500));
            // The edits are made on the model, so the inspector has to be refreshed before it is
            // drawn.
            one.model().typeChannelName(QStringLiteral("Keys"));
            one.model().pickPower(50);
            one.model().typeZone(QStringLiteral("Stage"));
            one.refresh();
            shot(&one, QStringLiteral("inspector-one"));
            // Set only now, so the picture of the pending edits comes first. Applying raises the
            // question, the answerer draws it and says No, and the empty answerer then takes it
            // out of force.
            shootQuestions(QStringLiteral("inspector-confirm"));
            one.applyTapped();
            ConfirmPrompt::setAnswerer({});
        }
        {
            // Two channels of one transmitter and one of the other, so the selection spans both
            // devices.
            PSM1000Inspector three(
                {QStringLiteral("127.0.0.1/1"), QStringLiteral("127.0.0.1/2"), QStringLiteral("127.0.0.2/1")},
                {});
            UIScaleController::shared().addRoot(&three);
            three.resize(UIScale::px(&three, 360), UIScale::px(&three, 1400));
            three.model().pickMute(true);
            three.refresh();
            shot(&three, QStringLiteral("inspector-three"));
        }
        {
            PSM1000Inspector band({QStringLiteral("127.0.0.2/1")}, {});
            auto* picker = band.findChild<QComboBox*>(QStringLiteral("psmBandPicker"));
            const int at = picker->findData(QStringLiteral("G10"));
            picker->setCurrentIndex(at);
            // Setting the index in code does not send activated, which a combo box sends only when
            // a user picks an entry. It is sent by hand so that the choice is treated as a pick.
            Q_EMIT picker->activated(at);
            shootQuestions(QStringLiteral("inspector-bandoffer"));
            band.applyTapped();
            // Two more steps with the answerer still in place, so a question that comes a little
            // late is caught as well.
            settle(kit.clock(), 100);
            ConfirmPrompt::setAnswerer({});
        }

        {
            // The log sheet after its tests: both transmitters answer on the simulator's port.
            PSMConnectionLogSheet log;
            UIScaleController::shared().addRoot(&log);
            log.show();
            // Waits for the second transmitter's test to leave the testing state, for at most ten
            // steps. The fixed 300 ms after it give the rows time to follow.
            settle(kit.clock(), 500, [&] {
                return psm.diagnostics().tests().value(QStringLiteral("127.0.0.2")).kind !=
                       PSMConnResult::Kind::testing;
            });
            settle(kit.clock(), 300);
            shot(&log, QStringLiteral("logsheet"));
        }

        {
            // The group editor: a new group of two channels, then the settings of an existing one.
            PSMGroupEditorSheet create(
                PSMGroupEditRequest::create({QStringLiteral("127.0.0.2/1"), QStringLiteral("127.0.0.2/2")},
                                            QStringLiteral("Group 3"), psm.channelGroups().nextColor()));
            UIScaleController::shared().addRoot(&create);
            shot(&create, QStringLiteral("groupeditor-new"));
            const PSMGroup& band = psm.channelGroups().groups().first();
            PSMGroupEditorSheet edit(PSMGroupEditRequest::edit(band.id, band.name, band.colorName));
            UIScaleController::shared().addRoot(&edit);
            shot(&edit, QStringLiteral("groupeditor-edit"));
        }

        {
            // The dashboards: tiles at sizes 0 and 2, and the read-only strips of the all-devices page.
            for (const qint64 size : {qint64(0), qint64(2)}) {
                // Size 0 uses a tile width of 200 and a height of 330, size 2 uses 280 and 420.
                // The size also ends the file name, which gives tiles-0 and tiles-2.
                PSM1000TilesSection tiles(size == 0 ? 200 : 280, size, false);
                UIScaleController::shared().addRoot(&tiles);
                tiles.resize(UIScale::px(&tiles, 620), UIScale::px(&tiles, size == 0 ? 330 : 420));
                tiles.show();
                settle(kit.clock(), 300);
                shot(&tiles, QStringLiteral("tiles-") + QString::number(size));
            }
            PSM1000TilesSection strips(240, 1, true);
            UIScaleController::shared().addRoot(&strips);
            strips.resize(UIScale::px(&strips, 560), UIScale::px(&strips, 260));
            strips.show();
            settle(kit.clock(), 300);
            shot(&strips, QStringLiteral("tiles-strips"));
        }
        {
            // Common settings over three channels that differ in power and mute: blank rows.
            PSMCommonSettingsSheet common({QStringLiteral("127.0.0.1/1"), QStringLiteral("127.0.0.2/1"),
                                           QStringLiteral("127.0.0.2/2")});
            UIScaleController::shared().addRoot(&common);
            shot(&common, QStringLiteral("commonsettings"));
        }
        {
            // The calibration sheet with both points: silence, then a steady signal.
            PSMMeterCalibrationSheet calibration(QStringLiteral("127.0.0.1/1"));
            UIScaleController::shared().addRoot(&calibration);
            calibration.show();
            // The calibration needs its two points in this order: near silence at 120 and 122,
            // saved, then a steady signal at 3000000 and 2990000, saved. After each change 2500 ms
            // pass, so that the readings come from the new level and not from the one before it.
            a.setValue(1, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("120"));
            a.setValue(1, QStringLiteral("AUDIO_IN_LVL_R"), QStringLiteral("122"));
            settle(kit.clock(), 2500);
            calibration.saveSilence();
            a.setValue(1, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("3000000"));
            a.setValue(1, QStringLiteral("AUDIO_IN_LVL_R"), QStringLiteral("2990000"));
            settle(kit.clock(), 2500);
            calibration.saveReference();
            shot(&calibration, QStringLiteral("calibration"));
            // Puts the right level back to what the page pictures used. The left one already
            // stands at 3000000.
            a.setValue(1, QStringLiteral("AUDIO_IN_LVL_R"), QStringLiteral("900000"));
        }
        {
            // The frequency sheet: 50 mW on a band that allows 6 and 10 mW gives the power warning.
            psm.channelWrites().setRFPower(*psm.channel(QStringLiteral("127.0.0.1/1")), 50);
            settle(kit.clock(), 1500,
                   [&] { return psm.channel(QStringLiteral("127.0.0.1/1"))->rfPowerMW == 50; });
            psm.bandRules().setManualBand(QStringLiteral("G10J"), QStringLiteral("127.0.0.1"));
            PSMFrequencySheet frequency(QStringLiteral("127.0.0.1/1"));
            UIScaleController::shared().addRoot(&frequency);
            // One sheet serves both pictures: 520.125 reads as a frequency, while 5x is not a
            // number.
            frequency.field()->setText(QStringLiteral("520.125"));
            shot(&frequency, QStringLiteral("frequency"));
            frequency.field()->setText(QStringLiteral("5x"));
            shot(&frequency, QStringLiteral("frequency-invalid"));
            // Drops the manual band, so the pictures after this use no band set by hand.
            psm.bandRules().setManualBand(std::nullopt, QStringLiteral("127.0.0.1"));
        }

        // Comes after the steps that write to the transmitters, and is set back to online below,
        // before the devices are removed. The first window is still open and is drawn again after
        // the change.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        settle(kit.clock(), 300);
        shot(&window, QStringLiteral("viewonly"));
        {
            PSMFrequencySheet locked(QStringLiteral("127.0.0.2/1"));
            UIScaleController::shared().addRoot(&locked);
            locked.field()->setText(QStringLiteral("530.000"));
            shot(&locked, QStringLiteral("frequency-locked"));
        }
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
    }
    // Done while both simulators still exist, as they are destroyed when this function returns.
    // The settle gives the manager time to let go of them.
    psm.removal().removeDevices(psm.hosts());
    settle(kit.clock(), 300);
}

void firstUseShot(PSM1000TestKit& kit)
{
    // With no hosts there is nothing to connect to, which is what gives the page its first-use
    // state.
    PSM1000TestKit::start({}, 1);
    QWidget window;
    window.resize(900, 520);
    UIScaleController::shared().addRoot(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PSM1000Screen(&window));
    settle(kit.clock(), 200);
    shot(&window, QStringLiteral("firstuse"));
}

// Builds one row for each state by its last number: 1 is already added, 2 is found and then added
// while the sheet is open, 3 is found, 4 does not answer, 5 is still being checked and 9 was
// removed before.
void addSheetShot(PSM1000TestKit& kit)
{
    PSM1000Manager& psm = PSM1000TestKit::start({}, 1);
    psm.addHost(QStringLiteral("10.0.0.1"));
    // Removing a host that was never added is enough to have it remembered as removed.
    psm.removal().removeDevices({QStringLiteral("10.0.0.9")});
    psm.discovery().setProber(
        [](const QString& host, QObject*, std::function<void(std::optional<PSMFound>)> done) {
            const int last = host.section(u'.', 3).toInt();
            if (last == 5)
                return; // still checking
            if (last == 4)
                return done(std::nullopt); // not answering
            done(PSMFound{host, QStringLiteral("IEM rack %1").arg(last), true, true, PSMFoundCheck::ok});
        });
    // Points the search at loopback, so it does not go out on a network.
    psm.discovery().setSLPDestination(PSMSLPDestination{QStringLiteral("127.0.0.1"), 9, 0, false});
    PSMAddDevicesSheet sheet;
    UIScaleController::shared().addRoot(&sheet);
    sheet.show();
    settle(kit.clock(), 200);
    // The replies are handed in directly, as if the search had brought them, after the sheet is
    // shown.
    for (const char* host : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.9"})
        psm.discovery().slpReply(QString::fromLatin1(host), true);
    settle(kit.clock(), 300);
    // Comes after the replies have been worked through, so this host is first a found row and then
    // changes under the open sheet.
    psm.addHost(QStringLiteral("10.0.0.2"));
    settle(kit.clock(), 300);
    shot(&sheet, QStringLiteral("addsheet"));
    // Hidden and given 200 ms to wind down before it is destroyed at the end of the function.
    sheet.hide();
    settle(kit.clock(), 200);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Registration and the scale controller are done once; the loops change only the profile,
    // language, look and scale.
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    for (const char* language : {"en", "et"}) {
        for (const AppAppearance look :
             {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)}) {
            for (const double scale : {1.0, 1.5}) {
                // A fresh profile and manager for every pass.
                PSM1000TestKit kit;
                // Replaces the machine's network adapters for this pass; the scan in pageShots
                // counts on finding none.
                ScopedFakeInterfaces interfaces;
                // Has to follow the kit, since a setting stored earlier would not be in this
                // pass's fresh profile.
                UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
                look.apply();
                UIScaleController::shared().setFactor(scale);
                // Language, look and scale together make the suffix, so the eight passes write
                // different files.
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + u'-' + look.rawValue() +
                           (scale > 1 ? QStringLiteral("_150") : QString());
                // The page pictures remove their devices at the end, and the two calls after it
                // start the manager again without hosts.
                pageShots(kit);
                firstUseShot(kit);
                addSheetShot(kit);
            }
        }
    }
    return 0;
}
