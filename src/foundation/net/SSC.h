#pragma once

#include "foundation/data/JSONValue.h"
#include "platform/ServiceBrowser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <stop_token>

class QUdpSocket;

/// Where an SSC device is reached: a host (address or name) and a UDP port.
/// A device found by browsing also carries its service identity; host and
/// port then hold its resolved address (empty until resolved).
struct SSCEndpoint
{
    static constexpr quint16 kDefaultPort = 45;

    struct Service
    {
        QString name;
        QString type;
        QString domain;
        friend bool operator==(const Service&, const Service&) = default;
    };

    QString host;
    quint16 port = kDefaultPort;
    std::optional<Service> service;

    [[nodiscard]] static SSCEndpoint hostPort(const QString& host, quint16 port = kDefaultPort)
    {
        return {host, port, std::nullopt};
    }

    friend bool operator==(const SSCEndpoint&, const SSCEndpoint&) = default;
};

[[nodiscard]] size_t qHash(const SSCEndpoint& endpoint, size_t seed = 0) noexcept;

/// How a device link names one SSC device among its targets.
struct SSCTarget
{
    QString key;          ///< the link's identifier of the device
    SSCEndpoint endpoint; ///< where to send
    QString display;      ///< the text shown for the device
    bool manual = false;  ///< typed in by the user (else found by browsing)

    /// The target of a typed address (TypedAddress: "host" or "host:port",
    /// else port 45), keyed "ip:" + the text as every family keys a typed
    /// address (DeviceTarget::typedKey), shown as its host; nothing for a
    /// text naming port 0.
    [[nodiscard]] static std::optional<SSCTarget> typed(const QString& text);

    friend bool operator==(const SSCTarget&, const SSCTarget&) = default;
};

[[nodiscard]] size_t qHash(const SSCTarget& target, size_t seed = 0) noexcept;

/// SSC: one JSON object per UDP datagram, answered by one JSON datagram.
/// A request is a tree whose keys are the segments of parameter paths; a
/// null leaf asks for the value, any other leaf sets it. The reply repeats
/// the tree with the leaves filled in:
///
///     → {"device":{"identity":{"product":null,"serial":null}}}
///     ← {"device":{"identity":{"product":"EM 6000","serial":"1234567890"}}}
///
/// A device that cannot serve part of a request answers with an "osc" member
/// holding "error" (SSCErrors.h); its limits answers are read by SSCLimits.h.
/// Replies may end in NUL, LF, CR or space bytes.
///
/// Every exchange uses its own UDP socket connected to the device, so only
/// that address and port can answer; its time-out runs on the shared Clock.
/// Nothing here throws: a silent, unreachable or garbled device gives
/// nothing. GUI thread (the sockets live on the calling thread).
///
/// Traffic is counted in NetworkStats under `statsTarget` when that is not
/// empty (datagram length + 28 bytes each way); exchanges without a target
/// are not counted.
namespace SSC {

/// The time-out of each attempt of request().
inline constexpr qint64 kRequestTimeoutMs = 2000;

struct ExchangeResult
{
    std::optional<QByteArray> reply;
    QString host; ///< the peer's address; empty when the socket never connected
};

struct Reply
{
    std::optional<JSONValue> value;
    QString host; ///< the peer's address of the last attempt that connected
};

struct GetResult
{
    QMap<QString, JSONValue> values; ///< path segments joined by "/" → value
    bool reachable = false;          ///< the device answered the combined request with JSON
    QString host;
};

/// Sends one datagram and waits for one datagram back, at most timeoutMs.
/// Finishes exactly once: a reply arriving after the time-out is dropped.
/// A stop request ends the wait without a reply, from the event loop (never
/// inside request_stop()), so an owner that goes leaves nothing waiting.
[[nodiscard]] QCoro::Task<ExchangeResult> exchange(QByteArray datagram, SSCEndpoint to, qint64 timeoutMs,
                                                   QString statsTarget = {}, std::stop_token stop = {});
/// Sends the request in compact JSON and parses the reply; a missing or
/// unparsable reply is retried once (kRequestTimeoutMs each). A stop
/// request ends it without a reply, as exchange() does.
[[nodiscard]] QCoro::Task<Reply> request(JSONValue request, SSCEndpoint to, QString statsTarget = {},
                                         std::stop_token stop = {});
/// Reads several paths in one combined request. Paths the reply lacks (or
/// holds as null) are asked again one by one when more than one was asked;
/// a path whose single answer is an error is left out.
[[nodiscard]] QCoro::Task<GetResult> get(QList<QStringList> paths, SSCEndpoint from,
                                         QString statsTarget = {});

/// Sets the value at the path, creating the levels; a non-object on the way
/// is replaced by an object. An empty path changes nothing.
void insert(const QStringList& path, const JSONValue& value, JSONValue::Object& into);
/// The value at the path (the value itself for an empty path); a null found
/// there is returned as null, a missing level gives nothing.
[[nodiscard]] std::optional<JSONValue> value(const QStringList& path, const JSONValue& in);
/// A subscription: the tree with `options` as its "#" member, in a list
/// of one under "osc" → "state" → "subscribe":
///     {"osc":{"state":{"subscribe":[{"#":{"count":1000},"rx1":{"name":null}}]}}}
[[nodiscard]] JSONValue subscribeMessage(const JSONValue::Object& tree, const JSONValue& options);
/// Trailing NUL, LF, CR and space bytes are ignored; nothing for empty or
/// unparsable bytes. Texts and keys come cleaned (PeerText).
[[nodiscard]] std::optional<JSONValue> parseReply(const QByteArray& bytes);
/// The member under `key`, else the first whose key matches once its
/// spaces and tabs are trimmed (some devices write keys with blanks
/// around them); read in place, nullptr when none.
[[nodiscard]] const JSONValue* field(const JSONValue& value, const QString& key);
/// The endpoint's host without an IPv6 zone ("%en0"); empty for a browsed
/// service and for nothing.
[[nodiscard]] QString hostString(const std::optional<SSCEndpoint>& endpoint);
/// The host text without an IPv6 zone.
[[nodiscard]] QString hostString(const QString& host);

} // namespace SSC

