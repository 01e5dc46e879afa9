#include "foundation/net/BoundedReply.h"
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
    EndedReply(QNetworkAccessManager::Operation operation, int status, qint64 announced, QByteArray body,
               NetworkError error, const QString& errorText)
        : m_body(std::move(body))
    {
        setOperation(operation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (announced >= 0)
            setHeader(QNetworkRequest::ContentLengthHeader, announced);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (error != NoError)
            setError(error, errorText);
        setFinished(true);
    }
    void abort() override {}
    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override { return m_body.size() - m_read; }

protected:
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

} // namespace

/// Whether an answer whose head came is whole: what the four web clients
/// (station, probe, firmware pages, live feed) take as an answer.
class TestBoundedReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        const int get = QNetworkAccessManager::GetOperation;
        const int closed = QNetworkReply::RemoteHostClosedError;
        const QString own = QStringLiteral("The connection closed before the answer was whole.");
        QTest::newRow("whole") << get << 200 << 4096LL << 4096 << 0 << "en" << -1 << "";
        QTest::newRow("without a length, ended by the close")
            << get << 200 << -1LL << 1000 << 0 << "en" << -1 << "";
        QTest::newRow("short, the platform silent")
            << get << 200 << 4096LL << 1000 << 0 << "en" << closed << own;
        QTest::newRow("short, in Estonian") << get << 200 << 4096LL << 1000 << 0 << "et" << closed
                                            << "Ühendus sulgus enne, kui vastus oli tervikuna kohal.";
        QTest::newRow("head only, the platform silent")
            << get << 200 << 4096LL << 0 << 0 << "en" << closed << own;
        QTest::newRow("closed after the head")
            << get << 200 << 4096LL << 1000 << closed << "en" << closed << "Connection closed";
        QTest::newRow("chunked, closed before the last chunk")
            << get << 200 << -1LL << 1000 << closed << "en" << closed << "Connection closed";
        QTest::newRow("timed out after the head")
            << get << 200 << -1LL << 10 << int(QNetworkReply::TimeoutError) << "en"
            << int(QNetworkReply::TimeoutError) << "Timed out";
        QTest::newRow("error status, whole")
            << get << 404 << 5LL << 5 << int(QNetworkReply::ContentNotFoundError) << "en" << -1 << "";
        QTest::newRow("error status, short")
            << get << 404 << 500LL << 5 << int(QNetworkReply::ContentNotFoundError) << "en" << closed << own;
        QTest::newRow("error status, closed")
            << get << 500 << 500LL << 5 << closed << "en" << closed << "Connection closed";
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
        const QString errorText = error == QNetworkReply::TimeoutError ? QStringLiteral("Timed out")
                                                                       : QStringLiteral("Connection closed");
        EndedReply reply(QNetworkAccessManager::Operation(operation), status, announced,
                         QByteArray(bodyBytes, 'x'), QNetworkReply::NetworkError(error), errorText);
        BoundedReply bounded(&reply, {0, 0, 1 << 20});
        const std::optional<BoundedReply::Cut> cut = bounded.cut();
        QCOMPARE(cut ? int(cut->error) : -1, cutError);
        QCOMPARE(cut ? cut->description : QString(), cutText);
        // The body stays there to read; whoever takes the answer decides.
        QCOMPARE(bounded.takeBody().size(), bodyBytes);
    }
};

QTEST_GUILESS_MAIN(TestBoundedReply)
#include "tst_boundedreply.moc"
