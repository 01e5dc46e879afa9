#include "links/dante/network/DanteARCSession.h"

#include "foundation/net/NetworkStats.h"
#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteARC.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDanteARC, "cvair.dante.arc")

// ---- reply box -----------------------------------------------------------------------------

std::shared_ptr<DanteReplyBox> DanteReplyBox::create()
{
    return std::shared_ptr<DanteReplyBox>(new DanteReplyBox, [](DanteReplyBox* box) { box->deleteLater(); });
}

void DanteReplyBox::finish(std::optional<QByteArray> reply)
{
    if (std::exchange(m_done, true))
        return;
    m_reply = std::move(reply);
    if (m_timer)
        m_timer->stop();
    QMetaObject::invokeMethod(this, &DanteReplyBox::resumeWaiter, Qt::QueuedConnection);
}

void DanteReplyBox::expireAfter(qint64 ms)
{
    if (m_done)
        return;
    if (!m_timer) {
        m_timer = Clock::shared().createTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &ClockTimer::timeout, this, [this] { finish(std::nullopt); });
    }
    m_timer->start(ms);
}

void DanteReplyBox::resumeWaiter()
{
    m_resumed = true;
    if (std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
        waiter.resume();
}

// ---- session -------------------------------------------------------------------------------

DanteARCSession::DanteARCSession(const QString& host, qint64 port,
                                 const std::optional<NetworkBindTarget>& iface, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_port(port <= 0 ? kDefaultPort : quint16(std::min<qint64>(port, 0xFFFF)))
    , m_socket(new QUdpSocket(this))
    , m_nextId(quint16(QRandomGenerator::global()->bounded(0x7F00) + 256))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &DanteARCSession::readPending);
    connect(m_socket, &QUdpSocket::connected, this, [this] {
        for (const QByteArray& datagram : std::exchange(m_unsent, {}))
            send(datagram);
    });
    connect(m_socket, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A request that cannot go simply finds no reply before its time-out.
        qCDebug(lcDanteARC) << "session to" << m_host << m_port << "error:" << error;
    });
    if (iface && !iface->address.isNull() && !m_socket->bind(iface->address, 0))
        qCDebug(lcDanteARC) << "cannot bind to" << iface->address << m_socket->errorString();
    m_socket->connectToHost(m_host, m_port);
}

DanteARCSession::~DanteARCSession()
{
    cancel();
}

quint16 DanteARCSession::followingId(quint16 id)
{
    return id == 0xFFFF ? 1 : quint16(id + 1);
}

QCoro::Task<std::optional<QByteArray>> DanteARCSession::request(quint16 opcode, QByteArray payload,
                                                                qint64 timeoutMs)
{
    if (m_cancelled)
        co_return std::nullopt;
    m_nextId = followingId(m_nextId);
    const QByteArray datagram = DanteARC::packet(opcode, m_nextId, payload);
    const std::shared_ptr<DanteReplyBox> box = DanteReplyBox::create();
    if (m_waiter)
        m_waiter->finish(std::nullopt);
    m_waitingId = m_nextId;
    m_waiter = box;
    send(datagram);
    box->expireAfter(timeoutMs);
    // From here on the session may be gone; only the box is touched.
    co_return co_await *box;
}

void DanteARCSession::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_unsent.clear();
    if (const std::shared_ptr<DanteReplyBox> waiter = std::exchange(m_waiter, {}))
        waiter->finish(std::nullopt);
    m_socket->abort();
}

void DanteARCSession::send(const QByteArray& datagram)
{
    if (m_cancelled || datagram.isEmpty())
        return;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_unsent.append(datagram);
        return;
    }
    if (m_socket->write(datagram) != datagram.size())
        qCDebug(lcDanteARC) << "send to" << m_host << m_port << "failed:" << m_socket->errorString();
    NetworkStats::shared().add(kStatsTarget, datagram.size(), 0);
}

void DanteARCSession::readPending()
{
    bool read = false;
    while (!m_cancelled && m_socket->hasPendingDatagrams()) {
        take(m_socket->receiveDatagram().data());
        read = true;
    }
    // Readable with nothing queued: the socket holds the error of one
    // datagram (an ICMP refusal), which only a read clears.
    if (!read && !m_cancelled)
        take(m_socket->receiveDatagram().data());
}

