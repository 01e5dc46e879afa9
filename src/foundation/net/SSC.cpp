/*
 * Asks devices questions as JSON over UDP, either once or in a standing conversation. For single
 * questions, get() merges its paths into one tree and awaits request(), which awaits exchange() up
 * to twice; each exchange has its own socket and timer, and whatever ends it goes through one
 * finish(). For a conversation, SSCLink holds one connected socket, queues datagrams until the
 * connection stands and hands arrivals on by signal. Both ways parse with parseReply() and count
 * traffic in NetworkStats when a target label is given. A link sends nothing before start(), and
 * cancel() is final.
 */
#include "foundation/net/SSC.h"

#include "foundation/data/PeerText.h"
#include "foundation/data/TextBlanks.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/net/SSCErrors.h"
#include "foundation/net/TypedAddress.h"
#include "platform/Clock.h"
#include "platform/DeleteLater.h"

#include <QCoroSignal>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <functional>
#include <utility>

Q_LOGGING_CATEGORY(lcSSC, "cvair.net.ssc")

size_t qHash(const SSCEndpoint& endpoint, size_t seed) noexcept
{
    // Browsed devices may all have an empty host until they are resolved, so the service identity
    // is mixed in to spread them over the buckets.
    if (endpoint.service)
        return qHashMulti(seed, endpoint.host, endpoint.port, endpoint.service->name, endpoint.service->type,
                          endpoint.service->domain);
    return qHashMulti(seed, endpoint.host, endpoint.port);
}

size_t qHash(const SSCTarget& target, size_t seed) noexcept
{
    return qHashMulti(seed, target.key, qHash(target.endpoint), target.display, target.manual);
}

std::optional<SSCTarget> SSCTarget::typed(const QString& text)
{
    const std::optional<TypedAddress> address = TypedAddress::read(text);
    if (!address)
        return std::nullopt;
    return SSCTarget{QStringLiteral("ip:") + text,
                     SSCEndpoint::hostPort(address->host, address->port.value_or(SSCEndpoint::kDefaultPort)),
                     address->host, true};
}

namespace {

/// One datagram out, one datagram back, finished exactly once by whichever
/// comes first: the reply, an error or the time-out.
class Exchange final : public QObject
{
    Q_OBJECT
public:
    Exchange(QByteArray datagram, SSCEndpoint to, qint64 timeoutMs, QString statsTarget, std::stop_token stop)
        : m_datagram(std::move(datagram))
        , m_to(std::move(to))
        , m_timeoutMs(timeoutMs)
        , m_statsTarget(std::move(statsTarget))
        , m_stop(std::move(stop))
    {
        m_timer = Clock::shared().createTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &ClockTimer::timeout, this, [this] { finish(std::nullopt); });
        connect(&m_socket, &QUdpSocket::connected, this, &Exchange::send);
        connect(&m_socket, &QUdpSocket::readyRead, this, &Exchange::receive);
        // A refused port or a failed name lookup ends the wait at once instead of running into the
        // time-out.
        connect(&m_socket, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            qCDebug(lcSSC) << "exchange with" << m_to.host << m_to.port << "failed:" << error;
            finish(std::nullopt);
        });
    }

    void start()
    {
        // This finish comes before anyone can wait for finished(), so exchange() asks isDone()
        // after start().
        if (m_to.host.isEmpty() || m_stop.stop_requested()) {
            finish(std::nullopt);
            return;
        }
        // Started before connecting, so that a slow name lookup counts against the time-out as
        // well.
        m_timer->start(m_timeoutMs);
        if (m_stop.stop_possible())
            m_onStop.emplace(m_stop, [this] {
                // The callback runs inside request_stop(), on whichever thread calls it, so it
                // only queues the finish for this object's event loop. If the object is gone by
                // then, Qt drops the queued call.
                QMetaObject::invokeMethod(
                    this, [this] { finish(std::nullopt); }, Qt::QueuedConnection);
            });
        m_socket.connectToHost(m_to.host, m_to.port);
        // connectToHost() may reach the connected state before it returns. Whether the signal or
        // this check comes first, m_sent lets the datagram out only once.
        if (!m_done && m_socket.state() == QAbstractSocket::ConnectedState)
            send();
    }

    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] SSC::ExchangeResult result() const { return {m_reply, m_host}; }

Q_SIGNALS:
    void finished();

