// The home page: the base stations' card without tabs, a family turned off
// and turned on from its card, the start actions, and a family's change
// reaching its card.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/hub/HomeView.h"
#include "zadezavu/stations/StationManager.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestHomeView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
    }
    void cleanup() { m_kit.reset(); }

    void withoutTabsOnlyConnectIsOffered()
    {
        StationManager manager;
        HomeView home(manager);
        home.show();
        SystemCardFrame* card = home.zadezavuCard();
        QCOMPARE(card->statusText(), QStringLiteral("No base stations added"));
        QVERIFY(card->findChild<QPushButton*>("openStation")->isHidden());
        auto* connectButton = card->findChild<QPushButton*>("connectStation");
        QVERIFY(!connectButton->isHidden());
        QCOMPARE(connectButton->text(), QStringLiteral("Connect to base station…"));
        // Every registered family has its card after the base stations'.
        QCOMPARE(home.cards().size(), 1 + FamilyRegistry::shared().kinds().size());
    }

    void familyTurnedOffAndOn()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        StationManager manager;
        HomeView home(manager);
        home.show();
        SystemCardFrame* card = home.card(OtherSystemKind::psm1000);
        QCOMPARE(card->statusText(), QStringLiteral("Turned off"));
        QVERIFY(card->isDimmed());
        QCOMPARE(card->accessText(), QString());
        QVERIFY(card->findChild<QPushButton*>("open")->isHidden());
        card->findChild<QPushButton*>("turnOn")->click();
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::psm1000));
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::psm1000),
                 SystemAccess(SystemAccess::viewOnly));
        QCOMPARE(manager.app().otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::psm1000));
        QTRY_VERIFY(!card->isDimmed());
        QCOMPARE(card->statusText(), QStringLiteral("No devices added"));
        QCOMPARE(card->accessText(), QStringLiteral("View only"));
    }

    void managerChangeRefreshesTheCard()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::dante});
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        StationManager manager;
        HomeView home(manager);
        home.show();
        const int before = home.refreshes();
        for (const char* name : {"A", "B"})
            fakes[OtherSystemKind::dante].devices.append(
                FamilyDevice{QString::fromLatin1(name), {}, {}, {}, false, {}, {}, {}});
        fakes[OtherSystemKind::dante].publish();
        fakes[OtherSystemKind::dante].publish();
        QTRY_COMPARE(home.card(OtherSystemKind::dante)->statusText(), QStringLiteral("2 connected"));
        QCOMPARE(home.refreshes(), before + 1); // one pass for both
        QCOMPARE(home.card(OtherSystemKind::dante)->statusColor(), SystemCountColor::green);
    }

    void startActions()
    {
        StationManager manager;
        HomeView home(manager);
        const QList<HomeAction*> actions = home.actions();
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions[0]->isProminent());
        QCOMPARE(actions[0]->text(), QStringLiteral("Find devices on the network"));
        actions[0]->click();
        QVERIFY(manager.app().showNetworkSearch());
        actions[2]->click();
        QVERIFY(manager.app().showPlanned());
        QSignalSpy feedback(&manager.app(), &AppModel::feedbackRequested);
        actions[3]->click();
        QCOMPARE(feedback.count(), 1);
    }
};

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
