#include "links/shure/common/ShureSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMParse.h"

#include <QPointer>
#include <QTcpSocket>
#include <algorithm>
#include <limits>
#include <sys/socket.h>

namespace {

/// A decimal integer with an optional sign that fits an int.
std::optional<int> shureSimInteger(QStringView text)
{
    bool ok = false;
    QStringView digits = text;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// ---- values --------------------------------------------------------------------------------

namespace ShureSimValue {

std::optional<qint64> integer(QStringView text)
{
    QStringView digits = text;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits = digits.mid(1);
    if (digits.size() > 18)
        return std::nullopt;
    const qint64 value = digits.toLongLong();
    return text.startsWith(u'-') ? -value : value;
}

QString braced(const QString& text, qsizetype width)
{
    return u'{' + text.leftJustified(width, u' ', true) + u'}';
}

std::optional<QString> name(const QString& value)
{
    QString text = value;
    if (text.size() >= 2 && text.startsWith(u'{') && text.endsWith(u'}'))
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty() || text.size() > AXProtocol::kNameLength ||
        !std::ranges::all_of(text, [](QChar c) { return AXProtocol::nameCharacters().contains(c); }))
        return std::nullopt;
    return text;
}

} // namespace ShureSimValue

// ---- one command ---------------------------------------------------------------------------

std::optional<ShureSimRequest> ShureSimRequest::parse(const QString& text)
{
    const QString trimmed = TextBlanks::spacesAndTabsTrimmed(text);
    QStringList pieces;
    qsizetype at = 0;
    while (at < trimmed.size() && pieces.size() < 3) {
        const qsizetype space = trimmed.indexOf(u' ', at);
        if (space < 0)
            break;
        pieces.append(trimmed.mid(at, space - at));
        at = space;
        while (at < trimmed.size() && trimmed.at(at) == u' ')
            ++at;
    }
    if (at < trimmed.size())
        pieces.append(trimmed.mid(at));
    if (pieces.size() < 2)
        return std::nullopt;
    ShureSimRequest request;
    request.verb = pieces.takeFirst().toUpper();
    if (const std::optional<int> channel = shureSimInteger(pieces.first())) {
        request.channel = channel;
        pieces.removeFirst();
    }
    if (pieces.isEmpty())
        return std::nullopt;
    request.key = pieces.takeFirst().toUpper();
    request.value = pieces.join(u' ');
    return request;
}

// ---- a client's commands -------------------------------------------------------------------

QList<ShureSimFrames::Frame> ShureSimFrames::take(QStringView text)
{
    if (m_skipping) {
        const qsizetype end = text.indexOf(u'>');
        if (end < 0)
            return {};
        m_skipping = false;
        text = text.mid(end + 1);
    }
    m_buffer += text;
    QList<Frame> frames;
    for (QString& command : PSMParse::extract(m_buffer)) {
        // Past the bound within this one piece: as overlong as one still open.
        if (command.size() + 1 > m_bound)
            frames.append(Frame{{}, true});
        else
            frames.append(Frame{std::move(command), false});
    }
    // What stays is at most one unfinished command, from its "<".
    if (m_buffer.size() > m_bound) {
        m_buffer.clear();
        m_skipping = true;
        frames.append(Frame{{}, true});
    }
    return frames;
}

// ---- one device ----------------------------------------------------------------------------

ShureSimDevice::ShureSimDevice(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ShureSimDevice::accept);
}

ShureSimDevice::~ShureSimDevice()
{
    stop();
}

bool ShureSimDevice::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void ShureSimDevice::stop()
{
    m_server.close();
    auto clients = std::exchange(m_clients, {});
    for (auto& [socket, client] : clients) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void ShureSimDevice::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_clients.try_emplace(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { drop(socket); });
        read(socket);
    }
}

void ShureSimDevice::read(QTcpSocket* socket)
{
    const QPointer<ShureSimDevice> self(this);
    while (self && m_clients.contains(socket) && socket->bytesAvailable() > 0) {
        Client& client = m_clients.at(socket);
        const QByteArray chunk = socket->read(kReadBytes);
        if (chunk.isEmpty())
            break;
        const QString text = client.decoder.decode(chunk);
        const QList<ShureSimFrames::Frame> frames = client.frames.take(text);
        for (const ShureSimFrames::Frame& frame : frames) {
            if (!self || !m_clients.contains(socket))
                return;
            if (frame.overlong)
                say(kRefusal, socket);
            else
                command(frame.command, socket);
        }
    }
}

