#include "fakes/FakeShureDevice.h"

#include "links/shure/common/PSMParse.h"
#include "platform/Clock.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

FakeShureDevice::Table FakeShureDevice::p10t()
{
    Table t;
    t.channels = {1, 2};
    t.values.insert({kDevice, QStringLiteral("DEVICE_NAME")}, QStringLiteral("P10T Fake"));
    t.values.insert({kDevice, QStringLiteral("MODEL")}, QStringLiteral("P10T"));
    t.values.insert({kDevice, QStringLiteral("RF_BAND")}, QStringLiteral("G10E"));
    const QStringList frequencies{QStringLiteral("518000"), QStringLiteral("520125")};
    for (int ch : t.channels) {
        const auto set = [&](const char* key, const QString& value) {
            t.values.insert({ch, QString::fromLatin1(key)}, value);
        };
        set("CHAN_NAME", QStringLiteral("IEM %1").arg(ch));
        set("FREQUENCY", frequencies[ch - 1]);
        set("GROUP_CHAN", QStringLiteral("01,%1").arg(ch + 4, 2, 10, QLatin1Char('0')));
        set("RF_TX_LVL", QStringLiteral("10"));
        set("RF_MUTE", QStringLiteral("OFF"));
        set("AUDIO_TX_MODE", QStringLiteral("3"));
        set("AUDIO_IN_LINE_LVL", QStringLiteral("1"));
        set("AUDIO_IN_LVL", QStringLiteral("0"));
        set("METER_RATE", QStringLiteral("0"));
        set("AUDIO_IN_LVL_L", QStringLiteral("0"));
        set("AUDIO_IN_LVL_R", QStringLiteral("0"));
    }
    t.bracedKeys = {QStringLiteral("DEVICE_NAME"), QStringLiteral("CHAN_NAME")};
    t.meterRateKey = QStringLiteral("METER_RATE");
    t.meterKeys = {QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("AUDIO_IN_LVL_R")};
    return t;
}

FakeShureDevice::FakeShureDevice(Table table, const QHostAddress& address, quint16 port, QObject* parent)
    : QObject(parent)
    , m_table(std::move(table))
    , m_address(address)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeShureDevice::acceptPending);
    if (!m_server.listen(address, port))
        qWarning("FakeShureDevice: cannot listen on %s:%u: %s", qPrintable(address.toString()), port,
                 qPrintable(m_server.errorString()));
    m_port = m_server.serverPort();
}

FakeShureDevice::~FakeShureDevice()
{
    for (int fd : std::as_const(m_stallFds))
        ::close(fd);
    if (m_stallFd >= 0)
        ::close(m_stallFd);
}

void FakeShureDevice::setValue(int channel, const QString& key, const QString& value)
{
    m_table.values.insert({channel, key}, value);
    if (key == m_table.meterRateKey)
        updateMeterTimers();
}

std::optional<QString> FakeShureDevice::value(int channel, const QString& key) const
{
    const auto it = m_table.values.constFind({channel, key});
    if (it == m_table.values.cend())
        return std::nullopt;
    return *it;
}

void FakeShureDevice::sendRaw(const QByteArray& bytes)
{
    for (const auto& client : std::as_const(m_clients))
        if (client) {
            client->write(bytes);
            client->flush();
        }
}

void FakeShureDevice::closeConnections()
{
    for (const auto& client : std::as_const(m_clients))
        if (client) {
            client->flush();
            client->disconnectFromHost();
        }
}

void FakeShureDevice::stopListening()
{
    m_server.close();
}

void FakeShureDevice::stallHandshakes()
{
    m_server.close();
    // A listening socket with a backlog of one that is never accepted from,
    // filled by one connection of our own: the kernel then drops every
    // further handshake, and the client waits for its own time-out.
    m_stallFd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_stallFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_port);
    addr.sin_addr.s_addr = htonl(m_address.toIPv4Address());
    if (::bind(m_stallFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_stallFd, 0) != 0) {
        qWarning("FakeShureDevice: cannot stall port %u", m_port);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        m_stallFds.append(filler);
    }
}

int FakeShureDevice::connectionCount() const
{
    int count = 0;
    for (const auto& client : m_clients)
        if (client && client->state() == QAbstractSocket::ConnectedState)
            ++count;
    return count;
}

void FakeShureDevice::acceptPending()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        m_clients.append(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_buffers.remove(client);
            client->deleteLater();
        });
        Q_EMIT clientConnected();
    }
}

void FakeShureDevice::readFrom(QTcpSocket* client)
{
    QString& buffer = m_buffers[client];
    buffer += QString::fromUtf8(client->readAll());
    for (const QString& command : PSMParse::extract(buffer)) {
        m_commands.append(command);
        Q_EMIT commandReceived(command);
        if (!m_silent)
            handle(client, command);
    }
}

void FakeShureDevice::handle(QTcpSocket* client, const QString& command)
{
    const auto message = PSMParse::message(command);
    const QString error = QStringLiteral("< ") + m_table.replyType + QStringLiteral(" ERR >");
    if (!message || (message->type != u"GET" && message->type != u"SET")) {
        client->write(error.toUtf8());
        return;
    }
    const int channel = message->channel.value_or(kDevice);
    const KeyMode mode = m_keyModes.value(message->key, KeyMode::answer);
    if (mode == KeyMode::ignore)
        return;
    if (!m_table.values.contains({channel, message->key})) {
        client->write(error.toUtf8());
        return;
    }
    if (message->type == u"SET" && mode == KeyMode::answer)
        setValue(channel, message->key, message->value);
    reply(client, channel, message->key);
}

void FakeShureDevice::reply(QTcpSocket* client, int channel, const QString& key)
{
    client->write(replyText(channel, key).toUtf8());
}

QString FakeShureDevice::replyText(int channel, const QString& key) const
{
    QString value = m_table.values.value({channel, key});
    if (m_table.bracedKeys.contains(key))
        value = u'{' + value + u'}';
    const QString where = channel == kDevice ? QString() : QString::number(channel) + u' ';
    return QStringLiteral("< ") + m_table.replyType + u' ' + where + key + u' ' + value +
           QStringLiteral(" >");
}

void FakeShureDevice::updateMeterTimers()
{
    if (m_table.meterRateKey.isEmpty())
        return;
    for (int channel : std::as_const(m_table.channels)) {
        const int rateMs = m_table.values.value({channel, m_table.meterRateKey}).toInt();
        ClockTimer*& timer = m_meterTimers[channel];
        if (rateMs <= 0) {
            if (timer)
                timer->stop();
            continue;
        }
        if (!timer) {
            timer = Clock::shared().createTimer(this);
            connect(timer, &ClockTimer::timeout, this, [this, channel] { sendMeters(channel); });
        }
        timer->start(rateMs);
    }
}

void FakeShureDevice::sendMeters(int channel)
{
    if (m_silent)
        return;
    QString text;
    for (const QString& key : std::as_const(m_table.meterKeys)) {
        const QString value = m_table.values.value({channel, key}, QStringLiteral("0"));
        text += QStringLiteral("< ") + m_table.sampleType + u' ' + QString::number(channel) + u' ' + key +
                u' ' + value + QStringLiteral(" >");
    }
    sendRaw(text.toUtf8());
}
