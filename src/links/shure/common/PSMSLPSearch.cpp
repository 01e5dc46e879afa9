#include "links/shure/common/PSMSLPSearch.h"

#include "foundation/net/NetworkStats.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr quint8 kSLPVersion = 2;
constexpr quint8 kSLPServiceRequest = 1;
constexpr quint8 kSLPServiceReply = 2;
constexpr quint8 kSLPDirectoryAdvert = 8;
constexpr quint8 kSLPTypeRequest = 9;
constexpr quint8 kSLPTypeReply = 10;
constexpr quint8 kSLPAgentAdvert = 11;
constexpr quint16 kSLPFlagMulticast = 0x2000;

void slpAppend16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void slpAppendString(QByteArray& out, const QByteArray& text)
{
    slpAppend16(out, quint16(text.size()));
    out.append(text);
}

/// Header (with the language tag "en") and body; the length is filled in.
QByteArray slpMessage(quint8 function, quint16 xid, const QByteArray& body)
{
    QByteArray out;
    out.append(char(kSLPVersion));
    out.append(char(function));
    out.append(3, '\0'); // length, below
    slpAppend16(out, kSLPFlagMulticast);
    out.append(3, '\0'); // next extension offset
    slpAppend16(out, xid);
    slpAppendString(out, QByteArrayLiteral("en"));
    out.append(body);
    const auto length = quint32(out.size());
    out[2] = char((length >> 16) & 0xFF);
    out[3] = char((length >> 8) & 0xFF);
    out[4] = char(length & 0xFF);
    return out;
}

