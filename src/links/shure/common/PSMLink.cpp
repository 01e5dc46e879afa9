#include "links/shure/common/PSMLink.h"

#include "foundation/data/PeerText.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "platform/Clock.h"

#include <QLoggingCategory>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcShureLink, "cvair.links.shure.line")

PSMLink::PSMLink(QString host, quint16 port, QString statsTarget, QObject* parent)
    : DeviceTransport(parent)
    , m_host(std::move(host))
    , m_port(port)
    , m_statsTarget(std::move(statsTarget))
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, &PSMLink::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &PSMLink::queueRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &PSMLink::onSocketError);
    // A close that comes without an error signal still ends the link.
    connect(m_socket, &QTcpSocket::disconnected, this, &PSMLink::onPeerClosed);
}

PSMLink::~PSMLink()
{
    detachSocket();
}

void PSMLink::start()
{
    if (m_started || m_cancelled)
        return;
    m_started = true;
    m_connectTimer = Clock::shared().createTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &ClockTimer::timeout, this, [this] { fail(timeoutText()); });
    m_connectTimer->start(kConnectTimeoutMs);
    m_socket->connectToHost(m_host, m_port);
}

bool PSMLink::send(const QByteArray& bytes)
{
    if (m_cancelled || m_reported || !isReady())
        return false;
    if (m_socket->write(bytes) != bytes.size())
        qCDebug(lcShureLink) << "write to" << m_host << "failed:" << m_socket->errorString();
    // Counted whether or not the write went through: the owner's silence
    // check, not the transport, notices a device that stops answering.
    NetworkStats::shared().add(m_statsTarget, bytes.size(), 0);
    return true;
}

void PSMLink::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    detachSocket();
}

bool PSMLink::isReady() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QString PSMLink::closedText()
{
    return L("Saatja sulges ühenduse", "The transmitter closed the connection");
}

QString PSMLink::timeoutText()
{
    return L("Ühendus aegus – seade ei vasta", "Connection timed out – the device does not answer");
}

void PSMLink::onConnected()
{
    if (m_cancelled || m_reported)
        return;
    if (m_connectTimer)
        m_connectTimer->stop();
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int idle = kKeepAliveIdleSeconds;
    if (::setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) != 0)
        qCDebug(lcShureLink) << "keepalive idle time not set for" << m_host;
    const QPointer<PSMLink> self(this);
    Q_EMIT ready();
    // Bytes that arrived with the handshake do not raise readyRead again.
    if (self && !m_cancelled && !m_reported && m_socket->bytesAvailable() > 0)
        queueRead();
}

void PSMLink::queueRead()
{
    // One read a turn, and only the queued one reads: what a flood of
    // messages brings more waits for the next turn of the event loop, so
    // it never holds the thread for long, however often the socket tells.
    if (m_readQueued)
        return;
    m_readQueued = true;
    QMetaObject::invokeMethod(this, &PSMLink::readAvailable, Qt::QueuedConnection);
}

void PSMLink::readAvailable()
{
    m_readQueued = false;
    const QPointer<PSMLink> self(this);
    if (!readOnce() || !self)
        return;
    if (m_socket->bytesAvailable() > 0)
        queueRead();
}

bool PSMLink::readOnce()
{
    if (m_cancelled || m_reported)
        return false;
    const QByteArray chunk = m_socket->read(kReadLimitBytes);
    if (chunk.isEmpty())
        return true;
    NetworkStats::shared().add(m_statsTarget, 0, chunk.size());
    // The decoder keeps a character split between two reads whole;
    // invalid bytes become U+FFFD. No message holds a control character
    // or a line break of its own.
    m_buffer += PeerText::clean(m_decoder.decode(chunk));
    const QStringList messages = PSMParse::extract(m_buffer);
    // Only an unfinished message can be left; one this long never ends.
    if (m_buffer.size() > kBufferLimitChars)
        m_buffer.clear();
    const QPointer<PSMLink> self(this);
    for (const QString& message : messages) {
        // A receiver may end the attempt inside the signal.
        if (!self || m_cancelled || m_reported)
            return false;
        Q_EMIT received(message.toUtf8());
    }
    return self && !m_cancelled && !m_reported;
}

void PSMLink::onSocketError()
{
    if (m_cancelled || m_reported)
        return;
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        onPeerClosed();
    else
        fail(m_socket->errorString());
}

void PSMLink::onPeerClosed()
{
    if (m_cancelled || m_reported)
        return;
    // What the peer sent before closing is still delivered first, all of it.
    const QPointer<PSMLink> self(this);
    while (self && m_socket->bytesAvailable() > 0) {
        if (!readOnce())
            return;
    }
    if (self)
        fail(closedText());
}

void PSMLink::fail(const QString& text)
{
    if (m_cancelled || m_reported)
        return;
    m_reported = true;
    qCDebug(lcShureLink) << "link to" << m_host << m_port << "failed:" << text;
    if (m_connectTimer)
        m_connectTimer->stop();
    // Nothing more comes from this socket; a connection still being set up
    // (the time-out) is given up here, an established one by cancel().
    m_socket->disconnect(this);
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        m_socket->abort();
    Q_EMIT failed(text);
}

void PSMLink::detachSocket()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}