void DanteARCSession::take(const QByteArray& datagram)
{
    if (datagram.size() < DanteARC::kReplyHeaderBytes)
        return;
    NetworkStats::shared().add(kStatsTarget, 0, datagram.size());
    if (m_waiter && DanteARC::u16(datagram, 4) == m_waitingId)
        std::exchange(m_waiter, {})->finish(datagram);
}

// ---- one device's routing ------------------------------------------------------------------

namespace DanteARC {

namespace {

constexpr qint64 kRequestTimeoutMs = 1000;
constexpr qint64 kSecondCountTimeoutMs = 1500;

QString noAnswerText(const QString& host, quint16 port)
{
    const QString where = host + u':' + QString::number(port) + u')';
    return L("Seade ei vastanud ARC päringule (", "The device did not answer the ARC request (") + where;
}

QString incompleteText(qsizetype tx, int txCount, qsizetype rx, int rxCount)
{
    const QString counts = QString::number(tx) + u'/' + QString::number(txCount) + QStringLiteral(", RX ") +
                           QString::number(rx) + u'/' + QString::number(rxCount) + u')';
    return L("Osa kanaleid jäi lugemata (TX ", "Some channels could not be read (TX ") + counts;
}

/// Asks for the pages of `channels` channels, `perPage` at a time, one
/// after the other, and gives those read. A missing or refused reply ends
/// the paging, as do a page with fewer records than a full one and a stop
/// request before the next page.
template<class Page>
QCoro::Task<QList<Page>> readPages(DanteARCSession& session, quint16 opcode, int perPage, int channels,
                                   std::stop_token stop, std::optional<Page> (*parse)(const QByteArray&))
{
    QList<Page> pages;
    const int count = (channels + perPage - 1) / perPage;
    for (int p = 0; p < count && !stop.stop_requested(); ++p) {
        const std::optional<QByteArray> reply =
            co_await session.request(opcode, channelQuery(1 + qint64(perPage) * p, 0), kRequestTimeoutMs);
        const std::optional<Page> page = reply ? parse(*reply) : std::nullopt;
        if (!page)
            break;
        pages.append(*page);
        if (page->records < perPage)
            break;
    }
    co_return pages;
}

} // namespace

QCoro::Task<DanteRouting> readRouting(QString host, qint64 port, std::optional<NetworkBindTarget> iface,
                                      std::stop_token stop)
{
    DanteRouting record;
    record.date = Clock::shared().now();
    DanteARCSession session(host, port, iface);

    std::optional<QByteArray> reply =
        co_await session.request(kOpChannelCount, QByteArray(2, '\0'), kRequestTimeoutMs);
    if (!reply)
        reply = co_await session.request(kOpChannelCount, QByteArray(2, '\0'), kSecondCountTimeoutMs);
    const std::optional<ChannelCount> counts = reply ? parseChannelCount(*reply) : std::nullopt;
    if (!counts) {
        record.error = noAnswerText(session.host(), session.port());
        co_return record;
    }
    record.txCount = counts->tx;
    record.rxCount = counts->rx;

    if (record.txCount > 0) {
        const std::optional<QByteArray> namesReply =
            co_await session.request(kOpTxNames, channelQuery(1, record.txCount), kRequestTimeoutMs);
        const QMap<int, QString> names = namesReply ? parseTxNames(*namesReply) : QMap<int, QString>{};
        const QList<TxPage> pages =
            co_await readPages(session, kOpTxPage, kTxPageChannels, record.txCount, stop, &parseTxPage);
        QList<std::pair<int, QString>> collected;
        for (const TxPage& page : pages) {
            collected += page.channels;
            if (!record.sampleRate)
                record.sampleRate = page.sampleRate;
        }
        for (const auto& [number, name] : std::as_const(collected)) {
            if (number > record.txCount)
                continue;
            const auto label = names.constFind(number);
            record.tx.append(
                {number, name, label == names.cend() ? std::nullopt : std::optional<QString>(*label)});
        }
    }

    if (record.rxCount > 0) {
        const QList<RxPage> pages =
            co_await readPages(session, kOpRxPage, kRxPageChannels, record.rxCount, stop, &parseRxPage);
        for (const RxPage& page : pages)
            record.rx += page.channels;
    }

    if (record.tx.size() < record.txCount || record.rx.size() < record.rxCount)
        record.error = incompleteText(record.tx.size(), record.txCount, record.rx.size(), record.rxCount);
    record.date = Clock::shared().now();
    co_return record;
}

} // namespace DanteARC
