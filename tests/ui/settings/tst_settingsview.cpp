#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "shell/PageZoomMemory.h"
#include "support/StoreTestEnvironment.h"
#include "ui/settings/SavedPasswordsSections.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SystemsPasswordsSettingsTab.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
    return titles;
}

QPushButton* restoreButton(QWidget* tab)
{
    return tab->findChild<QPushButton*>(QStringLiteral("restoreDefaults"));
}

} // namespace

class TestSettingsView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;

    std::unique_ptr<SettingsView> makeView()
    {
        const ShellContext context{*m_manager, nullptr};
        return std::make_unique<SettingsView>(context, AppSettings::shared(), OtherSystems::shared(),
                                              SettingsParts{});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.language = QStringLiteral("et")});
        SharedInstance<AppSettings>::reset();
        SharedInstance<OtherSystems>::reset();
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        m_manager.reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void eightTabsRetitledWithTheLanguage()
    {
        auto view = makeView();
        QCOMPARE(tabTitles(view->tabs()),
                 QStringList({"Üldine", "Aku", "Device View", "Mobile Devices", "Metering & Monitoring", "RF",
                              "Süsteemid ja paroolid", "plenqo"}));
        auto* language = view->tabs()->widget(0)->findChild<QComboBox*>(QStringLiteral("language"));
        QCOMPARE(language->itemText(0), QStringLiteral("Eesti"));
        language->setCurrentIndex(1);
        Q_EMIT language->activated(1);
        QTRY_COMPARE(tabTitles(view->tabs()),
                     QStringList({"General", "Battery", "Device View", "Mobile Devices",
                                  "Metering & Monitoring", "RF", "Systems & passwords", "plenqo"}));
        // A fresh build: the general tab's texts are English too.
        QVERIFY(restoreButton(view->tabs()->widget(0))->text() == QStringLiteral("Restore defaults"));
    }

    void generalRestoreKeepsTheInterfaceSize()
    {
        AppSettings& s = AppSettings::shared();
        s.setUiScale(1.3);
        s.setMaxZoom(3.0);
        s.setLightTone(0.1);
        m_manager->app().setZoom(1.5, QStringLiteral("devices"));
        auto view = makeView();
        restoreButton(view->tabs()->widget(0))->click();
        QCOMPARE(s.uiScale(), 1.3);
        QCOMPARE(s.maxZoom(), 2.5);
        QCOMPARE(s.lightTone(), 0.6);
        QCOMPARE(view->tabs()->widget(0)->findChild<QComboBox*>(QStringLiteral("maxZoom"))->currentText(),
                 QStringLiteral("250 %"));
        QVERIFY(!UserDefaults::standard()
                     .dictionary(PageZoomMemory::kDefaultsKey)
                     .value_or(QVariantMap{})
                     .isEmpty());

        view->tabs()->widget(0)->findChild<QPushButton*>(QStringLiteral("resetAllZoom"))->click();
        QCOMPARE(UserDefaults::standard().dictionary(PageZoomMemory::kDefaultsKey),
                 std::optional(QVariantMap{}));
        QCOMPARE(s.uiScale(), 1.3);
        QCOMPARE(s.maxZoom(), 2.5);
    }

    void valueTipsFollowTheSetting()
    {
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        auto view = makeView();
        auto* release = view->tabs()->widget(0)->findChild<QComboBox*>(QStringLiteral("controlRelease"));
        QVERIFY(release->toolTip().startsWith(QStringLiteral("Now: 2 min. ")));
        AppSettings::shared().setControlReleaseMinutes(0);
        QCOMPARE(release->currentText(), QStringLiteral("never"));
        QVERIFY(release->toolTip().startsWith(QStringLiteral("Now: never. ")));
        AppSettings::shared().setTooltips(false);
        QCOMPARE(release->toolTip(), QString());
    }

    void systemsRestoreShowsTheRestoredSwitches()
    {
        UserDefaults& d = UserDefaults::standard();
        d.set(QStringLiteral("feature.d6kBanks"), false);
        d.set(QStringLiteral("feature.d6kNetwork"), true);
        d.set(QStringLiteral("set.stripsAlwaysDark"), true);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::allCases().last());
        auto view = makeView();
        QWidget* tab = view->tabs()->widget(6);
        auto* banks = tab->findChild<QCheckBox*>(QStringLiteral("feature.d6kBanks"));
        auto* network = tab->findChild<QCheckBox*>(QStringLiteral("feature.d6kNetwork"));
        QVERIFY(!banks->isChecked());
        QVERIFY(network->isChecked());

        restoreButton(tab)->click();

        QVERIFY(banks->isChecked());
        QVERIFY(!network->isChecked());
        QVERIFY(!d.contains(QStringLiteral("feature.d6kBanks")));
        QVERIFY(tab->findChild<QCheckBox*>(QStringLiteral("stripsAlwaysDark"))->isChecked());
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QVERIFY(!OtherSystems::shared().isEnabled(kind));
    }
};

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
