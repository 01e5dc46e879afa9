/*
 * Builds SLP version 2 datagrams by hand and holds them against the search class at three levels:
 * the exact request bytes, the verdict on a single reply, and whole rounds over loopback. The two
 * byte builders supply the replies for both the filter table and the socket tests. In the socket
 * tests the search reports through a callback from its own thread, so reports are collected behind
 * a mutex while the responder socket is served on the test's thread. Each socket test stops the
 * search and waits for it to finish before its results or shared counters are given up.
 */
#include "foundation/net/NetworkStats.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "platform/SharedInstance.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <mutex>

namespace {

/// An SLP reply: header with the language tag "en" and XID 1, then the body.
QByteArray slpTestReply(quint8 function, const QByteArray& body, quint8 version = 2)
{
    QByteArray out;
    out.append(char(version));
    out.append(char(function));
    // Bytes 2 to 4 are the 24-bit total length, left at zero here because the size is known only
    // once the body is in place.
    out.append(3, '\0');
    out.append(2, '\0');
    out.append(3, '\0');
    // The length 6 is passed because the literal contains zero bytes. It is split before "en"
    // because 'e' is a hex digit and would otherwise be read as part of the \x02 escape.
    out.append("\x00\x01\x00\x02"
               "en",
               6);
    out.append(body);
    // Only the low byte of the length is filled in, so a reply must stay below 256 bytes. An empty
    // service body gives 16 + 4 = 20.
    out[4] = char(out.size());
    return out;
}

/// A service reply body: error code, URL count, then each URL entry.
QByteArray slpTestServiceBody(quint16 error, const QList<QByteArray>& urls)
{
    QByteArray body;
    body.append(char(error >> 8)).append(char(error & 0xFF));
    // The high bytes of the URL count and of each URL length are fixed at zero, which limits both
    // to 255.
    body.append(char(0)).append(char(urls.size()));
    for (const QByteArray& url : urls) {
        body.append(char(0));                  // reserved
        body.append(char(0)).append(char(60)); // lifetime
        body.append(char(0)).append(char(url.size()));
        body.append(url);
        body.append(char(0)); // no authentication blocks
    }
    return body;
}

/// Reports of one search, made on its thread and read on the test's.
struct SLPTestReports
{
    // Guards hosts, which the search thread appends to while the test's thread polls it.
    std::mutex lock;
    QList<std::pair<QString, bool>> hosts;

    PSMSLPSearch::HostCallback callback()
    {
        // The callback keeps a pointer to this object, so the reports must be declared before the
        // search and outlive its thread.
        return [this](const QString& host, bool shure) {
            const std::lock_guard guard(lock);
            hosts.append({host, shure});
        };
    }
    QList<std::pair<QString, bool>> taken()
    {
        // Returns a copy made under the lock, so the caller can compare it while further reports
        // arrive.
        const std::lock_guard guard(lock);
        return hosts;
    }
};

} // namespace

