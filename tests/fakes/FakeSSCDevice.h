#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QUdpSocket>

/// An SSC device on loopback UDP: answers each request datagram by filling
/// the request tree's leaves from scripted values (a non-null leaf sets the
/// value and is echoed). A subscribe batch ("osc"/"state"/"subscribe", an
/// array of trees) is answered as a device answers it: each tree with its
/// options ("#") and the current values of its leaves; a cancel with its
/// options alone. Faults can be switched on: silence, replies held
/// back until the test releases them, garbage, replies from another port,
/// extra trailing bytes, errors for unknown paths. It can also speak first,
/// as a receiver sends its notifications (sendToPeer).
///
///     FakeSSCDevice device;
///     device.setValue(QStringLiteral("device/identity/serial"), "1234567890");
///     auto reply = co_await SSC::request(query, device.endpoint());
class FakeSSCDevice : public QObject
{
    Q_OBJECT
public:
    enum class Mode : quint8 {
        answer,      ///< reply at once
        silent,      ///< never reply
        hold,        ///< keep replies until releaseHeld()
        garbage,     ///< reply with bytes that are not JSON
        wrongSender, ///< reply from another socket (another port)
    };
    /// What happens with a leaf the device has no value for.
    enum class Unknown : quint8 {
        omit,  ///< leave it out of the reply
        error, ///< answer the whole request with an "osc" error
    };

    /// Binds to an ephemeral UDP port on the address (127.0.0.1 by default).
    explicit FakeSSCDevice(const QHostAddress& address = QHostAddress::LocalHost, QObject* parent = nullptr);

    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }
    [[nodiscard]] SSCEndpoint endpoint() const;

    void setValue(const QString& path, const JSONValue& value) { m_values.insert(path, value); }
    [[nodiscard]] std::optional<JSONValue> storedValue(const QString& path) const;
    /// Answers the path with an "osc"/"error" entry [code, {"desc": description}]
    /// beside the other values of a request that asks or sets it.
    void setError(const QString& path, qint64 code, const QString& description);
    void setMode(Mode mode) { m_mode = mode; }
    void setUnknown(Unknown unknown) { m_unknown = unknown; }
    /// Bytes appended to every reply (e.g. "\0\n").
    void setTrailingBytes(const QByteArray& bytes) { m_trailing = bytes; }

    /// Sweeps like a receiver scanning: a config [1, start, stop, step] under
    /// "rx1"/"rx2" → "scan" is confirmed with [1, start, stop, step, 1] and
    /// the sweep's result blocks of 100 steps follow as notifications (levels
    /// from scanRaw); a config [0] is echoed and ends it, a config question
    /// answers the state, and a result [from, to] is answered with that block.
    void setScanSweep(bool on) { m_scanSweep = on; }
    /// Leaves a block of the sweep out (0 the first); a fetch still gets it.
    void skipScanBlock(int index) { m_skippedBlocks.append(index); }
    /// The raw level the device reports at a frequency.
    [[nodiscard]] static int scanRaw(qint64 hz) { return 100 + int((hz / 25000) % 60); }
    /// A scan block [0, 0, step, from, to, 0, raw pairs…] from `from` to `to`.
    [[nodiscard]] static JSONValue scanBlock(qint64 from, qint64 to, qint64 step);

    /// Sends the replies held back in Mode::hold; returns how many.
    int releaseHeld();

    /// Sends a datagram on its own to the sender of the last request, as a
    /// receiver sends notifications; false when no request came yet.
    bool sendToPeer(const QByteArray& datagram);
    bool sendToPeer(const JSONValue& message);
    /// Sends from a fresh socket bound to this device's address and the
    /// given port (a device that came back on a port that was closed).
    static bool sendFrom(const QHostAddress& address, quint16 port, const QByteArray& datagram,
                         const QHostAddress& to, quint16 toPort);
    /// Where the last request came from.
    [[nodiscard]] QHostAddress peerAddress() const { return m_peerAddress; }
    [[nodiscard]] quint16 peerPort() const { return m_peerPort; }

    /// Every request datagram received, in order.
    [[nodiscard]] QList<QByteArray> requests() const { return m_requests; }
    /// Datagrams sent from the device's own socket (replies, notifications,
    /// released ones), whether or not anyone read them.
    [[nodiscard]] qsizetype sentCount() const { return m_sent; }
    /// Every datagram that reached the device was read (and answered as its
    /// mode says).
    [[nodiscard]] bool drained() const { return !m_socket.hasPendingDatagrams(); }

Q_SIGNALS:
    void requestReceived(const QByteArray& datagram);

protected:
    /// The reply to one request datagram; an empty one is not sent.
    [[nodiscard]] virtual QByteArray replyTo(const QByteArray& datagram);
    /// The "osc" member answering a subscribe batch (see the class): the
    /// leaves in `rejected` ("/"-joined) are answered with 404 under "error",
    /// leaves without a value are left out.
    [[nodiscard]] JSONValue::Object subscribeAnswer(const JSONValue::Array& elements,
                                                    const QSet<QString>& rejected = {}) const;
    /// Sends from the device's own socket.
    bool sendTo(const QByteArray& datagram, const QHostAddress& to, quint16 port);
    [[nodiscard]] QHostAddress address() const { return m_address; }

private:
    void readPending();
    /// Answers a channel's "scan" object; queues the sweep's blocks.
    [[nodiscard]] JSONValue::Object answerScan(const QString& channel, const JSONValue::Object& scan);

    QUdpSocket m_socket;
    QUdpSocket m_otherSocket;
    QHostAddress m_address;
    QMap<QString, JSONValue> m_values;
    QMap<QString, JSONValue> m_errors;
    Mode m_mode = Mode::answer;
    Unknown m_unknown = Unknown::omit;
    QByteArray m_trailing;
    QList<QByteArray> m_requests;
    qsizetype m_sent = 0;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    struct Held
    {
        QByteArray bytes;
        QHostAddress to;
        quint16 port;
    };
    QList<Held> m_held;
    bool m_scanSweep = false;
    bool m_sweeping = false;
    QList<qint64> m_sweepConfig; ///< start, stop, step of the running sweep
    QList<int> m_skippedBlocks;
    QList<JSONValue> m_notifications; ///< sent after the reply to the request
};
