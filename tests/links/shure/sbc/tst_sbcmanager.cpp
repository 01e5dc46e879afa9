#include "links/shure/sbc/SBCManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestSBCManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(SBCManager::kHostsKey,
                                     QStringList{QStringLiteral("10.0.0.5"), QStringLiteral("sim-sbc-1")});
        UserDefaults::standard().set(SBCManager::kNamesKey, QVariantMap{{QStringLiteral("10.0.0.5"), "Bar"}});
        SharedInstance<SBCManager>::reset();
    }
    void cleanup()
    {
        SharedInstance<SBCManager>::reset();
        m_profile.reset();
    }

    // Only the first viewer wakes the loop; the last one leaving calls nothing.
    void viewers()
    {
        QSignalSpy ticks(&SBCManager::shared(), &SBCManager::ticked);
        FamilyViewers::start(OtherSystemKind::sbc);
        FamilyViewers::start(OtherSystemKind::sbc);
        QCOMPARE(ticks.size(), 1);
        FamilyViewers::stop(OtherSystemKind::sbc);
        FamilyViewers::stop(OtherSystemKind::sbc);
        FamilyViewers::stop(OtherSystemKind::sbc);
        QCOMPARE(ticks.size(), 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::sbc), 0);
    }

    void lookUpAndRemoval()
    {
        SBCManager& m = SBCManager::shared();
        QCOMPARE(m.listedDevice(QStringLiteral("10.0.0.5"))->name, QStringLiteral("Bar"));
        QCOMPARE(m.charger(QStringLiteral("sim-sbc-1"))->displayName(),
                 QStringLiteral("SBRC / SBC840 sim-sbc-1"));
        QCOMPARE(m.charger(QStringLiteral("sim-sbc-1"))->productLabel(), QStringLiteral("SBRC / SBC840"));
        QVERIFY(!m.charger(QStringLiteral("10.0.0.6")));
        m.removal().removeDevices({QStringLiteral("sim-sbc-1"), QStringLiteral("10.0.0.5")});
        QVERIFY(m.hosts().isEmpty());
        // A simulated charger is not remembered as removed.
        QCOMPARE(UserDefaults::standard().array(SBCManager::kRemovedKey),
                 std::optional<QVariantList>(QVariantList{QStringLiteral("10.0.0.5")}));
        QVERIFY(!m.listedDevice(QStringLiteral("10.0.0.5")));
    }

    // The simulator check the family hands out is a part the manager owns.
    void simulatorCheckIsAPart()
    {
        SBCManager& m = SBCManager::shared();
        QCOMPARE(m.as<FamilySimulatorCheckRole>(), &m.simulatorCheck());
    }

    void loadsTheSavedChargers()
    {
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(SBCManager::kHostsKey, QStringList{"a", "b"});
        defaults.set(SBCManager::kModelsKey, QVariantMap{{"b", "SBC220"}});
        defaults.set(SBCManager::kNamesKey, QStringList{"not", "a", "map"});
        // A removed host that is listed all the same is shown like any other.
        defaults.set(SBCManager::kRemovedKey, QStringList{"a"});
        SBCManager& m = SBCManager::shared();
        QCOMPARE(m.chargers().size(), 2);
        QCOMPARE(m.chargers()[0].id, QStringLiteral("a"));
        QCOMPARE(m.chargers()[0].bays.size(), 8);
        QCOMPARE(m.chargers()[0].name, QString());
        QCOMPARE(m.chargers()[1].bays.size(), 2);
        QCOMPARE(m.chargers()[1].model, QStringLiteral("SBC220"));
        QCOMPARE(m.removal().removedDeviceIds(), QStringList{"a"});
        QCOMPARE(m.familyDevices().size(), 2);

        QSignalSpy published(&m, &SBCManager::chargersChanged);
        m.publish();
        QCOMPARE(published.size(), 0);
        defaults.set(SBCManager::kHostsKey, QStringList{"b"});
        m.reloadFromDefaults();
        QCOMPARE(published.size(), 1);
        QCOMPARE(m.listedDevice("b")->name, QStringLiteral("SBC220 b"));
        QVERIFY(!m.engineRunning());
    }
};

QTEST_MAIN(TestSBCManager)
#include "tst_sbcmanager.moc"