private:
    void send()
    {
        if (m_sent || m_done)
            return;
        m_sent = true;
        // Taken before the write, so the result names the peer even when sending fails or no reply
        // comes.
        m_host = SSC::hostString(m_socket.peerAddress().toString());
        if (m_socket.write(m_datagram) != m_datagram.size()) {
            qCDebug(lcSSC) << "send to" << m_to.host << m_to.port << "failed:" << m_socket.errorString();
            finish(std::nullopt);
            return;
        }
        // Counted only after the whole datagram was written: a 50-byte request adds 78 bytes to
        // the target.
        if (!m_statsTarget.isEmpty())
            NetworkStats::shared().addDatagram(m_statsTarget, m_datagram.size());
    }

    void receive()
    {
        // The first valid datagram sets m_done through finish() and so ends the loop; later ones
        // are not looked at.
        while (!m_done && m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            if (!datagram.isValid())
                continue;
            const QByteArray data = datagram.data();
            // An empty datagram also ends the exchange, but as "no reply", which makes request()
            // use its second attempt.
            finish(data.isEmpty() ? std::nullopt : std::optional(data));
        }
    }

    void finish(std::optional<QByteArray> reply)
    {
        if (m_done)
            return;
        // Set before the socket is aborted, so that a signal raised by the abort finds the
        // exchange closed and cannot finish it twice.
        m_done = true;
        m_timer->stop();
        // Closed before anyone resumes, so a late reply has nowhere to land.
        m_socket.abort();
        if (reply && !m_statsTarget.isEmpty())
            NetworkStats::shared().addDatagram(m_statsTarget, -1, reply->size());
        // Stored before the signal, because the waiting coroutine reads result() as soon as it
        // goes on.
        m_reply = std::move(reply);
        Q_EMIT finished();
    }

    QUdpSocket m_socket{this};
    ClockTimer* m_timer = nullptr;
    QByteArray m_datagram;
    SSCEndpoint m_to;
    qint64 m_timeoutMs;
    QString m_statsTarget;
    std::stop_token m_stop;
    // Optional because a stop_callback registers itself on construction and cannot be moved; it is
    // built in start(), and only for a token that can be stopped.
    std::optional<std::stop_callback<std::function<void()>>> m_onStop;
    bool m_sent = false;
    bool m_done = false;
    std::optional<QByteArray> m_reply;
    QString m_host;
};

} // namespace

