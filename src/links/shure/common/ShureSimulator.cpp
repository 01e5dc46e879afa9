#include "links/shure/common/ShureSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMParse.h"

#include "links/shure/common/ShureSimClient.h"
#include "platform/AppEnd.h"
#include "platform/Clock.h"
#include "platform/InboxThread.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <algorithm>
#include <limits>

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

namespace {

/// A listener that hands each accepted socket over as it is.
class ShureSimListener final : public QTcpServer
{
public:
    ShureSimListener(std::function<void(qintptr)> accept, QObject* parent)
        : QTcpServer(parent)
        , m_accept(std::move(accept))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { m_accept(descriptor); }

private:
    std::function<void(qintptr)> m_accept;
};

} // namespace

ShureSimDevice::ShureSimDevice(QObject* parent)
    : QObject(parent)
    , m_server(new ShureSimListener([this](qintptr descriptor) { accept(descriptor); }, this))
{
}

ShureSimDevice::~ShureSimDevice()
{
    stop();
}

bool ShureSimDevice::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 ShureSimDevice::port() const
{
    return m_server->serverPort();
}

void ShureSimDevice::stop()
{
    m_server->close();
    m_clients.clear();
    // Those still writing their last answers go too. Deleted later: this
    // may run between a client's turn and what it was called from.
    for (ShureSimClient* client : findChildren<ShureSimClient*>(Qt::FindDirectChildrenOnly)) {
        client->disconnect(this);
        client->end();
        client->deleteLater();
    }
    m_later.clear();
    delete m_laterTimer;
}

void ShureSimDevice::accept(qintptr descriptor)
{
    auto* client = new ShureSimClient(descriptor, this);
    m_clients.try_emplace(client);
    connect(client, &ShureSimClient::readable, this, [this, client] { turn(client); });
    connect(client, &ShureSimClient::wrote, this, [this, client] { tookSome(client); });
    connect(client, &ShureSimClient::ended, this, [this, client] { ended(client); });
    client->watchInput();
}

void ShureSimDevice::turn(ShureSimClient* client)
{
    // What the simulator's callers handed over waits for one turn, not for
    // every client's: it may stop this device, which then has no clients.
    InboxThread::betweenTurns();
    m_turnBytes = 0;
    m_turnOf = client;
    int reads = 0;
    const auto turnOver = qScopeGuard([this, &reads] {
        m_turnOf = nullptr;
        m_turnPeak.replyBytes = std::max(m_turnPeak.replyBytes, m_turnBytes);
        m_turnPeak.reads = std::max(m_turnPeak.reads, reads);
    });
    for (;;) {
        const auto it = m_clients.find(client);
        if (it == m_clients.end())
            return;
        Reader& reader = it->second;
        reader.turnQueued = false;
        if (client->unsentBytes() > ShureSimClient::kUnsentBytesLimit) {
            reader.waiting = true; // tookSome() goes on
            return;
        }
        if (reader.next < reader.pending.size()) {
            if (m_turnBytes >= kTurnReplyBytes)
                break;
            const ShureSimFrames::Frame frame = reader.pending.at(reader.next++);
            if (frame.overlong)
                say(kRefusal, client);
            else
                command(frame.command, client);
            continue;
        }
        reader.pending.clear();
        reader.next = 0;
        if (reads > 0 || reader.inputEnded)
            break;
        ++reads;
        QByteArray chunk;
        const ShureSimClient::Input input = client->read(chunk, kReadBytes);
        if (input == ShureSimClient::Input::failed)
            return; // ended() dropped it
        if (input == ShureSimClient::Input::ended)
            reader.inputEnded = true;
        else if (input == ShureSimClient::Input::some)
            reader.pending = reader.frames.take(QString(reader.decoder.decode(chunk)));
        else
            break;
    }
    const auto it = m_clients.find(client);
    if (it != m_clients.end())
        afterTurn(client, it->second);
}

void ShureSimDevice::afterTurn(ShureSimClient* client, Reader& reader)
{
    if (reader.next < reader.pending.size()) {
        queueTurn(client);
    } else if (reader.inputEnded) {
        // What it asked before its end of stream is answered; it leaves once that is written.
        m_clients.erase(client);
        client->closeWhenWritten();
    } else {
        client->watchInput();
    }
}

void ShureSimDevice::queueTurn(ShureSimClient* client)
{
    Reader& reader = m_clients.at(client);
    if (reader.turnQueued)
        return;
    reader.turnQueued = true;
    // The client as context: a turn still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(
        client, [this, client] { turn(client); }, Qt::QueuedConnection);
}

void ShureSimDevice::tookSome(ShureSimClient* client)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end() || !it->second.waiting ||
        client->unsentBytes() > ShureSimClient::kUnsentBytesLimit)
        return;
    it->second.waiting = false;
    queueTurn(client);
}

void ShureSimDevice::ended(ShureSimClient* client)
{
    m_clients.erase(client);
    client->disconnect(this);
    client->deleteLater();
}

bool ShureSimDevice::canTake(const ShureSimClient* client)
{
    return client->unsentBytes() <= ShureSimClient::kUnsentBytesLimit;
}

int ShureSimDevice::clientCount() const
{
    return int(std::ranges::count_if(m_clients, [](const auto& entry) { return canTake(entry.first); }));
}

qint64 ShureSimDevice::queuedBytes() const
{
    qint64 bytes = 0;
    for (const ShureSimClient* client : findChildren<ShureSimClient*>(Qt::FindDirectChildrenOnly))
        bytes += client->unsentBytes();
    return bytes;
}

