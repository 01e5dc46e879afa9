/*
 * Runs D6KLink over real UDP sockets, first on its own and then under the manager from
 * D6000TestKit. In the link tests startedLink passes parsed replies and connection failures into a
 * LinkOutput, while a FakeSSCDevice or a plain QUdpSocket plays the receiver. In the manager tests
 * the traffic is judged by the state and the last message it leaves behind. Arrivals are
 * asynchronous, so expected ones are awaited with the QTRY macros, and a settle comes before the
 * check that nothing more arrived.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/sennheiser/d6000/D6KLink.h"
#include "platform/SharedInstance.h"
#include "support/D6000TestKit.h"
#include "support/LoopbackQuiet.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

/// What one link handed on.
struct LinkOutput
{
    // Holds only datagrams that parsed; one that did not shows up in the byte totals alone.
    QList<JSONValue> replies;
    QStringList failures;
};

/// A started link whose datagrams are read as replies are (SSC::parseReply).
std::unique_ptr<D6KLink> startedLink(const SSCEndpoint& to, LinkOutput& out)
{
    // Both handlers keep a reference to out, so it must outlive the link. The tests declare out
    // before link, and locals are destroyed in reverse order.
    auto link = std::make_unique<D6KLink>(to);
    QObject::connect(link.get(), &DeviceTransport::received, link.get(), [&out](const QByteArray& bytes) {
        if (const std::optional<JSONValue> reply = SSC::parseReply(bytes))
            out.replies.append(*reply);
    });
    QObject::connect(link.get(), &D6KLink::connectionFailed, link.get(),
                     [&out](const QString& description) { out.failures.append(description); });
    // Comes last, with both handlers in place, so nothing signalled during start() is missed.
    link->start();
    return link;
}

// Encodes to {"device":{"identity":{"product":null}}}: 10 + 12 + 11 bytes for the three keys with
// their opening braces, 4 for null and 3 closing braces make 40.
const QByteArray kFortyBytes =
    *JSONValue::object(
         {{QStringLiteral("device"),
           JSONValue::object({{QStringLiteral("identity"),
                               JSONValue::object({{QStringLiteral("product"), JSONValue()}})}})}})
         .encodedBytes();

NetworkStats::Totals d6kTotals()
{
    return NetworkStats::shared().totals(D6KLink::kStatsTarget);
}

} // namespace

class TestD6KLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The totals belong to the process, not to one link, and framingAndCounts compares absolute
    // numbers, so bytes left over from another test would break it.
    void cleanup() { SharedInstance<NetworkStats>::reset(); }

    void framingAndCounts()
    {
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        LinkOutput out;
        auto link = startedLink(device.endpoint(), out);
        QCOMPARE(kFortyBytes.size(), 40);
        link->send(kFortyBytes);
        QTRY_COMPARE(device.requests().size(), 1);
        QCOMPARE(device.requests().first(), kFortyBytes);
        // 40 bytes of payload plus 28 for the IPv4 and UDP headers (20 + 8).
        QCOMPARE(d6kTotals().sent, 68);

        QVERIFY(device.sendToPeer(QByteArrayLiteral("{")));
        // One byte of payload plus 28. Incomplete JSON counts as traffic but yields no reply, as
        // the wait for exactly one reply below shows.
        QTRY_COMPARE(d6kTotals().received, 29);
        QVERIFY(device.sendToPeer(QByteArray()));
        // The length is given because a plain C string would end at the NUL: 26 bytes of JSON plus
        // NUL, CR and LF make 29. The reply has to parse despite this tail.
        QVERIFY(device.sendToPeer(QByteArray("{\"rx1\":{\"carrier\":548200}}\0\r\n", 29)));
        QTRY_COMPARE(out.replies.size(), 1);
        QCOMPARE(out.replies.first(), JSONValue::object({{"rx1", JSONValue::object({{"carrier", 548200}})}}));
        QCOMPARE(d6kTotals().received, 29 + 29 + 28); // the empty datagram counts nothing
        QVERIFY(out.failures.isEmpty());

        link->cancel();
        // After cancel() this reply must not reach out, nor the next request the device. Without
        // the settle both could still be under way, and the unchanged counts would prove nothing.
        device.sendToPeer(JSONValue::object({{"rx1", JSONValue::object({{"carrier", 1}})}}));
        link->send(kFortyBytes);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(out.replies.size(), 1);
        QCOMPARE(device.requests().size(), 1);
    }

    void refusedPortDoesNotEndTheLink()
    {
        // A port nobody listens on: the first request comes back as an ICMP refusal.
        quint16 port = 0;
        {
            // Port 0 lets the system pick a free port. The inner scope closes the socket, so the
            // port is unused for the first request and can be bound again below.
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
            port = probe.localPort();
        }
        LinkOutput out;
        auto link = startedLink(SSCEndpoint::hostPort(QStringLiteral("127.0.0.1"), port), out);
        link->send(kFortyBytes);
        QVERIFY(LoopbackQuiet::settle());

        // The receiver comes back on its port and answers the next request.
        QUdpSocket receiver;
        QVERIFY(receiver.bind(QHostAddress::LocalHost, port));
        link->send(kFortyBytes);
        // Only the second request can be waiting here, since the first was sent before this socket
        // was bound.
        QTRY_VERIFY(receiver.hasPendingDatagrams());
        const QNetworkDatagram request = receiver.receiveDatagram();
        receiver.writeDatagram(QByteArrayLiteral("{\"device\":{\"name\":\"EM\"}}"), request.senderAddress(),
                               static_cast<quint16>(request.senderPort()));
        QTRY_COMPARE(out.replies.size(), 1);
        QVERIFY(out.failures.isEmpty());
    }

    void failedConnectionMessage()
    {
        D6000TestKit kit;
        // Without a factory the manager opens links on real sockets, which is also what lets
        // repliesReachTheManager talk to a FakeSSCDevice.
        kit.manager().setLinkFactory(nullptr);
        // No name lookup can succeed for a host text with spaces, and none leaves the machine.
        kit.manager().openLink(QStringLiteral("R1"), SSCEndpoint::hostPort(QStringLiteral("no such host")));
        const QString prefix = QStringLiteral("Digital 6000 connection failed: ");
        QTRY_VERIFY(kit.manager().lastMessage().has_value());
        QVERIFY(kit.manager().lastMessage()->startsWith(prefix));
        // Some reason must follow the prefix, but its wording is left open.
        QVERIFY(kit.manager().lastMessage()->size() > prefix.size());
        QVERIFY(kit.manager().hasLink(QStringLiteral("R1"))); // dropped by the manager only
    }

    void repliesReachTheManager()
    {
        D6000TestKit kit;
        kit.manager().setLinkFactory(nullptr);
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        kit.select({QStringLiteral("R1")});
        kit.manager().openLink(QStringLiteral("R1"), device.endpoint());
        kit.manager().start(); // the first tick subscribes
        QTRY_VERIFY(!device.requests().isEmpty());
        device.sendToPeer(JSONValue::object({{"device", JSONValue::object({{"name", "EM Stage"}})}}));
        QTRY_COMPARE(kit.manager().state(QStringLiteral("R1"))->name, QStringLiteral("EM Stage"));
        // The address a receiver reports is shown, never a new target.
        device.sendToPeer(JSONValue::object(
            {{"device", JSONValue::object(
                            {{"network", JSONValue::object(
                                             {{"ipv4", JSONValue::object({{"ipaddr", "10.9.9.9"}})}})}})}}));
        QTRY_COMPARE(kit.manager().state(QStringLiteral("R1"))->host, QStringLiteral("10.9.9.9"));
        // Counted once the reported address is in the state, so a further request at the loopback
        // device shows that the link still sends there and not to 10.9.9.9.
        const qsizetype before = device.requests().size();
        kit.clock().advance(1000);
        kit.clock().advance(1000); // the meter fallback read goes out on this tick
        QTRY_VERIFY(device.requests().size() > before);
    }
};

QTEST_MAIN(TestD6KLink)
#include "tst_d6klink.moc"
