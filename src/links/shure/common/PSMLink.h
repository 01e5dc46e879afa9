#pragma once

#include "links/family/kit/DeviceTransport.h"

#include <QPointer>
#include <QString>
#include <QStringDecoder>

class ClockTimer;
class QTcpSocket;

/// One TCP line connection attempt to one Shure device (PSM 1000
/// transmitters, Axient Digital and ULX-D receivers, chargers all speak the
/// same text protocol on port 2202): the transport a DeviceLink makes anew
/// for every attempt. It only moves text: the owner frames its requests
/// with PSMCommand and reads the messages with PSMParse.
///
///     → "< GET 1 FREQUENCY >\r\n"
///     ← "< REP 1 FREQUENCY 518125 >"       received(" REP 1 FREQUENCY 518125 ")
///
/// - ready() once the connection is made (TCP keep-alive on, idle time
///   kKeepAliveIdleSeconds);
/// - failed(text) at most once, for the first failure: refused, unreachable,
///   not connected within kConnectTimeoutMs on the shared Clock, a read
///   error, or the peer closing the stream (closedText()); what the peer
///   sent before it closed is delivered first;
/// - received(bytes) once per complete message, its inner text (untrimmed)
///   as UTF-8, in arrival order, one read (kReadLimitBytes) of them per
///   turn of the event loop. Text outside "<" … ">" is dropped, a
///   character split between two reads stays whole, and an unfinished
///   message longer than kBufferLimitChars is dropped.
/// - After cancel() nothing is emitted.
///
/// Traffic is counted in NetworkStats under the transport's target ("PSM
/// 1000", "Axient Digital", "ULX-D", "Shure laadijad"). Not bound to an
/// adapter: the system routes it. GUI thread.
class PSMLink final : public DeviceTransport
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 2202;
    static constexpr qint64 kConnectTimeoutMs = 5000;
    static constexpr int kKeepAliveIdleSeconds = 10;
    /// Bytes taken from the socket per read.
    static constexpr qint64 kReadLimitBytes = 65536;
    /// An unfinished message longer than this is dropped.
    static constexpr qsizetype kBufferLimitChars = 65536;

    /// `host`: IPv4 text or host name; `port`: real devices always use 2202.
    PSMLink(QString host, quint16 port, QString statsTarget, QObject* parent = nullptr);
    ~PSMLink() override;

    /// Starts connecting; the connect time-out runs from here.
    void start() override;
    /// Writes the bytes unchanged (the caller frames them); false before the
    /// connection is ready and after cancel() or a failure.
    bool send(const QByteArray& bytes) override;
    /// Silent end: nothing is emitted, the connection is dropped.
    void cancel() override;

    [[nodiscard]] const QString& host() const { return m_host; }
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] bool isReady() const;

    /// "The transmitter closed the connection" in the current language.
    [[nodiscard]] static QString closedText();
    /// The failure text of a connection not made within kConnectTimeoutMs.
    [[nodiscard]] static QString timeoutText();

private:
    void onConnected();
    /// readAvailable() on the next turn, unless it is queued already.
    void queueRead();
    /// One read, then the next turn's when more waits.
    void readAvailable();
    /// Up to kReadLimitBytes, their messages delivered; false once the
    /// attempt ended (cancelled, failed or gone).
    bool readOnce();
    void onSocketError();
    void onPeerClosed();
    void fail(const QString& text);
    void detachSocket();

    QString m_host;
    quint16 m_port = kDefaultPort;
    QString m_statsTarget;
    QTcpSocket* m_socket = nullptr;
    QPointer<ClockTimer> m_connectTimer;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    bool m_started = false;
    bool m_reported = false;
    bool m_readQueued = false;
    bool m_cancelled = false;
};
