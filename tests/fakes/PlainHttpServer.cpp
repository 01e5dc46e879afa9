/*
 * Collects the bytes of each connection in its own buffer, cuts complete requests out of it,
 * records them and writes the scripted answer. An answer is chosen in a fixed order: silence, a
 * route for the path, the queue, then the standing answer. Everything runs on signals, so the
 * owner's event loop must turn for a request to be served.
 */
#include "fakes/PlainHttpServer.h"

#include <QTcpSocket>

PlainHttpServer::PlainHttpServer(QObject* parent)
    : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            m_buffers.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

PlainHttpServer::~PlainHttpServer() = default;

quint16 PlainHttpServer::port() const
{
    return m_server.serverPort();
}

QString PlainHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

void PlainHttpServer::setAnswer(int status, QByteArray body)
{
    m_answer = Answer{status, std::move(body)};
}

void PlainHttpServer::queueAnswer(int status, QByteArray body)
{
    m_queued.append(Answer{status, std::move(body)});
}

void PlainHttpServer::setRoute(const QByteArray& path, Route route, const QByteArray& method)
{
    // For example, "GET" and "/a" give the key "GET /a", and an empty method gives " /a", which
    // readFrom() looks up second.
    m_routes.insert(method + ' ' + path, std::move(route));
}

QList<PlainHttpServer::Request> PlainHttpServer::requestsFor(const QByteArray& path) const
{
    QList<Request> found;
    for (const Request& request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void PlainHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // One read may hold several requests or part of one, so the loop runs until the buffer has no
    // complete request left.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // With the head ending at 40 and a length of 10, 54 bytes are needed. Until then nothing
        // is removed, and the head is parsed again on the next read. A missing length counts as 0.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        // Recorded before the signal, so a slot finds the request in requests().
        m_requests.append(request);
        Q_EMIT requestReceived();
        if (m_silent)
            continue;
        const QByteArray byMethod = request.method + ' ' + request.path;
        const QByteArray anyMethod = ' ' + request.path;
        if (m_routes.contains(byMethod) || m_routes.contains(anyMethod)) {
            const Route route = m_routes.value(m_routes.contains(byMethod) ? byMethod : anyMethod);
            if (route.status == kSilent)
                continue;
            if (route.status == kHangUp) {
                socket->abort();
                // abort() emits disconnected, whose slot removes this socket's buffer. The
                // reference into m_buffers is then dead, so the loop must not go on.
                return;
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Answer\r\n";
            if (!route.contentType.isEmpty())
                head += "Content-Type: " + route.contentType + "\r\n";
            head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n";
            // A HEAD answer still states the length of the body it leaves out.
            socket->write(request.method == "HEAD" ? head : head + route.body);
            continue;
        }
        // Requests that a route or silence has dealt with do not reach this line and use up no
        // queued answer.
        const Answer answer = m_queued.isEmpty() ? m_answer : m_queued.takeFirst();
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) +
                      " Answer\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body);
    }
}
