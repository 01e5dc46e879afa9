// The app settings' tabs, made at 100 % and switched live to 150 %, against
// the same made fresh at 150 %: every size a tab sets follows the new scale
// without the tab being made anew.

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/StoreTestEnvironment.h"
#include "ui/settings/SettingsView.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QTabWidget>
#include <QTest>

class TestSettingsPages : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;

    /// Makes the settings view on the given tab in a window.
    std::function<QWidget*(QWidget&)> settingsAt(int tab)
    {
        return [this, tab](QWidget& w) -> QWidget* {
            const ShellContext context{*m_manager, nullptr};
            auto* view =
                new SettingsView(context, AppSettings::shared(), OtherSystems::shared(), SettingsParts{}, &w);
            view->tabs()->setCurrentIndex(tab);
            return view;
        };
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<OtherSystems>::reset();
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_manager.reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("general") << 0;
        QTest::newRow("battery") << 1;
        QTest::newRow("device view") << 2;
        QTest::newRow("metering") << 4;
        QTest::newRow("rf") << 5;
        QTest::newRow("systems and passwords") << 6;
    }
    void followsALiveScaleChange()
    {
        QFETCH(int, tab);
        LIVE_SWITCH_COMPARE(LiveSwitch::besideFresh(settingsAt(tab), QSize(1100, 800), 50, false));
    }

    // The same tabs made fresh at 100 % and at 150 %: every margin and
    // spacing is 1.5 times as large, none stays in pixels.
    void takesItsLayoutSizesInPoints_data() { followsALiveScaleChange_data(); }
    void takesItsLayoutSizesInPoints()
    {
        QFETCH(int, tab);
        const QStringList unscaled = LiveSwitch::unscaledLayouts(settingsAt(tab), QSize(1100, 800));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }
};

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