void ShureSimDevice::drop(QTcpSocket* socket)
{
    if (m_clients.erase(socket) == 0)
        return;
    socket->disconnect(this);
    socket->deleteLater();
}

void ShureSimDevice::say(const QString& reply, QTcpSocket* to)
{
    const QByteArray bytes = (QStringLiteral("< ") + reply + QStringLiteral(" >")).toUtf8();
    if (to) {
        if (m_clients.contains(to))
            send(to, bytes);
        return;
    }
    // A write that fails drops its client then and there (errorOccurred),
    // so the clients change under a walk over them: the walk goes over a copy
    // and skips whoever left meanwhile. A dropped socket is deleted only
    // once the event loop turns, so its address stays its own until then.
    QList<QTcpSocket*> sockets;
    sockets.reserve(qsizetype(m_clients.size()));
    for (const auto& [socket, client] : m_clients)
        sockets.append(socket);
    for (QTcpSocket* socket : std::as_const(sockets)) {
        if (m_clients.contains(socket))
            send(socket, bytes);
    }
}

void ShureSimDevice::send(QTcpSocket* socket, const QByteArray& bytes)
{
    // Written through at once: a reply left in the socket's buffer until the
    // event loop turns is thrown away when the client's end of stream, which
    // came with its command, is read first.
    socket->write(bytes);
    socket->flush();
    // What the kernel did not take waits in this process: a client that
    // asks and never reads would have it grow without end.
    if (socket->bytesToWrite() > kUnsentBytesLimit)
        cutOff(socket);
}

void ShureSimDevice::cutOff(QTcpSocket* socket)
{
    drop(socket);
    // A reset, so the kernel throws away what it still holds for the
    // client too instead of offering it to a client that never reads.
    const linger reset{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    socket->abort();
}

// ---- the family's devices ------------------------------------------------------------------

ShureSimulator::ShureSimulator(QString prefix, int maxNumber, quint16 portBase, QObject* parent)
    : QObject(parent)
    , m_prefix(std::move(prefix))
    , m_maxNumber(maxNumber)
    , m_portBase(portBase)
{
}

ShureSimulator::~ShureSimulator()
{
    stopAll();
}

std::optional<int> ShureSimulator::number(const QString& host) const
{
    if (!host.startsWith(m_prefix))
        return std::nullopt;
    const QStringView rest = QStringView(host).mid(m_prefix.size());
    if (rest.isEmpty() || !std::ranges::all_of(rest, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int n = rest.toInt(&ok);
    if (!ok || n < 1 || n > m_maxNumber)
        return std::nullopt;
    return n;
}

std::optional<quint16> ShureSimulator::portOf(const QString& host) const
{
    const std::optional<int> n = number(host);
    if (!n)
        return std::nullopt;
    if (m_portBase == 0) {
        const ShureSimDevice* running = device(host);
        return running ? std::optional(running->port()) : std::nullopt;
    }
    const int port = int(m_portBase) + *n;
    if (port > std::numeric_limits<quint16>::max())
        return std::nullopt;
    return quint16(port);
}

std::optional<quint16> ShureSimulator::ensure(const QString& host)
{
    const std::optional<int> n = number(host);
    if (!n)
        return std::nullopt;
    if (!m_devices.contains(host)) {
        const std::optional<quint16> wanted = m_portBase == 0 ? std::optional<quint16>(0) : portOf(host);
        if (!wanted)
            return std::nullopt;
        std::shared_ptr<ShureSimDevice> made(makeDevice(*n).release(), DeleteLater{});
        if (made && made->listen(*wanted))
            m_devices.insert(host, std::move(made));
    }
    return portOf(host);
}

void ShureSimulator::stop(const QString& host)
{
    if (const std::shared_ptr<ShureSimDevice> device = m_devices.take(host))
        device->stop(); // the port is free at once; the object goes later
}

void ShureSimulator::stopAll()
{
    for (const std::shared_ptr<ShureSimDevice>& device : std::exchange(m_devices, {}))
        device->stop();
}

ShureSimDevice* ShureSimulator::device(const QString& host) const
{
    const auto it = m_devices.constFind(host);
    return it == m_devices.cend() ? nullptr : it->get();
}
