/*
 * Runs the manager's discovery against fake receivers on loopback and a scripted service browser.
 * Typed addresses and announced services become targets, a probe pass asks the targets and turns
 * them into candidates, and a selected candidate gets a link once the manager is started.
 * Datagrams travel over real sockets and have to be waited for, while time-outs and probe ages
 * follow a manual clock that moves only when a test advances it. The tests therefore wait for
 * traffic first and advance the clock afterwards.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/families/OtherSystems.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// An EM 6000 on loopback that answers the probe.
void scriptReceiverD6K(FakeSSCDevice& device, const QString& name, const QString& product, const QString& mac)
{
    device.setValue(QStringLiteral("device/name"), name);
    device.setValue(QStringLiteral("device/identity/product"), product);
    device.setValue(QStringLiteral("device/identity/version"), "4.2.0");
    // The MAC address becomes the candidate's id, without colons and in capitals, so two targets
    // that answer with the same one are the same receiver.
    device.setValue(QStringLiteral("device/network/ether/macs"), JSONValue::array({mac}));
}

QString typedD6K(const FakeSSCDevice& device)
{
    // The port has to be part of the text, because an address typed without one is asked on port
    // 45.
    return device.endpoint().host + u':' + QString::number(device.port());
}

} // namespace

class TestD6KDiscovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }

    /// Waits for the running probe pass to end; answers come over loopback.
    bool passEnds()
    {
        // Waits in real time, up to the guard, and leaves the manual clock alone. A pass that
        // includes a silent device needs silentPassEnds instead.
        return QTest::qWaitFor([this] { return !manager().busy(); }, TestRegistry::kTryGuardMs);
    }

    /// Lets a pass that asks the silent device end: once the others have
    /// answered and each attempt has reached the device, its time-out passes.
    bool silentPassEnds(const FakeSSCDevice& silent, qsizetype asked, const QStringList& answering)
    {
        // Comes before any move of the clock, which would otherwise also time out the requests of
        // devices that are about to answer.
        const bool answered = QTest::qWaitFor(
            [&] {
                return std::all_of(answering.cbegin(), answering.cend(), [this](const QString& key) {
                    // The manual clock stands still during the wait, so a probe time equal to now
                    // means that this target was dealt with in the current pass.
                    return manager().probeTimeOf(key) == m_kit->clock().now();
                });
            },
            TestRegistry::kTryGuardMs);
        if (!answered)
            return false;
        // A silent device is asked twice per pass. The count starts from the requests it had
        // before: with asked at 2, the waits are for 3 and then 4.
        for (qsizetype attempt = 1; attempt <= 2; ++attempt) {
            if (!QTest::qWaitFor([&] { return silent.requests().size() == asked + attempt; },
                                 TestRegistry::kTryGuardMs))
                return false;
            // Ends the attempt that has just arrived: the first time-out brings the second
            // request, the second one lets the pass end.
            m_kit->clock().advance(SSC::kRequestTimeoutMs);
        }
        return passEnds();
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void typedAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Blanks and line breaks around the text are trimmed before it is split and before the key
        // is made from it.
        QTest::newRow("address and port") << " 127.0.0.1:40045\n"
                                          << true << "ip:127.0.0.1:40045"
                                          << "127.0.0.1" << 40045;
        QTest::newRow("address and 45") << "10.0.0.1:45" << true << "ip:10.0.0.1:45"
                                        << "10.0.0.1" << 45;
        // What follows the colon is taken as a port only if it is a valid one. Otherwise the whole
        // text is the host and the port is 45.
        QTest::newRow("letters after the colon") << "host:abc" << true << "ip:host:abc"
                                                 << "host:abc" << 45;
        // 70000 is above 65535, the highest port, so it too stays part of the host name.
        QTest::newRow("port beyond 16 bits") << "h:70000" << true << "ip:h:70000"
                                             << "h:70000" << 45;
        QTest::newRow("name") << "em-left" << true << "ip:em-left"
                              << "em-left" << 45;
        // Blanks are trimmed at the ends only; one inside the text refuses the address.
        QTest::newRow("space inside") << "10.0.0.1 x" << false << ""
                                      << "" << 0;
        QTest::newRow("blank") << " \t" << false << ""
                               << "" << 0;
    }
    void typedAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, key);
        QFETCH(QString, host);
        QFETCH(int, port);
        D6000TestKit::setFamily(true, SystemAccess::offline); // no probe pass
        QCOMPARE(manager().addManual(text), accepted);
        if (!accepted) {
            // A refused text must leave no trace, neither as a target nor in the list of typed
            // addresses.
            QVERIFY(manager().targets().isEmpty());
            QVERIFY(manager().manualIPs().isEmpty());
            return;
        }
        // value() gives a default target when the key is missing, and the comparison of the
        // display name then fails.
        const DeviceTarget target = manager().targets().value(key);
        QCOMPARE(target.display, host);
        QCOMPARE(target.host, host);
        QCOMPARE(target.port, quint16(port));
        QVERIFY(target.typed);
        // Adding the same address again counts as accepted but makes no second entry, neither in
        // memory nor in the saved list.
        QVERIFY(manager().addManual(text)); // once in the list
        QCOMPARE(manager().manualIPs().size(), 1);
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kManualKey)->size(), 1);

        // Saved addresses are targets again after a reload; removing forgets both.
        manager().reloadFromDefaults();
        QVERIFY(manager().targets().contains(key));
        // Removal takes the address as typed, trimmed and without the "ip:" in front that the
        // target's key has.
        manager().removeManual(text.trimmed());
        QVERIFY(manager().targets().isEmpty());
        // After the last address is removed an empty list stays stored, so the key still exists.
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kManualKey), std::optional(QVariantList{}));
    }

    void typedAddressesAreProbed()
    {
        FakeSSCDevice receiver;
        // The product is matched without regard to case and may carry a suffix: "em 6000-2 dante"
        // still counts as an EM 6000.
        scriptReceiverD6K(receiver, QStringLiteral("EM Left"), QStringLiteral("em 6000-2 dante"),
                          QStringLiteral("0a:1b:2c:3d:4e:5f"));
        // Each fake has a loopback address of its own, because a candidate that is turned down is
        // identified by its host.
        FakeSSCDevice other(QHostAddress(QStringLiteral("127.0.0.2")));
        scriptReceiverD6K(other, QStringLiteral("Pocket"), QStringLiteral("SK 6000"),
                          QStringLiteral("aa:aa"));
        FakeSSCDevice silent(QHostAddress(QStringLiteral("127.0.0.3")));
        silent.setMode(FakeSSCDevice::Mode::silent);
        // Typed while offline, the three addresses wait as targets, and the probeAll below asks
        // them in a single pass.
        D6000TestKit::setFamily(true, SystemAccess::offline);
        for (const FakeSSCDevice* device : {&receiver, &other, &silent})
            QVERIFY(manager().addManual(typedD6K(*device)));
        D6000TestKit::setFamily(true, SystemAccess::online);
        QSignalSpy busy(&manager(), &D6000Manager::busyChanged);
        manager().probeAll(true);
        // The pass counts as running as soon as probeAll returns, before any answer is read.
        QVERIFY(manager().busy());
        const QStringList answering{QStringLiteral("ip:") + typedD6K(receiver),
                                    QStringLiteral("ip:") + typedD6K(other)};
        QVERIFY(silentPassEnds(silent, 0, answering));

        QMap<QString, D6KCandidate> byHost;
        for (const D6KCandidate& candidate : manager().candidates())
            byHost.insert(candidate.targetKey, candidate);
        // Every target gives a candidate, also the one with another product and the one that never
        // answered; those carry an error.
        QCOMPARE(byHost.size(), 3);
        const D6KCandidate em = byHost.value(QStringLiteral("ip:") + typedD6K(receiver));
        // The id is the MAC address 0a:1b:2c:3d:4e:5f without its colons and in capitals.
        QCOMPARE(em.id, QStringLiteral("0A1B2C3D4E5F"));
        QCOMPARE(em.name, QStringLiteral("EM Left"));
        QCOMPARE(em.error, std::nullopt);
        QCOMPARE(manager().knownName(em.id), QStringLiteral("EM Left"));
        const D6KCandidate pocket = byHost.value(QStringLiteral("ip:") + typedD6K(other));
        // A device of another product is not known by its MAC address; its id is made from the
        // host, without the port.
        QCOMPARE(pocket.id, QStringLiteral("ip:127.0.0.2"));
        QCOMPARE(pocket.error, std::optional(QStringLiteral("Not an EM 6000 (SK 6000)")));
        const D6KCandidate mute = byHost.value(QStringLiteral("ip:") + typedD6K(silent));
        QCOMPARE(mute.error, std::optional(QStringLiteral("Not responding (UDP port 45)")));

        // Answered or not, a typed address is asked again only after 60 s.
        m_kit->clock().advance(30000);
        manager().probeAll(false);
        QVERIFY(passEnds());
        // The counts are still those of the first pass: two attempts at the silent device and one
        // at the receiver, which answered at once.
        QCOMPARE(silent.requests().size(), 2);
        QCOMPARE(receiver.requests().size(), 1);
        // Together with the 30000 ms above this makes 60001 ms since the first pass ended, just
        // past the 60 s.
        m_kit->clock().advance(30001);
        manager().probeAll(false);
        QVERIFY(silentPassEnds(silent, 2, answering));
        QCOMPARE(receiver.requests().size(), 2);
    }

    void foundAndTypedGiveOneCandidateLinkedThroughTheService()
    {
        FakeSSCDevice receiver;
        scriptReceiverD6K(receiver, QStringLiteral("EM Right"), QStringLiteral("EM 6000"),
                          QStringLiteral("00:11:22:33:44:55"));
        // Announced before the browser starts, so the service must be found although it was there
        // first.
        m_kit->browser.announce(D6000Manager::kServiceType, QStringLiteral("EM6000-R"),
                                QStringLiteral("127.0.0.1"), receiver.port());
        manager().startBrowser();
        QVERIFY(manager().browsing());
        QTRY_VERIFY(manager().targets().contains(QStringLiteral("svc:EM6000-R")));
        QVERIFY(passEnds());
        QCOMPARE(manager().candidates().size(), 1);

        // The same receiver is now reached through two targets. Both answer with the same MAC
        // address, so they share one id and one candidate.
        QVERIFY(manager().addManual(typedD6K(receiver)));
        QVERIFY(passEnds());
        QCOMPARE(manager().candidates().size(), 1);
        const D6KCandidate candidate = manager().candidates().first();
        QCOMPARE(candidate.id, QStringLiteral("001122334455"));
        // The found service takes precedence over the typed address while both are there.
        QVERIFY(!candidate.manual);

        // No view: selected, but no link.
        manager().setSelected(candidate.id, true);
        QVERIFY(!manager().hasLink(candidate.id));
        // The probe has already given the endpoint, so start opens the link without another wait.
        manager().start();
        QVERIFY(manager().hasLink(candidate.id));
        const SSCEndpoint endpoint = m_kit->log->endpoints.value(candidate.id);
        // The link goes through the service entry and not through the typed address, though both
        // lead to the same host and port.
        QVERIFY(endpoint.service.has_value());
        QCOMPARE(endpoint.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(endpoint.port, receiver.port());
        QCOMPARE(manager().state(candidate.id)->product, QStringLiteral("EM 6000"));

        // The service goes: its target and candidate go with it; the typed one stays.
        m_kit->browser.withdraw(D6000Manager::kServiceType, QStringLiteral("EM6000-R"));
        QVERIFY(!manager().targets().contains(QStringLiteral("svc:EM6000-R")));
        // The typed target's own probe result takes over at once, without a new pass, and the
        // candidate now counts as manual.
        QCOMPARE(manager().candidates().size(), 1);
        QVERIFY(manager().candidates().first().manual);
        manager().stop();
        QVERIFY(!manager().browsing());
    }

    void browsingFailures()
    {
        // With the service unavailable, starting the browser must fail visibly: browsing stays off
        // and a message gives the reason.
        m_kit->browser.setAvailable(false);
        manager().startBrowser();
        QVERIFY(!manager().browsing());
        QCOMPARE(
            manager().lastMessage(),
            std::optional(QStringLiteral("Network discovery failed: the DNS-SD service is not running")));

        m_kit->browser.setAvailable(true);
        manager().startBrowser();
        QVERIFY(manager().browsing());
        QSignalSpy messages(&manager(), &D6000Manager::lastMessageChanged);
        // A waiting browser is not browsing, but this is no failure, so the text "away" never
        // becomes a message. The failed state below does pass its text on.
        m_kit->browser.report(D6000Manager::kServiceType, ServiceBrowse::State::waiting,
                              QStringLiteral("away"));
        QVERIFY(!manager().browsing());
        QCOMPARE(messages.size(), 0);
        m_kit->browser.report(D6000Manager::kServiceType, ServiceBrowse::State::failed,
                              QStringLiteral("Daemon gone"));
        QCOMPARE(manager().lastMessage(),
                 std::optional(QStringLiteral("Network discovery failed: Daemon gone")));
        // startBrowser ran twice, but the type is listed once: the attempt without the service
        // does not count as browsing.
        QCOMPARE(m_kit->browser.browsedTypes(), (QStringList{"_ssc._udp"}));
    }

    void deselectingClosesTheLink()
    {
        FakeSSCDevice receiver;
        scriptReceiverD6K(receiver, QStringLiteral("EM 1"), QStringLiteral("EM 6000"), QStringLiteral("01"));
        QVERIFY(manager().addManual(typedD6K(receiver)));
        // The pass has to end first, because the id "01" used below is known only from the
        // receiver's answer.
        QVERIFY(passEnds());
        manager().setSelected(QStringLiteral("01"), true);
        manager().start();
        QVERIFY(manager().hasLink(QStringLiteral("01")));
        UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList{});
        manager().setSelected(QStringLiteral("01"), false);
        QVERIFY(!manager().hasLink(QStringLiteral("01")));
        // The link was cancelled exactly once, and under the receiver's id.
        QCOMPARE(m_kit->log->cancelled, QStringList{"01"});
        manager().stop();
    }

    void foundReceiversForBinding()
    {
        // Being selected is what marks E as held in the list below; C was found in the same way
        // but is still free to add.
        m_kit->select({QStringLiteral("E")});
        m_kit->found(QStringLiteral("127.0.0.5"), QStringLiteral("C"), QStringLiteral("Spare"));
        // The product is the only thing that sets this device apart, and it alone keeps D out of
        // the list.
        m_kit->found(QStringLiteral("127.0.0.6"), QStringLiteral("D"), QStringLiteral("Pocket"),
                     QStringLiteral("SK 6000"));
        m_kit->found(QStringLiteral("127.0.0.7"), QStringLiteral("E"), QStringLiteral("Used"));
        // By name; the other product is no receiver to add, a managed one is held.
        QCOMPARE(manager().planning().foundDevices(),
                 (QList<FamilyFound>{{"C", "127.0.0.5", "127.0.0.5", "Spare", "EM 6000", false, false},
                                     {"E", "127.0.0.7", "127.0.0.7", "Used", "EM 6000", false, true}}));
    }
};

QTEST_MAIN(TestD6KDiscovery)
#include "tst_d6kdiscovery.moc"
