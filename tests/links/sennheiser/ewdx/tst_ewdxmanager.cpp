/*
 * Calls the EW-DX manager directly and checks what it then holds, what it wrote to UserDefaults
 * and the keychain, and which signals, log lines or toast came out. init() gives each case a new
 * EWDXTestKit with online access switched off, and the case takes its manager from
 * EWDXTestKit::manager(). Channels are made with chan() or ingest(), so no receiver has to answer.
 * Where a test needs stored values to be read at startup, it writes the defaults first, resets the
 * shared manager and only then asks for it again.
 */
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/EWDXTestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// Channels of two receivers made the way events make them.
void managerChannels(EWDXManager& m, const QStringList& ids)
{
    for (const QString& id : ids) {
        const qsizetype cut = id.lastIndexOf(QLatin1Char('/'));
        // The empty function changes nothing: calling chan() for an unknown number is enough to
        // create the channel.
        m.chan(id.left(cut), id.mid(cut + 1).toLongLong(), [](EWDXChannel&) {});
    }
}

// Reduces the ordered channels to their ids, so that a whole order can be compared with a string
// list in one QCOMPARE.
QStringList managerOrderIds(const EWDXManager& m)
{
    QStringList ids;
    for (const EWDXChannel& c : m.strips().orderedChannels())
        ids.append(c.id);
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the _data()
// functions; a _data() function feeds its rows to the slot of the same name. Since the class has
// Q_OBJECT in a .cpp file, the .moc include at the end has to stay.
class TestEWDXManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and again before every row of a table, so rows do not share
    // a kit.
    void init()
    {
        m_kit.emplace();
        // Off: nothing connects, so every case here stays on this machine.
        EWDXTestKit::setAccess(SystemAccess::online, false);
    }
    // Qt Test calls this even after a failed check has left the test early, so the kit is gone
    // before the next init().
    void cleanup() { m_kit.reset(); }

    void mutatorsPublishOnlyRealChanges()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // The device is added before the spies exist, so the signals of adding it are not in the
        // counts below.
        QVERIFY(m.addDevice(QStringLiteral("10.0.0.5"), QString()));
        QSignalSpy devices(&m, &EWDXManager::devicesChanged);
        QSignalSpy channels(&m, &EWDXManager::channelsChanged);

        // Neither of these two calls may publish: the first names a host that was never added, the
        // second clears a name that is already empty.
        m.update(QStringLiteral("10.0.0.9"), [](EWDXDevice& d) { d.name = QStringLiteral("x"); });
        m.update(QStringLiteral("10.0.0.5"), [](EWDXDevice& d) { d.name.clear(); });
        QCOMPARE(devices.count(), 0);
        m.update(QStringLiteral("10.0.0.5"), [](EWDXDevice& d) { d.name = QStringLiteral("Rack"); });
        QCOMPARE(devices.count(), 1);
        QCOMPARE(m.device(QStringLiteral("10.0.0.5"))->name, QStringLiteral("Rack"));

        m.chan(QStringLiteral("10.0.0.5"), 1, [](EWDXChannel&) {});
        QCOMPARE(channels.count(), 1); // created
        QVERIFY(m.channel(QStringLiteral("10.0.0.5/1")));
        // A new channel has no level yet, so setting it to nullopt changes nothing and the count
        // stays at 1.
        m.chan(QStringLiteral("10.0.0.5"), 1, [](EWDXChannel& c) { c.level = std::nullopt; });
        QCOMPARE(channels.count(), 1); // an unchanged meter reading
        // The first -20.0 raises the count from 1 to 2; the second finds the same value and
        // publishes nothing.
        m.chan(QStringLiteral("10.0.0.5"), 1, [](EWDXChannel& c) { c.level = -20.0; });
        m.chan(QStringLiteral("10.0.0.5"), 1, [](EWDXChannel& c) { c.level = -20.0; });
        QCOMPARE(channels.count(), 2);
    }

    void eachRoleIsPlayedByItsPart()
    {
        // A part missing from the list leaves the family out of everything that asks for its role.
        EWDXManager& m = EWDXTestKit::manager();
        // The roles are asked for through the base class. Comparing pointers shows that the very
        // part the manager hands out answers, not another object with the same role. Coordination
        // and planning each answer for two roles, and the manager itself plays the devices role.
        Family& family = m;
        QCOMPARE(family.as<FamilyCoordinationRole>(), &m.coordination());
        QCOMPARE(family.as<FamilyCarriersRole>(), &m.coordination());
        QCOMPARE(family.as<FamilyPlanningRole>(), &m.planning());
        QCOMPARE(family.as<FamilyChannelsWatchRole>(), &m.planning());
        QCOMPARE(family.as<FamilyRackRole>(), &m.strips());
        QCOMPARE(family.as<FamilySearchRole>(), &m.search());
        QCOMPARE(family.as<FamilyRemovalRole>(), &m.removal());
        QCOMPARE(family.as<FamilySelfCheckRole>(), &m.selfCheck());
        QCOMPARE(family.as<FamilyDevicesRole>(), &m);
    }

    void rememberChannelWritesOnce()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m.strips().rememberChannel(QStringLiteral("h/0"));
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), QStringList{"h/0"});
        // A second call must not write: what the defaults hold now would be overwritten.
        UserDefaults::standard().set(EWDXManager::kOrderKey,
                                     QVariant(QVariantList{QStringLiteral("marker")}));
        // The id is already in the order held in memory, so this call leaves the defaults alone.
        // Memory and store now differ on purpose: channelOrder() still gives "h/0" while the
        // defaults hold "marker", which a second write would have replaced.
        m.strips().rememberChannel(QStringLiteral("h/0"));
        QCOMPARE(m.strips().channelOrder(), QStringList{"h/0"});
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), QStringList{"marker"});
    }

    void addDeviceTrimsAndStoresPassword()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // White space around the address is cut off, but the password is kept exactly as given,
        // with its trailing blank. The trimmed address is used in the host list, in the defaults
        // and in the keychain account "ewdx.127.0.0.2".
        QVERIFY(m.addDevice(QStringLiteral(" 127.0.0.2\n"), QStringLiteral("pw 1 ")));
        QCOMPARE(m.hosts(), QStringList{"127.0.0.2"});
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kHostsKey), QStringList{"127.0.0.2"});
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.127.0.0.2")), QStringLiteral("pw 1 "));
        QVERIFY(!m.hasTask(QStringLiteral("127.0.0.2"))); // the family is off

        // Adding a known host again succeeds and replaces its password, but makes no second
        // device.
        QVERIFY(m.addDevice(QStringLiteral("127.0.0.2"), QStringLiteral("other")));
        QCOMPARE(m.devices().size(), 1);
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.127.0.0.2")), QStringLiteral("other"));
        QVERIFY(m.addDevice(QStringLiteral("127.0.0.2"), QString())); // keeps the stored password
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.127.0.0.2")), QStringLiteral("other"));
    }

    void passwordTheKeychainRefusesIsTold()
    {
        EWDXManager& m = EWDXTestKit::manager();
        const QString account = QStringLiteral("ewdx.127.0.0.2");
        QVERIFY(m.addDevice(QStringLiteral("127.0.0.2"), QStringLiteral("kc-first-pw")));
        // No toast after the first store, so the one checked below must come from the refused
        // store.
        QCOMPARE(EWDXTestKit::toast(), QString());
        m_kit->secrets().failStores(account);
        // addDevice() still returns true when the keychain refuses: its result speaks for the
        // address, and the failed store is told by the toast alone.
        QVERIFY(m.addDevice(QStringLiteral("127.0.0.2"), QStringLiteral("kc-second-pw")));
        QCOMPARE(EWDXTestKit::toast(),
                 QStringLiteral(
                     "EW-DX: the password could not be stored in the keychain (the earlier one stays)"));
        QCOMPARE(Keychain::load(account), QStringLiteral("kc-first-pw"));
        QCOMPARE(m.hosts(), QStringList{"127.0.0.2"}); // the receiver is added all the same
    }

    void setPasswordStoresEvenAnEmptyOne()
    {
        EWDXManager& m = EWDXTestKit::manager();
        QVERIFY(m.addDevice(QStringLiteral("127.0.0.2"), QStringLiteral("kc-first-pw")));
        // Unlike addDevice(), where an empty password means "keep the stored one", setPassword()
        // takes it literally and overwrites the entry.
        m.setPassword(QString(), QStringLiteral("127.0.0.2"));
        // An optional without a value does not equal QString(), so this passes only if an entry is
        // still there and is empty.
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.127.0.0.2")), QString());
        QVERIFY(!m.hasTask(QStringLiteral("127.0.0.2"))); // the family is off: nothing connects
        // With access online, setting a password also starts the task for the host. The address is
        // a loopback one, so the attempt stays on this machine. Access goes back to offline before
        // the case ends.
        EWDXTestKit::setAccess(SystemAccess::online);
        m.setPassword(QStringLiteral("kc-new-pw"), QStringLiteral("127.0.0.2"));
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.127.0.0.2")), QStringLiteral("kc-new-pw"));
        QVERIFY(m.hasTask(QStringLiteral("127.0.0.2")));
        EWDXTestKit::setAccess(SystemAccess::offline);
    }

    void addDeviceRefusesOtherHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ipv4") << "192.168.1.20" << true;
        QTest::newRow("ipv4 port") << "127.0.0.1:8443" << true;
        QTest::newRow("bonjour name") << "EWDX-EM2-1234.local" << true;
        QTest::newRow("name with dot") << "rx.local." << false;
        QTest::newRow("url") << "https://10.0.0.1" << false;
        QTest::newRow("user part") << "api:pw@10.0.0.1" << false;
        QTest::newRow("path") << "10.0.0.1/api" << false;
        QTest::newRow("blank inside") << "10.0.0.1 evil" << false;
        QTest::newRow("bad octet") << "10.0.0.256" << false;
        QTest::newRow("three octets") << "10.0.1" << false;
        QTest::newRow("port zero") << "10.0.0.1:0" << false;
        QTest::newRow("port too big") << "10.0.0.1:65536" << false;
        QTest::newRow("ipv6") << "[::1]:443" << false;
        QTest::newRow("hyphen first") << "-rx.local" << false;
    }
    void addDeviceRefusesOtherHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, accepted);
        EWDXManager& m = EWDXTestKit::manager();
        QCOMPARE(m.addDevice(host, QStringLiteral("pw")), accepted);
        QCOMPARE(m.devices().size(), accepted ? 1 : 0);
        // The account is built from the host as typed, so a refused address must leave no password
        // behind, just as it leaves no device.
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.") + host).has_value(), accepted);
        if (!accepted)
            QCOMPARE(EWDXTestKit::toast(), QStringLiteral("EW-DX: not a valid address: ") + host);
    }

    void removeDeviceKeepsOrder()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(QStringLiteral("10.0.0.1"), QStringLiteral("a"));
        m.addDevice(QStringLiteral("10.0.0.2"), QStringLiteral("b"));
        managerChannels(m, {"10.0.0.1/0", "10.0.0.1/1", "10.0.0.2/0"});
        m.strips().setChannelOrder({QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.2/0")});

        // Removal drops the host, its channels and its password, but leaves its ids in the stored
        // order. The other receiver keeps everything.
        m.removeDevice(QStringLiteral("10.0.0.1"));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.2"});
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kHostsKey), QStringList{"10.0.0.2"});
        QCOMPARE(m.channels().keys(), QStringList{"10.0.0.2/0"});
        QVERIFY(!Keychain::load(QStringLiteral("ewdx.10.0.0.1")));
        QVERIFY(Keychain::load(QStringLiteral("ewdx.10.0.0.2")));
        const QStringList order{"10.0.0.1/1", "10.0.0.2/0", "10.0.0.1/0"};
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), order);

        m.addDevice(QStringLiteral("10.0.0.1"), QStringLiteral("a"));
        managerChannels(m, {"10.0.0.1/0", "10.0.0.1/1"});
        QCOMPARE(managerOrderIds(m), order);
    }

    // Each row gives the order in the defaults, a move, the order expected afterwards and whether
    // the move may write to the defaults.
    void orderAndMoves_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<bool>("stored");
        const QStringList abc{"r/0", "r/1", "r/2"};
        // The moved channel takes the place of its target. Going down it lands behind the target:
        // r/0 onto r/2 gives r/1, r/2, r/0. Going up it lands in front: r/2 onto r/0 gives r/2,
        // r/0, r/1.
        QTest::newRow("A onto C") << abc << "r/0"
                                  << "r/2" << QStringList{"r/1", "r/2", "r/0"} << true;
        QTest::newRow("C onto A") << abc << "r/2"
                                  << "r/0" << QStringList{"r/2", "r/0", "r/1"} << true;
        QTest::newRow("B onto C") << abc << "r/1"
                                  << "r/2" << QStringList{"r/0", "r/2", "r/1"} << true;
        // A move onto itself or onto an unknown id changes nothing and must not write either.
        QTest::newRow("A onto A") << abc << "r/0"
                                  << "r/0" << abc << false;
        QTest::newRow("onto unknown") << abc << "r/0"
                                      << "r/9" << abc << false;
        // Without a stored order the channels are sorted by id. The test creates them as r/2, r/0,
        // r/1, so the order of creation cannot pass for it.
        QTest::newRow("unordered by id") << QStringList{} << "r/0"
                                         << "r/0" << abc << false;
        // Channels in the stored order come first and the rest follow by id. "gone/0" has no
        // channel, so it is not listed, but it stays in the defaults.
        QTest::newRow("stored order first") << QStringList{"r/2", "gone/0"} << "r/2"
                                            << "r/2" << QStringList{"r/2", "r/0", "r/1"} << false;
    }
    void orderAndMoves()
    {
        QFETCH(QStringList, order);
        QFETCH(QString, moved);
        QFETCH(QString, onto);
        QFETCH(QStringList, result);
        QFETCH(bool, stored);
        UserDefaults::standard().set(EWDXManager::kOrderKey,
                                     QVariant(QVariantList(order.cbegin(), order.cend())));
        // The order is written before the reset, so the manager fetched next starts from it.
        // Fetching the manager earlier would test the order it already held.
        SharedInstance<EWDXManager>::reset();
        EWDXManager& m = EWDXTestKit::manager();
        managerChannels(m, {"r/2", "r/0", "r/1"});
        m.strips().moveChannel(moved, onto);
        QCOMPARE(managerOrderIds(m), result);
        // If nothing moved, the defaults must still hold the row's own order, not a completed or
        // tidied one.
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), stored ? result : order);
    }

    void setChannelOrderAppendsTheRest()
    {
        EWDXManager& m = EWDXTestKit::manager();
        managerChannels(m, {"10.0.0.1/0", "10.0.0.1/1", "10.0.0.2/0"});
        QCOMPARE(managerOrderIds(m), (QStringList{"10.0.0.1/0", "10.0.0.1/1", "10.0.0.2/0"}));
        // One id is named; the other two follow it in the order they had before, and the full list
        // of three is stored.
        m.strips().setChannelOrder({QStringLiteral("10.0.0.2/0")});
        const QStringList expected{"10.0.0.2/0", "10.0.0.1/0", "10.0.0.1/1"};
        QCOMPARE(m.strips().channelOrder(), expected);
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), expected);
    }

    void viewersNeverBelowZero()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // Two starts and one stop leave one viewer. Of the next two stops the first brings the
        // count to 0 and the second must leave it there, or a later start() would not count as a
        // viewer.
        m.start();
        m.start();
        m.stop();
        QCOMPARE(m.viewers(), 1);
        m.stop();
        m.stop();
        QCOMPARE(m.viewers(), 0);
    }

    void logKeepsNewest600AndMasksSecrets()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // The secret is registered before the line that holds it is logged.
        SecretRedactor::registerSecret(QStringLiteral("s3cret-pw"));
        m.logLine(QStringLiteral("h"), QStringLiteral("first"));
        for (int i = 1; i < 600; ++i)
            m.logLine(QStringLiteral("h"), QStringLiteral("line ") + QString::number(i));
        QCOMPARE(m.log().size(), 600);
        QCOMPARE(m.log().first().text, QStringLiteral("first"));
        m.logLine(QStringLiteral("h"), QStringLiteral("pw=s3cret-pw"));
        QCOMPARE(m.log().size(), 600);
        QCOMPARE(m.log().first().text, QStringLiteral("line 1"));
        QCOMPARE(m.log().last().text, QStringLiteral("pw=••••"));
        QCOMPARE(m.log().last().time, EWDXTestKit::manager().log().first().time); // the manual clock stands
    }

    void ingestLogsEachPathOnce()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // The same path comes once without and once with "/api". Both count as one path, logged in
        // the long form, so just the first body, 548325, is in the log.
        m.ingest(QStringLiteral("h"), QStringLiteral("/rf/channels/1"),
                 *JSONValue::parse(QByteArray(R"({"frequency":548325})")));
        m.ingest(QStringLiteral("h"), QStringLiteral("/api/rf/channels/1"),
                 *JSONValue::parse(QByteArray(R"({"frequency":548350})")));
        QCOMPARE(EWDXTestKit::logTexts(QStringLiteral("h")),
                 QStringList{R"(← /api/rf/channels/1 {"frequency":548325})"});
        // Leaving a message out of the log does not leave out its data: the second value has
        // replaced the first.
        QCOMPARE(m.channel(QStringLiteral("h/1"))->frequencyKHz, 548350);
        m.ingest(QStringLiteral("h"), QStringLiteral("/api/channel/2/level"),
                 *JSONValue::parse(QByteArray(R"({"value":-9})")));
        QVERIFY(m.channel(QStringLiteral("h/2"))); // a channel the receiver never announced
        // Clearing the log also forgets which paths were seen, so the same path is logged once
        // more.
        m.clearLog();
        m.ingest(QStringLiteral("h"), QStringLiteral("/api/rf/channels/1"),
                 *JSONValue::parse(QByteArray("{}")));
        QCOMPARE(EWDXTestKit::logTexts(QStringLiteral("h")).size(), 1);
    }

    void reloadFromDefaults()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(QStringLiteral("10.0.0.1"), QString());
        managerChannels(m, {"10.0.0.1/0"});
        UserDefaults::standard().set(EWDXManager::kHostsKey,
                                     QVariant(QVariantList{QStringLiteral("10.0.0.7")}));
        m.reloadFromDefaults();
        QCOMPARE(m.hosts(), QStringList{"10.0.0.7"});
        QVERIFY(m.channels().isEmpty());
    }

private:
    // Optional, so that init() and cleanup() decide when the kit is built and destroyed, not the
    // life of the test object.
    std::optional<EWDXTestKit> m_kit;
};

QTEST_MAIN(TestEWDXManager)
#include "tst_ewdxmanager.moc"