namespace SSC {

QCoro::Task<ExchangeResult> exchange(QByteArray datagram, SSCEndpoint to, qint64 timeoutMs,
                                     QString statsTarget, std::stop_token stop)
{
    // The finish may run inside one of the socket's own signals; the socket
    // is therefore deleted later, not when this frame ends.
    std::unique_ptr<Exchange, DeleteLater> ex(
        new Exchange(std::move(datagram), std::move(to), timeoutMs, std::move(statsTarget), std::move(stop)));
    ex->start();
    // An exchange that already finished inside start() will not emit again, so awaiting its signal
    // would never return.
    if (!ex->isDone())
        co_await qCoro(ex.get(), &Exchange::finished);
    co_return ex->result();
}

QCoro::Task<Reply> request(JSONValue request, SSCEndpoint to, QString statsTarget, std::stop_token stop)
{
    Reply result;
    // Encoded once, so both attempts send identical bytes.
    const auto bytes = request.encodedBytes();
    if (!bytes) {
        qCWarning(lcSSC) << "request holds a number JSON cannot carry; not sent";
        co_return result;
    }
    // A silent device costs 2 × 2000 ms. Each attempt opens a new socket, so a late answer to the
    // first is not taken for an answer to the second. After an immediate error the second attempt
    // follows without a pause.
    for (int attempt = 0; attempt < 2 && !stop.stop_requested(); ++attempt) {
        const ExchangeResult ex = co_await exchange(*bytes, to, kRequestTimeoutMs, statsTarget, stop);
        // An attempt that never connected does not wipe the address learned by the one before.
        if (!ex.host.isEmpty())
            result.host = ex.host;
        if (ex.reply) {
            result.value = parseReply(*ex.reply);
            if (result.value)
                break;
        }
    }
    co_return result;
}

QCoro::Task<GetResult> get(QList<QStringList> paths, SSCEndpoint from, QString statsTarget)
{
    GetResult result;
    JSONValue::Object query;
    // The paths device/name and device/serial share their first level and give
    // {"device":{"name":null,"serial":null}}.
    for (const QStringList& path : paths)
        insert(path, JSONValue(), query);
    const Reply combined = co_await request(JSONValue(query), from, statsTarget);
    result.host = combined.host;
    if (!combined.value)
        co_return result;
    // Depends on the combined request alone; the values may still be empty when every path was
    // missing or null.
    result.reachable = true;

    QList<QStringList> missing;
    for (const QStringList& path : paths) {
        const auto found = value(path, *combined.value);
        if (found && !found->isNull())
            result.values.insert(path.join(u'/'), *found);
        else
            missing.append(path);
    }
    // With a single path, asking alone would only repeat the same request.
    if (paths.size() > 1) {
        // An error for one path spoils a combined reply; ask the rest alone.
        for (const QStringList& path : missing) {
            JSONValue::Object single;
            insert(path, JSONValue(), single);
            // The paths are asked one after another, so each silent one can add both time-outs of
            // request() to the total.
            const Reply alone = co_await request(JSONValue(single), from, statsTarget);
            if (!alone.value || isError(*alone.value))
                continue;
            // Unlike the combined pass, a null is accepted here: the device was asked for this
            // path alone, so null is its answer.
            if (const auto found = value(path, *alone.value))
                result.values.insert(path.join(u'/'), *found);
        }
    }
    co_return result;
}

void insert(const QStringList& path, const JSONValue& value, JSONValue::Object& into)
{
    if (path.isEmpty())
        return;
    if (path.size() == 1) {
        // Replaces whatever stood under the key, a whole subtree included.
        into.insert(path.first(), value);
        return;
    }
    JSONValue::Object level;
    // Works on a copy of the level and puts it back afterwards. Setting a/b to 1 in {"a":{"c":2}}
    // copies {"c":2}, adds b and stores {"b":1,"c":2} under a, so siblings survive.
    if (const auto existing = into.constFind(path.first()); existing != into.cend())
        level = existing->objectValue().value_or(JSONValue::Object());
    insert(path.mid(1), value, level);
    into.insert(path.first(), JSONValue(std::move(level)));
}

std::optional<JSONValue> value(const QStringList& path, const JSONValue& in)
{
    std::optional<JSONValue> current = in;
    // current holds a value at the start of each pass, since a missing level returns at once.
    // Looking up a/b in {"a":5} stops in the second pass because 5 is not an object.
    for (const QString& segment : path) {
        if (!current->isObject())
            return std::nullopt;
        current = (*current)[segment];
        if (!current)
            return std::nullopt;
    }
    return current;
}

JSONValue subscribeMessage(const JSONValue::Object& tree, const JSONValue& options)
{
    JSONValue::Object withOptions = tree;
    // Added to a copy, so the caller's tree stays as it is; a "#" member already in the tree is
    // replaced.
    withOptions.insert(QStringLiteral("#"), options);
    return JSONValue::object(
        {{QStringLiteral("osc"),
          JSONValue::object({{QStringLiteral("state"),
                              JSONValue::object({{QStringLiteral("subscribe"),
                                                  JSONValue::array({JSONValue(withOptions)})}})}})}});
}

std::optional<JSONValue> parseReply(const QByteArray& bytes)
{
    // Only the tail is trimmed: for {"a":1} followed by CR, LF and NUL, end goes from 10 to 7.
    qsizetype end = bytes.size();
    while (end > 0) {
        const char c = bytes.at(end - 1);
        if (c != '\0' && c != '\n' && c != '\r' && c != ' ')
            break;
        --end;
    }
    if (end == 0)
        return std::nullopt;
    if (end == bytes.size())
        return PeerText::parseJSON(bytes);
    // A view of the bytes, not a copy: the standing links read every
    // datagram into one reused buffer.
    return PeerText::parseJSON(QByteArray::fromRawData(bytes.constData(), end));
}

const JSONValue* field(const JSONValue& value, const QString& key)
{
    // An exact key wins even when a padded one such as " name" comes earlier. The returned pointer
    // leads into value and must not outlive it.
    if (const JSONValue* exact = value.member(key))
        return exact;
    for (const auto& [name, member] : value.members()) {
        if (TextBlanks::spacesAndTabsTrimmed(name) == key)
            return &member;
    }
    return nullptr;
}

QString hostString(const QString& host)
{
    const QStringList pieces = host.split(u'%', Qt::SkipEmptyParts);
    // "fe80::1%en0" becomes "fe80::1"; an empty text, or one made only of "%", comes back
    // unchanged.
    return pieces.isEmpty() ? host : pieces.first();
}

QString hostString(const std::optional<SSCEndpoint>& endpoint)
{
    if (!endpoint || endpoint->service)
        return {};
    return hostString(endpoint->host);
}

} // namespace SSC

