/*
 * Checks when BoundedReply calls an answer cut short and how much memory an answer may take before
 * it is refused. The first test feeds it replies that have already ended, each with a chosen
 * status, length, body and error, and reads cut(). The second sends real requests to a local peer
 * that floods the client, keeps the application busy, then lets the event loop run until the reply
 * is stopped as too large. Memory growth is measured from just before the request goes out.
 */
#include "fakes/FloodPeer.h"
#include "foundation/net/BoundedReply.h"
#include "support/PeakMemory.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

/// A reply that ends the way the platform ended a real one: a head, the
/// body bytes that arrived, and the error the platform reported (none, as
/// it reports a connection that ends inside a read).
class EndedReply final : public QNetworkReply
{
    Q_OBJECT
public:
    // Puts the reply straight into its final state, so BoundedReply gets one that ended before it
    // was attached. A negative length leaves the Content-Length header out.
    EndedReply(QNetworkAccessManager::Operation operation, int status, qint64 announced, QByteArray body,
               NetworkError error, const QString& errorText)
        : m_body(std::move(body))
    {
        setOperation(operation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (announced >= 0)
            setHeader(QNetworkRequest::ContentLengthHeader, announced);
        // The device must be open before it can be read. Unbuffered keeps QIODevice from holding
        // bytes of its own, so bytesAvailable() can count from m_body alone.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (error != NoError)
            setError(error, errorText);
        // Sets the flag without emitting finished(), so whoever wraps this reply must look at
        // isFinished() and cannot wait for the signal.
        setFinished(true);
    }
    void abort() override {}
    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override { return m_body.size() - m_read; }

protected:
    // A sequential device gets no position from QIODevice, so m_read keeps the place. The count is
    // cut to what is left, and at the end the call returns 0.
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, bytesAvailable());
        std::memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

constexpr qint64 kLimit = 1 << 20;
// Twenty times the limit, so a body that does end is refused as surely as an endless one.
constexpr qint64 k20MB = 20 << 20;

} // namespace

