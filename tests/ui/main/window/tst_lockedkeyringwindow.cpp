#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "platform/LibsecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/SystemServices.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/ConnectForm.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationManager.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

/// How late a GUI-thread timer may fire and the window still count as answering.
constexpr qint64 kLongestGapMs = 1500;

/// A timer on the GUI thread that notes the longest wait between its ticks.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }
    /// Starts counting from now.
    void restart()
    {
        m_longestMs = 0;
        m_since.start();
        m_timer.start();
    }
    [[nodiscard]] qint64 longestGapMs()
    {
        beat();
        return m_longestMs;
    }

private:
    void beat() { m_longestMs = std::max(m_longestMs, m_since.restart()); }
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longestMs = 0;
};

} // namespace

// The window over the real keyring, locked as the desktop locks it: its
// start, the connect form and an EW-DX receiver's reconnects read saved
// passwords without ever asking the keyring to prompt, the form says the
// keyring is locked, and only the user's unlock asks, once a click.
class TestLockedKeyringWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        UIScaleController::shared().install();
        ShellPages::install(); // the application's pages, the connect form among them
    }
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
        SharedInstance<OtherSystems>::reset(); // read from the fresh profile
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        Keychain::installSecretStore(nullptr);
        m_env.reset();
    }

    void startFormAndReconnectsNeverPrompt()
    {
        if (const std::optional<QString> unwritable = SystemServices::keyringUnwritable())
            QSKIP(qPrintable(*unwritable));
        if (qEnvironmentVariableIsEmpty("CVAIR_TEST_KEYRING_PASSWORD"))
            QSKIP("locks only the test keyring of scripts/run-tests.sh, which it can unlock again");
        Keychain::installSecretStore(std::make_shared<LibsecretStore>());
        EWDXManager& ewdx = EWDXManager::shared();

        // What the last run left: a station whose password is saved under its
        // serial, and an EW-DX receiver with its password.
        const QString host = QStringLiteral("127.0.0.1");
        const QString serial =
            QStringLiteral("LK") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        const QString receiver = QStringLiteral("127.0.0.1:9"); // nothing answers there
        PasswordVault::rememberSerial(serial, host);
        QVERIFY(PasswordVault::save(QStringLiteral("station secret"), host, serial, QStringLiteral("Stage")));
        UserDefaults::standard().set(StationManager::kSavedKey, QStringList{host});
        QVERIFY(ewdx.addDevice(receiver, QStringLiteral("receiver secret")));
        QVERIFY(Keychain::exists(EWDXManager::kAccountPrefix + receiver));
        const auto forget = qScopeGuard([&] {
            OtherSystems::shared().setEnabled(false, OtherSystemKind::ewdx);
            SystemServices::unlockTestKeyring();
            ewdx.removeDevice(receiver);
            PasswordVault::forgetStation(host, serial);
        });
        QVERIFY(SystemServices::lockKeyring());

        SecretPromptWatch prompts;
        QVERIFY2(prompts.watching(), qPrintable(prompts.error()));
        Heartbeat heartbeat;

        // The start: the station's password is looked up as the window shows.
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(prompts.count(), 0);
        QCOMPARE(Keychain::state(), Keychain::State::locked);
        QCOMPARE(PasswordVault::load(host, serial), std::nullopt);
        QVERIFY(!PasswordVault::hasPassword(host, serial)); // there, but nothing can be read
        QCOMPARE(Keychain::accounts(), QStringList());

        // The connect form reads the station's password as it shows, and says why there is none.
        QTRY_VERIFY(window.rootView()->stationView());
        manager.setSection(AppSection::overview);
        StationView* view = window.rootView()->stationView();
        QTRY_COMPARE(view->detail()->pageKey(), QStringLiteral("connect"));
        ConnectForm* form = view->detail()->findChild<ConnectForm*>();
        QVERIFY(form);
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(form->addressField()->text(), host);
        QVERIFY(form->rememberNote()->isVisible());
        QCOMPARE(form->rememberNote()->text(), ConnectFormModel::rememberNote()); // the locked keyring's
        auto* unlock = form->findChild<QPushButton*>(QStringLiteral("unlockKeychain"));
        QVERIFY(unlock && unlock->isVisible());
        QCOMPARE(prompts.count(), 0);

        // The receiver's first attempt and the reconnect after it read its password.
        heartbeat.restart();
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        QTRY_VERIFY(ewdx.receiver(receiver) && ewdx.receiver(receiver)->link());
        QTRY_VERIFY_WITH_TIMEOUT(ewdx.receiver(receiver)->link()->generation() >= 2,
                                 EWDXReceiver::kFirstPauseMs + 10000);
        QCOMPARE(prompts.count(), 0);
        QVERIFY2(heartbeat.longestGapMs() < kLongestGapMs,
                 qPrintable(QString::number(heartbeat.longestGapMs())));

        // The user's unlock asks once (the test keyring has no prompter: it
        // ends as a dismissed prompt), and the window answers meanwhile.
        heartbeat.restart();
        QTest::mouseClick(unlock, Qt::LeftButton);
        QTRY_VERIFY(unlock->isEnabled());
        QCOMPARE(prompts.count(), 1);
        QVERIFY2(heartbeat.longestGapMs() < kLongestGapMs,
                 qPrintable(QString::number(heartbeat.longestGapMs())));
        QCOMPARE(Keychain::state(), Keychain::State::locked);
        QVERIFY(form->rememberNote()->isVisible());

        // Unlocked by the user elsewhere: the next read finds the password.
        QVERIFY(SystemServices::unlockTestKeyring());
        QCOMPARE(PasswordVault::load(host, serial), QStringLiteral("station secret"));
        QCOMPARE(Keychain::state(), Keychain::State::ready);
        QCOMPARE(prompts.count(), 1);
    }
};

QTEST_MAIN(TestLockedKeyringWindow)
#include "tst_lockedkeyringwindow.moc"
