/*
 * Checks how StationProbe decides whether an address belongs to a station and what it reads from
 * the answers, using a FakeStation on the loopback address. The version answer decides whether
 * there is a station at all, while the identity and site answers only fill in firmware, serial and
 * name. Tests with prompt answers block on the coroutine with QCoro::waitFor; those with a silent
 * station attach a callback instead, so that they can move a manual clock or destroy the network
 * manager while the request is pending.
 */
#include "fakes/FakeStation.h"
#include "foundation/net/CertificateTrust.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/RefusingPort.h"
#include "support/TestProfile.h"
#include "zadezavu/transport/StationProbe.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using Response = FakeStation::Response;

class TestStationProbe : public QObject
{
    Q_OBJECT

    std::unique_ptr<QNetworkAccessManager> m_network;

    // Probes the fake station as a scan would and blocks until the answer is in; waitFor keeps an
    // event loop running meanwhile. An empty optional means that no station was recognised.
    std::optional<DiscoveredStation> check(FakeStation& station, bool preflight = false)
    {
        return QCoro::waitFor(StationProbe::check(m_network.get(), QStringLiteral("127.0.0.1"),
                                                  QStringLiteral("scan"), preflight, station.port()));
    }

private Q_SLOTS:
    void init() { m_network = std::make_unique<QNetworkAccessManager>(); }
    void cleanup() { m_network.reset(); }

    void sortKeyOrdersNumerically()
    {
        using StationProbe::ipSortKey;
        QVERIFY(ipSortKey("10.0.0.9") < ipSortKey("10.0.0.10"));
        QVERIFY(ipSortKey("192.168.1.20") < ipSortKey("192.168.1.100"));
        QVERIFY(ipSortKey("10.0.0.5") < ipSortKey("192.168.1.2"));
        QCOMPARE(ipSortKey("1.2.3.4"), quint64(0x01020304));
        // Text that is not an IPv4 address gets the largest 64-bit value. That is above any 32-bit
        // address key, so such entries sort last.
        QCOMPARE(ipSortKey(""), std::numeric_limits<quint64>::max());
        QCOMPARE(ipSortKey("fe80::1"), std::numeric_limits<quint64>::max());
    }

    void hostStringDropsZone()
    {
        QCOMPARE(StationProbe::hostString("fe80::1%en0"), QStringLiteral("fe80::1"));
        QCOMPARE(StationProbe::hostString("192.168.1.5"), QStringLiteral("192.168.1.5"));
        // QCOMPARE treats a null and an empty QString as equal, so this does not fix which of the
        // two is returned.
        QCOMPARE(StationProbe::hostString(""), QString());
    }

    void localAddressesLeaveOutLoopback()
    {
        // The list depends on the machine running the test, so the checks cover properties of each
        // entry and not a fixed set. A colon would reveal an IPv6 address.
        for (const auto& [address, name] : StationProbe::localIPv4()) {
            QVERIFY2(!address.startsWith("127."), qPrintable(address));
            QVERIFY(!address.contains(':'));
            QVERIFY(!name.startsWith("utun") && !name.startsWith("ipsec") && !name.startsWith("awdl") &&
                    !name.startsWith("llw"));
        }
    }

