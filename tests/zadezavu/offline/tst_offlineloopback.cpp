// The simulator behind the loopback test station: a write over HTTPS comes
// back as a stream event in the form a live station sends.

#include "fakes/FakeStation.h"
#include "fakes/OfflineStationServer.h"
#include "foundation/settings/AppPaths.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// Runs a simulated station behind a loopback HTTPS server and checks that an accepted write shows
// up on an open event stream while a refused one does not. One network manager carries both the
// long-lived stream and the PUT requests. The order matters: the server listens and is tied to the
// station, the stream opens, the good write is sent and its event drained, and only then comes the
// refusal.
class TestOfflineLoopback : public QObject
{
    Q_OBJECT

    QNetworkRequest request(const FakeStation& fake, const QString& path)
    {
        QNetworkRequest r(QUrl("https://" + fake.host() + path));
        r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities, so the handshake is checked against this certificate
        // alone.
        config.setCaCertificates({FakeStation::certificate(FakeStation::Certificate::A)});
        r.setSslConfiguration(config);
        r.setRawHeader("Accept", "application/json");
        return r;
    }

private Q_SLOTS:
    void writeComesBackAsStreamEvent()
    {
        TestProfile profile;
        AppPaths::resetForTesting();
        ScopedManualClock clock;
        auto station = OfflineStation::create("Loop", "purple", false, false);
        FakeStation fake;
        QVERIFY(fake.listen());
        serveOfflineStation(fake, station);
        // Declared after the server, so it is destroyed first and takes its replies, the stream
        // among them, with it.
        QNetworkAccessManager nam;

        QNetworkRequest streamRequest = request(fake, FakeStation::kStreamPath);
        streamRequest.setRawHeader("Accept", "text/event-stream");
        QNetworkReply* stream = nam.get(streamRequest);
        QSignalSpy opened(&fake, &FakeStation::streamOpened);
        // The write must wait for the stream: an event sent before anyone listens would not be
        // seen below.
        QVERIFY(opened.wait(TestRegistry::kTryGuardMs));

        QNetworkRequest put = request(fake, "/api/rf/channels/0");
        put.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = nam.put(put, QByteArray(R"({"frequency":500000})"));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(TestRegistry::kTryGuardMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                 QStringLiteral("application/json"));
        const JSONValue item = *JSONValue::parse(reply->readAll());

        QByteArray text;
        // An event may arrive in pieces and readAll() empties the buffer, so each retry appends to
        // text until the blank line that ends an event is there.
        QTRY_VERIFY((text += stream->readAll()).contains("\n\n"));
        // The event's data is one object with the written path as key and the PUT's own reply body
        // as value.
        QCOMPARE(text, "data: " + JSONValue::object({{"/api/rf/channels/0", item}}).encodedBytes().value() +
                           "\n\n");
        QCOMPARE(item["frequency"]->intValue(), 500000);

        // A refusal travels as the live station's answer and sends no event.
        QNetworkReply* refused = nam.put(put, QByteArray(R"({"frequency":1})"));
        QSignalSpy refusedDone(refused, &QNetworkReply::finished);
        QVERIFY(refusedDone.wait(TestRegistry::kTryGuardMs));
        QCOMPARE(refused->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
        QCOMPARE(refused->readAll(), QByteArray("frequency 1"));
        QVERIFY(LoopbackQuiet::settle());
        // The first event was drained above, so any byte here would come from the refused write.
        QCOMPARE(stream->readAll(), QByteArray());
        stream->abort();
    }
};

QTEST_GUILESS_MAIN(TestOfflineLoopback)
#include "tst_offlineloopback.moc"
