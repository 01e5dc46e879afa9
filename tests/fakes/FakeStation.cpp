#include "fakes/FakeStation.h"

#include <algorithm>

#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

#include <sys/socket.h>

#ifndef CVAIR_TEST_CERTS_DIR
#error "CVAIR_TEST_CERTS_DIR must name the folder of the test certificates"
#endif

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("FakeStation: cannot read %s", qPrintable(path));
    return f.readAll();
}

QString baseName(FakeStation::Certificate which)
{
    return which == FakeStation::Certificate::A ? QStringLiteral("station-a") : QStringLiteral("station-b");
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// One request from the front of buffer when it is complete; consumed bytes
// are removed. Nothing while the head or the body is still incomplete.
std::optional<FakeStation::Request> takeRequest(QByteArray& buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    FakeStation::Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = QString::fromUtf8(requestLine.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    return request;
}

} // namespace

FakeStation::Response FakeStation::Response::json(int status, const QByteArray& body)
{
    return Response{status, {{"Content-Type", "application/json"}}, body};
}

FakeStation::FakeStation(QObject* parent)
    : QObject(parent)
    , m_server(std::make_unique<QSslServer>())
{
    applyCertificate();
    m_server->setHandshakeTimeout(kHandshakeGuardMs);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeStation::onPendingConnection);
}

FakeStation::~FakeStation()
{
    for (auto& c : m_connections) {
        if (c.socket) {
            c.socket->disconnect(this);
            c.socket->abort();
        }
    }
}

QString FakeStation::certificateDirectory()
{
    return QStringLiteral(CVAIR_TEST_CERTS_DIR);
}

QSslCertificate FakeStation::certificate(Certificate which)
{
    return QSslCertificate(readFile(certificateDirectory() + u'/' + baseName(which) + u".pem"), QSsl::Pem);
}

QSslKey FakeStation::privateKey(Certificate which)
{
    return QSslKey(readFile(certificateDirectory() + u'/' + baseName(which) + u".key"), QSsl::Ec, QSsl::Pem);
}

bool FakeStation::listen(const QHostAddress& address)
{
    return m_server->listen(address, 0);
}

quint16 FakeStation::port() const
{
    return m_server->serverPort();
}

QString FakeStation::host() const
{
    return m_server->serverAddress().toString() + QStringLiteral(":%1").arg(port());
}

void FakeStation::setRoute(const QByteArray& method, const QString& path, Response response)
{
    m_routes.insert({method, path}, std::move(response));
}

void FakeStation::setFault(Fault fault, const QString& pathPrefix)
{
    m_fault = fault;
    m_faultPrefix = pathPrefix;
}

void FakeStation::setCertificate(Certificate certificate)
{
    m_certificate = certificate;
    applyCertificate();
    disconnectWhere([](const Connection&) { return true; });
}

void FakeStation::applyCertificate()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate(m_certificate));
    config.setPrivateKey(privateKey(m_certificate));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(config);
}

void FakeStation::onPendingConnection()
{
    while (m_server->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        ++m_connectionCount;
        socket->setParent(this);
        m_connections.insert(socket, Connection{socket, {}, false});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void FakeStation::onReadyRead(QSslSocket* socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const QByteArray data = socket->readAll();
    m_receivedBytes += data.size();
    it->buffer += data;
    while (!it->streaming) {
        std::optional<Request> request = takeRequest(it->buffer);
        if (!request)
            break;
        m_requests.append(*request);
        Q_EMIT requestReceived(*request);
        handle(*it, *request);
        it = m_connections.find(socket); // handlers may have dropped it
        if (it == m_connections.end())
            return;
    }
}

void FakeStation::handle(Connection& connection, const Request& request)
{
    QSslSocket* socket = connection.socket;
    if (!socket)
        return;
    const bool faulted = m_fault != Fault::None && request.path.startsWith(m_faultPrefix);
    if (faulted && m_fault == Fault::Silent)
        return;
    const bool isStream = request.method == "GET" && request.path == kStreamPath &&
                          request.header("accept").contains("text/event-stream");
    if (isStream && !faulted) {
        connection.streaming = true;
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n";
        if (m_sendsContentLocation)
            head += "Content-Location: " + (kStreamPath + u'/' + m_sessionId).toUtf8() + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        Q_EMIT streamOpened();
        return;
    }
    write(socket, answer(request));
}

FakeStation::Response FakeStation::answer(const Request& request)
{
    if (m_fault != Fault::None && request.path.startsWith(m_faultPrefix)) {
        switch (m_fault) {
        case Fault::Unauthorized: return Response{401, {{"WWW-Authenticate", "Basic realm=\"station\""}}, {}};
        case Fault::Forbidden: return Response::json(403, R"({"error":"forbidden"})");
        case Fault::Unavailable: return Response::json(503, R"({"error":"too many connections"})");
        case Fault::None:
        case Fault::Silent: break;
        }
    }
    if (m_handler) {
        if (std::optional<Response> r = m_handler(request))
            return *r;
    }
    const auto route = m_routes.constFind({request.method, request.path});
    if (route != m_routes.cend())
        return *route;

    const QString addPath = kStreamPath + u'/' + m_sessionId + QStringLiteral("/add");
    if (request.method == "PUT" && request.path == addPath) {
        // The body is a JSON array of one path: ["/api/devices"].
        QString path = QString::fromUtf8(request.body).trimmed();
        if (path.startsWith(u'[') && path.endsWith(u']'))
            path = path.mid(1, path.size() - 2).trimmed();
        if (path.startsWith(u'"') && path.endsWith(u'"') && path.size() >= 2)
            path = path.mid(1, path.size() - 2);
        path.replace(QStringLiteral("\\/"), QStringLiteral("/"));
        if (const auto rejected = m_rejectedPaths.constFind(path); rejected != m_rejectedPaths.cend())
            return Response::json(*rejected, R"({"error":"rejected"})");
        m_subscribedPaths.append(path);
        return Response::empty(200);
    }
    return Response::json(404, R"({"error":"not found"})");
}

void FakeStation::write(QSslSocket* socket, const Response& response)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    const QByteArray announced = "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    switch (response.delivery) {
    case Response::Delivery::whole: socket->write(out + announced + response.body); return;
    case Response::Delivery::unannounced:
        socket->write(out + "Connection: close\r\n\r\n" + response.body);
        socket->disconnectFromHost();
        return;
    case Response::Delivery::trickled:
        socket->write(out + announced);
        m_trickles.append({socket, response.body});
        return;
    case Response::Delivery::cutShort:
        socket->write(out + announced + response.body.left(response.body.size() / 2));
        socket->disconnectFromHost();
        return;
    case Response::Delivery::chunkedCut: {
        const QByteArray half = response.body.left(response.body.size() / 2);
        socket->write(out + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(half.size(), 16) +
                      "\r\n" + half + "\r\n");
        socket->disconnectFromHost();
        return;
    }
    case Response::Delivery::resetAfterHead: {
        socket->write(out + announced);
        socket->flush();
        // Lingering for no time makes the close a reset.
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        socket->abort();
        return;
    }
    }
}