    // Each row gives the three answers the station serves and the result expected from them. Rows
    // with found set to false leave the text columns empty, since answers() returns before reading
    // those.
    void answers_data()
    {
        QTest::addColumn<Response>("version");
        QTest::addColumn<Response>("identity");
        QTest::addColumn<Response>("site");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("name");
        const Response v = Response::json(200, R"({"schema":"2.1","version":"2.1.0"})");
        const Response id = Response::json(200, R"({"product":"ZX","serial":"ab12","version":"3.0.1"})");
        const Response site = Response::json(200, R"({"deviceName":"Stage left"})");
        const Response missing = Response::empty(404);
        // The scheme is in capitals on purpose: it has to be recognised regardless of case. A 401
        // asking for Basic counts as a station even when nothing else can be read, whereas one
        // asking for Digest does not.
        const Response basic{401, {{"WWW-Authenticate", "BASIC realm=\"station\""}}, {}};
        const Response digest{401, {{"WWW-Authenticate", "Digest realm=\"x\""}}, {}};

        QTest::newRow("full answer") << v << id << site << true << "3.0.1"
                                     << "ab12"
                                     << "Stage left";
        QTest::newRow("basic 401, rest fails") << basic << missing << missing << true << ""
                                               << ""
                                               << "";
        QTest::newRow("digest 401") << digest << id << site << false << ""
                                    << ""
                                    << "";
        QTest::newRow("array") << Response::json(200, "[1]") << id << site << false << ""
                               << ""
                               << "";
        QTest::newRow("object without schema or version")
            << Response::json(200, R"({"a":1})") << id << site << false << ""
            << ""
            << "";
        QTest::newRow("not JSON") << Response::json(200, "<html>") << id << site << false << ""
                                  << ""
                                  << "";
        QTest::newRow("500") << Response::empty(500) << id << site << false << ""
                             << ""
                             << "";
        // Either key is enough to recognise a station. With neither an identity nor a protocol
        // version, the firmware stays empty.
        QTest::newRow("schema only: empty protocol version")
            << Response::json(200, R"({"schema":"2"})") << missing << site << true << ""
            << ""
            << "Stage left";
        QTest::newRow("no identity: protocol version") << v << missing << site << true << "2.1.0"
                                                       << ""
                                                       << "Stage left";
        // The number 2 is not a string, so it is passed over and firmwareVersion supplies "1.4.0".
        QTest::newRow("numeric version uses firmwareVersion")
            << v << Response::json(200, R"({"version":2,"firmwareVersion":"1.4.0"})") << site << true
            << "1.4.0"
            << ""
            << "Stage left";
        // An empty string is still a string, so firmwareVersion is not consulted here; the empty
        // result then gives way to the protocol version "2.1.0".
        QTest::newRow("empty version falls back to protocol")
            << v << Response::json(200, R"({"version":"","firmwareVersion":"1.4.0"})") << site << true
            << "2.1.0"
            << ""
            << "Stage left";
        QTest::newRow("name not a string")
            << v << id << Response::json(200, R"({"deviceName":7})") << true << "3.0.1"
            << "ab12"
            << "";
        // An answer broken off after its head is none, whatever of it came.
        using Delivery = Response::Delivery;
        // Trailing spaces are valid after a JSON object, so a cut inside the padding leaves text
        // that would still parse. These rows therefore fail only if the broken transfer itself is
        // noticed.
        const QByteArray padded = R"({"schema":"2.1","version":"2.1.0"})" + QByteArray(4000, ' ');
        QTest::newRow("version short of its length")
            << Response{200, {}, padded, Delivery::cutShort} << id << site << false << ""
            << ""
            << "";
        QTest::newRow("version without its last chunk")
            << Response{200, {}, padded, Delivery::chunkedCut} << id << site << false << ""
            << ""
            << "";
        QTest::newRow("version reset after its head")
            << Response{200, {}, padded, Delivery::resetAfterHead} << id << site << false << ""
            << ""
            << "";
        // The same break in the site answer costs only the name; the station is still found, with
        // its firmware and serial.
        QTest::newRow("name short of its length")
            << v << id
            << Response{200, {}, R"({"deviceName":"Stage left"})" + QByteArray(4000, ' '), Delivery::cutShort}
            << true << "3.0.1"
            << "ab12"
            << "";
        // The spaces around and inside the serial must survive. This identity has no version of
        // its own, so the firmware comes from the protocol version.
        QTest::newRow("serial kept as sent")
            << v << Response::json(200, R"({"serial":" ab 12 "})") << missing << true << "2.1.0"
            << " ab 12 "
            << "";
    }
    void answers()
    {
        QFETCH(Response, version);
        QFETCH(Response, identity);
        QFETCH(Response, site);
        TestProfile profile;
        FakeStation station;
        QVERIFY(station.listen());
        station.setRoute("GET", "/api/ssc/version", version);
        station.setRoute("GET", "/api/device/identity", identity);
        station.setRoute("GET", "/api/device/site", site);

        const std::optional<DiscoveredStation> result = check(station);
        QFETCH(bool, found);
        QCOMPARE(result.has_value(), found);
        // Stands before the early return so that it also covers rows where no station is found:
        // the probe sends no credentials to any of them.
        for (const FakeStation::Request& request : station.requests()) {
            QVERIFY(request.header("authorization").isEmpty());
            QCOMPARE(request.header("accept"), QByteArray("application/json"));
        }
        if (!result)
            return;
        QCOMPARE(result->id, QStringLiteral("127.0.0.1"));
        QCOMPARE(result->ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(result->source, QStringLiteral("scan"));
        // QTEST compares the value with the named column of the current row.
        QTEST(result->firmware, "firmware");
        QTEST(result->serial, "serial");
        QTEST(result->name, "name");
        // The probe records what it was shown and pins nothing.
        QCOMPARE(result->certificate,
                 CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::A)));
        QVERIFY(!UserDefaults::standard().contains(CertificateTrust::pinKey(station.host())));
    }

    void preflightStopsAtClosedPort()
    {
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        const quint16 port = refusing.port();
        QVERIFY(!QCoro::waitFor(StationProbe::tcpOpen("127.0.0.1", 600, port)));
        QVERIFY(!QCoro::waitFor(StationProbe::check(m_network.get(), "127.0.0.1", "scan", true, port)));
        // Without a preflight, the refused connection still ends as an empty answer.
        QVERIFY(!QCoro::waitFor(StationProbe::get(m_network.get(), "127.0.0.1", "/api/ssc/version", port)));
    }

    void preflightPassesToTheStation()
    {
        TestProfile profile;
        FakeStation station;
        QVERIFY(station.listen());
        // A version without a schema is enough, and no identity or site route is set up for this
        // test.
        station.setRoute("GET", "/api/ssc/version", Response::json(200, R"({"version":"1.0"})"));
        QVERIFY(QCoro::waitFor(StationProbe::tcpOpen("127.0.0.1", 600, station.port())));
        QVERIFY(check(station, true));
    }

    void silentStationTimesOut()
    {
        TestProfile profile;
        ScopedManualClock time;
        FakeStation station;
        QVERIFY(station.listen());
        station.setFault(FakeStation::Fault::Silent);
        // A separate flag is needed because a timeout also yields an empty optional, which looks
        // the same as the initial value.
        bool done = false;
        std::optional<DiscoveredStation> result;
        // Not waited for here, because the test itself has to advance the clock while the probe is
        // pending.
        StationProbe::check(m_network.get(), "127.0.0.1", "scan", false, station.port())
            .then([&](std::optional<DiscoveredStation> r) {
                result = r;
                done = true;
            });
        // The request must have reached the station before the clock moves, so that the advance
        // falls within its timeout.
        QTRY_COMPARE(station.requests().size(), 1);
        // Pins the limit to the millisecond: at one below kRequestTimeoutMs the probe is still
        // waiting, and the next millisecond ends it. A single timeout ends the whole check, with
        // no further wait for identity or site.
        time.clock.advance(StationProbe::kRequestTimeoutMs - 1);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!done);
        time.clock.advance(1);
        QTRY_VERIFY(done);
        QVERIFY(!result);
    }

    void networkGoneMidRequestEndsWithoutAnswer()
    {
        TestProfile profile;
        // This clock is never advanced in the test, so the request cannot end by timing out; only
        // the loss of the network manager can finish it.
        ScopedManualClock time;
        FakeStation station;
        QVERIFY(station.listen());
        station.setFault(FakeStation::Fault::Silent);
        bool done = false;
        std::optional<StationProbe::Reply> result;
        StationProbe::get(m_network.get(), "127.0.0.1", "/api/ssc/version", station.port())
            .then([&](std::optional<StationProbe::Reply> r) {
                result = r;
                done = true;
            });
        QTRY_COMPARE(station.requests().size(), 1);
        m_network.reset(); // the discovery that owned it went away
        QTRY_VERIFY(done);
        QVERIFY(!result);
        // A null manager gives an empty answer as well, even though the station is listening.
        QVERIFY(!QCoro::waitFor(StationProbe::get(nullptr, "127.0.0.1", "/api/ssc/version", station.port())));
    }
};

QTEST_GUILESS_MAIN(TestStationProbe)
#include "tst_stationprobe.moc"
