// The frequency pages at 150 %, after a live change and when made before
// they are placed: sized as pages made in their scaled window, the
// coordination wizard at each step and the analyser rows included.

#include "coordination/analysers/RFExplorerManager.h"
#include "coordination/analysers/TinySAManager.h"
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/FrequencyHub.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "fakes/FakeHubAnalysers.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "support/FixedSizes.h"
#include "support/HubTestSources.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/frequency/FrequencyScreens.h"
#include "ui/frequency/analysers/HubRFExplorerPanel.h"
#include "ui/frequency/analysers/HubTinySAPanel.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QTest>

class TestFrequencyPageScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeFamily> m_link;
    std::unique_ptr<StationManager> m_manager;
    StationManager::StorePtr m_tab;
    std::unique_ptr<HubSpectrumModel> m_hub;

    QWidget* page(const QString& which, QWidget* parent)
    {
        const ShellContext context{*m_manager, StationFaces::shared(m_tab)};
        const ShellSlots& slots = ShellSlots::shared();
        if (which == u"spectrum")
            return slots.freqPages.value(FreqPage::spectrum)(context, parent);
        if (which == u"scan")
            return slots.sectionPages.value(AppSection::scan)(context, parent);
        if (which == u"tinySA") {
            auto fake = std::make_unique<FakeHubTinySA>();
            fake->fakeModel = TinySAModel::basic;
            return new HubTinySAPanel(*m_hub, std::move(fake), parent);
        }
        if (which == u"RF Explorer") {
            auto fake = std::make_unique<FakeHubRFExplorer>();
            fake->fakeModelName = QStringLiteral("WSUB1G");
            return new HubRFExplorerPanel(*m_hub, std::move(fake), parent);
        }
        QWidget* shown = slots.freqPages.value(FreqPage::coordination)(context, parent);
        const std::optional<CoordStep> step = CoordStep::fromRaw(which.toInt());
        if (step)
            shown->findChild<CoordinationView*>()->model().setStep(*step);
        return shown;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_link = std::make_unique<FakeFamily>();
        CoordChannel vocals{"psm1000/a"};
        vocals.system = OtherSystemKind::psm1000;
        vocals.name = QStringLiteral("Vocals");
        vocals.currentKHz = 566000;
        vocals.tuningMinKHz = 470000;
        vocals.tuningMaxKHz = 698000;
        m_link->channels = {vocals};
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_link; });
        m_manager = std::make_unique<StationManager>();
        // The tab the scan page is made over: one of the manager's.
        m_tab = TestStore::shared();
        m_manager->add(m_tab, false);
        m_hub = std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), hubQuietSources(),
                                                   HubSpectrumModel::Engine{});
        FrequencyScreens::install(ShellSlots::shared());
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        m_hub.reset();
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        SharedInstance<ShellSlots>::reset();
        SharedInstance<FrequencyHub>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<TinySAManager>::reset();
        SharedInstance<RFExplorerManager>::reset();
        SharedInstance<ToastCenter>::reset();
        m_tab.reset();
        m_manager.reset();
        QTest::qWait(1); // stores go with deleteLater
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void pagesTakeTheScale_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("alone");
        const QStringList pages{QStringLiteral("spectrum"),
                                QStringLiteral("scan"),
                                QStringLiteral("tinySA"),
                                QStringLiteral("RF Explorer"),
                                QString::number(CoordStep(CoordStep::scan).rawValue()),
                                QString::number(CoordStep(CoordStep::review).rawValue()),
                                QString::number(CoordStep(CoordStep::assign).rawValue()),
                                QString::number(CoordStep(CoordStep::deploy).rawValue())};
        for (const bool alone : {false, true}) {
            for (const QString& which : pages) {
                const bool step = which.toInt() > 0;
                QTest::addRow("%s%s, %s", step ? "coordination step " : "", qPrintable(which),
                              alone ? "made alone, then placed" : "changed live")
                    << which << alone;
            }
        }
    }
    // A page sized as one made in its scaled window at 150 %: after a live
    // change from 100 %, and when made on its own and placed there later (as
    // the shell makes its pages before their zoom container takes them).
    void pagesTakeTheScale()
    {
        QFETCH(QString, which);
        QFETCH(bool, alone);
        const auto [tested, made] = fixedSizesBesideMadeAt150(
            alone ? 1.5 : 1.0,
            [this, which, alone](QWidget& window, bool isTested) {
                return page(which, alone && isTested ? nullptr : &window);
            },
            {1300, 900}, 100, fixedSizesAndTexts);
        QCOMPARE(tested, made);
    }
};

QTEST_MAIN(TestFrequencyPageScale)
#include "tst_frequencypagescale.moc"
