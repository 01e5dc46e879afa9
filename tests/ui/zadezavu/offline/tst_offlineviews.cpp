/*
 * Exercises the widgets around offline stations: the badge with its info panel, the add-devices
 * popup, and the sheets that create a station or send one to a connected station. The tests act
 * through the widgets and read the outcome back from store, manager or toast center, so both sides
 * have to agree. Popups close and resize on later turns of the event loop, which is why many
 * checks wait and a popup must be seen gone before it is opened again. Connected stations are
 * played by LoopbackStation, and the shared popover, slots and scale are put back after a test.
 */
#include "fakes/LoopbackStation.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/files/OfflineFiles.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/ZadezavuScreens.h"
#include "ui/zadezavu/offline/NewOfflineStationSheet.h"
#include "ui/zadezavu/offline/OfflineAddPopover.h"
#include "ui/zadezavu/offline/OfflineBadge.h"
#include "ui/zadezavu/offline/OfflineSyncSheet.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/offline/OfflineAddForm.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>

using StorePtr = StationManager::StorePtr;

namespace {

// Lists a new offline station in the manager and returns its store, from which the tests read
// names and devices and reach the write side.
StorePtr offlineViewsTab(StationManager& manager, const QString& name, const QString& colour = "green")
{
    return manager.addOffline(OfflineStation::create(name, colour, false, false), std::nullopt);
}

} // namespace

class TestOfflineViews : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // A member and not a local, so that it outlives the manager and root view of the test using
    // it; cleanup() destroys it once their leftover events have run.
    std::unique_ptr<LoopbackStation> m_real;

    /// A real tab connected to a loopback station.
    StorePtr connectedTab(StationManager& manager, LoopbackStation& station)
    {
        // Blocks until the connection attempt has finished, so a caller can look at the state
        // straight away. The station must already exist and must stay alive as long as the tab is
        // connected.
        const StorePtr store = StationManager::makeStore();
        manager.add(store, false);
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        return store;
    }