/// Whether an answer whose head came is whole: what the four web clients
/// (station, probe, firmware pages, live feed) take as an answer; and what
/// an answer takes in memory before it is refused.
class TestBoundedReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An answer is cut if the platform reported a broken transfer or if fewer bytes came than were
    // announced. An HTTP error status alone does not make it cut.
    void cutAnswers_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("announced"); // -1: no Content-Length
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("cutError"); // -1: a whole answer
        QTest::addColumn<QString>("cutText");
        // The enum values are held as int because QTest requires each cell to have exactly its
        // column's type.
        const int get = QNetworkAccessManager::GetOperation;
        const int closed = QNetworkReply::RemoteHostClosedError;
        const QString own = QStringLiteral("The connection closed before the answer was whole.");
        QTest::newRow("whole") << get << 200 << 4096LL << 4096 << 0 << "en" << -1 << "";
        // With no length announced, closing the connection is the regular end of the body, so
        // nothing shows a loss.
        QTest::newRow("without a length, ended by the close")
            << get << 200 << -1LL << 1000 << 0 << "en" << -1 << "";
        // No error is reported here. Only the count, 1000 of 4096, gives the loss away, so
        // BoundedReply supplies both the error and a text in the user's language.
        QTest::newRow("short, the platform silent")
            << get << 200 << 4096LL << 1000 << 0 << "en" << closed << own;
        QTest::newRow("short, in Estonian") << get << 200 << 4096LL << 1000 << 0 << "et" << closed
                                            << "Ühendus sulgus enne, kui vastus oli tervikuna kohal.";
        QTest::newRow("head only, the platform silent")
            << get << 200 << 4096LL << 0 << 0 << "en" << closed << own;
        // Where the platform did report the break, its own error and text are kept.
        QTest::newRow("closed after the head")
            << get << 200 << 4096LL << 1000 << closed << "en" << closed << "Connection closed";
        // Chunked answers have no length to compare with, so the platform's error is the only
        // sign.
        QTest::newRow("chunked, closed before the last chunk")
            << get << 200 << -1LL << 1000 << closed << "en" << closed << "Connection closed";
        QTest::newRow("timed out after the head")
            << get << 200 << -1LL << 10 << int(QNetworkReply::TimeoutError) << "en"
            << int(QNetworkReply::TimeoutError) << "Timed out";
        // The error stands for the 404 and not for the transfer: 5 of 5 bytes came, so the error
        // page can be used.
        QTest::newRow("error status, whole")
            << get << 404 << 5LL << 5 << int(QNetworkReply::ContentNotFoundError) << "en" << -1 << "";
        // 5 of 500 bytes came, so the cut is reported as a closed connection in place of the
        // platform's not-found error.
        QTest::newRow("error status, short")
            << get << 404 << 500LL << 5 << int(QNetworkReply::ContentNotFoundError) << "en" << closed << own;
        QTest::newRow("error status, closed")
            << get << 500 << 500LL << 5 << closed << "en" << closed << "Connection closed";
        // In HTTP a HEAD answer states the length a GET would have, and 204 and 304 carry no body.
        // Comparing lengths in these rows would report a loss that never happened.
        QTest::newRow("HEAD announces the body it leaves out")
            << int(QNetworkAccessManager::HeadOperation) << 200 << 4096LL << 0 << 0 << "en" << -1 << "";
        QTest::newRow("no content") << get << 204 << 10LL << 0 << 0 << "en" << -1 << "";
        QTest::newRow("not modified") << get << 304 << 10LL << 0 << 0 << "en" << -1 << "";
    }
    void cutAnswers()
    {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(qint64, announced);
        QFETCH(int, bodyBytes);
        QFETCH(int, error);
        QFETCH(QString, language);
        QFETCH(int, cutError);
        QFETCH(QString, cutText);
        TestProfile profile;
        setTestLanguage(qPrintable(language));
        // Every row gets a text, but EndedReply uses it only with an error. In the 404 rows it
        // must not show up as the description.
        const QString errorText = error == QNetworkReply::TimeoutError ? QStringLiteral("Timed out")
                                                                       : QStringLiteral("Connection closed");
        EndedReply reply(QNetworkAccessManager::Operation(operation), status, announced,
                         QByteArray(bodyBytes, 'x'), QNetworkReply::NetworkError(error), errorText);
        BoundedReply bounded(&reply, {0, 0, 1 << 20});
        const std::optional<BoundedReply::Cut> cut = bounded.cut();
        // -1 stands for "not cut" in the table, since 0 is the value of NoError.
        QCOMPARE(cut ? int(cut->error) : -1, cutError);
        QCOMPARE(cut ? cut->description : QString(), cutText);
        // The body stays there to read; whoever takes the answer decides.
        QCOMPARE(bounded.takeBody().size(), bodyBytes);
    }

    // However the request goes out (with a body or without, sent on by a
    // redirect followed at once or once allowed), Qt reads its answer only a
    // little ahead of the application: while the application is busy, a peer
    // sending without end, or 20 MB, waits in the sockets, and the process
    // grows by no more than the limit and the margin of its form until the
    // answer is refused at the limit.
    void answerTakesAtMostItsLimit_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<int>("framing");
        QTest::addColumn<int>("redirect"); // -1: none, else the policy that follows it
        const int chunked = int(FloodPeer::Framing::chunked);
        const int unannounced = int(FloodPeer::Framing::unannounced);
        // With this policy Qt follows the redirect by itself; with the one below it waits until
        // redirectAllowed() is emitted.
        const int followed = QNetworkRequest::NoLessSafeRedirectPolicy;
        const int verified = QNetworkRequest::UserVerifiedRedirectPolicy;
        const qint64 endless = FloodPeer::kEndless;
        QTest::newRow("POST, endless") << QByteArray("POST") << endless << chunked << -1;
        QTest::newRow("POST, 20 MB chunked") << QByteArray("POST") << k20MB << chunked << -1;
        QTest::newRow("POST, 20 MB unannounced") << QByteArray("POST") << k20MB << unannounced << -1;
        QTest::newRow("PUT, endless") << QByteArray("PUT") << endless << chunked << -1;
        QTest::newRow("PUT, 20 MB chunked") << QByteArray("PUT") << k20MB << chunked << -1;
        QTest::newRow("GET, endless") << QByteArray("GET") << endless << chunked << -1;
        QTest::newRow("GET, 20 MB unannounced") << QByteArray("GET") << k20MB << unannounced << -1;
        QTest::newRow("POST, redirect followed") << QByteArray("POST") << endless << chunked << followed;
        QTest::newRow("POST, redirect allowed") << QByteArray("POST") << endless << chunked << verified;
        QTest::newRow("PUT, redirect followed") << QByteArray("PUT") << k20MB << chunked << followed;
        QTest::newRow("GET, redirect followed") << QByteArray("GET") << endless << chunked << followed;
        QTest::newRow("GET, redirect allowed") << QByteArray("GET") << endless << chunked << verified;
        QTest::newRow("GET, redirect followed, 20 MB unannounced")
            << QByteArray("GET") << k20MB << unannounced << followed;
        QTest::newRow("GET, redirect allowed, 20 MB unannounced")
            << QByteArray("GET") << k20MB << unannounced << verified;
    }
    void answerTakesAtMostItsLimit()
    {
        QFETCH(QByteArray, method);
        QFETCH(qint64, bodyBytes);
        QFETCH(int, framing);
        QFETCH(int, redirect);
        const FloodPeer peer(FloodPeer::Scheme::http, bodyBytes, FloodPeer::Framing(framing));
        QVERIFY(peer.listening());
        QNetworkAccessManager manager;
        // Both paths end in the same flood; the second takes one more request to get there.
        QNetworkRequest request(QUrl(peer.baseUrl() + (redirect < 0 ? "/flood" : "/redirect")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             redirect < 0 ? QNetworkRequest::ManualRedirectPolicy
                                          : QNetworkRequest::RedirectPolicy(redirect));
        // Created before the request, so whatever the request and its answer take counts as
        // growth.
        PeakMemory peak;
        QNetworkReply* reply = method == "GET"
                                   ? manager.get(request)
                                   : manager.sendCustomRequest(request, method, QByteArray(1000, '{'));
        // Gives the consent this policy waits for. Without it the redirected request would never
        // go out and the peer would wait in vain.
        if (redirect == QNetworkRequest::UserVerifiedRedirectPolicy)
            connect(reply, &QNetworkReply::redirected, reply, &QNetworkReply::redirectAllowed);
        // What Qt hands over at once, seen before the bound takes it.
        qint64 mostAtOnce = 0;
        // Slots run in the order they were connected, so this has to come before BoundedReply is
        // made, or the bytes might already be taken when they are counted.
        connect(reply, &QNetworkReply::readyRead, reply,
                [reply, &mostAtOnce] { mostAtOnce = std::max(mostAtOnce, reply->bytesAvailable()); });
        BoundedReply bounded(reply, {0, 0, kLimit});
        // Runs the event loop only until the peer holds the one request it is going to flood. The
        // busy phase must not start sooner, as a blocked loop could not send it.
        QTRY_COMPARE(peer.waiting(), 1);

        const FloodPeer::Busy busy = peer.keepBusyUntilHeldBack();
        // Read before the event loop runs again, so it shows what the process took while the
        // application was not reading.
        const qint64 busyGrowth = peak.growthBytes();
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestRegistry::kHangGuardMs);
        const qint64 growth = peak.growthBytes();
        // The reply has to end because of its size. Another reason, such as a network error, would
        // leave the memory figures below without meaning, so the error text is printed.
        QVERIFY2(bounded.stop() == BoundedReply::Stop::tooLarge, qPrintable(reply->errorString()));
        // Shows that the peer's sending really stalled. Otherwise a small growth could just mean
        // that little was sent.
        QVERIFY2(busy.heldBack, qPrintable(QString::number(busy.sentBytes)));
        QVERIFY2(busyGrowth <= FloodPeer::kBusyGrowthBytes, qPrintable(QString::number(busyGrowth)));
        // Bounds a single handover. A large one would mean that Qt had read far ahead before the
        // limit could act.
        QVERIFY2(mostAtOnce <= 4 * BoundedReply::kReadBufferBytes, qPrintable(QString::number(mostAtOnce)));
        // An answer without a stated length that comes after a redirect has its own margin, worked
        // out from the limit. The other forms share a fixed one.
        const qint64 margin = redirect >= 0 && FloodPeer::Framing(framing) == FloodPeer::Framing::unannounced
                                  ? BoundedReply::redirectedUnannouncedMarginBytes(kLimit)
                                  : BoundedReply::kMarginBytes;
        QVERIFY2(growth <= kLimit + margin + FloodPeer::kBusyGrowthBytes,
                 qPrintable(QString::number(growth)));
        // Confirms the route: one request when sent directly, two with a redirect. A repeated
        // request would show up here.
        QCOMPARE(peer.requests().size(), redirect < 0 ? 1 : 2);
    }
};

// The .moc include below covers both classes with Q_OBJECT in this source, the fake reply as well
// as the test.
QTEST_GUILESS_MAIN(TestBoundedReply)
#include "tst_boundedreply.moc"
