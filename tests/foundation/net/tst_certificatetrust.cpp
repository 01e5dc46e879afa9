/*
 * Checks certificate pinning on first use, first as plain decisions over strings and then over TLS
 * connections to a local station. The table tests call the static decision and the host splitting
 * directly. The connection tests send a GET through a fresh network manager, so every request
 * makes its own handshake, and then read the outcome from the HTTP status, the stored pin and the
 * station's records. A pin written by one connection is read by the next through the user
 * defaults, so the order of steps within such a test matters, and swapping the station's
 * certificate between two connections produces the mismatch.
 */
#include "fakes/FakeStation.h"
#include "foundation/net/CertificateTrust.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using TrustOutcome = CertificateTrust::Outcome;
// Lets an outcome travel as a column of the decide() table, since QTest stores its cells as meta
// types.
Q_DECLARE_METATYPE(CertificateTrust::Outcome)

namespace {
// The rows of decide_data() only need two texts that differ, so these are not full digests.
const QString kFpA = QStringLiteral("AA:01");
const QString kFpB = QStringLiteral("BB:02");
} // namespace

class TestCertificateTrust : public QObject
{
    Q_OBJECT

    /// One GET through a fresh manager (as a reconnect makes a new client):
    /// the HTTP status, or 0 when the request failed.
    /// With trustTestCertificates both test certificates verify as if a CA
    /// had signed them, so the TLS stack reports no errors at all.
    int get(CertificateTrust& trust, const FakeStation& station, bool trustTestCertificates = false)
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl("https://" + station.host() + "/api/ssc/version"));
        // Over TLS Qt may otherwise negotiate HTTP/2; this keeps the exchange on HTTP/1.1.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (trustTestCertificates) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setCaCertificates({FakeStation::certificate(FakeStation::Certificate::A),
                                      FakeStation::certificate(FakeStation::Certificate::B)});
            request.setSslConfiguration(config);
        }
        QNetworkReply* reply = nam.get(request);
        // get() on the manager only starts the work. The handshake's signals arrive once the event
        // loop runs, which is in wait() below, so attaching here is early enough to see all of
        // them.
        trust.attach(reply);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // A timeout gives -1, which cannot be mistaken for either value the tests expect: 0 for a
        // refused connection, 404 for an answered one.
        if (!finished.wait(TestRegistry::kTryGuardMs))
            return -1;
        // A reply that failed before its head arrived has no status attribute, and an empty
        // QVariant converts to 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

