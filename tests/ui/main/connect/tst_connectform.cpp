/*
 * Drives the connect form and the add-station sheet with key and mouse events, then checks what
 * they show and what becomes of the connection and the station list. Typed text goes through the
 * form to a store's connection, which talks to a loopback station whose certificate and login
 * answer a test can change. Connecting needs the event loop, so its outcome is awaited with QTRY
 * macros or QCoro::waitFor. Forms and sheets are locals of the tests, so they are gone before
 * cleanup() takes down the manager and discovery they were given.
 */
#include "fakes/FakeServiceBrowser.h"
#include "fakes/LoopbackStation.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/security/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/main/connect/AddStationSheet.h"
#include "ui/main/connect/ConnectForm.h"
#include "ui/main/connect/StationDiscoveryButton.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using State = StationState::ConnectionState;

namespace {
/// Counts the keychain's "unavailable" lines while it lives.
class KeychainLogCount
{
public:
    KeychainLogCount()
    {
        // The count is static because a Qt message handler is a plain function with no object
        // behind it. It restarts at zero for each instance, so two counters must not live at the
        // same time.
        s_count = 0;
        m_previous = qInstallMessageHandler(&KeychainLogCount::handle);
    }
    ~KeychainLogCount() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] int count() const { return s_count; }

private:
    // Only counts: messages that arrive while the counter lives are not passed on to the previous
    // handler.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArray(context.category) == "cvair.security.keychain" && message.contains("unavailable"))
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous = nullptr;
};
} // namespace

