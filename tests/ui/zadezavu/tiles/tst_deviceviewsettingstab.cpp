// The Device View settings tab: switches and their state tips, presets,
// "Restore defaults", the size picker and the live preview's sample device,
// picker and scale.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/zadezavu/tiles/DeviceViewSettingsTab.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

// Builds either the whole tab or only its preview pane on the shared AppSettings and checks both
// directions: a click must reach the settings, and a setter called on the settings must reach
// widgets that already exist. The preview tests give the pane a store from an OfflineStoreKit, to
// which devices are added while the pane is watching. Settings and environment are renewed around
// each test, since the settings object is shared and one test's switches would otherwise show up
// in the next.
class TestDeviceViewSettingsTab : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        // The scale controller is shared and outlives the test, so a factor left at 1.5 would
        // spoil later tests that expect exact sizes.
        UIScaleController::shared().setFactor(1.0);
        // A turn of the event loop lets widgets waiting on deleteLater go while the environment
        // still stands.
        QTest::qWait(1);
        m_env.reset();
    }

    void switchesWriteAndTellTheirState()
    {
        AppSettings& s = AppSettings::shared();
        DeviceViewSettingsTab tab(s, nullptr);
        QCOMPARE(tab.toggles().size(), 29);
        QCheckBox* gain = tab.toggle(QStringLiteral("set.tileMicGain"));
        QVERIFY(!gain->isChecked());
        QCOMPARE(gain->toolTip(), "Microphone preamp gain – off");
        gain->click();
        QVERIFY(s.tileMicGain());
        QCOMPARE(gain->toolTip(), "Microphone preamp gain – on");
        // The opposite direction: the setter alone, without a click, has to uncheck the box.
        s.setTileRF(false);
        QVERIFY(!tab.toggle(QStringLiteral("set.tileRF"))->isChecked());

        // The button's index is the stored value, so the third button writes 2.
        tab.sizeButtons()[2]->click();
        QCOMPARE(s.tileSize(), 2);

        // Turning tooltips off must clear a tip that is already set, not just keep new ones from
        // appearing.
        s.setTooltips(false);
        QCOMPARE(gain->toolTip(), QString());
    }

    void presetsAndRestore()
    {
        AppSettings& s = AppSettings::shared();
        DeviceViewSettingsTab tab(s, nullptr);
        // Size 0 is picked first so that the later checks can tell the two actions apart: a preset
        // leaves it at 0, while "Restore defaults" puts it back to 1.
        tab.sizeButtons()[0]->click();
        tab.presetButton(AppSettings::TilePreset::compact)->click();
        QVERIFY(!s.tileDominant());
        QVERIFY(!s.tileInterference());
        QVERIFY(!s.tilePhonesFader());
        QVERIFY(s.tileMicLQI() && s.tileIemLQI() && s.tileMicMeter() && s.tileIemMeter());
        tab.presetButton(AppSettings::TilePreset::all)->click();
        QVERIFY(s.tileCapsule() && s.tileIemPhones());
        QCOMPARE(s.tileSize(), 0);
        QVERIFY(tab.toggle(QStringLiteral("set.tileCapsule"))->isChecked());

        // These five are turned off by hand so that restoring has something to turn on again. The
        // capsule goes the other way: the "all" preset switched it on, and restoring must switch
        // it off.
        s.setTileChargers(false);
        s.setTileD6000(false);
        s.setTileP1000(false);
        s.setTileOtherStations(false);
        s.setTileTemps(false);
        tab.restoreButton()->click();
        QCOMPARE(s.tileSize(), 1);
        QVERIFY(s.tileChargers() && s.tileD6000() && s.tileP1000() && s.tileOtherStations() && s.tileTemps());
        QVERIFY(!s.tileCapsule());
        QVERIFY(s.tileDominant());
    }

    void previewFollowsTheStation()
    {
        AppSettings& s = AppSettings::shared();
        DeviceViewPreviewPane pane(s, nullptr);
        pane.resize(400, 600);
        pane.render();
        // The pane is never shown here, so isVisible() would be false for all its children.
        // isHidden() tells whether the child itself was hidden.
        QVERIFY(!pane.hint()->isHidden());

        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        pane.setStore(&kit.store);
        // One device: no picker, that device whatever its type.
        QVERIFY(pane.picker()->isHidden());
        QCOMPARE(pane.sampleDevice()->id, vox);
        QVERIFY(!pane.image()->pixmap().isNull());
        QCOMPARE(pane.sizeLine()->text(), "Tile size: 215 × 215 pt");

        const qint64 ear = kit.addDevice("SEK", "Ear");
        // The pane hears of a new device through the event loop, hence the waiting check. Once the
        // picker is there, the automatic choice has also settled.
        QTRY_VERIFY(!pane.picker()->isHidden());
        QCOMPARE(pane.sampleDevice()->id, ear); // the bodypack, though offline
        QCOMPARE(pane.picker()->currentText(), "Ear (SEK)");
        QCOMPARE(pane.picker()->count(), 2);

        // Picking the handheld, then removing it, returns to the automatic choice.
        const qint64 other = kit.addDevice("SKM", "Spare");
        QTRY_COMPARE(pane.picker()->count(), 3);
        pane.picker()->setCurrentIndex(pane.picker()->findData(other));
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to stand for the click.
        Q_EMIT pane.picker()->activated(pane.picker()->currentIndex());
        QCOMPARE(pane.sampleDevice()->id, other);
        // Waits for the unpairing coroutine to finish and requires it to report success before the
        // list is checked.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().unpair(other)));
        QTRY_COMPARE(pane.picker()->count(), 2);
        QCOMPARE(pane.sampleDevice()->id, ear);
        QCOMPARE(pane.picker()->currentText(), "Ear (SEK)");
    }

    // The sample device named at length, as a station may send it: the
    // picker shows its start and "…" inside the box.
    void pickerCutsALongName()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // The second device is there only to bring up the picker, which stays hidden for a single
        // one. The bodypack remains the automatic choice, so its long name is the current entry.
        kit.addDevice("SKM", "Vox");
        const QString name = QStringLiteral("Lead vocal bodypack, stage left, spare for the second act 1");
        StoreTestData::tellName(kit.store, ear, name);
        DeviceViewPreviewPane pane(AppSettings::shared(), nullptr);
        pane.resize(400, 600);
        pane.setStore(&kit.store);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The entry keeps the whole name; the shortening belongs to the drawing alone and is
        // judged by comboFaults below.
        QTRY_COMPARE(pane.picker()->currentText(), name + " (SEK)");
        const QStringList faults = PeerNameChecks::comboFaults(&pane, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    /// The tab with its preview of a station's device, switched live to
    /// 150 %, is the tab made at 150 %: the preview drawn again at the new
    /// scale, its picker as wide.
    void followsALiveScaleChange_data()
    {
        QTest::addColumn<int>("devices");
        QTest::newRow("one device") << 1;
        QTest::newRow("a picker of two") << 2;
    }
    void followsALiveScaleChange()
    {
        QFETCH(int, devices);
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        if (devices > 1)
            kit.addDevice("SKM", "Vox");
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(
            [&kit](QWidget& w) {
                // The function makes a complete tab on each call, owned by the window it is given.
                // The store is handed straight to the pane because the tab itself was made without
                // one.
                auto* tab = new DeviceViewSettingsTab(AppSettings::shared(), nullptr, &w);
                tab->findChild<DeviceViewPreviewPane*>()->setStore(&kit.store);
                return tab;
            },
            {1100, 800}, 50, false));
    }

    void previewScalesDownNeverUp()
    {
        AppSettings& s = AppSettings::shared();
        s.applyTilePreset(AppSettings::TilePreset::all);
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        DeviceViewPreviewPane pane(s, nullptr);
        // The margins take 32, so 282 leaves 250 for the picture. The tile with everything
        // switched on is 351 wide, and 250 / 351 = 0.712 gives the 71 % in the size line.
        pane.resize(282, 600); // content 250
        pane.setStore(&kit.store);
        QCOMPARE(pane.contentWidth(), 250.0);
        QCOMPARE(pane.previewScale(), 250.0 / 351.0);
        QCOMPARE(pane.sizeLine()->text(), "Tile size: 351 × 287 pt (preview scaled to 71 %)");
        QCOMPARE(pane.image()->width(), qRound(351 * 250.0 / 351.0));
        pane.resize(60, 600);
        // A widget that is not shown gets no resize event until it is, so the pane has to be told
        // to draw again.
        pane.render();
        // 60 less the margins would be 28, but the content width never falls below 100.
        QCOMPARE(pane.contentWidth(), 100.0);
        pane.resize(900, 600);
        pane.render();
        // 868 of content would allow a scale of about 2.47; it stops at 1.0 and the size line
        // drops its note.
        QCOMPARE(pane.previewScale(), 1.0);
        QCOMPARE(pane.sizeLine()->text(), "Tile size: 351 × 287 pt");

        OfflineStoreKit empty;
        pane.setStore(&empty.store);
        QVERIFY(!pane.emptyNote()->isHidden());
        QVERIFY(pane.image()->isHidden());
        // The empty kit is declared after the pane and is destroyed before it, so the pane lets go
        // of that store first.
        pane.setStore(nullptr);
    }
};

QTEST_MAIN(TestDeviceViewSettingsTab)
#include "tst_deviceviewsettingstab.moc"
