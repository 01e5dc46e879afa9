#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestData.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/offline/OfflineAddForm.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

/// Holds each device until release() and refuses the one numbered `refused` (from 1).
class HeldAdder : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    int refused = 0;
    bool hold = false;

    OfflineAddForm::DeviceAdder adder()
    {
        return [this](StationWrites& store, QString type, QString name, QString serial) {
            return add(store, std::move(type), std::move(name), std::move(serial));
        };
    }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    QCoro::Task<StoreOutcome> add(StationWrites& store, QString type, QString name, QString serial)
    {
        const int call = ++calls;
        if (hold)
            co_await qCoro(this, &HeldAdder::released);
        if (call == refused)
            co_return std::unexpected(StoreFailure{QStringLiteral("refused"), std::nullopt});
        co_return co_await store.addOfflineDevice(type, name, serial);
    }
};

} // namespace

class TestOfflineAddForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<StationManager> m_manager;

    StationManager::StorePtr offlineTab(const QString& name)
    {
        return m_manager->addOffline(OfflineStation::create(name, "green", false, false), std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        m_clock = std::make_unique<ScopedManualClock>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        m_manager.reset();
        QTest::qWait(1);
        m_clock.reset();
        m_profile.reset();
    }

    void defaultTargetAndPreview()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        const StationManager::StorePtr side = offlineTab("Side");
        QVERIFY(QCoro::waitFor(WriteTab::of(side).writes->addOfflineDevice("SKM", "vox 1", QString())));

        OfflineAddForm onSide(*m_manager, StationFaces::read(side));
        onSide.chooseDefaultTarget();
        QCOMPARE(onSide.targetId(), std::optional(StationIdentity::id(*StationFaces::read(side))));
        onSide.name = "vox";
        onSide.setQuantity(3);
        QCOMPARE(onSide.preview(), (QStringList{"vox 2", "vox 3", "vox 4"}));
        // An empty name takes the type, counted on its own.
        onSide.name.clear();
        onSide.setType("SKM");
        onSide.setQuantity(2);
        QCOMPARE(onSide.preview(), (QStringList{"SKM 1", "SKM 2"}));

        // From a live page: the first offline tab; without one: a new station.
        TestStore liveHolder;
        StationRead& live = *liveHolder;
        OfflineAddForm fromLive(*m_manager, &live);
        fromLive.chooseDefaultTarget();
        QCOMPARE(fromLive.targetId(), std::optional(StationIdentity::id(*StationFaces::read(hall))));
        StationManager empty;
        OfflineAddForm none(empty, &live);
        none.chooseDefaultTarget();
        QCOMPARE(none.targetId(), std::optional(OfflineAddForm::newStationTag()));
        QVERIFY(none.target() == nullptr);
    }

    void quantityAndTypeKeepTheirBounds_data()
    {
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("above") << qint64(50) << 32;
        QTest::newRow("zero") << qint64(0) << 1;
        QTest::newRow("negative") << qint64(-4) << 1;
        QTest::newRow("huge") << (qint64(1) << 40) << 32;
        QTest::newRow("inside") << qint64(7) << 7;
    }
    void quantityAndTypeKeepTheirBounds()
    {
        QFETCH(qint64, typed);
        QFETCH(int, stored);
        OfflineAddForm form(*m_manager, nullptr);
        form.setQuantity(typed);
        QCOMPARE(form.quantity(), stored);

        QCOMPARE(form.type(), QStringLiteral("SEK"));
        form.setType("SKM");
        OfflineAddForm next(*m_manager, nullptr);
        QCOMPARE(next.type(), QStringLiteral("SKM"));
        QCOMPARE(UserDefaults::standard().string(OfflineAddForm::kTypeKey), std::optional<QString>("SKM"));
    }

    void batchOnTheOpenStation()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        QVERIFY(QCoro::waitFor(WriteTab::of(hall).writes->addOfflineDevice("SKM", "vox 1", QString())));
        QSignalSpy notices(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added);
        OfflineAddForm form(*m_manager, StationFaces::read(hall));
        QSignalSpy done(&form, &OfflineAddForm::batchDone);
        form.chooseDefaultTarget();
        form.name = "vox";
        form.serial = "123"; // typed while the quantity was 1: not sent for a batch
        form.setQuantity(3);
        form.add();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toBool(), true);
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)),
                 (QStringList{"vox 1", "vox 2", "vox 3", "vox 4"}));
        for (const MobileDevice& device : StationFaces::read(hall)->devices())
            QVERIFY(device.serial() != "123");
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("Added 3 devices: vox 2 … vox 4"));
        QCOMPARE(form.added(), std::optional<QString>("vox 2, vox 3, vox 4"));
        QVERIFY(form.name.isEmpty() && form.serial.isEmpty() && !form.busy());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toUuid(), StationIdentity::id(*StationFaces::read(hall)));
        QCOMPARE(notices.first().at(1).toStringList(), (QStringList{"vox 2", "vox 3", "vox 4"}));
    }

    void batchOnANewStationKeepsTheActiveTab()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        m_manager->setActiveId(StationIdentity::id(*StationFaces::read(hall)));
        OfflineAddForm form(*m_manager, StationFaces::read(hall));
        form.setTargetId(OfflineAddForm::newStationTag());
        form.name = "vox";
        form.setQuantity(2);
        QSignalSpy done(&form, &OfflineAddForm::batchDone);
        form.add();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(m_manager->stations().size(), 2);
        const StationManager::StorePtr made = m_manager->stations().last();
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(made)),
                 QStringLiteral("Offline base station"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(made)), QStringLiteral("purple"));
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(made)), (QStringList{"vox 1", "vox 2"}));
        QCOMPARE(m_manager->activeId(), std::optional(StationIdentity::id(*StationFaces::read(hall))));
        QCOMPARE(form.targetId(), std::optional(StationIdentity::id(*StationFaces::read(made))));
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>("Added 2 devices: vox 1 … vox 2 → Offline base station"));
    }

    void refusalStopsTheBatch()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        QSignalSpy notices(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added);
        HeldAdder held;
        held.refused = 2;
        OfflineAddForm form(*m_manager, StationFaces::read(hall));
        form.setDeviceAdder(held.adder());
        form.chooseDefaultTarget();
        form.name = "vox";
        form.setQuantity(3);
        QSignalSpy done(&form, &OfflineAddForm::batchDone);
        form.add();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(held.calls, 2); // the third is not tried
        QCOMPARE(done.first().first().toBool(), true);
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)), QStringList{"vox 1"});
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("Added 1 devices: vox 1"));
        QCOMPARE(notices.size(), 1);
    }

    void firstRefusalKeepsTheForm()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        QVERIFY(QCoro::waitFor(WriteTab::of(hall).writes->addOfflineDevice("SEK", "a", "555")));
        QSignalSpy notices(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added);
        OfflineAddForm form(*m_manager, StationFaces::read(hall));
        form.chooseDefaultTarget();
        form.name = "lead";
        form.serial = "555"; // taken: the station refuses it
        QSignalSpy done(&form, &OfflineAddForm::batchDone);
        form.add();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toBool(), false);
        QCOMPARE(form.name, QStringLiteral("lead"));
        QCOMPARE(form.serial, QStringLiteral("555"));
        QVERIFY(!form.added() && !form.busy());
        QCOMPARE(notices.size(), 0);
        QVERIFY(!ToastCenter::shared().message());
        QCOMPARE(StationFaces::read(hall)->devices().size(), 1);
    }

    void oneBatchAtATimeAndItOutlivesTheForm()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        QSignalSpy notices(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added);
        HeldAdder held;
        held.hold = true;
        auto form = std::make_unique<OfflineAddForm>(*m_manager, StationFaces::read(hall));
        form->setDeviceAdder(held.adder());
        form->chooseDefaultTarget();
        form->name = "vox";
        form->setQuantity(2);
        form->add();
        QVERIFY(form->busy());
        form->add(); // a second Return while the first batch runs
        QCOMPARE(held.calls, 1);
        form.reset(); // the popup closed mid-way
        held.release();
        QTRY_COMPARE(held.calls, 2);
        held.release();
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(StoreTestData::deviceNames(*StationFaces::read(hall)), (QStringList{"vox 1", "vox 2"}));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("Added 2 devices: vox 1 … vox 2"));
    }

    void closedTargetEndsQuietly()
    {
        const StationManager::StorePtr hall = offlineTab("Hall");
        const StationManager::StorePtr side = offlineTab("Side");
        OfflineAddForm form(*m_manager, StationFaces::read(hall));
        form.setTargetId(StationIdentity::id(*StationFaces::read(side)));
        m_manager->remove(side);
        QSignalSpy changed(&form, &OfflineAddForm::changed);
        form.add();
        QVERIFY(!form.busy());
        QCOMPARE(changed.size(), 1);
        QVERIFY(!ToastCenter::shared().message());
    }
};

QTEST_GUILESS_MAIN(TestOfflineAddForm)
#include "tst_offlineaddform.moc"