/// A standing conversation with one SSC device: one UDP socket connected to
/// the endpoint for the link's whole life, so only that address and port can
/// answer. Requests go out as compact JSON, one per datagram, and are not
/// matched with replies: every datagram that comes back, an answer or a
/// notification the device sends on its own, is parsed and handed on.
///
///     SSCLink link(SSCEndpoint::hostPort("10.0.0.7"), QStringLiteral("Digital 6000"));
///     connect(&link, &SSCLink::replyReceived, this, [](const JSONValue& reply) { … });
///     link.start();
///     link.send(JSONValue::object({{"device", JSONValue::object({{"name", nullptr}})}}));
///     ← {"device":{"name":"EM 1"}}
///
/// Datagrams are read into one buffer the link keeps, so receiving costs no
/// allocation of its own. An ICMP "port unreachable" (connection refused) is
/// not an end: the device may come back on the same port. Both directions
/// count in NetworkStats under the target (payload + 28 bytes). GUI thread.
class SSCLink final : public QObject
{
    Q_OBJECT
public:
    SSCLink(SSCEndpoint endpoint, QString statsTarget, QObject* parent = nullptr);
    ~SSCLink() override;

    [[nodiscard]] const SSCEndpoint& endpoint() const { return m_endpoint; }
    /// Connects the socket; later calls do nothing. A host name is looked up
    /// first; requests sent meanwhile wait for the connection.
    void start();
    /// Sends one request; false when it cannot be written as JSON (nothing
    /// counted) or the link was cancelled. No reply is awaited.
    bool send(const JSONValue& request);
    /// Sends one datagram as it is (counted like a request); false when the
    /// link was cancelled.
    bool sendDatagram(const QByteArray& datagram);
    /// Closes the socket for good: nothing more is sent or delivered.
    void cancel();
    /// Takes one datagram as if the socket had read it (counted, parsed and
    /// delivered the same way); for benchmarks and fuzzing of the intake.
    void take(QByteArrayView datagram);
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    /// The socket is connected; requests sent before went out just now.
    void connected();
    /// Every datagram that came, before it is parsed, in the link's reused
    /// buffer (a receiver that keeps it costs the next read a copy).
    void datagramReceived(const QByteArray& datagram);
    /// One datagram that held JSON (trailing NUL, CR, LF and spaces ignored);
    /// parsed only while something listens.
    void replyReceived(const JSONValue& reply);
    /// The socket could not be connected; emitted at most once, with the
    /// system's description. The link stays until its owner cancels it.
    void failed(const QString& description);

private:
    static constexpr qint64 kMaxDatagramBytes = 65536;

    void readPending();
    void deliver(qint64 read);
    void write(const QByteArray& bytes);

    SSCEndpoint m_endpoint;
    QString m_statsTarget;
    QUdpSocket* m_socket = nullptr;
    QByteArray m_buffer;
    QList<QByteArray> m_waiting;
    bool m_started = false;
    bool m_connected = false;
    bool m_failed = false;
    bool m_cancelled = false;
};
