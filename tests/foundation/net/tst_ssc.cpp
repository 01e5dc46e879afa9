#include "fakes/FakeSSCDevice.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceTarget.h"
#include "platform/SharedInstance.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"

#include <QTest>

namespace {

template<class T> struct Outcome
{
    std::optional<T> result;
    int completions = 0;
};

template<class T> QCoro::Task<> capture(QCoro::Task<T> task, Outcome<T>* out)
{
    T result = co_await std::move(task);
    out->result = std::move(result);
    ++out->completions;
}

JSONValue identityQuery()
{
    JSONValue::Object q;
    SSC::insert({QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("serial")}, JSONValue(),
                q);
    SSC::insert({QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("product")},
                JSONValue(), q);
    return JSONValue(q);
}

QStringList path(const char* text)
{
    return QString::fromLatin1(text).split(u'/');
}

} // namespace

class TestSSC : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SharedInstance<NetworkStats>::reset(); }

    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parses");
        const QByteArray json = QByteArrayLiteral("{\"a\":1}");
        QTest::newRow("plain") << json << true;
        QTest::newRow("trailing NUL") << json + QByteArray(2, '\0') << true;
        QTest::newRow("trailing LF") << json + "\n" << true;
        QTest::newRow("NUL and LF mixed") << json + QByteArray("\0\n\0\r ", 5) << true;
        QTest::newRow("NUL before another byte") << json + QByteArray("\0x", 2) << false;
        QTest::newRow("only NULs") << QByteArray(3, '\0') << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArrayLiteral("<html>") << false;
        // A receiver's name with a stray byte hides none of its other values.
        QTest::newRow("a stray byte in a text")
            << QByteArrayLiteral("{\"a\":1,\"name\":\"Rx\xff 1\"}") << true;
        QTest::newRow("a stray byte between values") << QByteArrayLiteral("{\"a\":1,\xff}") << false;
    }
    void parseReply()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parses);
        const auto parsed = SSC::parseReply(bytes);
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE((*parsed)["a"], JSONValue(1));
        if (parses && (*parsed)["name"])
            QCOMPARE((*parsed)["name"], JSONValue(QStringLiteral("Rx\ufffd 1")));
    }

    void insertAndValue()
    {
        const JSONValue q = identityQuery();
        QCOMPARE(q.encoded(), QStringLiteral(R"({"device":{"identity":{"product":null,"serial":null}}})"));

        JSONValue::Object o{{QStringLiteral("device"), JSONValue(5)}};
        SSC::insert(path("device/name"), JSONValue("Rx 1"), o);
        QCOMPARE(JSONValue(o).encoded(), QStringLiteral(R"({"device":{"name":"Rx 1"}})"));
        SSC::insert({}, JSONValue(1), o);
        QCOMPARE(o.size(), 1);

        const JSONValue reply = JSONValue::object({{"a", JSONValue::object({{"b", nullptr}, {"c", 3}})}});
        QCOMPARE(SSC::value(path("a/c"), reply), JSONValue(3));
        QCOMPARE(SSC::value(path("a/b"), reply), JSONValue()); // null stays null
        QCOMPARE(SSC::value(path("a/x"), reply), std::nullopt);
        QCOMPARE(SSC::value(path("a/c/d"), reply), std::nullopt);
        QCOMPARE(SSC::value({}, reply), reply);
    }

    void hostString_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IPv4") << "192.168.1.5"
                              << "192.168.1.5";
        QTest::newRow("link-local IPv6 loses its zone") << "fe80::1%en0"
                                                        << "fe80::1";
        QTest::newRow("only a zone sign") << "%"
                                          << "%";
        QTest::newRow("name") << "rx1.local"
                              << "rx1.local";
    }
    void hostString()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(SSC::hostString(SSCEndpoint::hostPort(host)), expected);
    }
    void hostStringOfServiceOrNothing()
    {
        SSCEndpoint service = SSCEndpoint::hostPort(QStringLiteral("10.0.0.2"));
        service.service = SSCEndpoint::Service{QStringLiteral("EM 6000"), QStringLiteral("_ssc._udp"),
                                               QStringLiteral("local.")};
        QCOMPARE(SSC::hostString(service), QString());
        QCOMPARE(SSC::hostString(std::optional<SSCEndpoint>()), QString());
        QCOMPARE(SSCEndpoint().port, quint16(45));
    }

    void requestIsAnsweredAndCounted()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/serial"), "1234567890");
        device.setValue(QStringLiteral("device/identity/product"), "EM 6000");
        Outcome<SSC::Reply> out;
        auto task = capture(SSC::request(identityQuery(), device.endpoint(), QStringLiteral("L 6000")), &out);
        QTRY_COMPARE(out.completions, 1);
        QCOMPARE(device.requests(), QList<QByteArray>{identityQuery().encodedBytes().value()});
        QCOMPARE(out.result->host, QStringLiteral("127.0.0.1"));
        const JSONValue expected = JSONValue::object(
            {{"device", JSONValue::object({{"identity", JSONValue::object({{"product", "EM 6000"},
                                                                           {"serial", "1234567890"}})}})}});
        QCOMPARE(out.result->value, expected);

        const auto totals = NetworkStats::shared().totals(QStringLiteral("L 6000"));
        QCOMPARE(totals.sent, identityQuery().encodedBytes()->size() + 28);
        QCOMPARE(totals.received, expected.encodedBytes()->size() + 28);
    }

    void exchangeWithoutTargetIsNotCounted()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        Outcome<SSC::ExchangeResult> out;
        auto task = capture(SSC::exchange(QByteArrayLiteral("{}"), device.endpoint(), 500), &out);
        QTRY_COMPARE(out.completions, 1);
        QCOMPARE(out.result->reply, QByteArrayLiteral("{}"));
        QCOMPARE(NetworkStats::shared().totals(QString()).sent, 0);
    }

    void silentPeerGetsTwoAttemptsThenNothing()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        Outcome<SSC::Reply> out;
        auto task = capture(SSC::request(identityQuery(), device.endpoint()), &out);
        QTRY_COMPARE(device.requests().size(), 1);
        clock.clock.advance(SSC::kRequestTimeoutMs - 1);
        QCOMPARE(out.completions, 0);
        clock.clock.advance(1);
        QTRY_COMPARE(device.requests().size(), 2);
        QCOMPARE(out.completions, 0);
        clock.clock.advance(SSC::kRequestTimeoutMs);
        QCOMPARE(out.completions, 1);
        QCOMPARE(out.result->value, std::nullopt);
        QCOMPARE(out.result->host, QStringLiteral("127.0.0.1"));
        clock.clock.advance(10 * SSC::kRequestTimeoutMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(device.requests().size(), 2);
    }

    void lateReplyNeverCompletesTwice()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::hold);
        Outcome<SSC::ExchangeResult> out;
        auto task = capture(SSC::exchange(QByteArrayLiteral("{\"a\":null}"), device.endpoint(), 500,
                                          QStringLiteral("Digital 6000")),
                            &out);
        QTRY_COMPARE(device.requests().size(), 1);
        clock.clock.advance(500);
        QCOMPARE(out.completions, 1);
        QCOMPARE(out.result->reply, std::nullopt);
        QCOMPARE(device.releaseHeld(), 1);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(out.completions, 1);
        QCOMPARE(out.result->reply, std::nullopt);
        // The late reply is not counted either.
        QCOMPARE(NetworkStats::shared().totals(QStringLiteral("Digital 6000")).received, 0);
    }

    void lateFirstReplyDoesNotDisturbTheRetry()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/serial"), "42");
        device.setMode(FakeSSCDevice::Mode::hold);
        Outcome<SSC::Reply> out;
        auto task = capture(SSC::request(identityQuery(), device.endpoint()), &out);
        QTRY_COMPARE(device.requests().size(), 1);
        clock.clock.advance(SSC::kRequestTimeoutMs);
        QTRY_COMPARE(device.requests().size(), 2);
        QCOMPARE(device.releaseHeld(), 2); // the first one goes to a closed socket
        QTRY_COMPARE(out.completions, 1);
        QCOMPARE(SSC::value(path("device/identity/serial"), *out.result->value), JSONValue("42"));
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(out.completions, 1);
    }

    void unusableReplies_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("needsTimeouts");
        QTest::newRow("garbage is retried at once") << int(FakeSSCDevice::Mode::garbage) << false;
        QTest::newRow("another port cannot answer") << int(FakeSSCDevice::Mode::wrongSender) << true;
    }
    void unusableReplies()
    {
        QFETCH(int, mode);
        QFETCH(bool, needsTimeouts);
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/serial"), "42");
        device.setMode(FakeSSCDevice::Mode(mode));
        Outcome<SSC::Reply> out;
        auto task = capture(SSC::request(identityQuery(), device.endpoint()), &out);
        if (needsTimeouts) {
            QTRY_COMPARE(device.requests().size(), 1);
            QVERIFY(LoopbackQuiet::settle()); // the stray reply arrived
            clock.clock.advance(SSC::kRequestTimeoutMs);
            QTRY_COMPARE(device.requests().size(), 2);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(out.completions, 0);
            clock.clock.advance(SSC::kRequestTimeoutMs);
        }
        QTRY_COMPARE(out.completions, 1);
        QCOMPARE(device.requests().size(), 2);
        QCOMPARE(out.result->value, std::nullopt);
    }

    void trailingBytesAreIgnored()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/serial"), "42");
        device.setTrailingBytes(QByteArray("\0\n\0", 3));
        Outcome<SSC::Reply> out;
        auto task = capture(SSC::request(identityQuery(), device.endpoint()), &out);
        QTRY_COMPARE(out.completions, 1);
        QCOMPARE(device.requests().size(), 1);
        QCOMPARE(SSC::value(path("device/identity/serial"), *out.result->value), JSONValue("42"));
    }

    void get_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("unknown");
        QTest::addColumn<QStringList>("expectedKeys");
        QTest::addColumn<int>("expectedRequests");
        const auto omit = int(FakeSSCDevice::Unknown::omit);
        const auto error = int(FakeSSCDevice::Unknown::error);
        QTest::newRow("all in one reply") << QStringList{"device/name", "rx1/frequency"} << omit
                                          << QStringList{"device/name", "rx1/frequency"} << 1;
        QTest::newRow("single null path is not asked again")
            << QStringList{"rx1/mute"} << omit << QStringList{} << 1;
        QTest::newRow("null in combined reply asked alone, null kept")
            << QStringList{"device/name", "rx1/mute"} << omit << QStringList{"device/name", "rx1/mute"} << 2;
        QTest::newRow("missing path asked alone and left out")
            << QStringList{"device/name", "rx1/bogus"} << omit << QStringList{"device/name"} << 2;
        QTest::newRow("error spoils the combined reply")
            << QStringList{"device/name", "rx1/bogus", "rx1/frequency"} << error
            << QStringList{"device/name", "rx1/frequency"} << 4;
    }
    void get()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, unknown);
        QFETCH(QStringList, expectedKeys);
        QFETCH(int, expectedRequests);
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setUnknown(FakeSSCDevice::Unknown(unknown));
        device.setValue(QStringLiteral("device/name"), "Rack A");
        device.setValue(QStringLiteral("rx1/frequency"), 606000);
        device.setValue(QStringLiteral("rx1/mute"), nullptr);
        QList<QStringList> split;
        for (const QString& p : paths)
            split << p.split(u'/');
        Outcome<SSC::GetResult> out;
        auto task = capture(SSC::get(split, device.endpoint()), &out);
        QTRY_COMPARE(out.completions, 1);
        QVERIFY(out.result->reachable);
        QCOMPARE(out.result->host, QStringLiteral("127.0.0.1"));
        QCOMPARE(out.result->values.keys(), expectedKeys);
        QCOMPARE(device.requests().size(), expectedRequests);
        if (expectedKeys.contains(QStringLiteral("rx1/mute")))
            QCOMPARE(out.result->values.value(QStringLiteral("rx1/mute")), JSONValue());
        if (expectedKeys.contains(QStringLiteral("rx1/frequency")))
            QCOMPARE(out.result->values.value(QStringLiteral("rx1/frequency")), JSONValue(606000));
    }

    // A device's one-line texts (names, serials, products) come out of its
    // reply on one line; another text keeps its line breaks.
    void oneLineTextsOfAReply()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Rack\r\nA\u2028");
        device.setValue(QStringLiteral("device/identity/serial"), "12\t34");
        device.setValue(QStringLiteral("device/identity/product"), "EM\n6000");
        device.setValue(QStringLiteral("rx1/name"), "Vo\x1b\rx");
        device.setValue(QStringLiteral("device/location"), "Hall\nB");
        Outcome<SSC::GetResult> out;
        auto task =
            capture(SSC::get({path("device/name"), path("device/identity/serial"),
                              path("device/identity/product"), path("rx1/name"), path("device/location")},
                             device.endpoint()),
                    &out);
        QTRY_COMPARE(out.completions, 1);
        QVERIFY(out.result->reachable);
        QCOMPARE(out.result->values.value(QStringLiteral("device/name")), JSONValue(QStringLiteral("RackA")));
        QCOMPARE(out.result->values.value(QStringLiteral("device/identity/serial")),
                 JSONValue(QStringLiteral("1234")));
        QCOMPARE(out.result->values.value(QStringLiteral("device/identity/product")),
                 JSONValue(QStringLiteral("EM6000")));
        QCOMPARE(out.result->values.value(QStringLiteral("rx1/name")), JSONValue(QStringLiteral("Vox")));
        QCOMPARE(out.result->values.value(QStringLiteral("device/location")),
                 JSONValue(QStringLiteral("Hall\nB")));
    }

    void getFromSilentDeviceIsUnreachable()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        Outcome<SSC::GetResult> out;
        auto task = capture(SSC::get({path("device/name"), path("rx1/mute")}, device.endpoint()), &out);
        QTRY_COMPARE(device.requests().size(), 1);
        clock.clock.advance(SSC::kRequestTimeoutMs);
        QTRY_COMPARE(device.requests().size(), 2);
        clock.clock.advance(SSC::kRequestTimeoutMs);
        QCOMPARE(out.completions, 1);
        QVERIFY(!out.result->reachable);
        QVERIFY(out.result->values.isEmpty());
        QCOMPARE(device.requests().size(), 2);
    }

    void emptyHostGivesNothingAtOnce()
    {
        ScopedManualClock clock;
        Outcome<SSC::ExchangeResult> out;
        auto task =
            capture(SSC::exchange(QByteArrayLiteral("{}"), SSCEndpoint::hostPort(QString()), 500), &out);
        QCOMPARE(out.completions, 1);
        QCOMPARE(out.result->reply, std::nullopt);
        QCOMPARE(out.result->host, QString());
    }

    // A typed address becomes a target keyed by the text as typed, shown and
    // reached at its host, on its port or 45; one naming port 0 makes none.
    void typedTargets()
    {
        const std::optional<SSCTarget> ported = SSCTarget::typed(QStringLiteral("10.0.0.7:4545"));
        QVERIFY(ported);
        QCOMPARE(*ported, (SSCTarget{QStringLiteral("ip:10.0.0.7:4545"),
                                     SSCEndpoint::hostPort(QStringLiteral("10.0.0.7"), 4545),
                                     QStringLiteral("10.0.0.7"), true}));
        QCOMPARE(ported->key, DeviceTarget::typedKey(QStringLiteral("10.0.0.7:4545")));
        const std::optional<SSCTarget> plain = SSCTarget::typed(QStringLiteral("fe80::1"));
        QVERIFY(plain);
        QCOMPARE(plain->endpoint, SSCEndpoint::hostPort(QStringLiteral("fe80::1")));
        QCOMPARE(plain->display, QStringLiteral("fe80::1"));
        QCOMPARE(SSCTarget::typed(QStringLiteral("10.0.0.7:0")), std::nullopt);
    }

    void targetsCompareByAllFields()
    {
        const SSCTarget a{QStringLiteral("c1"), SSCEndpoint::hostPort(QStringLiteral("10.0.0.9")),
                          QStringLiteral("Charger 1"), true};
        SSCTarget b = a;
        QCOMPARE(qHash(a), qHash(b));
        b.manual = false;
        QVERIFY(a != b);
        b = a;
        b.endpoint.port = 46;
        QVERIFY(a != b);
    }
};

QTEST_GUILESS_MAIN(TestSSC)
#include "tst_ssc.moc"