private Q_SLOTS:
    // The rows also fix the order of the checks. After the redirect the certificate differs from
    // the pin too, yet the outcome is DefaultHandling and not Mismatch, so the host is compared
    // before the pin. With neither certificate nor pin the outcome is Cancel and not AcceptAndPin,
    // so a missing certificate is never taken for a first use.
    void decide_data()
    {
        QTest::addColumn<QString>("hostOnly");
        QTest::addColumn<QString>("connectionHost");
        QTest::addColumn<std::optional<QString>>("leaf");
        QTest::addColumn<std::optional<QString>>("pin");
        QTest::addColumn<TrustOutcome>("outcome");
        // QTest takes a cell's type from the value streamed in, and std::nullopt has a type of its
        // own, so an empty cell has to be a real std::optional<QString>.
        const std::optional<QString> none;
        QTest::newRow("first use pins")
            << "10.0.0.5"
            << "10.0.0.5" << std::optional(kFpA) << none << TrustOutcome::AcceptAndPin;
        QTest::newRow("matching pin")
            << "10.0.0.5"
            << "10.0.0.5" << std::optional(kFpA) << std::optional(kFpA) << TrustOutcome::Accept;
        QTest::newRow("changed certificate")
            << "10.0.0.5"
            << "10.0.0.5" << std::optional(kFpB) << std::optional(kFpA) << TrustOutcome::Mismatch;
        QTest::newRow("another host after a redirect")
            << "10.0.0.5"
            << "example.org" << std::optional(kFpB) << std::optional(kFpA) << TrustOutcome::DefaultHandling;
        QTest::newRow("host case ignored")
            << "Station.LOCAL"
            << "station.local" << std::optional(kFpA) << std::optional(kFpA) << TrustOutcome::Accept;
        QTest::newRow("no certificate") << "10.0.0.5"
                                        << "10.0.0.5" << none << none << TrustOutcome::Cancel;
        QTest::newRow("no certificate with a pin")
            << "10.0.0.5"
            << "10.0.0.5" << none << std::optional(kFpA) << TrustOutcome::Cancel;
        // Both hosts stand without brackets, the form hostOnly() gives for "[fe80::1]:443".
        QTest::newRow("IPv6") << "fe80::1"
                              << "fe80::1" << std::optional(kFpA) << std::optional(kFpA)
                              << TrustOutcome::Accept;
    }
    void decide()
    {
        QFETCH(QString, hostOnly);
        QFETCH(QString, connectionHost);
        QFETCH(std::optional<QString>, leaf);
        QFETCH(std::optional<QString>, pin);
        QFETCH(TrustOutcome, outcome);
        QCOMPARE(CertificateTrust::decide(hostOnly, connectionHost, leaf, pin), outcome);
    }

    void hostOnly_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("hostOnly");
        QTest::newRow("bare") << "10.0.0.5"
                              << "10.0.0.5";
        QTest::newRow("with port") << "10.0.0.5:8443"
                                   << "10.0.0.5";
        QTest::newRow("bracketed IPv6 with port") << "[fe80::1]:443"
                                                  << "fe80::1";
        QTest::newRow("bracketed IPv6") << "[::1]"
                                        << "::1";
        // No host can be cut out of this text, so it comes back unchanged instead of empty.
        QTest::newRow("only colons") << ":::"
                                     << ":::";
    }
    void hostOnly()
    {
        QFETCH(QString, host);
        QFETCH(QString, hostOnly);
        QCOMPARE(CertificateTrust(host).hostOnly(), hostOnly);
    }

    void fingerprintFormat()
    {
        // openssl x509 -noout -fingerprint -sha256 of the committed test certificate
        QCOMPARE(
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::A)),
            QString("FE:12:CA:81:ED:3D:B3:AB:D0:27:3A:AD:B1:B2:1C:FD:99:10:1C:92:06:4A:5E:C9:5E:AE:99:21:43:"
                    "51:02:B6"));
    }

    // Both calls see the same connection host and the same chain, and differ only in the
    // configured port. The second is still a first use because the pin's key keeps the port; a key
    // made of the host alone would give Accept there.
    void pinsPerHostAndPort()
    {
        TestProfile profile;
        CertificateTrust bare("10.0.0.5");
        CertificateTrust withPort("10.0.0.5:8443");
        const QList chain{FakeStation::certificate(FakeStation::Certificate::A)};
        QCOMPARE(bare.evaluate("10.0.0.5", chain), TrustOutcome::AcceptAndPin);
        QCOMPARE(withPort.evaluate("10.0.0.5", chain), TrustOutcome::AcceptAndPin);
        QVERIFY(UserDefaults::standard().contains("certPin.10.0.0.5"));
        QVERIFY(UserDefaults::standard().contains("certPin.10.0.0.5:8443"));
    }

    void firstUseSwapAndRepin()
    {
        TestProfile profile;
        FakeStation station;
        QVERIFY(station.listen());
        const QString key = "certPin." + station.host();
        const QString fpA =
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::A));
        const QString fpB =
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::B));
        // The spy counts a change of any key, so the counts below hold only while nothing but the
        // pin is written in this test.
        QSignalSpy writes(&UserDefaults::standard(), &UserDefaults::changed);

        // First use: pinned and answered.
        {
            CertificateTrust trust(station.host());
            // 404 is the good result here: any status shows that the certificate was accepted and
            // the request was answered.
            QCOMPARE(get(trust, station), 404);
            QCOMPARE(UserDefaults::standard().string(key), fpA);
            QCOMPARE(trust.observed(), fpA);
            QVERIFY(!trust.mismatch());
        }
        QCOMPARE(writes.count(), 1);
        // The same certificate again: answered, the pin is not written again.
        {
            CertificateTrust trust(station.host());
            QCOMPARE(get(trust, station), 404);
        }
        QCOMPARE(writes.count(), 1);
        QCOMPARE(station.requests().size(), 2);

        // A swapped certificate: refused before the request leaves.
        station.setCertificate(FakeStation::Certificate::B);
        // From here on the zero counts speak only of connections made after the swap.
        station.clearRecords();
        {
            CertificateTrust trust(station.host());
            QCOMPARE(get(trust, station), 0);
            QVERIFY(trust.mismatch());
            QCOMPARE(trust.observed(), fpB);
        }
        // The refusal must leave the old pin in place. If the new fingerprint were stored here,
        // simply trying again would accept the swapped certificate.
        QCOMPARE(UserDefaults::standard().string(key), fpA);
        QCOMPARE(writes.count(), 1);
        QVERIFY(LoopbackQuiet::settle()); // stray bytes would have arrived by now
        QCOMPARE(station.receivedBytes(), 0);
        QVERIFY(station.requests().isEmpty());

        // The user accepts the new certificate: the next connection pins it.
        CertificateTrust::forgetPin(" " + station.host() + "\n");
        {
            // forgetPin() was given the host with a blank and a line end around it and still has
            // to find the pin. Had the old pin survived, this connection would return 0.
            CertificateTrust trust(station.host());
            QCOMPARE(get(trust, station), 404);
            QVERIFY(!trust.mismatch());
        }
        QCOMPARE(UserDefaults::standard().string(key), fpB);
    }

    void validCertificateIsStillHeldToThePin()
    {
        // No TLS errors to hook: the check after the handshake must refuse it.
        TestProfile profile;
        FakeStation station;
        QVERIFY(station.listen());
        {
            CertificateTrust trust(station.host());
            // Pins certificate A although the TLS stack found nothing wrong with it; without that
            // pin the second connection would count as a first use and be answered.
            QCOMPARE(get(trust, station, true), 404);
        }
        station.setCertificate(FakeStation::Certificate::B);
        station.clearRecords();
        CertificateTrust trust(station.host());
        QCOMPARE(get(trust, station, true), 0);
        QVERIFY(trust.mismatch());
        QVERIFY(LoopbackQuiet::settle());
        // The handshake itself did take place, so zero means that no byte of the request followed
        // it.
        QCOMPARE(station.receivedBytes(), 0);
    }

    void trustedPinStillFailsForAnotherName()
    {
        // A pin is for the configured host only: a connection whose host is
        // not that host gets the normal checks, which a self-signed
        // certificate fails.
        TestProfile profile;
        FakeStation station;
        QVERIFY(station.listen());
        // get() connects to station.host(), which names the same listening port differently, so
        // the connection's host is not the configured one.
        CertificateTrust trust("localhost:" + QString::number(station.port()));
        QCOMPARE(get(trust, station), 0);
        // A refused connection must not leave a pin behind for the configured host.
        QVERIFY(!UserDefaults::standard().contains(trust.pinKey()));
        QVERIFY(station.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCertificateTrust)
#include "tst_certificatetrust.moc"