SSCLink::SSCLink(SSCEndpoint endpoint, QString statsTarget, QObject* parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_statsTarget(std::move(statsTarget))
    , m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &SSCLink::readPending);
    connect(m_socket, &QUdpSocket::connected, this, [this] {
        // Set before the queue is written, so anything sent from a slot of connected() goes
        // straight out, after the queued datagrams and in order. The queue is emptied by the
        // exchange before the loop starts.
        m_connected = true;
        for (const QByteArray& bytes : std::exchange(m_waiting, {}))
            write(bytes);
        Q_EMIT connected();
    });
    connect(m_socket, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        qCDebug(lcSSC) << "link to" << m_endpoint.host << m_endpoint.port << "error:" << error;
        // Once connected, errors are those of single datagrams (an ICMP
        // refusal among them); the socket goes on receiving.
        if (m_connected || m_failed || m_cancelled)
            return;
        // Final for this link: start() will not connect a second time, and nothing is queued from
        // here on.
        m_failed = true;
        m_waiting.clear();
        Q_EMIT failed(m_socket->errorString());
    });
}

SSCLink::~SSCLink() = default;

void SSCLink::start()
{
    if (m_started || m_cancelled)
        return;
    m_started = true;
    m_socket->connectToHost(m_endpoint.host, m_endpoint.port);
}

bool SSCLink::send(const JSONValue& request)
{
    if (m_cancelled)
        return false;
    const auto bytes = request.encodedBytes();
    if (!bytes) {
        qCWarning(lcSSC) << "request holds a number JSON cannot carry; not sent";
        return false;
    }
    return sendDatagram(*bytes);
}

bool SSCLink::sendDatagram(const QByteArray& datagram)
{
    if (m_cancelled)
        return false;
    // Counted when the datagram is accepted, not when it is written, so a queued one is not
    // counted again once the connection stands.
    if (!m_statsTarget.isEmpty())
        NetworkStats::shared().addDatagram(m_statsTarget, datagram.size());
    if (m_connected)
        write(datagram);
    else if (!m_failed)
        m_waiting.append(datagram);
    return true;
}

void SSCLink::cancel()
{
    // Set first, so that handlers set off by the abort, and a readPending() loop further up the
    // stack, see the link as closed.
    m_cancelled = true;
    m_waiting.clear();
    m_socket->abort();
}

void SSCLink::write(const QByteArray& bytes)
{
    // A failed write is only logged; the link stays usable for the next datagram.
    if (m_socket->write(bytes) != bytes.size())
        qCDebug(lcSSC) << "send to" << m_endpoint.host << m_endpoint.port
                       << "failed:" << m_socket->errorString();
}

void SSCLink::readPending()
{
    bool delivered = false;
    // Checked on each pass, because a receiver may cancel the link from inside deliver().
    while (!m_cancelled && m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        if (size < 0)
            break;
        m_buffer.resize(size);
        deliver(m_socket->readDatagram(m_buffer.data(), size));
        // Set even when the read failed or gave an empty datagram: a read took place, which is all
        // the socket needs to notify again.
        delivered = true;
    }
    if (delivered || m_cancelled)
        return;
    // Readable without a datagram: the socket holds an error (an ICMP
    // refusal). Qt reads the socket again only after a read, so one read
    // clears the error; a datagram that arrived meanwhile is delivered.
    m_buffer.resize(kMaxDatagramBytes);
    deliver(m_socket->readDatagram(m_buffer.data(), kMaxDatagramBytes));
}

void SSCLink::take(QByteArrayView datagram)
{
    if (m_cancelled)
        return;
    // The datagram must not be a view of m_buffer itself, since resizing may move those bytes
    // before they are copied.
    m_buffer.resize(datagram.size());
    std::copy(datagram.begin(), datagram.end(), m_buffer.begin());
    deliver(datagram.size());
}

void SSCLink::deliver(qint64 read)
{
    if (read <= 0)
        return; // empty, or the error of one datagram
    // Cuts the buffer to what was really read. After the 65536-byte read a 40-byte datagram would
    // otherwise be parsed with leftover bytes behind it.
    m_buffer.resize(read);
    if (!m_statsTarget.isEmpty())
        NetworkStats::shared().addDatagram(m_statsTarget, -1, read);
    // A receiver may cancel the link here, which then skips the parsing, but must not delete it
    // directly, because members are read right after the signal.
    Q_EMIT datagramReceived(m_buffer);
    // A link whose owner reads the bytes itself parses nothing twice.
    if (m_cancelled || !isSignalConnected(QMetaMethod::fromSignal(&SSCLink::replyReceived)))
        return;
    // A datagram that is not JSON was still counted and passed on raw; it just gives no
    // replyReceived().
    if (const auto reply = SSC::parseReply(m_buffer))
        Q_EMIT replyReceived(*reply);
}

#include "SSC.moc"