/// The connect form and the add-station sheet on screen, against a loopback station.
class TestConnectForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_station;
    std::unique_ptr<FakeServiceBrowser> m_browser;
    std::unique_ptr<StationDiscovery> m_discovery;
    std::unique_ptr<StationManager> m_manager;

    // Builds and shows a form over the fixture's manager and discovery. The form is handed both,
    // so it must be destroyed before cleanup() resets them. With sheet set, the title changes, the
    // last host is forgotten and the offline option goes away.
    std::unique_ptr<ConnectForm> makeForm(StationManager::StorePtr store, bool sheet = false)
    {
        ConnectForm::Options options;
        options.title = sheet ? ConnectFormModel::texts().sheetTitle : ConnectFormModel::texts().mainTitle;
        options.forgetLastHost = sheet;
        options.showOfflineOption = !sheet;
        auto form = std::make_unique<ConnectForm>(m_manager.get(), std::move(store), options, *m_discovery);
        form->resize(600, 700);
        form->show();
        return form;
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void init()
    {
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, false);
        // The toast centre is shared by the whole process, and a message left by an earlier test
        // could satisfy a later comparison.
        SharedInstance<ToastCenter>::reset();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        m_browser = std::make_unique<FakeServiceBrowser>();
        m_discovery = std::make_unique<StationDiscovery>(m_browser.get());
        m_discovery->setTargetSource([] { return QStringList(); });
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        // Reaches just the stores the manager holds. A test that connects a store without adding
        // it has to disconnect it itself.
        for (const StationManager::StorePtr& s : m_manager->stations())
            WriteTab::of(s).connection->disconnect();
        // A connection that ended waits out the new-station offer on the
        // manual clock; let it end here rather than leak at exit.
        m_env->clock().advance(ConnectFormModel::kNewStationOfferDelayMs);
        QCoreApplication::processEvents();
        // Takes the fixture down in reverse order of init(): the discovery goes before the browser
        // it points to, and the environment, whose clock was just used, goes last.
        m_manager.reset();
        m_discovery.reset();
        m_browser.reset();
        m_station.reset();
        m_env.reset();
    }

    // The tooltip names the first thing missing, address before password, so with both empty it
    // speaks of the address alone.
    void connectIsDisabledUntilBothFieldsHoldText()
    {
        auto form = makeForm(StationManager::makeStore());
        QVERIFY(!form->connectButton()->isEnabled());
        QCOMPARE(form->connectButton()->toolTip(),
                 "The IP address is empty – enter it or search the network");
        type(form->addressField(), "   ");
        QVERIFY(!form->connectButton()->isEnabled());
        type(form->addressField(), "10.0.0.1");
        QCOMPARE(form->connectButton()->toolTip(), "The password is empty – enter the base station password");
        type(form->passwordField(), "pw");
        QVERIFY(form->connectButton()->isEnabled());
        QCOMPARE(form->connectButton()->toolTip(), "Connects to the base station at 10.0.0.1 (Return)");
        // Tooltips off: no hover text at all.
        UserDefaults::standard().set("set.tooltips", false);
        form->refresh();
        QVERIFY(form->connectButton()->toolTip().isEmpty());
    }

    // Connects once so that the station has a known certificate, swaps in B and sees the connect
    // fail, then trusts B. The last part shows that this admits one fingerprint and does not
    // switch the check off: A is refused and B connects.
    void failedCertificateShowsTheBoxAndTrustsOnlyThatFingerprint()
    {
        StationManager::StorePtr store = StationManager::makeStore();
        m_manager->add(store, false);
        auto form = makeForm(store);
        type(form->addressField(), m_station->host());
        type(form->passwordField(), LoopbackStation::kPassword);
        QTest::mouseClick(form->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(WriteTab::of(store).connection->state().kind(), State::connected);
        // Ends the first session, so the next click makes a new connection and meets the swapped
        // certificate.
        WriteTab::of(store).connection->disconnect();

        m_station->fake().setCertificate(FakeStation::Certificate::B);
        QTest::mouseClick(form->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(WriteTab::of(store).connection->state().kind(), State::failed);
        QVERIFY(form->failureLabel()->isVisibleTo(form.get()));
        QCOMPARE(form->failureLabel()->text(),
                 "The base station certificate has changed since the previous connection.");
        QVERIFY(form->certificateBox()->isVisibleTo(form.get()));
        // Worked out from certificate B itself, so the box has to show the fingerprint now offered
        // and not the remembered one.
        const QString shown =
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::B));
        QCOMPARE(form->fingerprintLabel()->text(), shown);
        QVERIFY(form->addressField()->isEnabled());

        // Trusting clears the failure as well as the box and takes the connection from failed to
        // disconnected; the user still has to press Connect.
        QTest::mouseClick(form->trustButton(), Qt::LeftButton);
        QVERIFY(!form->certificateBox()->isVisibleTo(form.get()));
        QVERIFY(!form->failureLabel()->isVisibleTo(form.get()));
        QCOMPARE(WriteTab::of(store).connection->state().kind(),
                 State::disconnected); // trusting does not connect

        m_station->fake().setCertificate(FakeStation::Certificate::A);
        QTest::mouseClick(form->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(WriteTab::of(store).connection->state().kind(), State::failed);
        m_station->fake().setCertificate(FakeStation::Certificate::B);
        QTest::mouseClick(form->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(WriteTab::of(store).connection->state().kind(), State::connected);
    }

    // The connect is started by the Return key in the password field, as the button is not clicked
    // here.
    void wrongPasswordLine()
    {
        auto form = makeForm(StationManager::makeStore());
        m_station->refuseLogin = true;
        type(form->addressField(), m_station->host());
        type(form->passwordField(), "nope");
        QTest::keyClick(form->passwordField(), Qt::Key_Return);
        QTRY_VERIFY(form->failureLabel()->isVisibleTo(form.get()));
        QVERIFY(form->failureLabel()->text().startsWith("Wrong password (HTTP 401)."));
    }

    // An address that is already connected in a tab must not lead to a second store. The sheet
    // closes as Rejected because it adds nothing, and the toast tells the user why.
    void sheetSwitchesToAnOpenTabWithoutConnecting()
    {
        StationManager::StorePtr open = StationManager::makeStore();
        m_manager->add(open, false);
        QCoro::waitFor(
            WriteTab::of(open).connection->connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(open).connection->state().kind(), State::connected);
        // Taken after the tab's own connect, so any later rise would come from the sheet.
        const qsizetype probes = m_station->fake().requestsTo("/api/ssc/version").size();

        AddStationSheet sheet(*m_manager, *m_discovery);
        sheet.show();
        QCOMPARE(sheet.form()->addressField()->text(), QString()); // never the last address
        // The spy has to exist before the click, since the dialog finishes during it: the count is
        // compared at once, without waiting.
        QSignalSpy closed(&sheet, &QDialog::finished);
        type(sheet.form()->addressField(), m_station->host());
        type(sheet.form()->passwordField(), LoopbackStation::kPassword);
        QTest::mouseClick(sheet.form()->connectButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QCOMPARE(ToastCenter::shared().message(), "This base station is already open – switched to it");
        QCOMPARE(m_manager->stations().size(), 1);
        // Lets queued work run first; a request sent late would otherwise slip past the count
        // below.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(m_station->fake().requestsTo("/api/ssc/version").size(), probes); // no connection was tried
    }

    void sheetAddsANewStationOnce()
    {
        AddStationSheet sheet(*m_manager, *m_discovery);
        sheet.show();
        QSignalSpy closed(&sheet, &QDialog::finished);
        type(sheet.form()->addressField(), m_station->host());
        type(sheet.form()->passwordField(), LoopbackStation::kPassword);
        QTest::mouseClick(sheet.form()->connectButton(), Qt::LeftButton);
        // Here a connect really runs, so the sheet closes later, from the event loop, and the
        // count is awaited.
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(m_manager->stations().size(), 1);
        // The manager holds the sheet's own store, not a second one, which also lets cleanup()
        // disconnect it.
        QCOMPARE(m_manager->stations().first(), sheet.store());
        QCOMPARE(m_manager->activeId(), StationIdentity::id(*StationFaces::read(sheet.store())));
    }

    // A locked keychain is said as such, not taken for one without the
    // password; the user's unlock reads it, a dismissed prompt keeps it said.
    void lockedKeychainIsSaidAndUnlockedOnRequest_data()
    {
        QTest::addColumn<bool>("unlockable");
        QTest::newRow("unlocked") << true;
        QTest::newRow("prompt dismissed") << false;
    }
    void lockedKeychainIsSaidAndUnlockedOnRequest()
    {
        QFETCH(bool, unlockable);
        auto secrets = std::make_shared<MemorySecretStore>();
        Keychain::installSecretStore(secrets);
        // Saved while the store is still open, under the address typed below; once it is locked,
        // the same lookup fills in nothing.
        QVERIFY(Keychain::save(QStringLiteral("saved one"), m_station->host()));
        secrets->setLocked(true, unlockable);
        auto form = makeForm(StationManager::makeStore());
        type(form->addressField(), m_station->host());
        QCOMPARE(form->passwordField()->text(), QString());
        QVERIFY(form->rememberNote()->isVisible());
        QCOMPARE(form->rememberNote()->text(),
                 "Keychain locked – saved passwords are not read and the password "
                 "is not stored until it is unlocked");
        auto* unlock = form->findChild<QPushButton*>(QStringLiteral("unlockKeychain"));
        QVERIFY(unlock && unlock->isVisible());

        QTest::mouseClick(unlock, Qt::LeftButton);
        // The button being enabled marks the end of the request in both rows. The password could
        // not be awaited instead, as it stays empty when the prompt is dismissed.
        QTRY_VERIFY(unlock->isEnabled());
        QCOMPARE(form->passwordField()->text(), unlockable ? QStringLiteral("saved one") : QString());
        // Unlocked, the note and button go and the password is filled in; dismissed, both stay so
        // the user can try again.
        QCOMPARE(unlock->isVisible(), !unlockable);
        QCOMPARE(form->rememberNote()->isVisible(), !unlockable);
        QCOMPARE(Keychain::state(), unlockable ? Keychain::State::ready : Keychain::State::locked);
    }

    void keychainUnavailableSaysThePasswordIsNotStored_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("no secret service") << false;
        QTest::newRow("keychain works") << true;
    }

    // Remembering is on in both rows; what differs is whether the secret store works. Without it
    // the connect still succeeds, but the note, the model and a toast each say that the password
    // was not kept.
    void keychainUnavailableSaysThePasswordIsNotStored()
    {
        QFETCH(bool, available);
        auto secrets = std::make_shared<MemorySecretStore>();
        secrets->setAvailable(available);
        Keychain::installSecretStore(secrets);
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, true);
        KeychainLogCount log;
        const StationManager::StorePtr store = StationManager::makeStore();
        auto form = makeForm(store);
        // Every keystroke asks the keychain for the address's password.
        type(form->addressField(), m_station->host());
        type(form->passwordField(), LoopbackStation::kPassword);
        QCOMPARE(form->rememberBox()->isChecked(), true);
        QCOMPARE(form->rememberNote()->isVisible(), !available);
        if (!available)
            QCOMPARE(form->rememberNote()->text(), "Keychain unavailable – the password is not stored");
        // One line for the whole outage, although each typed character asks the keychain again.
        QCOMPARE(log.count(), available ? 0 : 1);

        QTest::mouseClick(form->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(WriteTab::of(store).connection->state().kind(), State::connected);
        QTRY_COMPARE(form->model()->passwordNotStored(), !available);
        QTRY_COMPARE(ToastCenter::shared().message() == ConnectFormModel::notStoredText(), !available);
        QCOMPARE(Keychain::available(), available);
        // Switched back on so that the loads below can read the store; an empty answer then means
        // nothing was saved during the outage.
        secrets->setAvailable(true);
        QCOMPARE(Keychain::load(QStringLiteral("sn:1234567890")).has_value() ||
                     Keychain::load(m_station->host()).has_value(),
                 available);
        QCOMPARE(log.count(), available ? 0 : 1);
        // Not one of the manager's stations, so cleanup would not end it.
        WriteTab::of(store).connection->disconnect();
    }

    // Nothing is typed or connected here, so this covers an idle sheet: Cancel rejects it, and the
    // sheet's store stays out of the manager.
    void cancelDisconnectsAndAddsNothing()
    {
        AddStationSheet sheet(*m_manager, *m_discovery);
        sheet.show();
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(m_manager->stations().isEmpty());
        QCOMPARE(WriteTab::of(sheet.store()).connection->state().kind(), State::disconnected);
    }
};

QTEST_MAIN(TestConnectForm)
#include "tst_connectform.moc"
