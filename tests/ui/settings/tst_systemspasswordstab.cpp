#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/settings/SavedPasswordsSections.h"
#include "ui/settings/SystemsPasswordsSettingsTab.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestSystemsPasswordsTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;

    std::unique_ptr<SystemsPasswordsSettingsTab> makeTab()
    {
        return std::make_unique<SystemsPasswordsSettingsTab>(AppSettings::shared(), OtherSystems::shared(),
                                                             UserDefaults::standard(), m_manager.get());
    }
    static QWidget* familyRow(QWidget* tab, OtherSystemKind kind)
    {
        return tab->findChild<QWidget*>(QStringLiteral("family.") + kind.rawValue());
    }
    static QStringList rowAccounts(QWidget* tab)
    {
        QStringList accounts;
        for (const QWidget* row : tab->findChildren<QWidget*>(QStringLiteral("passwordRow")))
            if (row->isVisibleTo(tab))
                accounts << row->property("account").toString();
        return accounts;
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
        m_manager.reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void familySwitchWritesAndPostsOnlyOnAChange()
    {
        auto tab = makeTab();
        const OtherSystemKind kind = OtherSystemKind::allCases().at(2);
        auto* enabled = familyRow(tab.get(), kind)->findChild<QCheckBox*>(QStringLiteral("enabled"));
        auto* startup = familyRow(tab.get(), kind)->findChild<QComboBox*>(QStringLiteral("startup"));
        QVERIFY(!startup->isEnabled());
        QCOMPARE(startup->currentText(), QStringLiteral("View only"));
        QSignalSpy posted(&OtherSystems::shared(), &OtherSystems::accessChanged);

        enabled->click();
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).at(0).toString(), kind.rawValue());
        QCOMPARE(UserDefaults::standard().object(OtherSystems::enabledKey(kind)), QVariant(true));
        QVERIFY(startup->isEnabled());

        OtherSystems::shared().setEnabled(true, kind);
        QCOMPARE(posted.size(), 1);
    }

    void eachRowOffersItsFamilysStartupChoices()
    {
        auto tab = makeTab();
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            auto* startup = familyRow(tab.get(), kind)->findChild<QComboBox*>(QStringLiteral("startup"));
            QCOMPARE(startup->count(), kind.startupChoices().size());
        }
    }

    void emptyKeychainSaysSo()
    {
        auto tab = makeTab();
        auto* empty = tab->findChild<QLabel*>(QStringLiteral("noPasswords"));
        QVERIFY(empty);
        QCOMPARE(empty->text(), QStringLiteral("No Corvaneth Air passwords in the Keychain."));
    }

    void sharedSwitchWithoutAStationLeavesTheNote()
    {
        PasswordVault::save(QStringLiteral("pw"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"));
        auto tab = makeTab();
        tab->show();
        auto* note = tab->findChild<QLabel*>(QStringLiteral("sharedNote"));
        QVERIFY(!note->isVisible());
        tab->findChild<QCheckBox*>(QStringLiteral("sharedPassword"))->click();
        QVERIFY(AppSettings::shared().sharedPassword());
        QVERIFY(!Keychain::exists(QStringLiteral("__shared__")));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("The shared password is saved on the next connection."));
    }

    void sharedSwitchTakesAConnectedStationsPassword()
    {
        LoopbackStation station(QStringLiteral("ab12"));
        QVERIFY(station.listening());
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        PasswordVault::save(LoopbackStation::kPassword, station.host(), QStringLiteral("ab12"));
        PasswordVault::save(QStringLiteral("older"), station.host());
        const std::optional<SharedPasswordSource> source = SavedPasswordsSections::sourceOf(&store);
        QVERIFY(source);
        QCOMPARE(source->serial, std::optional<QString>(QStringLiteral("ab12")));
        QVERIFY(!source->offline);

        auto tab = makeTab();
        tab->passwords()->model().setShared(true, source);

        QCOMPARE(Keychain::load(QStringLiteral("__shared__")),
                 std::optional<QString>(LoopbackStation::kPassword));
        QVERIFY(!Keychain::exists(QStringLiteral("sn:AB12")));
        QVERIFY(!Keychain::exists(station.host()));
        QTRY_COMPARE(rowAccounts(tab.get()), QStringList{QStringLiteral("__shared__")});
        TestStore::connection(store).disconnect();
    }

    // The real alert over the window: Forget is marked destructive, so Return
    // is Cancel: nothing is deleted and the list is read again. A tab closed
    // while the alert is up takes it along unanswered.
    void theForgetAlertKeepsThePasswordUnlessConfirmed_data()
    {
        QTest::addColumn<bool>("closeTab");
        QTest::newRow("Return") << false;
        QTest::newRow("tab closed") << true;
    }
    void theForgetAlertKeepsThePasswordUnlessConfirmed()
    {
        QFETCH(bool, closeTab);
        PasswordVault::save(QStringLiteral("pw"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"),
                            QStringLiteral("Stage"));
        QWidget window;
        window.resize(800, 600);
        SystemsPasswordsSettingsTab* tab = makeTab().release();
        tab->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        tab->findChild<QPushButton*>(QStringLiteral("forget"))->click();
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Forget the password?"));
        QCOMPARE(box->informativeText(), QStringLiteral("Stage"));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(box->escapeButton()->text(), QStringLiteral("Cancel"));
        const QList<QAbstractButton*> buttons = box->buttons();
        const auto forget = std::ranges::find_if(
            buttons, [](const QAbstractButton* b) { return b->text() == QStringLiteral("Forget"); });
        QVERIFY(forget != buttons.end());
        QCOMPARE(box->buttonRole(*forget), QMessageBox::DestructiveRole);
        if (closeTab) {
            delete tab;
            QTRY_VERIFY(!box || !box->isVisible());
            QVERIFY(Keychain::exists(QStringLiteral("sn:AB12")));
            return;
        }
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(Keychain::exists(QStringLiteral("sn:AB12")));
        QTRY_COMPARE(rowAccounts(tab), QStringList{QStringLiteral("sn:AB12")});
    }

    void confirmedForgetDeletesTheItem()
    {
        PasswordVault::save(QStringLiteral("pw"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"));
        auto tab = makeTab();
        QStringList asked;
        ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt& prompt) {
            asked << prompt.title;
            return true;
        });
        tab->findChild<QPushButton*>(QStringLiteral("forget"))->click();
        ConfirmPrompt::setAnswerer({});
        QCOMPARE(asked, QStringList{QStringLiteral("Forget the password?")});
        QVERIFY(!Keychain::exists(QStringLiteral("sn:AB12")));
        QVERIFY(tab->findChild<QLabel*>(QStringLiteral("noPasswords")));
    }
};

QTEST_MAIN(TestSystemsPasswordsTab)
#include "tst_systemspasswordstab.moc"
