/*
 * Checks which cards and buttons the coordination screen offers and how they move its model,
 * without real devices or real calculations. screenOver joins a store, a station manager and a
 * stub engine that only counts its runs in m_runs, while init routes the psm1000 family to the
 * fake link. Tests then click buttons by object name and read the model's step and outcome. The
 * first test instead takes its page from the factory that ShellPages registers. cleanup takes down
 * the provider and shared objects before the manager and link they may refer to.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/FrequencyHub.h"
#include "coordination/scans/ScanLibrary.h"
#include "fakes/FakeCoordFamilyLink.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/CoordinationScreen.h"
#include "ui/frequency/CoordinationView.h"
#include "ui/main/ShellPages.h"
#include "ui/main/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace {

// Stands in for the calculation: counts the call and finishes at once with an empty outcome. A
// QCoro task runs as soon as it is called, so the count is already up when the click that started
// it returns. The pointer must outlive the task, which a member of the test object does.
QCoro::Task<CoordOutcome> screenCoordRun(int* runs)
{
    ++*runs;
    co_return CoordOutcome{};
}

// isVisibleTo asks whether a box would show if the screen were shown, so tests need not open a
// window. Names are sorted, so expected lists are alphabetical, whatever order the cards were
// created in.
QStringList screenCards(const QWidget& screen)
{
    QStringList names;
    for (const QGroupBox* box : screen.findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(&screen))
            names << box->objectName();
    }
    names.sort();
    return names;
}

} // namespace

/// The coordination screen's widgets over its model: what each opening
/// shows, the step bar and the forward buttons.
class TestCoordinationScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // Reached through the provider lambda, so it has to exist for as long as that provider is
    // installed.
    std::unique_ptr<FakeCoordFamilyLink> m_link;
    std::unique_ptr<StationManager> m_manager;
    int m_runs = 0;

    // The model keeps working with m_manager, so a screen must be gone before cleanup resets it;
    // tests ensure this by holding the screen in a local unique_ptr.
    CoordinationScreen* screenOver(std::shared_ptr<ZadezavuStore> store, bool embedded,
                                   QList<ScanPoint> scan = {})
    {
        CoordinationView::Engine engine{
            [this](CoordInput) { return screenCoordRun(&m_runs); },
            [](const CoordPlan&, const CoordInput&) { return FrequencyCoordinator::Evaluation{}; }};
        auto* model =
            new CoordinationView(std::move(store), *m_manager, std::move(scan),
                                 QStringLiteral("Zadezavu (current, antenna 1)"), embedded, nullptr, engine);
        return new CoordinationScreen(model);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        m_link = std::make_unique<FakeCoordFamilyLink>();
        // The lambda looks m_link up at each call, so it follows the object of the current test
        // instead of one captured earlier.
        CoordFamilyLinks::setProvider(OtherSystemKind::psm1000,
                                      [this]() -> CoordFamilyLink& { return *m_link; });
        m_manager = std::make_unique<StationManager>();
        m_runs = 0;
    }
    void cleanup()
    {
        // Goes first: the provider dereferences m_link, which is reset further down.
        CoordFamilyLinks::setProvider(OtherSystemKind::psm1000, {});
        SharedInstance<ShellSlots>::reset();
        SharedInstance<FrequencyHub>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ExternalDevices>::reset();
        m_manager.reset();
        // Running the event loop here lets those deletions happen while the link and the
        // environment still exist.
        QTest::qWait(1); // stores go with deleteLater
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void theFrequenciesPageHoldsTheEmbeddedScreen()
    {
        ShellPages::install();
        const ShellSlots::Factory factory = ShellSlots::shared().freqPages.value(FreqPage::coordination);
        QVERIFY(factory);
        // Made without a parent, so the unique_ptr is the sole owner of the page and everything in
        // it.
        std::unique_ptr<QWidget> page(factory(ShellContext{*m_manager, nullptr}, nullptr));
        auto* scroll = qobject_cast<QScrollArea*>(page.get());
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        auto* screen = page->findChild<CoordinationScreen*>();
        QVERIFY(screen);
        QVERIFY(screen->model().embedded());
        // Compares addresses: the page must work on the hub's own store, not on another store with
        // equal content.
        QCOMPARE(&screen->model().store(), &FrequencyHub::shared().store());
        QVERIFY(screen->model().loaded());
        QVERIFY(!screen->findChild<QPushButton*>("close"));
        QCOMPARE(screen->minimumWidth(), 900);
        // Embedded, with no scan of its own, the page shows the external card but no live card;
        // the sheet in the next test is the other way round.
        QCOMPARE(screenCards(*screen), (QStringList{"earlierScansCard", "externalCard"}));
    }

    void anOfflineSheetShowsOnlyItsScanAndTheEarlierScans()
    {
        OfflineStoreKit kit;
        // The link does offer a channel, which makes the disabled calculate button below
        // meaningful: a separate sheet does not count external channels.
        m_link->channels = {CoordChannel{"psm1000/a"}};
        // The store belongs to kit on the stack, so the shared_ptr gets a deleter that does
        // nothing; a normal one would destroy it twice. kit is declared first and therefore
        // outlives the screen.
        std::unique_ptr<CoordinationScreen> screen(screenOver(
            std::shared_ptr<ZadezavuStore>(&kit.store, [](auto*) {}), false, {{500000, -60}, {500100, -70}}));
        QCOMPARE(screenCards(*screen), (QStringList{"earlierScansCard", "zadezavuLiveCard"}));
        auto* zadezavu = screen->findChild<QCheckBox*>(QString(), Qt::FindChildrenRecursively);
        QVERIFY(zadezavu);
        QVERIFY(screen->model().useZadezavu());
        auto* calculate = screen->findChild<QPushButton*>("calculate");
        QVERIFY(!calculate->isEnabled()); // an offline station has no channels
        QVERIFY(screen->findChild<QPushButton*>("forward")->isEnabled()); // but a scan
        QCOMPARE(screen->minimumWidth(), 1000);
        // The spy must be connected before the click, since it records only later signals.
        QSignalSpy closing(screen.get(), &CoordinationScreen::closeRequested);
        screen->findChild<QPushButton*>("close")->click();
        QCOMPARE(closing.size(), 1);
    }

    void theStepBarChangesOnlyTheStep()
    {
        m_link->channels = {CoordChannel{"psm1000/a"}};
        std::unique_ptr<CoordinationScreen> screen(screenOver(StationManager::makeStore(), true));
        screen->show();
        QVERIFY(!screen->grab().isNull()); // the whole screen paints, chart labels included
        // Jumping ahead by the step bar shows the assign step and its table but starts no
        // calculation, so m_runs stays 0.
        screen->findChild<QPushButton*>("step3")->click();
        QCOMPARE(screen->model().step(), CoordStep::assign);
        QVERIFY(screen->findChild<QTableWidget*>("channelTable"));
        QCOMPARE(m_runs, 0);
        // Back to step 2, where the forward button is the one that calculates. Its click both
        // starts the run, taking m_runs from 0 to 1, and leads to the assign step.
        screen->findChild<QPushButton*>("step2")->click();
        QPushButton* forward = screen->findChild<QPushButton*>("forward");
        QCOMPARE(forward->text(), QStringLiteral("Next: calculate frequencies →"));
        forward->click();
        QCOMPARE(m_runs, 1);
        // The outcome reaches the model through a coroutine, so it is awaited rather than expected
        // right after the click. Only then does the calculate button read "Recalculate".
        QTRY_VERIFY(screen->model().outcome().has_value());
        QCOMPARE(screen->model().step(), CoordStep::assign);
        QCOMPARE(screen->findChild<QPushButton*>("calculate")->text(), QStringLiteral("Recalculate"));
        QVERIFY(!screen->grab().isNull());
    }

    void confirmExternalNeedsACoordinatedGroupAndACalculation()
    {
        m_link->channels = {CoordChannel{"psm1000/a"}};
        std::unique_ptr<CoordinationScreen> screen(screenOver(StationManager::makeStore(), true));
        // Checked before the group is added, so the button's later appearance can come only from
        // the upsert.
        QVERIFY(!screen->findChild<QPushButton*>("confirmExternal"));
        ExternalGroup group;
        group.coordinated = true;
        ExternalDevices::shared().upsert(group);
        // Looked up without waiting: the screen has to react to the shared device list within the
        // upsert call itself.
        QPushButton* confirm = screen->findChild<QPushButton*>("confirmExternal");
        QVERIFY(confirm);
        // A coordinated group brings the button, but without an outcome there is nothing to
        // confirm yet.
        QVERIFY(!confirm->isEnabled());
        screen->findChild<QPushButton*>("calculate")->click();
        QTRY_VERIFY(screen->model().outcome().has_value());
        // Finds the button anew on each poll instead of reusing confirm, so the test holds even if
        // the screen rebuilds it. The first half guards against a null pointer while it is absent.
        QTRY_VERIFY(screen->findChild<QPushButton*>("confirmExternal") &&
                    screen->findChild<QPushButton*>("confirmExternal")->isEnabled());
    }
};

QTEST_MAIN(TestCoordinationScreen)
#include "tst_coordinationscreen.moc"