quint16 slpRead16(QByteArrayView data, qsizetype at)
{
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

/// One socket of the search thread, closed when it goes.
struct SLPSocket
{
    int fd = -1;
    ~SLPSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

struct PSMSLPSearch::State
{
    std::mutex lock;
    bool running = false;
    bool finished = false;
    std::condition_variable finishedChanged;
    HostCallback onHost;
};

PSMSLPSearch::PSMSLPSearch(QStringList sources, HostCallback onHost, QSet<QString> ownIPs,
                           PSMSLPDestination destination)
    : m_sources(std::move(sources))
    , m_ownIPs(std::move(ownIPs))
    , m_destination(std::move(destination))
    , m_state(std::make_shared<State>())
{
    m_state->onHost = std::move(onHost);
}

PSMSLPSearch::~PSMSLPSearch()
{
    stop();
}

bool PSMSLPSearch::running() const
{
    const std::lock_guard guard(m_state->lock);
    return m_state->running;
}

void PSMSLPSearch::stop()
{
    const std::lock_guard guard(m_state->lock);
    m_state->running = false;
    // Reports are made under the lock, so none is under way or comes later.
    m_state->onHost = nullptr;
}

bool PSMSLPSearch::waitFinished(int ms) const
{
    std::unique_lock guard(m_state->lock);
    if (!m_started)
        return true;
    return m_state->finishedChanged.wait_for(guard, std::chrono::milliseconds(ms),
                                             [this] { return m_state->finished; });
}

void PSMSLPSearch::start()
{
    if (m_started)
        return;
    m_started = true;
    {
        const std::lock_guard guard(m_state->lock);
        m_state->running = true;
    }
    // Made here on the calling (GUI) thread; the search thread only counts.
    NetworkStats* stats = &NetworkStats::shared();
    std::thread([state = m_state, sources = m_sources, own = m_ownIPs, dest = m_destination, stats] {
        pthread_setname_np(pthread_self(), "psm1000.slp");
        const auto isRunning = [&state] {
            const std::lock_guard guard(state->lock);
            return state->running;
        };
        const auto count = [&state, stats](qint64 sent, qint64 received) {
            const std::lock_guard guard(state->lock);
            if (state->running)
                stats->addDatagram(kStatsTarget, sent, received);
        };
        [&] {
            SLPSocket socket{::socket(AF_INET, SOCK_DGRAM, 0)};
            if (socket.fd < 0)
                return;
            const int on = 1;
            ::setsockopt(socket.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            ::setsockopt(socket.fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(INADDR_ANY);
            local.sin_port = htons(dest.localPort);
            if (::bind(socket.fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
                local.sin_port = 0;
                ::bind(socket.fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
            }
            in_addr group{};
            const QByteArray groupText = dest.address.toLatin1();
            if (::inet_pton(AF_INET, groupText.constData(), &group) != 1)
                return;
            if (dest.multicast) {
                for (const QString& source : sources) {
                    ip_mreq membership{};
                    membership.imr_multiaddr = group;
                    if (::inet_pton(AF_INET, source.toLatin1().constData(), &membership.imr_interface) == 1)
                        ::setsockopt(socket.fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership,
                                     sizeof membership);
                }
                const unsigned char ttl = kTTL;
                ::setsockopt(socket.fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
            }
            timeval timeout{0, kReceiveTimeoutMs * 1000};
            ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

            sockaddr_in target{};
            target.sin_family = AF_INET;
            target.sin_addr = group;
            target.sin_port = htons(dest.port);
            const QStringList through = sources.isEmpty() ? QStringList{QStringLiteral("0.0.0.0")} : sources;
            quint16 xid = kFirstXid;
            std::optional<std::chrono::steady_clock::time_point> lastRound;
            QByteArray buffer(kBufferSize, '\0');
            while (isRunning()) {
                const auto now = std::chrono::steady_clock::now();
                if (!lastRound || now - *lastRound >= std::chrono::milliseconds(kRoundMs)) {
                    lastRound = now;
                    const auto [typeRequest, serviceRequest] = round(xid);
                    for (const QString& source : through) {
                        if (dest.multicast) {
                            in_addr outgoing{};
                            if (::inet_pton(AF_INET, source.toLatin1().constData(), &outgoing) == 1)
                                ::setsockopt(socket.fd, IPPROTO_IP, IP_MULTICAST_IF, &outgoing,
                                             sizeof outgoing);
                        }
                        for (const QByteArray* request : {&typeRequest, &serviceRequest}) {
                            if (::sendto(socket.fd, request->constData(), size_t(request->size()), 0,
                                         reinterpret_cast<const sockaddr*>(&target), sizeof target) >= 0)
                                count(request->size(), -1);
                        }
                    }
                }
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                const ssize_t got = ::recvfrom(socket.fd, buffer.data(), size_t(buffer.size()), 0,
                                               reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (got <= 13)
                    continue;
                count(-1, got);
                char text[INET_ADDRSTRLEN] = {};
                if (!::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text))
                    continue;
                const QString sender = QString::fromLatin1(text);
                if (const std::optional<bool> shure =
                        acceptReply(QByteArrayView(buffer.constData(), got), sender, own)) {
                    const std::lock_guard guard(state->lock);
                    if (state->running && state->onHost)
                        state->onHost(sender, *shure);
                }
            }
        }();
        const std::lock_guard guard(state->lock);
        state->finished = true;
        state->finishedChanged.notify_all();
    }).detach();
}

QByteArray PSMSLPSearch::typeRequest(quint16 xid)
{
    QByteArray body;
    slpAppendString(body, {}); // previous responders
    slpAppend16(body, 0xFFFF); // every naming authority
    slpAppendString(body, QByteArrayLiteral("DEFAULT"));
    return slpMessage(kSLPTypeRequest, xid, body);
}

QByteArray PSMSLPSearch::serviceRequest(quint16 xid)
{
    QByteArray body;
    slpAppendString(body, {}); // previous responders
    slpAppendString(body, QByteArrayLiteral("service:shure"));
    slpAppendString(body, QByteArrayLiteral("DEFAULT"));
    slpAppendString(body, {}); // predicate
    slpAppendString(body, {}); // security parameter index
    return slpMessage(kSLPServiceRequest, xid, body);
}

std::pair<QByteArray, QByteArray> PSMSLPSearch::round(quint16& xid)
{
    const quint16 base = xid;
    xid = quint16(base + 2);
    return {typeRequest(quint16(base + 1)), serviceRequest(quint16(base + 2))};
}

std::optional<bool> PSMSLPSearch::acceptReply(QByteArrayView datagram, const QString& sender,
                                              const QSet<QString>& ownIPs)
{
    if (datagram.size() <= 13)
        return std::nullopt;
    const auto function = quint8(datagram[1]);
    if (quint8(datagram[0]) != kSLPVersion ||
        (function != kSLPServiceReply && function != kSLPDirectoryAdvert && function != kSLPTypeReply &&
         function != kSLPAgentAdvert))
        return std::nullopt;
    if (sender.isEmpty() || sender == QLatin1String("0.0.0.0") || ownIPs.contains(sender))
        return std::nullopt;
    const bool shure = QString::fromUtf8(datagram).toLower().contains(QLatin1String("shure"));
    if (function == kSLPServiceReply || function == kSLPTypeReply) {
        const qsizetype tagLength = slpRead16(datagram, 12);
        if (datagram.size() >= tagLength + 18) {
            const quint16 error = slpRead16(datagram, tagLength + 14);
            const quint16 entries = slpRead16(datagram, tagLength + 16);
            if (!shure && (error != 0 || entries == 0))
                return std::nullopt;
        }
    }
    return shure;
}