void ShureSimDevice::say(const QString& reply, ShureSimClient* to)
{
    const QByteArray bytes = (QStringLiteral("< ") + reply + QStringLiteral(" >")).toUtf8();
    if (to) {
        // An answer in its own turn always goes (the turn stops past the
        // bound); what it is told besides (samples) waits no more than what
        // is told to all.
        if (m_clients.contains(to) && (to == m_turnOf || canTake(to))) {
            to->queue(bytes);
            m_turnBytes += bytes.size();
        }
        return;
    }
    // A client past the bound misses what is told to all until it took
    // enough, so what waits for one that never reads stays bounded; the
    // one whose turn it is hears it as its answer. Queuing only keeps the
    // bytes (they are written when the event loop turns), so no client
    // leaves during this walk.
    for (const auto& [client, reader] : m_clients) {
        if (client == m_turnOf || canTake(client)) {
            client->queue(bytes);
            m_turnBytes += bytes.size();
        }
    }
}

void ShureSimDevice::sayLater(qint64 delayMs, const QString& reply)
{
    const qint64 due = Clock::shared().monotonicMs() + delayMs;
    m_later[delayMs].push_back(Later{due, reply});
    // A later reply of the same delay is due after those before it: the timer stays as it is.
    if (!m_laterTimer || !m_laterTimer->isActive() || due < m_laterDueMs)
        armLater();
}

void ShureSimDevice::armLater()
{
    std::optional<qint64> next;
    for (const auto& [delay, waiting] : m_later) {
        if (!waiting.empty())
            next = std::min(next.value_or(waiting.front().dueMs), waiting.front().dueMs);
    }
    if (!next)
        return;
    if (!m_laterTimer) {
        m_laterTimer = Clock::shared().createTimer(this);
        m_laterTimer->setSingleShot(true);
        connect(m_laterTimer, &ClockTimer::timeout, this, &ShureSimDevice::sayDue);
    }
    m_laterDueMs = *next;
    m_laterTimer->start(std::max<qint64>(0, *next - Clock::shared().monotonicMs()));
}

void ShureSimDevice::sayDue()
{
    const qint64 now = Clock::shared().monotonicMs();
    for (;;) {
        // The earliest due of the delays' queues, each in order.
        std::deque<Later>* earliest = nullptr;
        for (auto& [delay, waiting] : m_later) {
            if (!waiting.empty() && waiting.front().dueMs <= now &&
                (!earliest || waiting.front().dueMs < earliest->front().dueMs))
                earliest = &waiting;
        }
        if (!earliest)
            break;
        const QString reply = std::move(earliest->front().reply);
        earliest->pop_front();
        say(reply);
    }
    armLater();
}

// ---- the family's devices ------------------------------------------------------------------

ShureSimulator::ShureSimulator(QString prefix, int maxNumber, quint16 portBase, const QString& threadName)
    : m_prefix(std::move(prefix))
    , m_maxNumber(maxNumber)
    , m_portBase(portBase)
    , m_thread(threadName)
{
    // Its devices' sockets and timers need the application's event
    // dispatcher to end: a simulator that outlives the application (a
    // shared one) ends its devices as the application goes.
    AppEnd::hold(this, [this] { end(); });
}

ShureSimulator::~ShureSimulator()
{
    AppEnd::release(this);
    end();
}

void ShureSimulator::end()
{
    m_thread.finish([this] { retireAll(); });
}

void ShureSimulator::retire(std::unique_ptr<ShureSimDevice> device)
{
    device->stop(); // the port is free at once
    // Deleted later: this may run between two turns of its clients.
    device.release()->deleteLater();
}

void ShureSimulator::retireAll()
{
    for (auto& [host, device] : m_devices)
        retire(std::move(device));
    m_devices.clear();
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

std::optional<quint16> ShureSimulator::portOf(const QString& host)
{
    const std::optional<int> n = number(host);
    if (!n)
        return std::nullopt;
    if (m_portBase == 0) {
        return withDevice(host, [](const ShureSimDevice* running) {
            return running ? std::optional(running->port()) : std::nullopt;
        });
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
    const bool systemPicks = m_portBase == 0;
    const std::optional<quint16> wanted = systemPicks ? std::optional<quint16>(0) : portOf(host);
    if (!wanted)
        return std::nullopt;
    std::optional<quint16> port = systemPicks ? std::nullopt : wanted;
    m_thread.run([&] {
        if (!m_devices.contains(host)) {
            std::unique_ptr<ShureSimDevice> made = makeDevice(*n);
            if (made && made->listen(*wanted))
                m_devices.emplace(host, std::move(made));
        }
        if (systemPicks) {
            if (const ShureSimDevice* running = device(host))
                port = running->port();
        }
    });
    return port;
}

void ShureSimulator::stop(const QString& host)
{
    m_thread.post([this, host] {
        const auto it = m_devices.find(host);
        if (it == m_devices.end())
            return;
        retire(std::move(it->second));
        m_devices.erase(it);
    });
}

void ShureSimulator::stopAll()
{
    m_thread.post([this] { retireAll(); });
}

bool ShureSimulator::running(const QString& host)
{
    return withDevice(host, [](const ShureSimDevice* running) { return running != nullptr; });
}

int ShureSimulator::clientCount(const QString& host)
{
    return withDevice(host,
                      [](const ShureSimDevice* running) { return running ? running->clientCount() : 0; });
}

ShureSimDevice* ShureSimulator::device(const QString& host) const
{
    const auto it = m_devices.find(host);
    return it == m_devices.end() ? nullptr : it->second.get();
}
