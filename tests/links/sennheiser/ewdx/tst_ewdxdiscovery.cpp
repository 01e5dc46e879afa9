/*
 * Drives the shared EWDXDiscovery with fakes for the service browser, the network interfaces, the
 * clock and both kinds of receiver. An announced service first has its address and host name
 * resolved, is then asked for its identity, and appears in found() only if the answer names an
 * EW-DX product. Tests wait for resolving() to become empty before they check that list, and move
 * the fake clock where a time limit has to run out. One test uses the machine's own DNS-SD daemon,
 * and the last ones check how found receivers are matched with those already added.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeSSCDevice.h"
#include "fakes/FakeServiceBrowser.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/AvahiDnsSdBrowser.h"
#include "support/EWDXTestKit.h"
#include "support/SystemServices.h"
#include "support/TestLanguage.h"

#include <QScopeGuard>
#include <QTest>

// Services are announced on the fake browser with the host name "127.0.0.1." unless a test is
// about a missing one: the host name is the address identification prefers, and names other
// than addresses would need a resolver on the test machine.

namespace {

const QString kDiscoveryHost = QStringLiteral("127.0.0.1.");

// One object serves all tests in the process, so what a test changes on it, such as its browser,
// has to be put back or set anew before the next one.
EWDXDiscovery& discovery()
{
    return EWDXDiscovery::shared();
}

// The pointer leads to an entry of the current list, so use it before the list changes. A test
// that goes on waiting should copy the entry.
const EWDXFound* discovered(const QString& id)
{
    for (const EWDXFound& f : discovery().found()) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

quint16 discoveryPortOf(const FakeEWDXReceiver& rx)
{
    return quint16(rx.host().section(u':', 1).toUInt());
}

// Fills in only what the matching tests need: the host as a user would have entered it and, if
// given, the serial.
EWDXDevice discoveryDevice(const QString& host, const QString& serial = {})
{
    EWDXDevice d;
    d.host = host;
    d.serial = serial;
    return d;
}

} // namespace

using DeviceList = QList<EWDXDevice>;

class TestEWDXDiscovery : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;
    // Held as optionals, like the kit, so that init() can build and cleanup() can drop them around
    // each single data row.
    std::optional<ScopedFakeInterfaces> m_interfaces;
    std::optional<FakeSSCDevice> m_ssc;

    /// The SSCv1 fake answers as an EW-DX receiver with that product.
    void scriptLegacy(const JSONValue& product)
    {
        // A null product is not scripted at all, which is how the "no product" row gets its case;
        // the serial is answered all the same.
        if (!product.isNull())
            m_ssc->setValue(QStringLiteral("device/identity/product"), product);
        m_ssc->setValue(QStringLiteral("device/identity/serial"), "SN-77");
    }

private Q_SLOTS:
    // Gives each test a new kit, online access, three network interfaces and an SSC receiver. The
    // interface indexes 2, 3 and 4 matter, as interfaceLabels() looks the labels up by them.
    void init()
    {
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
        m_interfaces.emplace();
        (*m_interfaces)
            ->setInterfaces(
                {FakeNetworkInterfaceSource::adapter(QStringLiteral("enp3s0"), SystemInterface::Type::wired,
                                                     "10.0.0.2", "255.255.255.0", 2),
                 FakeNetworkInterfaceSource::adapter(QStringLiteral("wlan0"), SystemInterface::Type::wifi,
                                                     "10.0.1.2", "255.255.255.0", 3),
                 FakeNetworkInterfaceSource::adapter(QStringLiteral("usb0"), SystemInterface::Type::other,
                                                     "10.0.2.2", "255.255.255.0", 4)});
        m_ssc.emplace();
        // Identity requests to legacy receivers go to this port and not to the announced one,
        // which is why tests can announce port 45 and still reach the fake.
        EWDXDiscovery::shared().setLegacyPort(m_ssc->port());
    }
    // The kit goes first, so the receiver and interface fakes still exist while it is taken down.
    void cleanup()
    {
        m_kit.reset();
        m_ssc.reset();
        m_interfaces.reset();
    }

    // ---- starting ------------------------------------------------------------------------------

    void startConditions_data()
    {
        // The first four rows vary the setting and the access alone: a search needs the setting on
        // and access other than offline. The last two have both against them and still browse, one
        // through force and one through the connection check.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<SystemAccess::Value>("access");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("testPassword");
        QTest::addColumn<bool>("browses");
        QTest::newRow("online") << true << SystemAccess::online << false << false << true;
        QTest::newRow("view only") << true << SystemAccess::viewOnly << false << false << true;
        QTest::newRow("offline") << true << SystemAccess::offline << false << false << false;
        QTest::newRow("switched off") << false << SystemAccess::online << false << false << false;
        QTest::newRow("off, forced") << false << SystemAccess::offline << true << false << true;
        QTest::newRow("off, connection check") << false << SystemAccess::offline << false << true << true;
    }
    void startConditions()
    {
        QFETCH(bool, enabled);
        QFETCH(SystemAccess::Value, access);
        QFETCH(bool, force);
        QFETCH(bool, testPassword);
        QFETCH(bool, browses);
        EWDXTestKit::setAccess(access, enabled);
        // Has to happen before start(): a test password set on the self check is what makes the
        // last row browse although force is false.
        if (testPassword)
            EWDXTestKit::manager().selfCheck().setTestPassword(QString());
        discovery().start(force);
        QCOMPARE(discovery().browsing(), browses);
        // The order is part of the check, the secure type before the legacy one. A refused start
        // must not have asked the browser for either.
        const QStringList types =
            browses ? QStringList{QStringLiteral("_ssc-https._tcp"), QStringLiteral("_ssc._udp")}
                    : QStringList();
        QCOMPARE(m_kit->browser.browsedTypes(), types);
        // A running search is never restarted, also not with force.
        discovery().start(true);
        // Two holds for both kinds of row. Where the first start browsed, the forced one adds
        // nothing; where it was refused, the forced one begins the two searches now.
        QCOMPARE(m_kit->browser.browsedTypes().size(), 2);
        discovery().stop();
        QVERIFY(!discovery().browsing() && !discovery().isRunning());
        // Stopping must also end the searches at the browser, not merely clear discovery's own
        // flags.
        QCOMPARE(m_kit->browser.runningBrowses(), 0);
    }

    // A start that fails for want of the daemon must not leave discovery marked as running, or the
    // next start would be taken for a repeated one and do nothing.
    void withoutDaemonAnotherStartTries()
    {
        m_kit->browser.setAvailable(false);
        discovery().start(false);
        QVERIFY(!discovery().browsing() && !discovery().isRunning());
        m_kit->browser.setAvailable(true);
        discovery().start(false);
        QCOMPARE(m_kit->browser.runningBrowses(), 2);
    }

    // ---- identification ------------------------------------------------------------------------

    void legacyIdentity_data()
    {
        // A receiver is listed only when its product is a text that names an EW-DX device,
        // compared without regard to letter case. An array holding the right name, a missing
        // product, garbage and silence all end without an entry.
        QTest::addColumn<JSONValue>("product");
        QTest::addColumn<FakeSSCDevice::Mode>("mode");
        QTest::addColumn<QString>("listed"); // the stored product, "" when not listed
        QTest::newRow("EW-DX") << JSONValue("EWDX2CH") << FakeSSCDevice::Mode::answer << "EWDX2CH";
        QTest::newRow("lower case, stored as received")
            << JSONValue("ewdx4chs") << FakeSSCDevice::Mode::answer << "ewdx4chs";
        QTest::newRow("Digital 6000") << JSONValue("EM 6000") << FakeSSCDevice::Mode::answer << "";
        QTest::newRow("product not a text")
            << JSONValue::array({"EWDX2CH"}) << FakeSSCDevice::Mode::answer << "";
        QTest::newRow("no product") << JSONValue() << FakeSSCDevice::Mode::answer << "";
        QTest::newRow("garbage") << JSONValue("EWDX2CH") << FakeSSCDevice::Mode::garbage << "";
        QTest::newRow("silent") << JSONValue("EWDX2CH") << FakeSSCDevice::Mode::silent << "";
    }
    void legacyIdentity()
    {
        QFETCH(JSONValue, product);
        QFETCH(FakeSSCDevice::Mode, mode);
        QFETCH(QString, listed);
        scriptLegacy(product);
        // Set before the announcement, since announcing sets identification going at once.
        m_ssc->setMode(mode);
        discovery().start(false);
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Rack A"),
                                QStringLiteral("127.0.0.1"), 45, kDiscoveryHost);
        const QString id = QStringLiteral("_ssc._udp/Rack A");
        // The id joins type and name with a slash, and it is in the resolving set as soon as
        // announce() returns.
        QVERIFY(discovery().resolving().contains(id));
        QTRY_COMPARE(m_ssc->requests().size(), 1);
        // Product and serial are asked for together in one message, with null in the place of each
        // value wanted.
        QCOMPARE(m_ssc->requests().first(),
                 QByteArray(R"({"device":{"identity":{"product":null,"serial":null}}})"));
        // A silent receiver sends nothing that could end the wait, so the clock is moved past the
        // time limit. This comes after the request was seen, when the limit is already running.
        if (mode == FakeSSCDevice::Mode::silent)
            m_kit->clock().advance(EWDXDiscovery::kIdentityTimeoutMs);
        QTRY_VERIFY(discovery().resolving().isEmpty());
        if (listed.isEmpty()) {
            QVERIFY(discovery().found().isEmpty());
            return;
        }
        QCOMPARE(discovery().found().size(), 1);
        const EWDXFound& f = discovery().found().first();
        // Compares the whole entry: the host name has lost its trailing dot, the legacy flag is
        // set, and the label belongs to the wired interface with index 2 from init().
        QCOMPARE(f, (EWDXFound{id, QStringLiteral("Rack A"), listed, QStringLiteral("SN-77"),
                               QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), true,
                               QStringLiteral("Cable (enp3s0)")}));
    }

    void secureIdentity_data()
    {
        // The status column tells a refused product from a failed request: SPECTERA answers
        // properly and is left out, while the last row has the right product behind a 500.
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("EW-DX") << "EWDX2CHS" << 200 << true;
        QTest::newRow("another product") << "SPECTERA" << 200 << false;
        QTest::newRow("HTTP error") << "EWDX2CHS" << 500 << false;
    }
    void secureIdentity()
    {
        QFETCH(QString, product);
        QFETCH(int, status);
        QFETCH(bool, listed);
        FakeEWDXReceiver rx(product);
        // Replaces only the identity answer, and only for the error row; otherwise the fake
        // replies with the product it was built with.
        if (status != 200)
            rx.documents.answers[{"GET", QStringLiteral("/api/device/identity")}] = {
                FakeStation::Response::json(status, "{}")};
        discovery().start(false);
        m_kit->browser.announce(QStringLiteral("_ssc-https._tcp"), QStringLiteral("Rack B"),
                                QStringLiteral("127.0.0.1"), discoveryPortOf(rx), kDiscoveryHost);
        // Waits for the end of identification and not for an entry, because two of the three rows
        // never get one.
        QTRY_VERIFY(discovery().resolving().isEmpty());
        QCOMPARE(discovery().found().size(), listed ? 1 : 0);
        // As "api" with an empty password, at the announced port.
        const QList<FakeStation::Request> asked = rx.requests("GET", QStringLiteral("/api/device/identity"));
        // Exactly one request also after the 500, so a failed identification is not repeated by
        // itself.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().header("authorization"), "Basic " + QByteArray("api:").toBase64());
        if (listed) {
            const EWDXFound& f = discovery().found().first();
            QCOMPARE(f.product, product);
            QCOMPARE(f.serial, QStringLiteral("1234567890"));
            QVERIFY(!f.legacy);
            QCOMPARE(f.id, QStringLiteral("_ssc-https._tcp/Rack B"));
        }
    }

    /// A receiver announced on the system's DNS-SD daemon is resolved by the
    /// application's browser and identified at the address and port it
    /// gave: its host name ("<machine>.local") needs the system's mDNS name
    /// lookup, which a machine may not have. It is resolved under the name
    /// it was announced with, and shown under that name cleaned as a peer's
    /// text (no direction override, nothing unseen).
    void systemDaemonFindsReceiver_data()
    {
        // The last row wraps letters in direction marks and puts a zero-width space between 1 and
        // 2. Without these characters "EW-DX 2 MEEM 12" is left.
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("EW-DX EM 2") << QStringLiteral("EW-DX EM 2");
        QTest::newRow("accented") << QStringLiteral("Lava Ü 2 \U0001F3A4")
                                  << QStringLiteral("Lava Ü 2 \U0001F3A4");
        QTest::newRow("turned around, with a mark and a hidden space")
            << QStringLiteral("EW-DX \u202e2 MEEM\u202c \u200f1\u200b2") << QStringLiteral("EW-DX 2 MEEM 12");
    }
    void systemDaemonFindsReceiver()
    {
        QFETCH(QString, announced);
        QFETCH(QString, shown);
        // Skipped, not failed, on a machine where the daemon cannot be used, with the reason given
        // in the report.
        if (const std::optional<QString> missing = SystemServices::dnsSdMissing())
            QSKIP(qPrintable(*missing));
        FakeEWDXReceiver rx;
        // The published name is the announced one with something added behind it, so that runs on
        // the same network do not meet. The check of the shown name below relies on the addition
        // being at the end.
        PublishedService published(SystemServices::uniqueName(announced), EWDXDiscovery::kSecureType,
                                   discoveryPortOf(rx));
        // The daemon confirms a name only after a while. Searching earlier could fail for reasons
        // that have nothing to do with discovery.
        QVERIFY2(published.waitEstablished(), qPrintable(published.error()));
        AvahiDnsSdBrowser system;
        discovery().setServiceBrowser(&system);
        // Declared after the browser and therefore run before it is destroyed, also when a failed
        // check leaves the function early. Otherwise the shared discovery would keep a pointer to
        // a browser that is gone.
        const auto back = qScopeGuard([this] {
            discovery().stop();
            discovery().setServiceBrowser(&m_kit->browser);
        });
        discovery().start(false);
        // The id keeps the name as published, marks included, because the service can be resolved
        // only under that name. Only the shown name is cleaned.
        const QString id = EWDXDiscovery::kSecureType + u'/' + published.name();
        QTRY_VERIFY(discovered(id));
        // Copied because the list may change with further reports from the daemon.
        const EWDXFound found = *discovered(id);
        // Cuts the announced part off the published name and puts the expected shown text in its
        // place, so the added ending has to come through unchanged.
        QCOMPARE(found.service, shown + published.name().mid(announced.size()));
        QCOMPARE(found.ip, QStringLiteral("127.0.0.1"));
        QVERIFY2(found.hostName.endsWith(u".local"), qPrintable(found.hostName));
        QCOMPARE(found.product, QStringLiteral("EWDX2CHS"));
        QCOMPARE(found.serial, QStringLiteral("1234567890"));
        QCOMPARE(rx.requests("GET", QStringLiteral("/api/device/identity")).size(), 1);
    }

    void aBrowserTakenBackEndsWhatItBegan()
    {
        // The system's browser in the test above is one of the test's own: taken back and gone
        // while another test's receiver was still being identified through it.
        FakeEWDXReceiver rx;
        FakeServiceBrowser handed;
        // Holds the browser's answer back for 1000 ms of the fake clock, which leaves time to take
        // the browser away while the resolve is still open.
        handed.setResolveDelay(1000);
        handed.announce(QStringLiteral("_ssc-https._tcp"), QStringLiteral("Rack A"),
                        QStringLiteral("127.0.0.1"), discoveryPortOf(rx), kDiscoveryHost);
        discovery().setServiceBrowser(&handed);
        discovery().start(false);
        const QString id = QStringLiteral("_ssc-https._tcp/Rack A");
        QTRY_VERIFY(discovery().resolving().contains(id));
        // Stopped first and then given the kit's browser again, so that nothing new is begun on
        // the one being taken back.
        discovery().stop();
        discovery().setServiceBrowser(&m_kit->browser);
        // Lets the delayed answer fall due after the browser was replaced. It must lead to no
        // second resolve, no identity request and no entry, although the receiver could be
        // reached.
        m_kit->clock().advance(1000);
        QTRY_VERIFY(discovery().resolving().isEmpty());
        QCOMPARE(handed.resolveCount(), 1);
        QVERIFY(rx.requests("GET", QStringLiteral("/api/device/identity")).isEmpty());
        QVERIFY(!discovered(id));
    }

    // The same name under two types gives two entries, as the id includes the type. Each entry
    // then lives and goes with the reports of its own type.
    void bothTypesListedApartAndPrunedApart()
    {
        FakeEWDXReceiver rx;
        scriptLegacy(JSONValue("EWDX2CHS"));
        discovery().start(false);
        m_kit->browser.announce(QStringLiteral("_ssc-https._tcp"), QStringLiteral("Rack A"),
                                QStringLiteral("127.0.0.1"), discoveryPortOf(rx), kDiscoveryHost);
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Rack A"),
                                QStringLiteral("127.0.0.1"), 45, kDiscoveryHost);
        QTRY_COMPARE(discovery().found().size(), 2);
        const EWDXFound* secure = discovered(QStringLiteral("_ssc-https._tcp/Rack A"));
        const EWDXFound* legacy = discovered(QStringLiteral("_ssc._udp/Rack A"));
        QVERIFY(secure && legacy);
        QVERIFY(!secure->legacy && legacy->legacy);

        // The session's view of it: not held until added.
        QList<FamilyFound> seen = EWDXTestKit::manager().planning().foundDevices();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.first().host, QStringLiteral("127.0.0.1"));
        QCOMPARE(seen.first().name, QStringLiteral("Rack A"));
        QVERIFY(!seen.first().held);
        // Offline, so the added receiver stays unconnected and its fake quiet.
        EWDXTestKit::setAccess(SystemAccess::offline);
        QVERIFY(EWDXTestKit::manager().addDevice(QStringLiteral("127.0.0.1"), QStringLiteral("pw")));
        seen = EWDXTestKit::manager().planning().foundDevices();
        // One added receiver marks both entries as held, since both were found at 127.0.0.1.
        QVERIFY(seen.first().held && seen.last().held);

        // A report of one type prunes only its own records; repeated reports ask nobody again.
        const int asked = int(m_ssc->requests().size());
        // Announced with neither address nor host name, so this service can never be asked. It
        // only makes the legacy type report again while Rack A is still present.
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Other"), QString(), 45,
                                QString());
        // The renewed report contains Rack A as well, yet the count stays the same: a receiver
        // already identified is not asked a second time.
        QCOMPARE(m_ssc->requests().size(), asked);
        m_kit->browser.withdraw(QStringLiteral("_ssc._udp"), QStringLiteral("Rack A"));
        QCOMPARE(discovery().found().size(), 1);
        QVERIFY(discovered(QStringLiteral("_ssc-https._tcp/Rack A")));
        // "Other" waits first for an address and then for a host name, so the clock has to cover
        // both limits before nothing is left to resolve.
        m_kit->clock().advance(EWDXDiscovery::kAddressTimeoutMs + EWDXDiscovery::kHostNameTimeoutMs);
        QTRY_VERIFY(discovery().resolving().isEmpty());
        QCOMPARE(discovery().found().size(), 1);

        // Kept while stopped, until that type reports again.
        discovery().stop();
        // Stopping ends the search but keeps what was found, so the secure entry is still listed.
        QCOMPARE(discovery().found().size(), 1);
    }

    void addressOrHostNameMissing_data()
    {
        // One of the two is enough to reach a receiver. With neither there is nobody to ask, and
        // identification has to give up by itself.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<bool>("listed");
        QTest::newRow("host name only") << "" << kDiscoveryHost << true;
        QTest::newRow("address only") << "127.0.0.1"
                                      << "" << true;
        QTest::newRow("neither") << ""
                                 << "" << false;
    }
    void addressOrHostNameMissing()
    {
        QFETCH(QString, address);
        QFETCH(QString, hostName);
        QFETCH(bool, listed);
        scriptLegacy(JSONValue("EWDX2CH"));
        discovery().start(false);
        // Each missing step waits its whole time limit, one after the other; the clock stops
        // before the identity request's own limit.
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Rack C"), address, 45, hostName);
        // Moves the clock only by the limit of the step that is missing. The address comes first,
        // so without one it is that limit, and otherwise the one for the host name.
        m_kit->clock().advance(address.isEmpty() ? EWDXDiscovery::kAddressTimeoutMs
                                                 : EWDXDiscovery::kHostNameTimeoutMs);
        // The row with neither value waits out the second limit as well.
        if (!listed)
            m_kit->clock().advance(EWDXDiscovery::kHostNameTimeoutMs);
        QTRY_VERIFY(discovery().resolving().isEmpty());
        QCOMPARE(m_ssc->requests().size(), listed ? 1 : 0);
        QCOMPARE(discovery().found().size(), listed ? 1 : 0);
        if (listed) {
            const EWDXFound& f = discovery().found().first();
            // Each field keeps what was really learned, empty if nothing was, while address()
            // falls back on the one that is known. All three rows could reach the fake only
            // through 127.0.0.1.
            QCOMPARE(f.ip, address);
            QCOMPARE(f.hostName, hostName.isEmpty() ? QString() : QStringLiteral("127.0.0.1"));
            QCOMPARE(f.address(), QStringLiteral("127.0.0.1"));
        }
    }

    void withdrawnWhileAskedIsNotListed()
    {
        scriptLegacy(JSONValue("EWDX2CH"));
        // In this mode the fake takes the request but keeps its reply until releaseHeld(), so the
        // withdrawal falls between question and answer.
        m_ssc->setMode(FakeSSCDevice::Mode::hold);
        discovery().start(false);
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Rack D"),
                                QStringLiteral("127.0.0.1"), 45, kDiscoveryHost);
        QTRY_COMPARE(m_ssc->requests().size(), 1);
        m_kit->browser.withdraw(QStringLiteral("_ssc._udp"), QStringLiteral("Rack D"));
        // One reply was waiting and goes out now. It is a valid EW-DX identity, so only the
        // withdrawal can keep the receiver off the list.
        QCOMPARE(m_ssc->releaseHeld(), 1);
        QTRY_VERIFY(discovery().resolving().isEmpty());
        QVERIFY(discovery().found().isEmpty());
    }

    // ---- host names and labels -----------------------------------------------------------------

    void hostNames_data()
    {
        // Names are put in lower case and lose one trailing dot. "host.." therefore becomes
        // "host.", and a single dot leaves nothing, which counts as no name.
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("lower case, trailing dot dropped") << "EWDX-Rack-A.Local."
                                                          << "ewdx-rack-a.local";
        QTest::newRow("without trailing dot") << "ewdx-b.local"
                                              << "ewdx-b.local";
        QTest::newRow("one dot dropped only") << "host.."
                                              << "host.";
        QTest::newRow("a dot alone is none") << "."
                                             << "";
        // It is shown, and a receiver is added under it.
        QTest::newRow("turned around is none") << QStringLiteral("ewdx-\u202ea.local") << "";
        QTest::newRow("with a hidden space is none") << QStringLiteral("ewdx\u200b.local") << "";
    }
    void hostNames()
    {
        QFETCH(QString, announced);
        QFETCH(QString, resolved);
        // No address is announced, so the result can come from the host name alone.
        m_kit->browser.announce(QStringLiteral("_ssc._udp"), QStringLiteral("Rack E"), QString(), 45,
                                announced);
        // Type and name have to be those announced above, as they are what the browser finds the
        // service by.
        const ServiceEndpoint endpoint{QStringLiteral("Rack E"), QStringLiteral("_ssc._udp"),
                                       QStringLiteral("local"), 2};
        // Runs the event loop until the coroutine has finished, which lets this test stay an
        // ordinary function. The 3000 is the time limit passed on to the resolve.
        const std::optional<QString> name =
            QCoro::waitFor(BonjourHost::resolve(m_kit->browser, endpoint, 3000));
        QCOMPARE(name.value_or(QString()), resolved);
        // A name that cannot be used must give no value at all, not an empty string that a caller
        // could take for a name.
        QCOMPARE(name.has_value(), !resolved.isEmpty());
    }

    void interfaceLabels_data()
    {
        // Wired and Wi-Fi interfaces get a word with the system name in brackets; another kind
        // shows its bare name. Index 9 is none of those set in init(), and -1 names no particular
        // interface, so both give an empty label.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("cable") << 2 << "en"
                               << "Cable (enp3s0)";
        QTest::newRow("cable, Estonian") << 2 << "et"
                                         << "Kaabel (enp3s0)";
        QTest::newRow("Wi-Fi") << 3 << "en"
                               << "WiFi (wlan0)";
        QTest::newRow("another kind") << 4 << "en"
                                      << "usb0";
        QTest::newRow("unknown index") << 9 << "en"
                                       << "";
        QTest::newRow("any interface") << -1 << "en"
                                       << "";
    }
    void interfaceLabels()
    {
        QFETCH(int, index);
        QFETCH(QString, language);
        QFETCH(QString, label);
        // Set for each row, so no row depends on the language the one before it left behind.
        setTestLanguage(language.toLatin1().constData());
        QCOMPARE(EWDXDiscovery::interfaceLabel(index), label);
    }

    // ---- already added -------------------------------------------------------------------------

    void isAdded_data()
    {
        QTest::addColumn<DeviceList>("devices");
        QTest::addColumn<bool>("added");
        QTest::newRow("by address") << DeviceList{discoveryDevice("192.168.1.20")} << true;
        QTest::newRow("by host name in other letter case")
            << DeviceList{discoveryDevice("EWDX-A.Local")} << true;
        QTest::newRow("by serial") << DeviceList{discoveryDevice("10.9.9.9", "SN-1")} << true;
        // The host is compared as a whole text. With ":443" it no longer equals the found address,
        // so it is treated as a different receiver.
        QTest::newRow("address with port is another host")
            << DeviceList{discoveryDevice("192.168.1.20:443")} << false;
        // Both host and serial are filled in and both differ, so this row would catch a check that
        // accepts a mere presence of values.
        QTest::newRow("none") << DeviceList{discoveryDevice("192.168.1.21", "SN-2")} << false;
        QTest::newRow("no receivers") << DeviceList{} << false;
    }
    void isAdded()
    {
        QFETCH(DeviceList, devices);
        QFETCH(bool, added);
        // Carries all three values that can match, so that each row decides by its devices which
        // of them does.
        const EWDXFound found{"_ssc._udp/A",  "A",  "EWDX2CH", "SN-1", "192.168.1.20",
                              "ewdx-a.local", true, {}};
        QCOMPARE(EWDXManager::isAdded(found, devices), added);
    }

    // Fields unknown on both sides are equal as texts, and a plain comparison would take any two
    // receivers without a serial for the same one.
    void emptyValuesNeverMatch()
    {
        // Only an address known, no serial: a receiver without serial is not the same one.
        const EWDXFound byAddress{"_ssc._udp/A", "A", "EWDX2CH", {}, "192.168.1.20", {}, true, {}};
        QVERIFY(!EWDXManager::isAdded(byAddress, {discoveryDevice("192.168.1.21")}));
        // Only a host name known: an empty address matches no receiver.
        const EWDXFound byName{"_ssc._udp/B", "B", "EWDX2CH", {}, {}, "ewdx-b.local", true, {}};
        QVERIFY(!EWDXManager::isAdded(byName, {discoveryDevice("192.168.1.21")}));
        // Shows that the refusal just before came from the missing match and not from the missing
        // address: the host name alone still finds its receiver, whatever the letter case.
        QVERIFY(EWDXManager::isAdded(byName, {discoveryDevice("EWDX-B.LOCAL")}));
    }
};

QTEST_MAIN(TestEWDXDiscovery)
#include "tst_ewdxdiscovery.moc"