private Q_SLOTS:
    void init()
    {
        ZadezavuScreens::install(ShellSlots::shared());
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = false});
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        // The popover remembers the chosen device type between openings, so without a reset one
        // test's choice would show up in the next.
        SharedInstance<OfflineAddPopover>::reset();
    }
    void cleanup()
    {
        // The live-switch tests leave the scale at 150 %, and the sizes other tests compare depend
        // on it.
        UIScaleController::shared().setFactor(1.0);
        SharedInstance<OfflineAddPopover>::reset();
        SharedInstance<ShellSlots>::reset();
        // One short run of the event loop lets deferred deletions and queued calls happen while
        // the loopback station and the environment still exist.
        QTest::qWait(1);
        m_real.reset();
        m_env.reset();
    }

    void addPopupNumbersClampsAndAddsOnce()
    {
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall");
        // "vox 1" is taken before the popup opens, so numbering has to go on from there: three
        // more with the name "vox" become vox 2, vox 3 and vox 4.
        QVERIFY(QCoro::waitFor(WriteTab::of(hall).writes->addOfflineDevice("SKM", "vox 1", QString())));
        QWidget anchor;
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        QSignalSpy notices(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added);

        OfflineAddPopover& popover = OfflineAddPopover::shared();
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
        QFrame* popup = popover.popover();
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QComboBox*>("target")->currentText(), QStringLiteral("Hall"));
        auto* quantity = popup->findChild<QSpinBox*>("quantity");
        auto* preview = popup->findChild<QLabel*>("preview");
        auto* name = popup->findChild<QLineEdit*>("name");
        QTRY_VERIFY(name->hasFocus());
        QVERIFY(popup->findChild<QLineEdit*>("serial")->isVisible());

        // Selecting the text first makes the typed digits replace the old number instead of
        // joining it.
        quantity->selectAll();
        QTest::keyClicks(quantity, "50");
        // The keys arrive one by one. A plain QSpinBox with this upper limit would refuse the 0
        // after the 5 and stay at 5; here the entry must be taken and pulled down to 32.
        QCOMPARE(quantity->value(), 32);
        quantity->selectAll();
        QTest::keyClicks(quantity, "0");
        // The lower end is held in the same way: a typed 0 becomes 1, so a batch cannot be empty.
        QCOMPARE(quantity->value(), 1);
        quantity->selectAll();
        QTest::keyClicks(quantity, "3");
        // The serial field belongs to a single device: it was visible at quantity 1 and must be
        // hidden at 3.
        QVERIFY(!popup->findChild<QLineEdit*>("serial")->isVisible());

        QTest::keyClicks(name, "vox");
        QCOMPARE(preview->text(), QStringLiteral("Will add: vox 2, vox 3, vox 4"));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Return); // the second comes too late: the popup is gone
        QTRY_VERIFY(!popover.popover());
        // Had the second Return added another batch, its devices would follow vox 4 here and the
        // notice count below would be 2.
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)),
                 (QStringList{"vox 1", "vox 2", "vox 3", "vox 4"}));
        // One notice for the batch, not one for each of the three devices.
        QCOMPARE(notices.size(), 1);

        // The next showing starts empty but keeps the type.
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
        popup = popover.popover();
        QVERIFY(popup);
        popup->findChild<QPushButton*>("typeSKM")->click();
        QVERIFY(popup->findChild<QLineEdit*>("name")->text().isEmpty());
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
        // toggle() closes an open popup and opens a closed one, so the old popup must be gone
        // before the next call is meant to open.
        QTRY_VERIFY(!popover.popover());
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
        QVERIFY(popover.popover()->findChild<QPushButton*>("typeSKM")->isChecked());
        // With no name typed the preview falls back to the type. It starts at 1 although vox 1 was
        // added as an SKM too, because numbers are counted per name and not per type.
        QCOMPARE(popover.popover()->findChild<QLabel*>("preview")->text(), QStringLiteral("Will add: SKM 1"));
        // Closes the popup while its anchor and the manager, both locals, still exist.
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
    }

    // As a user does it: the name typed, × 3 set with the stepper's arrow,
    // then a click where Add was at × 1 (through the popup's window, as the
    // pointer's click goes) adds the three with one toast; and Return in the
    // quantity box adds as Add does.
    void addPopupKeepsAddUnderThePointer()
    {
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall");
        QWidget anchor;
        anchor.resize(300, 40);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        QStringList toasts;
        connect(&ToastCenter::shared(), &ToastCenter::changed, this, [&toasts] {
            // The message is optional: a change that leaves no toast on show is not recorded, so
            // the list holds just the texts that appeared.
            if (ToastCenter::shared().message())
                toasts << *ToastCenter::shared().message();
        });
        OfflineAddPopover& popover = OfflineAddPopover::shared();
        const auto open = [&] {
            popover.toggle(&anchor, StationFaces::read(hall), &manager);
            QFrame* popup = popover.popover();
            if (popup && QTest::qWaitForWindowExposed(popup))
                QCoreApplication::processEvents(); // its second fit, once its scale settled
            return popup;
        };

        // A QPointer turns null when the popup is deleted, which is what the later waits look for;
        // a raw pointer would dangle unnoticed.
        QPointer<QFrame> popup = open();
        QVERIFY(popup);
        auto* add = popup->findChild<QPushButton*>("add");
        // Add's place on the screen is noted in global coordinates while the quantity is still 1,
        // before the form can change its height.
        const QRect addAtOne(add->mapToGlobal(QPoint(0, 0)), add->size());
        QTest::keyClicks(popup->findChild<QLineEdit*>("name"), "vox");
        auto* quantity = popup->findChild<QSpinBox*>("quantity");
        // The spin box has no child widget for its arrow, so the style is asked where it draws
        // one. The point it gives is relative to the spin box and is mapped to the popup for the
        // click.
        QStyleOptionSpinBox arrows;
        arrows.initFrom(quantity);
        arrows.subControls = QStyle::SC_SpinBoxUp;
        arrows.stepEnabled = QAbstractSpinBox::StepUpEnabled;
        const QPoint up = quantity->style()
                              ->subControlRect(QStyle::CC_SpinBox, &arrows, QStyle::SC_SpinBoxUp, quantity)
                              .center();
        // Two steps take the quantity from 1 to 3. Clicking the window rather than the spin box
        // leaves it to Qt to find the widget under the point.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, quantity->mapTo(popup, up));
        QCOMPARE(quantity->value(), 3);
        QVERIFY(!popup->findChild<QLineEdit*>("serial")->isVisible());
        QCoreApplication::processEvents(); // the popup refits to the form
        // The lower half of where Add was: what a quick hand hits.
        const QPoint pointer(addAtOne.center().x(), addAtOne.bottom() - addAtOne.height() / 4);
        // If the refit had moved Add away from its old place, this click would land on something
        // else and the popup would stay open.
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(pointer));
        QTRY_VERIFY(!popup);
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)),
                 (QStringList{"vox 1", "vox 2", "vox 3"}));
        // The whole list is compared, so a second toast for the same batch would fail as well.
        QCOMPARE(toasts, QStringList{"Added 3 devices: vox 1 … vox 3"});

        popup = open();
        QVERIFY(popup);
        QTest::keyClicks(popup->findChild<QLineEdit*>("name"), "mon");
        quantity = popup->findChild<QSpinBox*>("quantity");
        quantity->setFocus();
        // The reopened popup starts at quantity 1 again, so one step up makes 2, as the names mon
        // 1 and mon 2 below confirm.
        QTest::keyClick(quantity, Qt::Key_Up);
        QTest::keyClick(quantity, Qt::Key_Return);
        // Checked right after the key press: a started batch has either hidden the popup or
        // disabled Add. This tells a Return that did nothing from a popup that is merely slow to
        // close.
        QVERIFY2(!popup->isVisible() || !popup->findChild<QPushButton*>("add")->isEnabled(),
                 "Return in the quantity box started no batch");
        QTRY_VERIFY(!popup);
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)),
                 (QStringList{"vox 1", "vox 2", "vox 3", "mon 1", "mon 2"}));
        QCOMPARE(toasts.size(), 2);
    }

    // A station named at length, as the user may: the popup's Base station
    // box shows its start and "…" inside the box, and the popup keeps its width.
    void addPopupCutsALongStationName()
    {
        StationManager manager;
        const QString name = QStringLiteral("Festival main stage, monitor world, rack position seven 1");
        const StorePtr hall = offlineViewsTab(manager, name);
        QWidget anchor;
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        OfflineAddPopover& popover = OfflineAddPopover::shared();
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
        QFrame* popup = popover.popover();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QCoreApplication::processEvents();
        // The combo box keeps the full name as its text; just the drawing of it is shortened.
        QCOMPARE(popup->findChild<QComboBox*>("target")->currentText(), name);
        const QStringList faults = PeerNameChecks::comboFaults(popup, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The content is 360 wide at 100 %, and the frame adds its width on both sides: with a
        // frame of 1 the popup measures 362.
        QCOMPARE(popup->width(), UIScale::px(popup, 360) + 2 * popup->frameWidth());
        popover.toggle(&anchor, StationFaces::read(hall), &manager);
    }

    // The badge's info panel and the add-devices popup, open while the scale
    // goes 100 % → 150 % and the language English → Estonian (or the scale
    // alone), are sized, worded and laid out as the same popup opened
    // afterwards, their icons drawn as large.
    void popupsFollowALiveSwitch_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("language");
        QTest::newRow("info panel") << true << true;
        QTest::newRow("add devices") << false << true;
        QTest::newRow("info panel, scale alone") << true << false;
        QTest::newRow("add devices, scale alone") << false << false;
    }
    void popupsFollowALiveSwitch()
    {
        QFETCH(bool, panel);
        QFETCH(bool, language);
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall A", "orange");
        LiveSwitch::start();
        QWidget window;
        UIScaleController::shared().addRoot(&window);
        auto* badge = new OfflineBadge(manager, WriteTab::of(hall), &window);
        window.resize(400, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OfflineAddPopover& add = OfflineAddPopover::shared();
        // One action serves both popups and both directions, since the badge's click and the
        // popover's toggle() each open a closed popup and close an open one.
        const auto toggle = [&] {
            if (panel)
                badge->click();
            else
                add.toggle(badge, StationFaces::read(hall), &manager);
        };
        const auto open = [&]() -> QFrame* { return panel ? badge->panel() : add.popover(); };
        toggle();
        QPointer<QFrame> live = open();
        QVERIFY(live);
        QVERIFY(QTest::qWaitForWindowExposed(live));
        const QSize before = live->size();
        LiveSwitch::switchNow(50, language);
        // The popup takes its new size on a later turn: read once it holds still.
        const LiveSwitch::Look switched = LiveSwitch::settledLook(*live);
        const QSize liveSize = live->size();
        // The switched popup is closed and seen gone first, so the next toggle builds one that has
        // known nothing but the new scale and language.
        toggle();
        QTRY_VERIFY(!live);
        toggle();
        QFrame* fresh = open();
        QVERIFY(fresh);
        QVERIFY(QTest::qWaitForWindowExposed(fresh));
        // Guards against an empty success: if neither popup reacted to the scale, their sizes
        // would still be equal and the comparison below would pass.
        QVERIFY(liveSize != before);
        const auto looks = std::pair(switched, LiveSwitch::settledLook(*fresh));
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
        QCOMPARE(liveSize, fresh->size());
        toggle();
    }

    // The new-offline-station and the send sheets, made at 100 % and switched
    // live to 150 %, against ones made at 150 %; and every margin and spacing
    // 1.5 times its size at 100 %.
    void sheetsFollowTheScale_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("new offline station") << false;
        QTest::newRow("send to online") << true;
    }
    void sheetsFollowTheScale()
    {
        QFETCH(bool, send);
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall A");
        // Builds a new sheet on each call, so that the same recipe serves for the switched sheet,
        // the fresh one and the margin check.
        const auto make = [&manager, &hall, send](QWidget&) -> QWidget* {
            if (send)
                return new OfflineSyncSheet(manager, StationFaces::shared(hall));
            return new NewOfflineStationSheet(manager);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(700, 700), 50, false));
        // Comparing switched with fresh cannot reveal a fixed margin: 12 pixels at both scales
        // would match. This check does, by measuring against the size at 100 %.
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(700, 700));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void badgeFollowsTheSavedState()
    {
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall A", "orange");
        OfflineBadge badge(manager, WriteTab::of(hall));
        badge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&badge));
        QVERIFY(!badge.showsDot());
        // Kept to prove later that the dot is given room of its own and is not squeezed into the
        // same width.
        const int narrow = badge.sizeHint().width();

        badge.click();
        QFrame* panel = badge.panel();
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QLabel*>("fileState")->text(), QStringLiteral("up to date"));
        QCOMPARE(panel->findChild<QLabel*>("devices")->text(), QStringLiteral("0"));
        // No connected station exists in this test, so there is nowhere to send to.
        QVERIFY(!panel->findChild<QPushButton*>("send")->isEnabled());

        QVERIFY(QCoro::waitFor(WriteTab::of(hall).writes->addOfflineDevice("SEK", "vox", QString())));
        // The panel stays open while the device is added, so its labels have to follow the store
        // instead of being filled once on opening.
        QTRY_COMPARE(panel->findChild<QLabel*>("fileState")->text(), QStringLiteral("unsaved changes"));
        QTRY_COMPARE(panel->findChild<QLabel*>("devices")->text(), QStringLiteral("1"));
        QVERIFY(badge.showsDot());
        QVERIFY(badge.sizeHint().width() > narrow);
        QVERIFY(badge.toolTip().contains("dot = unsaved changes"));

        // No file is written here. The flag is cleared by hand and the change then announced, so
        // that the badge and the open panel read it again.
        WriteTab::of(hall).writes->offlineStation()->setChangedSinceFileSave(false);
        WriteTab::of(hall).writes->announceChange();
        QTRY_VERIFY(!badge.showsDot());
        QCOMPARE(panel->findChild<QLabel*>("fileState")->text(), QStringLiteral("up to date"));
        badge.click(); // a second click closes it
        QTRY_VERIFY(!badge.panel());
    }

    void duplicateOpensTheCopy()
    {
        StationManager manager;
        manager.setSetupExporter([](const StationRead& store) { return StationSetup::exportSetup(store); });
        const StorePtr hall = offlineViewsTab(manager, "Hall A", "pink");
        OfflineBadge badge(manager, WriteTab::of(hall));
        badge.show();
        badge.click();
        QVERIFY(badge.panel());
        badge.panel()->findChild<QPushButton*>("duplicate")->click();
        QTRY_COMPARE(manager.stations().size(), 2);
        QTRY_VERIFY(!badge.panel());
        // The copy has to become the active tab, not just join the list; name and colour are
        // therefore read from active().
        const StorePtr copy = manager.active();
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(copy)), QStringLiteral("Hall A (copy)"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(copy)), QStringLiteral("pink"));
    }

    void sendChoosesAConnectedRealStation()
    {
        m_real = std::make_unique<LoopbackStation>();
        QVERIFY(m_real->listening());
        StationManager manager;
        // Four tabs follow: two offline, one never connected and one connected. Just the last may
        // be offered as a target, which makes two picker rows with the "choose" entry.
        const StorePtr hall = offlineViewsTab(manager, "Hall A");
        offlineViewsTab(manager, "Side");
        manager.add(StationManager::makeStore(), false); // never connected
        const StorePtr real = connectedTab(manager, *m_real);
        QCOMPARE(WriteTab::of(real).connection->state().kind(), StationState::ConnectionState::connected);
        RootView root(manager);
        root.resize(900, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));

        // The panel's Send sets the request; the root view presents the sheet.
        OfflineBadge badge(manager, WriteTab::of(hall));
        badge.show();
        badge.click();
        auto* send = badge.panel()->findChild<QPushButton*>("send");
        QVERIFY(send->isEnabled());
        send->click();
        QTRY_VERIFY(manager.syncRequest().has_value());
        // The sheet may come a turn after the request, so its arrival is awaited before the
        // pointer is fetched for use.
        QTRY_VERIFY(qobject_cast<OfflineSyncSheet*>(root.sheet(ShellSheet::offlineSync)));
        auto* sheet = qobject_cast<OfflineSyncSheet*>(root.sheet(ShellSheet::offlineSync));
        QCOMPARE(sheet->picker()->count(), 2); // "— choose —" and the one real station
        QCOMPARE(sheet->picker()->itemText(1), StationIdentity::displayName(*StationFaces::read(real)) +
                                                   " (" + StationIdentity::host(*StationFaces::read(real)) +
                                                   ")");
        // With a single candidate the choice is already made, so Continue works without touching
        // the picker.
        QCOMPARE(sheet->chooser().targetId(), std::optional(StationIdentity::id(*StationFaces::read(real))));
        QVERIFY(sheet->continueButton()->isEnabled());
        // Return on the sheet does the same as Continue: the load page must exist as soon as the
        // key press returns.
        QTest::keyClick(sheet, Qt::Key_Return);
        QVERIFY(sheet->loadPage());
        QCOMPARE(sheet->loadPage()->windowTitle(),
                 "Send to online base station: " + StationIdentity::displayName(*StationFaces::read(real)));

        // Closing the load page closes the sheet and clears the request.
        sheet->loadPage()->reject();
        QTRY_VERIFY(!manager.syncRequest());
    }

    void sendWithTwoOrNoStations()
    {
        StationManager manager;
        const StorePtr hall = offlineViewsTab(manager, "Hall A");
        {
            // This sheet is not shown, so isVisible() would be false for all its children.
            // isVisibleTo() asks instead whether a child would appear if the sheet did.
            OfflineSyncSheet none(manager, StationFaces::shared(hall));
            QVERIFY(none.findChild<QWidget*>("noStation")->isVisibleTo(&none));
            QVERIFY(!none.picker()->isVisibleTo(&none));
            QVERIFY(!none.continueButton()->isEnabled());
        }
        m_real = std::make_unique<LoopbackStation>();
        // A name longer than the picker: its start and "…" inside the box.
        LoopbackStation second("2222222222", "Stage Right, festival main stage, monitor world rack 1");
        const StorePtr one = connectedTab(manager, *m_real);
        const StorePtr two = connectedTab(manager, second);
        OfflineSyncSheet sheet(manager, StationFaces::shared(hall));
        QCOMPARE(sheet.picker()->count(), 3);
        // With two candidates nothing is chosen in advance, and Continue stays disabled until the
        // user picks one.
        QCOMPARE(sheet.picker()->currentText(), QStringLiteral("— choose —"));
        QVERIFY(!sheet.continueButton()->isEnabled());
        QVERIFY(!sheet.findChild<QWidget*>("noStation")->isVisibleTo(&sheet));
        // Calls accept() directly because the disabled button cannot be clicked: accept() itself
        // has to refuse when there is no target.
        sheet.accept(); // Return without a choice
        QVERIFY(!sheet.loadPage());
        sheet.picker()->setCurrentIndex(2);
        // QComboBox sends activated just for a user's choice and not for setCurrentIndex, so the
        // signal is emitted by hand to stand for the click.
        sheet.picker()->activated(2);
        QVERIFY(sheet.continueButton()->isEnabled());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // Row 2 is the station with the long name, so the picker is examined with a text that does
        // not fit.
        const QStringList faults = PeerNameChecks::comboFaults(&sheet, sheet.picker()->currentText());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        sheet.continueButton()->click();
        QVERIFY(sheet.loadPage());
        // The title names the second station, which ties picker row 2 to the tab connected last
        // and shows that the choice reached the load page.
        QCOMPARE(sheet.loadPage()->windowTitle(),
                 "Send to online base station: " + StationIdentity::displayName(*StationFaces::read(two)));
        // The second station is declared after the manager and so is destroyed before it; both
        // connections are ended while their stations still exist.
        WriteTab::of(one).connection->disconnect();
        WriteTab::of(two).connection->disconnect();
    }
};

QTEST_MAIN(TestOfflineViews)
#include "tst_offlineviews.moc"
