/*
 * Drives the connect form's model as the form itself would: host and password are set, connectNow
 * returns an outcome at once, and the result of the attempt then shows in the connection state of
 * the form's store. Where a test connects, a station on the loopback address answers, and a
 * manager holds the open tabs. Tests of the input rules alone pass no manager and send nothing.
 * Station, manager, profile and clock are made anew for each test. The clock is moved by hand, so
 * the delayed offer of a new station comes when a test advances the time.
 */
#include "fakes/LoopbackStation.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/NewStationTracker.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QSignalSpy>
#include <QTest>

using State = StationState::ConnectionState;
using Outcome = ConnectFormModel::Outcome;

/// The connect form's rules against a loopback station.
class TestConnectFormModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // Declared after the environment and before the manager, so the implicit destruction order
    // matches the one in cleanup.
    std::unique_ptr<LoopbackStation> m_station;
    std::unique_ptr<StationManager> m_manager;
    // Filled by the presenter that form() installs. The test object lives across all tests, so
    // init has to empty the list or a count would include earlier offers.
    QList<StationManager::StorePtr> m_offered;

    /// A form over a new tab of the manager, filled in.
    std::unique_ptr<ConnectFormModel> form(const QString& host,
                                           const QString& password = LoopbackStation::kPassword)
    {
        // The store becomes a tab before the model is made, so the form starts out the way an
        // empty tab does. connectNow may later remove this tab if the station turns out to be open
        // already.
        StationManager::StorePtr store = StationManager::makeStore();
        m_manager->add(store, false);
        auto model = std::make_unique<ConnectFormModel>(m_manager.get(), store, false);
        model->setRemember(false);
        // The callback keeps a pointer to the test object, which outlives the models the tests
        // hold.
        model->setNewStationPresenter([this](const StationManager::StorePtr& s) { m_offered << s; });
        // The host goes in before the password, because setHost can itself fill in a stored
        // password and the one given here has to stand.
        model->setHost(host);
        model->setPassword(password);
        return model;
    }
    // Runs the event loop until the state is reached or the time limit passes. A failure is
    // recorded and returns from this helper alone, so the calling test goes on to its next line.
    void waitForState(const StationState& connection, State::Kind kind)
    {
        QTRY_COMPARE(connection.state().kind(), kind);
    }

