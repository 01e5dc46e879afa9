#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/HubTestSources.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/hub/HubRangeBar.h"
#include "zadezavu/stations/StationManager.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

/// The range bar on the page's model: typed windows, presets and the
/// country menu with its label, help text and stored choice.
class TestHubRangeBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;

    std::unique_ptr<HubSpectrumModel> rangeModel()
    {
        return std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), hubQuietSources(),
                                                  HubSpectrumModel::Engine{});
    }
    static void submit(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static QAction* rangeMenuEntry(QToolButton* button, const QString& text)
    {
        Q_EMIT button->menu()->aboutToShow();
        for (QAction* a : button->menu()->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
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
        m_manager.reset();
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void typedWindowIsStoredOrRefused_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("shownMin");
        QTest::addColumn<QString>("shownMax");
        QTest::newRow("unreadable lower") << "abc"
                                          << "650" << 0 << 470.0 << 650.0 << "470"
                                          << "650";
        QTest::newRow("inverted") << "700"
                                  << "600" << 1 << 470.0 << 700.0 << "470"
                                  << "700";
        QTest::newRow("both emptied") << ""
                                      << "" << 0 << 470.0 << 700.0 << "470"
                                      << "700";
        QTest::newRow("decimal comma") << "470,5"
                                       << "700" << 0 << 470.5 << 700.0 << "470.500"
                                       << "700";
        QTest::newRow("too high") << "500"
                                  << "6000.001" << 1 << 470.0 << 700.0 << "470"
                                  << "700";
    }
    void typedWindowIsStoredOrRefused()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        auto model = rangeModel();
        model->setRangeMHz(470, 700);
        HubRangeBar bar(*model);
        bar.show();
        QCOMPARE(bar.minField()->text(), QStringLiteral("470"));
        QSignalSpy beeps(&bar, &HubRangeBar::beeped);
        bar.minField()->setText(minText);
        submit(bar.maxField(), maxText);
        QTEST(int(beeps.size()), "beeps");
        QTEST(model->minMHz(), "min");
        QTEST(model->maxMHz(), "max");
        QTEST(bar.minField()->text(), "shownMin");
        QTEST(bar.maxField()->text(), "shownMax");
    }

    void presetOverwritesUnsubmittedText()
    {
        auto model = rangeModel();
        HubRangeBar bar(*model);
        bar.minField()->setText(QStringLiteral("123"));
        QAction* preset = rangeMenuEntry(bar.presetButton(), QStringLiteral("1,4 GHz 1350–1525"));
        QVERIFY(preset);
        preset->trigger();
        QCOMPARE(model->minMHz(), 1350.0);
        QCOMPARE(model->maxMHz(), 1525.0);
        QCOMPARE(bar.minField()->text(), QStringLiteral("1350"));
        QCOMPARE(bar.maxField()->text(), QStringLiteral("1525"));
    }

    void noCountryRulesStayChosenAfterReopening()
    {
        {
            auto model = rangeModel();
            model->appear(); // a first showing stores a default country
            HubRangeBar bar(*model);
            QVERIFY(!RegionRules::selected() || bar.countryButton()->text() != QStringLiteral("Country: –"));
            QAction* none = rangeMenuEntry(bar.countryButton(), QStringLiteral("Don't use country rules"));
            QVERIFY(none);
            const qint64 tick = model->tick();
            none->trigger();
            QCOMPARE(model->tick(), tick + 1);
            QCOMPARE(UserDefaults::standard().string(RegionRules::kKey), std::optional(QString()));
            QTRY_COMPARE(bar.countryButton()->text(), QStringLiteral("Country: –"));
        }
        // The page again, as after a restart: still no country rule.
        auto model = rangeModel();
        model->appear();
        HubRangeBar bar(*model);
        QCOMPARE(RegionRules::selected(), std::nullopt);
        QVERIFY(model->regionId().isEmpty());
        QCOMPARE(bar.countryButton()->text(), QStringLiteral("Country: –"));
    }

    void countryMenuListsEveryRuleAndHelps()
    {
        auto model = rangeModel();
        HubRangeBar bar(*model);
        Q_EMIT bar.countryButton()->menu()->aboutToShow();
        const QList<QAction*> entries = bar.countryButton()->menu()->actions();
        QCOMPARE(entries.size(), 2 + RegionRules::all().size());
        QVERIFY(entries.at(1)->isSeparator());
        QCOMPARE(entries.at(5)->text(), QStringLiteral("Latvia (verify)"));
        QVERIFY(!entries.at(2)->isCheckable()); // the choice is not marked

        rangeMenuEntry(bar.countryButton(), QStringLiteral("United States"))->trigger();
        QTRY_COMPARE(bar.countryButton()->text(), QStringLiteral("Country: United States"));
        QVERIFY(bar.countryButton()->toolTip().contains(QLatin1String("TV channels 6 MHz.")));

        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        setTestLanguage("et");
        model->advanceTick();
        QCOMPARE(bar.countryButton()->text(), QStringLiteral("Riik: USA"));
        QVERIFY(bar.countryButton()->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestHubRangeBar)
#include "tst_hubrangebar.moc"