/// The SLP requests byte for byte, the reply filter on crafted datagrams and
/// one round against a unicast responder on loopback.
class TestPSMSLPSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsOnTheWire()
    {
        // The fifth byte is the total length, 0x1d = 29: 16 bytes of header with its tag, an empty
        // responder list (2), the 0xffff naming authority (2), the scope length (2) and "DEFAULT"
        // (7).
        QCOMPARE(PSMSLPSearch::typeRequest(0x5301),
                 QByteArray("\x02\x09\x00\x00\x1d\x20\x00\x00\x00\x00\x53\x01\x00\x02"
                            "en"
                            "\x00\x00\xff\xff\x00\x07"
                            "DEFAULT",
                            29));
        // Here 0x2e = 46: the 16-byte header, an empty responder list (2), the length and text of
        // the service type (2 + 13), the scope (2 + 7) and two empty strings (2 + 2).
        QCOMPARE(PSMSLPSearch::serviceRequest(0x5302),
                 QByteArray("\x02\x01\x00\x00\x2e\x20\x00\x00\x00\x00\x53\x02\x00\x02"
                            "en"
                            "\x00\x00\x00\x0d"
                            "service:shure\x00\x07"
                            "DEFAULT\x00\x00\x00\x00",
                            46));

        // The counter is advanced before each request and left at the last XID used, so the next
        // round carries on from there. Bytes 10 and 11 of a request hold its XID.
        quint16 xid = PSMSLPSearch::kFirstXid;
        auto [type, service] = PSMSLPSearch::round(xid);
        QCOMPARE(type.mid(10, 2), QByteArray("\x53\x01", 2));
        QCOMPARE(service.mid(10, 2), QByteArray("\x53\x02", 2));
        QCOMPARE(xid, quint16(0x5302));

        // The wrap falls inside one round: 65534 becomes 0xffff for the type request, then 0 for
        // the service request. Zero is used like any other XID.
        xid = 65534;
        std::tie(type, service) = PSMSLPSearch::round(xid);
        QCOMPARE(type.mid(10, 2), QByteArray("\xff\xff", 2));
        QCOMPARE(service.mid(10, 2), QByteArray("\x00\x00", 2));
        QCOMPARE(xid, quint16(0));
        std::tie(type, service) = PSMSLPSearch::round(xid);
        QCOMPARE(type.mid(10, 2), QByteArray("\x00\x01", 2));
        QCOMPARE(service.mid(10, 2), QByteArray("\x00\x02", 2));
    }

    void replyFilter_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<std::optional<bool>>("verdict");
        const QByteArray shureURL = "service:shure.p10t://10.0.0.9";
        const QByteArray otherURL = "service:printer://10.0.0.9";
        // An empty optional means the datagram is not reported at all, whereas false reports a
        // host that did not name Shure.
        const std::optional<bool> ignored;
        QTest::newRow("service reply naming Shure")
            << slpTestReply(2, slpTestServiceBody(0, {shureURL})) << "10.0.0.9" << std::optional<bool>(true);
        QTest::newRow("one URL without Shure")
            << slpTestReply(2, slpTestServiceBody(0, {otherURL})) << "10.0.0.9" << std::optional<bool>(false);
        QTest::newRow("no entries, no Shure")
            << slpTestReply(2, slpTestServiceBody(0, {})) << "10.0.0.9" << ignored;
        // The name stands after an empty URL list, so a match anywhere in the datagram outweighs
        // the lack of entries.
        QTest::newRow("no entries, SHURE in any case") << slpTestReply(2, slpTestServiceBody(0, {}) + "ShUrE")
                                                       << "10.0.0.9" << std::optional<bool>(true);
        QTest::newRow("error code without Shure")
            << slpTestReply(2, slpTestServiceBody(3, {otherURL})) << "10.0.0.9" << ignored;
        QTest::newRow("type reply with an empty list")
            << slpTestReply(10, slpTestServiceBody(0, {})) << "10.0.0.9" << ignored;
        QTest::newRow("directory advert")
            << slpTestReply(8, "\x00\x00") << "10.0.0.9" << std::optional<bool>(false);
        QTest::newRow("agent advert") << slpTestReply(11, "shure") << "10.0.0.9" << std::optional<bool>(true);
        // The literal converts as a C string and ends at its first zero, so the datagram is the
        // bare 16-byte header. With no error code or count to read, the host is still reported,
        // without Shure.
        QTest::newRow("reply too short to check")
            << slpTestReply(2, "\x00") << "10.0.0.9" << std::optional<bool>(false);
        // The tag length 0xffff points far beyond the 20 bytes, so the body cannot be located. The
        // verdict is the same as for a reply too short to check.
        QTest::newRow("language tag longer than the datagram")
            << QByteArray("\x02\x02\x00\x00\x20\x00\x00\x00\x00\x00\x00\x01\xff\xff"
                          "en\x00\x00\x00\x00",
                          20)
            << "10.0.0.9" << std::optional<bool>(false);
        QTest::newRow("version 1") << slpTestReply(2, slpTestServiceBody(0, {shureURL}), 1) << "10.0.0.9"
                                   << ignored;
        QTest::newRow("function 3") << slpTestReply(3, slpTestServiceBody(0, {shureURL})) << "10.0.0.9"
                                    << ignored;
        // One byte less than the 14 that precede the language tag. Function 8 is accepted at full
        // size, so only the length decides here.
        QTest::newRow("13 bytes") << slpTestReply(8, {}).left(13) << "10.0.0.9" << ignored;
        QTest::newRow("own address") << slpTestReply(2, slpTestServiceBody(0, {shureURL})) << "10.0.0.1"
                                     << ignored;
        QTest::newRow("0.0.0.0") << slpTestReply(2, slpTestServiceBody(0, {shureURL})) << "0.0.0.0"
                                 << ignored;
    }
    void replyFilter()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, sender);
        QFETCH(std::optional<bool>, verdict);
        QCOMPARE(PSMSLPSearch::acceptReply(datagram, sender, {QStringLiteral("10.0.0.1")}), verdict);
    }

    void loopbackRound()
    {
        // The counters are shared across the process, so they start afresh for the exact byte
        // total below.
        SharedInstance<NetworkStats>::reset();
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        QList<QByteArray> requests;
        // Runs on the test's thread whenever a QTRY macro spins the event loop, so the request
        // list needs no lock.
        connect(&responder, &QUdpSocket::readyRead, this, [&] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram request = responder.receiveDatagram();
                requests.append(request.data());
                // Byte 1 is the function: 1 is the service request, answered with function 2, and
                // the type request is answered with 10. Only the service answer names Shure, which
                // lets the two reports be told apart.
                const QByteArray body = request.data().at(1) == 1
                                            ? slpTestServiceBody(0, {"service:shure.p10t://127.0.0.1"})
                                            : slpTestServiceBody(0, {"service:printer"});
                responder.writeDatagram(
                    request.makeReply(slpTestReply(request.data().at(1) == 1 ? 2 : 10, body)));
            }
        });

        SLPTestReports reports;
        PSMSLPSearch search({}, reports.callback(), {},
                            PSMSLPDestination{QStringLiteral("127.0.0.1"), responder.localPort(), 0, false});
        search.start();
        QTRY_COMPARE(reports.taken().size(), 2);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0], PSMSLPSearch::typeRequest(0x5301));
        QCOMPARE(requests[1], PSMSLPSearch::serviceRequest(0x5302));
        QCOMPARE(reports.taken(),
                 (QList<std::pair<QString, bool>>{{"127.0.0.1", false}, {"127.0.0.1", true}}));
        // Each datagram counts its payload plus 28 bytes of IPv4 and UDP headers: 29 + 46 + 56 =
        // 131. Exactly one round may have gone out by then.
        QTRY_COMPARE(NetworkStats::shared().totals(PSMSLPSearch::kStatsTarget).sent, 29 + 46 + 2 * 28);
        QVERIFY(NetworkStats::shared().totals(PSMSLPSearch::kStatsTarget).received > 0);

        search.stop();
        // The search stops counting as running at once, although its thread may still be inside a
        // receive.
        QVERIFY(!search.running());
        // The current receive ends, and at most one more round goes out.
        QVERIFY(search.waitFinished(PSMSLPSearch::kReceiveTimeoutMs + PSMSLPSearch::kRoundMs));
        SharedInstance<NetworkStats>::reset();
    }

    void stoppedSearchReportsNothing()
    {
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        SLPTestReports reports;
        {
            PSMSLPSearch search(
                {}, reports.callback(), {},
                PSMSLPDestination{QStringLiteral("127.0.0.1"), responder.localPort(), 0, false});
            search.start();
            // No readyRead handler is connected, so the request stays queued. That proves the
            // round has begun and keeps its answer back until after the stop.
            QTRY_VERIFY(responder.hasPendingDatagrams());
            search.stop();
            // Answered after the stop: never reported.
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram request = responder.receiveDatagram();
                responder.writeDatagram(
                    request.makeReply(slpTestReply(2, slpTestServiceBody(0, {"service:shure"}))));
            }
            // The thread must have ended before the list is checked, or a late report could still
            // arrive after the check.
            QVERIFY(search.waitFinished(TestRegistry::kTryGuardMs));
        }
        QVERIFY(reports.taken().isEmpty());
    }
};

// No GUI is needed, but the sockets rely on the event loop of the core application this macro
// creates.
QTEST_GUILESS_MAIN(TestPSMSLPSearch)
#include "tst_psmslpsearch.moc"