private Q_SLOTS:
    void init()
    {
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
        // The toast centre is shared by the whole process. Without the reset, a message from an
        // earlier test could satisfy the check for the same text in a later one.
        SharedInstance<ToastCenter>::reset();
        m_station = std::make_unique<LoopbackStation>();
        // If the station cannot listen, the failure in init keeps the test function from running
        // against nothing.
        QVERIFY(m_station->listening());
        m_manager = std::make_unique<StationManager>();
        m_offered.clear();
    }
    void cleanup()
    {
        // Ends the connections while their manager, station and clock still exist, so that
        // whatever waits on them can finish in the steps below.
        for (const StationManager::StorePtr& s : m_manager->stations())
            WriteTab::of(s).connection->disconnect();
        // A connection that ended waits out the new-station offer on the
        // manual clock; let it end here rather than leak at exit.
        m_env->clock().advance(ConnectFormModel::kNewStationOfferDelayMs);
        // Advancing the clock makes the waiting work due; it runs when the event loop does, and
        // that has to happen before the manager goes.
        QCoreApplication::processEvents();
        // Takes things down in reverse order of their creation: the tabs first, then the station
        // they talked to, then the environment with its clock.
        m_manager.reset();
        m_station.reset();
        m_env.reset();
    }

    void connectNeedsAddressAndPassword_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tip");
        QTest::newRow("blank address")
            << ""
            << "pw" << false << "The IP address is empty – enter it or search the network";
        // The address is judged without its surrounding spaces, so three spaces give the same tip
        // as no text.
        QTest::newRow("spaces only") << "   "
                                     << "pw" << false
                                     << "The IP address is empty – enter it or search the network";
        QTest::newRow("empty password")
            << "10.0.0.1"
            << "" << false << "The password is empty – enter the base station password";
        // A password is taken literally: one space is a possible password and enables the button.
        // Address and password are deliberately judged by different rules.
        QTest::newRow("blank password counts")
            << "10.0.0.1"
            << " " << true << "Connects to the base station at 10.0.0.1 (Return)";
    }
    void connectNeedsAddressAndPassword()
    {
        QFETCH(QString, host);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        QFETCH(QString, tip);
        // No manager is needed, because the refused case returns before one would be used and the
        // accepted row does not connect.
        ConnectFormModel model(nullptr, StationManager::makeStore(), true);
        model.setHost(host);
        model.setPassword(password);
        QCOMPARE(model.canConnect(), enabled);
        QCOMPARE(model.connectTip(), tip);
        // The row that may connect stops here; calling connectNow on it would start a real attempt
        // to reach 10.0.0.1.
        if (!enabled) {
            QCOMPARE(model.connectNow(), Outcome::refused);
            // A refused attempt must leave no trace, or an empty address would be offered as the
            // last host next time.
            QVERIFY(!UserDefaults::standard().contains(StationManager::kLastHostKey));
        }
    }

    void wrongPasswordShowsItsLine()
    {
        auto model = form(m_station->host(), "wrong");
        // Makes the station refuse the login. It has to be set before connectNow, which starts the
        // exchange.
        m_station->refuseLogin = true;
        // "Started" says that an attempt is under way, not that it worked; the refusal arrives
        // later as the failed state.
        QCOMPARE(model->connectNow(), Outcome::started);
        waitForState(*WriteTab::of(model->store()).connection, State::failed);
        QCOMPARE(
            model->failureText(),
            "Wrong password (HTTP 401). The username is " + StationState::kApiUser +
                "; the password is the one you set in WebUI or LinkDesk. Note: repeated wrong attempts block "
                "your IP for a while.");
        // The address is remembered although the login failed, since the password was wrong and
        // not the host.
        QCOMPARE(UserDefaults::standard().string(StationManager::kLastHostKey), m_station->host());
        QVERIFY(model->canConnect()); // fields usable again at once
    }

    void changedCertificateIsTrustedExactly()
    {
        // The first connection accepts the certificate it meets, which then is the one this host
        // is measured against.
        auto model = form(m_station->host());
        QCOMPARE(model->connectNow(), Outcome::started);
        waitForState(*WriteTab::of(model->store()).connection, State::connected);
        // The certificate is checked when a connection is set up, so the old one has to end before
        // a changed certificate can be noticed.
        WriteTab::of(model->store()).connection->disconnect();

        m_station->fake().setCertificate(FakeStation::Certificate::B);
        model->connectNow();
        waitForState(*WriteTab::of(model->store()).connection, State::failed);
        const QString shown =
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::B));
        // The connection keeps the fingerprint it was shown. The user can compare it, and
        // trustCertificate knows which one to accept.
        QCOMPARE(WriteTab::of(model->store()).connection->certificateMismatch(), shown);
        QVERIFY(model->failureText()->contains("certificate has changed"));

        // Trusting stores the new fingerprint for this host and clears the failure, but does not
        // connect. The state goes back to disconnected and the next connectNow is up to the user.
        model->trustCertificate();
        QCOMPARE(WriteTab::of(model->store()).connection->certificateMismatch(), std::nullopt);
        QCOMPARE(WriteTab::of(model->store()).connection->state().kind(), State::disconnected);
        QCOMPARE(UserDefaults::standard().string(CertificateTrust::pinKey(m_station->host())), shown);

        // Only a station presenting that fingerprint is accepted.
        m_station->fake().setCertificate(FakeStation::Certificate::A);
        // Certificate A is now refused, which shows that trusting B replaced the stored
        // fingerprint and did not add a second one.
        model->connectNow();
        waitForState(*WriteTab::of(model->store()).connection, State::failed);
        m_station->fake().setCertificate(FakeStation::Certificate::B);
        model->connectNow();
        waitForState(*WriteTab::of(model->store()).connection, State::connected);
    }

    void openStationSwitchesWithoutConnecting()
    {
        auto first = form(m_station->host());
        first->connectNow();
        waitForState(*WriteTab::of(first->store()).connection, State::connected);
        // The first connection has already asked for this path, so its count is the baseline and
        // not zero.
        const qsizetype probes = m_station->fake().requestsTo("/api/ssc/version").size();

        // The spaces around the address show that hosts are compared after trimming; compared as
        // typed, the open station would not be recognised.
        auto second = form(" " + m_station->host() + " ");
        // form() has added a second tab, which has to be gone again after the switch.
        QCOMPARE(m_manager->stations().size(), 2);
        bool duplicate = false;
        second->setOnDuplicate([&] { duplicate = true; });
        // A duplicate found by its address is settled before any traffic, so the outcome is
        // "switched" and not "started".
        QCOMPARE(second->connectNow(), Outcome::switched);
        QVERIFY(duplicate);
        QCOMPARE(ToastCenter::shared().message(), "This base station is already open – switched to it");
        QCOMPARE(m_manager->activeId(), StationIdentity::id(*StationFaces::read(first->store())));
        // The empty tab of the second form went, and nothing was sent.
        QCOMPARE(m_manager->stations().size(), 1);
        // Waits for the loopback traffic to settle, since a request still on its way would be
        // missed by the count below.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(m_station->fake().requestsTo("/api/ssc/version").size(), probes); // no connection was tried
        // The model still holds its store after the tab is gone, so its connection can be asked
        // even now.
        QCOMPARE(WriteTab::of(second->store()).connection->state().kind(), State::disconnected);
    }

    void keychainPasswordStaysWithItsHost()
    {
        // Stored under one host; the steps below check when the form may use it and when it must
        // let go of it.
        QVERIFY(PasswordVault::save("pw-of-a", "10.0.0.1"));
        ConnectFormModel model(nullptr, StationManager::makeStore(), true);
        model.setHost("10.0.0.1");
        QCOMPARE(model.password(), "pw-of-a");
        QVERIFY(model.passwordFromKeychain());
        // Another station must never receive it.
        model.setHost("10.0.0.2");
        // The form filled this password in itself, so it is cleared when the address no longer
        // matches.
        QCOMPARE(model.password(), QString());
        // A typed password stays when the address changes.
        model.setPassword("typed");
        model.setHost("10.0.0.3");
        QCOMPARE(model.password(), "typed");
        // Typing over a filled password makes it the user's.
        model.setHost("10.0.0.1");
        // At a host with a stored password, the stored one replaces even a typed one.
        QCOMPARE(model.password(), "pw-of-a");
        model.setPassword("pw-of-a2");
        model.setHost("10.0.0.4");
        // An edited password counts as typed from then on. It follows the user to the new address,
        // where a filled one would have been cleared.
        QCOMPARE(model.password(), "pw-of-a2");
    }

    void fillOnShow()
    {
        // The last host is set for all three forms below, so the differences come from the form
        // and its store alone.
        UserDefaults::standard().set(StationManager::kLastHostKey, "10.9.9.9");
        ConnectFormModel main(nullptr, StationManager::makeStore(), false);
        main.fillOnShow();
        QCOMPARE(main.host(), "10.9.9.9");
        // The last argument makes this the sheet for adding a station. It starts empty, because
        // the last host is probably one that is open already.
        ConnectFormModel sheet(nullptr, StationManager::makeStore(), true);
        sheet.fillOnShow();
        QCOMPARE(sheet.host(), QString());
        StationManager::StorePtr prefilled = StationManager::makeStore();
        // An address prepared on the tab's own connection wins over the last host.
        WriteTab::of(prefilled).connection->setPrefillHost("10.1.1.1");
        ConnectFormModel tab(nullptr, prefilled, false);
        tab.fillOnShow();
        QCOMPARE(tab.host(), "10.1.1.1");
    }

    void newStationIsOfferedOnce()
    {
        auto model = form(m_station->host());
        model->connectNow();
        waitForState(*WriteTab::of(model->store()).connection, State::connected);
        // The station is recorded as known when the connection is through, before the offer is
        // made. The offer itself waits for the delay.
        QTRY_VERIFY(NewStationTracker::isKnown(m_station->host(), std::nullopt));
        QVERIFY(m_offered.isEmpty());
        m_env->clock().advance(ConnectFormModel::kNewStationOfferDelayMs);
        // The offer comes through the event loop after the clock has moved, so the check has to
        // wait for it.
        QTRY_COMPARE(m_offered.size(), 1);

        // The same station again: known now, nothing offered.
        WriteTab::of(model->store()).connection->disconnect();
        // Created after the first connection, so it counts just the second one.
        QSignalSpy finished(model.get(), &ConnectFormModel::connectFinished);
        model->connectNow();
        QTRY_COMPARE(finished.count(), 1);
        // The same step that brought the first offer; after it, a second offer would have had its
        // chance to appear.
        m_env->clock().advance(ConnectFormModel::kNewStationOfferDelayMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(m_offered.size(), 1);
    }

    void sameStationAddedTwiceGivesOneTab()
    {
        // The station is open in a tab; the sheet reaches it at a new address.
        auto first = form(m_station->host());
        first->connectNow();
        waitForState(*WriteTab::of(first->store()).connection, State::connected);
        LoopbackStation moved("1234567890", "Stage Left", "127.0.0.2"); // same serial, another address
        QVERIFY(moved.listening());

        // Not added to the manager: a sheet's store stays outside the tabs until finishAddStation
        // decides whether it gets one.
        StationManager::StorePtr sheetStore = StationManager::makeStore();
        ConnectFormModel sheet(m_manager.get(), sheetStore, true);
        sheet.setRemember(false);
        sheet.setHost(moved.host());
        sheet.setPassword(LoopbackStation::kPassword);
        // What the sheet does when its connection is through.
        bool finished = false;
        // Connected before connectNow so that the signal cannot be missed. The flag is set last,
        // which means the wait below ends after the tabs have been sorted out.
        QObject::connect(&sheet, &ConnectFormModel::connectFinished, this, [&] {
            ConnectFormModel::finishAddStation(*m_manager, sheetStore);
            finished = true;
        });
        // The address is new to the manager, so the attempt starts normally. The duplicate is
        // found by the station's identity once it is connected.
        QCOMPARE(sheet.connectNow(), Outcome::started);
        QTRY_VERIFY(finished);
        QCOMPARE(m_manager->stations().size(), 1);
        // The tab that was open first survives, and the sheet's store is the one dropped.
        QCOMPARE(m_manager->stations().first(), first->store());
        QCOMPARE(m_manager->activeId(),
                 StationIdentity::id(*StationFaces::read(m_manager->stations().first())));
        QCOMPARE(ToastCenter::shared().message(), "This base station is already open – switched to it");
        // And a store already placed is never added again.
        ConnectFormModel::finishAddStation(*m_manager, m_manager->stations().first());
        QCOMPARE(m_manager->stations().size(), 1);
    }
};

// Runs on a core application without windows, since the model needs just an event loop for its
// network and timers.
QTEST_GUILESS_MAIN(TestConnectFormModel)
#include "tst_connectformmodel.moc"
