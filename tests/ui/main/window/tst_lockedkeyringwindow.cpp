#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "platform/LibsecretStore.h"
#include "platform/SecretStore.h"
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

#include <QDeadlineTimer>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <atomic>

namespace {

/// Only a guard against a hang: how long the keyring's unlock waits for the
/// GUI thread to turn, and a wait for what must come, far above what a
/// loaded two-core machine needs.
constexpr int kHangGuardMs = 30'000;

/// Counts the GUI thread's event-loop turns: a zero timer fires once a turn.
class EventLoopTurns
{
public:
    EventLoopTurns()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_turns; });
        m_timer.start();
    }
    [[nodiscard]] int count() const { return m_turns.load(); }

private:
    QTimer m_timer;
    std::atomic<int> m_turns = 0;
};

/// The keyring as the application has it, noting each call and the thread
/// it came on. Its unlock holds until the GUI thread has turned a few times,
/// so a GUI thread that waits for the unlock to end shows as one that did
/// not turn.
class ProbedKeyring final : public SecretStore
{
public:
    explicit ProbedKeyring(const EventLoopTurns& turns)
        : m_turns(turns)
    {
    }
    bool store(const QString& service, const QString& account, const QByteArray& secret) override
    {
        note("store");
        return m_real.store(service, account, secret);
    }
    std::optional<QByteArray> lookup(const QString& service, const QString& account) override
    {
        note("lookup");
        return m_real.lookup(service, account);
    }
    bool contains(const QString& service, const QString& account) override
    {
        note("contains");
        return m_real.contains(service, account);
    }
    bool remove(const QString& service, const QString& account) override
    {
        note("remove");
        return m_real.remove(service, account);
    }
    QStringList accounts(const QString& service) override
    {
        note("accounts");
        return m_real.accounts(service);
    }
    std::optional<QString> unavailable() override { return m_real.unavailable(); }
    bool locked() override { return m_real.locked(); }
    bool unlock() override
    {
        note("unlock");
        if (QThread::currentThread() != qApp->thread()) {
            const int from = m_turns.count();
            QDeadlineTimer guard(kHangGuardMs);
            while (m_turns.count() < from + 3 && !guard.hasExpired())
                QThread::msleep(2);
            m_turnedDuringUnlock = m_turns.count() >= from + 3;
        }
        return m_real.unlock();
    }

    /// The calls made so far, "unlock" or "gui unlock" (made on the GUI thread).
    [[nodiscard]] QStringList calls()
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    [[nodiscard]] int count(const QString& call) { return int(calls().count(call)); }
    [[nodiscard]] bool turnedDuringUnlock() const { return m_turnedDuringUnlock.load(); }

private:
    void note(const char* call)
    {
        const bool gui = QThread::currentThread() == qApp->thread();
        QMutexLocker lock(&m_mutex);
        m_calls.append((gui ? QStringLiteral("gui ") : QString()) + QLatin1String(call));
    }

    const EventLoopTurns& m_turns;
    LibsecretStore m_real;
    QMutex m_mutex;
    QStringList m_calls;
    std::atomic<bool> m_turnedDuringUnlock = false;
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
        EventLoopTurns turns;
        const auto keyring = std::make_shared<ProbedKeyring>(turns);
        Keychain::installSecretStore(keyring);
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

        // The receiver's first attempt and the reconnect after it read its
        // password, and nothing of them asks the keyring to unlock.
        const int readsBefore =
            keyring->count(QStringLiteral("gui lookup")) + keyring->count(QStringLiteral("lookup"));
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        QTRY_VERIFY_WITH_TIMEOUT(ewdx.receiver(receiver) && ewdx.receiver(receiver)->link(), kHangGuardMs);
        QTRY_VERIFY_WITH_TIMEOUT(ewdx.receiver(receiver)->link()->generation() >= 2,
                                 EWDXReceiver::kFirstPauseMs + kHangGuardMs);
        QCOMPARE(prompts.count(), 0);
        QVERIFY2(keyring->count(QStringLiteral("gui lookup")) + keyring->count(QStringLiteral("lookup")) >
                     readsBefore,
                 "the receiver read no password");
        QCOMPARE(keyring->count(QStringLiteral("unlock")) + keyring->count(QStringLiteral("gui unlock")), 0);

        // The user's unlock asks once (the test keyring has no prompter: it
        // ends as a dismissed prompt) on a worker thread, and the window
        // answers meanwhile: its event loop turns while the unlock runs.
        QTest::mouseClick(unlock, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(unlock->isEnabled(), kHangGuardMs);
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(keyring->count(QStringLiteral("gui unlock")), 0);
        QCOMPARE(keyring->count(QStringLiteral("unlock")), 1);
        QVERIFY2(keyring->turnedDuringUnlock(), "the GUI thread waited for the keyring's unlock");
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