int FakeStation::trickle(qsizetype bytes)
{
    int unfinished = 0;
    for (Trickle& t : m_trickles) {
        if (!t.socket || t.rest.isEmpty())
            continue;
        t.socket->write(t.rest.left(bytes));
        t.rest.remove(0, bytes);
        unfinished += t.rest.isEmpty() ? 0 : 1;
    }
    return unfinished;
}

bool FakeStation::trickleSent() const
{
    return std::all_of(m_trickles.cbegin(), m_trickles.cend(), [](const Trickle& t) {
        return !t.socket || t.socket->encryptedBytesToWrite() + t.socket->bytesToWrite() == 0;
    });
}

int FakeStation::openStreamCount() const
{
    int n = 0;
    for (const auto& c : m_connections)
        n += (c.streaming && c.socket) ? 1 : 0;
    return n;
}

void FakeStation::sendEvent(const QByteArray& event, const QByteArray& data)
{
    QByteArray text;
    if (!event.isEmpty())
        text += "event: " + event + '\n';
    for (const QByteArray& line : data.split('\n'))
        text += "data: " + line + '\n';
    text += '\n';
    sendStreamText(text);
}

void FakeStation::sendStreamText(const QByteArray& text)
{
    for (auto& c : m_connections) {
        if (c.streaming && c.socket)
            c.socket->write(text);
    }
}

void FakeStation::closeStreams()
{
    disconnectWhere([](const Connection& c) { return c.streaming; });
}

void FakeStation::disconnectWhere(const std::function<bool(const Connection&)>& which)
{
    // A socket with nothing left to send ends at once, and its end drops it
    // from the connections: the walk goes over the sockets chosen first.
    QList<QPointer<QSslSocket>> chosen;
    for (const Connection& c : std::as_const(m_connections)) {
        if (c.socket && which(c))
            chosen.append(c.socket);
    }
    for (const QPointer<QSslSocket>& socket : std::as_const(chosen)) {
        if (socket)
            socket->disconnectFromHost();
    }
}

QList<FakeStation::Request> FakeStation::requestsTo(const QString& pathPrefix) const
{
    QList<Request> out;
    for (const Request& r : m_requests) {
        if (r.path.startsWith(pathPrefix))
            out.append(r);
    }
    return out;
}

void FakeStation::clearRecords()
{
    m_requests.clear();
    m_subscribedPaths.clear();
    m_receivedBytes = 0;
    m_connectionCount = 0;
}

TrustedWebPeer::TrustedWebPeer(FakeStation::Response answer)
    : m_before(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_before;
    trusting.addCaCertificate(FakeStation::certificate(FakeStation::Certificate::A));
    trusting.addCaCertificate(FakeStation::certificate(FakeStation::Certificate::B));
    QSslConfiguration::setDefaultConfiguration(trusting);
    station.setHandler([answer = std::move(answer)](const FakeStation::Request&) { return answer; });
    m_listening = station.listen();
}

TrustedWebPeer::~TrustedWebPeer()
{
    QSslConfiguration::setDefaultConfiguration(m_before);
}
