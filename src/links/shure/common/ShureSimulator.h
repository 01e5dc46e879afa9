#pragma once

#include "links/shure/common/PSMLink.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QTcpServer>
#include <map>
#include <memory>
#include <optional>

class QTcpSocket;

/// One command a simulated Shure device received, split the way a device
/// reads it: `GET 1 CHAN_NAME`, `SET 3 SLOT_OFFSET 1 14`, `SET FLASH ON`.
struct ShureSimRequest
{
    QString verb;               ///< upper-cased ("GET", "SET", …)
    std::optional<int> channel; ///< the second word when it is a decimal integer
    QString key;                ///< upper-cased
    QString value;              ///< the rest, case kept; empty when none

    friend bool operator==(const ShureSimRequest&, const ShureSimRequest&) = default;

    /// The inner text of one "< … >" trimmed of spaces and tabs (a line end
    /// stays, so the word it ends is unknown to the device) and split at spaces into at
    /// most four pieces (runs of spaces count as one, the fourth keeps the
    /// rest unsplit): the verb, the channel when the next piece is a decimal
    /// integer (a sign allowed), the key, and the remaining pieces joined by
    /// single spaces. Nothing for fewer than two pieces or no key: the
    /// device answers "REP ERR".
    [[nodiscard]] static std::optional<ShureSimRequest> parse(const QString& text);
};

/// The value forms simulated Shure receivers read and write.
namespace ShureSimValue {

/// A decimal integer with an optional sign (leading zeros allowed); nothing
/// for anything else or beyond 18 significant digits.
[[nodiscard]] std::optional<qint64> integer(QStringView text);
/// "{" + the text filled with blanks to `width` (and cut to it) + "}".
[[nodiscard]] QString braced(const QString& text, qsizetype width);
/// A name a receiver takes: one pair of enclosing braces removed, then 1 to
/// 8 characters of the Shure name alphabet (AXProtocol::nameCharacters());
/// nothing for any other value.
[[nodiscard]] std::optional<QString> name(const QString& value);

} // namespace ShureSimValue

/// One client's text as a simulated Shure device reads it, read by read:
/// cut into the commands between "<" and the next ">" (PSMParse::extract),
/// text outside them dropped, an unfinished command kept for the read that
/// ends it. A command whose text from its "<" grows past the bound before
/// its ">" (PSMLink's, by default) is one malformed command: the device
/// refuses it once and drops the rest of it, up to that ">".
///
///     ShureSimFrames frames;
///     frames.take(u"noise < GET 1 AUD");    // nothing yet
///     frames.take(u"IO_GAIN >< GET 1 X >"); // " GET 1 AUDIO_GAIN ", " GET 1 X "
///
/// Pure state, no I/O.
class ShureSimFrames
{
public:
    /// One command a client sent, in order.
    struct Frame
    {
        QString command;       ///< its inner text, untrimmed; empty when overlong
        bool overlong = false; ///< past the bound: refused, never read
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    explicit ShureSimFrames(qsizetype boundChars = PSMLink::kBufferLimitChars)
        : m_bound(boundChars)
    {
    }

    /// The commands that the text (the next piece the client sent) ends.
    [[nodiscard]] QList<Frame> take(QStringView text);

private:
    qsizetype m_bound;
    QString m_buffer;
    bool m_skipping = false; ///< inside an overlong command, until its ">"
};

/// One simulated Shure device on 127.0.0.1: its listener, its clients and
/// their commands (ShureSimFrames). A family's simulated device derives from
/// it and answers command(). A read takes at most kReadBytes. Every reply
/// is on its way to the client when say() returns, so a client that closes
/// its side right after a command still gets the answer; one that closes
/// or fails leaves silently. One that leaves more than kUnsentBytesLimit of
/// replies unread is cut off, its connection reset, and the others go on.
/// GUI thread.
class ShureSimDevice : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kReadBytes = 8192;
    /// The replies one client may leave unread before its connection is
    /// ended: some thousand answers to "GET 0 ALL".
    static constexpr qint64 kUnsentBytesLimit = 4 * 1024 * 1024;
    /// What every Shure device answers to a command it cannot read.
    static inline const QString kRefusal = QStringLiteral("REP ERR");

    explicit ShureSimDevice(QObject* parent = nullptr);
    ~ShureSimDevice() override;

    /// Listens on 127.0.0.1 only, on `port` (0: one the system picks); false
    /// when the port cannot be had.
    bool listen(quint16 port);
    /// Closes the listener and every client; nothing more is sent.
    void stop();
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] int clientCount() const { return int(m_clients.size()); }

protected:
    /// One command (the untrimmed inner text of "< … >") from a client.
    virtual void command(const QString& text, QTcpSocket* from) = 0;
    /// Sends "< " + reply + " >" (no line end) to `to`, or to every client
    /// when `to` is nullptr.
    void say(const QString& reply, QTcpSocket* to = nullptr);

private:
    struct Client
    {
        QStringDecoder decoder{QStringDecoder::Utf8};
        ShureSimFrames frames;
    };
    void accept();
    void read(QTcpSocket* socket);
    void drop(QTcpSocket* socket);
    void send(QTcpSocket* socket, const QByteArray& bytes);
    /// Ends a client's connection from this side, with a reset.
    void cutOff(QTcpSocket* socket);

    QTcpServer m_server;
    std::map<QTcpSocket*, Client> m_clients;
};

/// The simulated devices of one Shure family, named by a host of the
/// family's prefix and a number ("sim-ad4q-3"): the first ensure() of a
/// host starts its device on 127.0.0.1, port base + number, and stop()
/// ends it. A family's simulator derives from it and makes its devices. The
/// port base is injectable, so parallel tests never collide; base 0 puts
/// every device on a port the system picks. GUI thread, so ensure() is
/// synchronous: the port it returns already listens.
class ShureSimulator : public QObject
{
    Q_OBJECT
public:
    ShureSimulator(QString prefix, int maxNumber, quint16 portBase, QObject* parent = nullptr);
    ~ShureSimulator() override;

    [[nodiscard]] const QString& prefix() const { return m_prefix; }
    /// The device number of a host: the text after the prefix as a decimal
    /// number from 1 to maxNumber; nothing for any other host.
    [[nodiscard]] std::optional<int> number(const QString& host) const;
    /// The port of a host's device: base + number; nothing for a host
    /// without a number or a port beyond 65535 (with base 0, the running
    /// device's own port).
    [[nodiscard]] std::optional<quint16> portOf(const QString& host) const;

    /// Starts the host's device unless it runs and returns its port. A
    /// device whose listener cannot be made is not kept (the next ensure
    /// tries again), and its port is still returned; the connection then
    /// fails like an unreachable device.
    std::optional<quint16> ensure(const QString& host);
    /// Ends the host's device; a later ensure() starts a fresh one.
    void stop(const QString& host);
    void stopAll();
    /// The running device of a host; nullptr for none.
    [[nodiscard]] ShureSimDevice* device(const QString& host) const;

    [[nodiscard]] quint16 portBase() const { return m_portBase; }
    /// Devices started later listen on base + number (0: system-picked).
    void setPortBase(quint16 base) { m_portBase = base; }

protected:
    /// A new device, not yet listening.
    [[nodiscard]] virtual std::unique_ptr<ShureSimDevice> makeDevice(int number) = 0;

private:
    struct DeleteLater
    {
        void operator()(QObject* object) const { object->deleteLater(); }
    };

    QString m_prefix;
    int m_maxNumber = 0;
    quint16 m_portBase = 0;
    QHash<QString, std::shared_ptr<ShureSimDevice>> m_devices;
};
