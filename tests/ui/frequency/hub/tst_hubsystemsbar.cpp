/*
 * Checks the row of system chips against the state it mirrors: the model's switches, the enabled
 * families, the external devices and the stations in the manager. Changes are made in those stores
 * or by clicking a chip, and the tests then look at both sides. Most updates must show without an
 * explicit call, through the stores' own signals; a language change is followed by a sync. One
 * test connects to a loopback station to obtain a live connection, and the last lays the bar out
 * in a real window. The shared stores are reset after each test, so switched-on families do not
 * carry over.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppPaths.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/HubTestSources.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/hub/HubSystemsBar.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using SystemsBarSwitch = HubSpectrumModel::Switch;

/// The systems bar: chips bound to the "hub.show…" switches, the Zadezavu
/// count of connected live stations, family chips that follow the families'
/// switches, the External count and the sheet button, and chips that go on
/// in a second line where the page is narrower than all of them.
class TestHubSystemsBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;

    // The model refers to the manager. Tests keep it in a local declared before the bar, so the
    // bar goes first, then the model, and the manager last in cleanup().
    std::unique_ptr<HubSpectrumModel> systemsModel()
    {
        return std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), hubQuietSources(),
                                                  HubSpectrumModel::Engine{});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
        m_manager.reset();
        // Lets events queued by the stores and the manager's teardown run before the environment
        // goes away.
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void zadezavuCountsConnectedLiveStationsOnly()
    {
        auto model = systemsModel();
        HubSystemsBar bar(*model, {});
        HubSystemChip* zadezavu = bar.chip(SystemsBarSwitch::zadezavu);
        QCOMPARE(zadezavu->text(), QStringLiteral("Zadezavu (0)"));

        // Three stations that must not count: an offline one, a store that never connects and one
        // that has not connected yet.
        m_manager->addOffline(OfflineStation::create("Sim", "green", false, false), std::nullopt);
        m_manager->add(StationManager::makeStore(), false); // never connected
        LoopbackStation station("111", "A");
        QVERIFY(station.listening());
        auto store = StationManager::makeStore();
        m_manager->add(store, false);
        QTRY_COMPARE(zadezavu->text(), QStringLiteral("Zadezavu (0)"));
        // Waits in an event loop until the connection attempt has finished, so the exchange with
        // the loopback station can go on meanwhile.
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        // The store's own change signals bring the count along.
        QTRY_COMPARE(zadezavu->text(), QStringLiteral("Zadezavu (1)"));
        // The store stays in the manager after this, so the count must follow the connection and
        // not the number of stores.
        WriteTab::of(store).connection->disconnect();
        QTRY_COMPARE(zadezavu->text(), QStringLiteral("Zadezavu (0)"));
    }

    void chipsFlipTheirSwitch()
    {
        auto model = systemsModel();
        HubSystemsBar bar(*model, {});
        HubSystemChip* external = bar.chip(SystemsBarSwitch::external);
        QVERIFY(external->isChecked());
        // Clicking off is checked in the stored setting and on the chip, clicking on again in the
        // model and on the chip. Together they show that chip, model and setting stay in step both
        // ways.
        QTest::mouseClick(external, Qt::LeftButton);
        QCOMPARE(UserDefaults::standard().boolValue(QStringLiteral("hub.showExternal")), false);
        QVERIFY(!external->isChecked());
        QTest::mouseClick(external, Qt::LeftButton);
        QVERIFY(model->isShown(SystemsBarSwitch::external));
        QVERIFY(external->isChecked());
    }

    void familyChipsFollowTheFamilies()
    {
        auto model = systemsModel();
        HubSystemsBar bar(*model, {});
        // A family that is not enabled has no chip at all, and asking for it gives null.
        QCOMPARE(bar.familyChip(OtherSystemKind::axient), nullptr);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        HubSystemChip* axient = bar.familyChip(OtherSystemKind::axient);
        QVERIFY(axient);
        QCOMPARE(axient->text(), QStringLiteral("Axient Digital"));
        QTest::mouseClick(axient, Qt::LeftButton);
        QVERIFY(!model->isFamilyShown(OtherSystemKind::axient));

        OtherSystems::shared().setEnabled(false, OtherSystemKind::axient);
        QCOMPARE(bar.familyChip(OtherSystemKind::axient), nullptr);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        // The chip is looked up again after the family was switched off and on; the pointer from
        // before must not be used, since its chip left the bar.
        QVERIFY(bar.familyChip(OtherSystemKind::axient));
        // Whether a family is shown is kept apart from whether it is enabled. The click above hid
        // it, and that choice survives the time it was disabled.
        QVERIFY(!bar.familyChip(OtherSystemKind::axient)->isChecked()); // its earlier state
        QCOMPARE(bar.familyChip(OtherSystemKind::ulxd), nullptr);
    }

    void externalCountsEnabledGroupsOfTheActiveProject()
    {
        ExternalDevices::shared().newProject(QStringLiteral("Festival"));
        // Two of three groups are enabled, so the chip must read 2. A fresh group is made on each
        // pass, so the second and third upsert add groups and do not replace the first.
        for (const bool enabled : {true, false, true}) {
            ExternalGroup group;
            group.frequencies = {600000};
            group.enabled = enabled;
            ExternalDevices::shared().upsert(group);
        }
        auto model = systemsModel();
        int opened = 0;
        // The counter is captured by reference and is declared before the bar, so it outlives the
        // callback.
        HubSystemsBar bar(*model, [&opened] { ++opened; });
        HubSystemChip* external = bar.chip(SystemsBarSwitch::external);
        QCOMPARE(external->text(), QStringLiteral("External (2)"));
        QCOMPARE(external->toolTip(), QStringLiteral("Manually added devices – project “Festival”"));
        QTest::mouseClick(bar.externalButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);

        setTestLanguage("et");
        // Changing the language does not rewrite texts already set; sync() builds them again, here
        // with the Estonian quotation marks.
        bar.sync();
        QCOMPARE(external->text(), QStringLiteral("Välised (2)"));
        QCOMPARE(external->toolTip(), QStringLiteral("Käsitsi lisatud seadmed – projekt „Festival“"));
    }

    void noHoverTextWhileTooltipsAreOff()
    {
        // A family must be enabled before its chip is asked for below, or the lookup would give
        // null and the test would crash instead of failing.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        auto model = systemsModel();
        HubSystemsBar bar(*model, {});
        for (const SystemsBarSwitch which : {SystemsBarSwitch::zadezavu, SystemsBarSwitch::external})
            QVERIFY(bar.chip(which)->toolTip().isEmpty());
        QVERIFY(bar.familyChip(OtherSystemKind::psm1000)->toolTip().isEmpty());
        QVERIFY(bar.externalButton()->toolTip().isEmpty());
    }

    // With every family on, the chips are wider than a page at its least
    // width: the bar asks only for its widest chip's width and goes on in
    // a second line, every chip whole and none on another.
    void chipsGoOnInASecondLineWhenNarrow()
    {
        for (const OtherSystemKind kind : FamilyRegistry::shared().spectrumKinds())
            OtherSystems::shared().setEnabled(true, kind);
        auto model = systemsModel();
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* bar = new HubSystemsBar(*model, {}, &page);
        column->addWidget(bar);
        column->addStretch(1);
        // Both hints are taken before the page is shown and describe the bar with its chips on a
        // single line. Two thirds of that width cannot hold them all: a hint of 1200 would give
        // 800.
        const int oneLine = bar->sizeHint().height();
        const int width = bar->sizeHint().width() * 2 / 3;
        // If the bar asked for more than this as its minimum, the page's layout would keep the
        // window wider and no second line would be needed.
        QVERIFY(bar->minimumSizeHint().width() < width);
        page.resize(width, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The line break happens once the bar is laid out at its real width, so the new height is
        // waited for.
        QTRY_VERIFY(bar->height() > oneLine);
        QCOMPARE(bar->width(), width - column->contentsMargins().left() - column->contentsMargins().right());
        QList<QWidget*> shown;
        // Direct children only, so labels or icons nested inside a chip are not mistaken for chips
        // overlapping it.
        for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                shown.append(w);
        // Guards the loops below, which would pass without checking anything on an empty list.
        QVERIFY(shown.size() > 8);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY2(bar->rect().contains(shown[i]->geometry()), qPrintable(shown[i]->objectName()));
            // A chip as wide as its size hint has not been squeezed to fit the line. The inner
            // loop starts at i + 1, so each pair is compared once and no chip with itself.
            QCOMPARE(shown[i]->width(), shown[i]->sizeHint().width());
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY(!shown[i]->geometry().intersects(shown[j]->geometry()));
        }
    }
};

QTEST_MAIN(TestHubSystemsBar)
#include "tst_hubsystemsbar.moc"
