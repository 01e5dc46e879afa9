#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>

class ClockTimer;
class QTcpSocket;

/// One TCP line connection to one Shure device (PSM 1000 transmitters,
/// Axient Digital and ULX-D receivers, chargers all speak the same text
/// protocol on port 2202). The link only moves text: the owner frames its
/// requests with PSMCommand and reads the messages with PSMParse.
///
///     → "< GET 1 FREQUENCY >\r\n"
///     ← "< REP 1 FREQUENCY 518125 >"       onLines(gen, {" REP 1 FREQUENCY 518125 "})
///
/// Calling order: create, start(), send() any number of times after
/// onState(gen, true, {}), finally cancel() and deleteLater(). A link is
/// never restarted; an owner that wants to reconnect makes a new one with a
/// new generation, and both callbacks carry the generation so that the owner
/// can drop anything from a link it has replaced.
///
/// - onState(gen, true, {}) each time the connection becomes ready;
///   onState(gen, false, text) at most once, for the first failure (refused,
///   unreachable, not connected within kConnectTimeoutMs on the shared
///   Clock, a read error, or the peer closing the stream with closedText()).
/// - onLines(gen, messages): the inner texts (untrimmed) of the complete
///   messages of one read, in arrival order; never an empty list.
/// - After cancel() neither callback runs again.
///
/// Traffic is counted in NetworkStats under the link's target ("PSM 1000",
/// "Axient Digital", "ULX-D", "Shure laadijad"). Not bound to an adapter:
/// the system routes it. GUI thread; owners must not delete the link inside
/// one of its callbacks (deleteLater() is fine).
class PSMLink final : public QObject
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

    using StateHandler = std::function<void(quint64 generation, bool ready, const QString& error)>;
    using LinesHandler = std::function<void(quint64 generation, const QStringList& messages)>;

    struct Options
    {
        QString host;                ///< IPv4 text or host name
        quint16 port = kDefaultPort; ///< real devices always use 2202
        QString statsTarget;         ///< NetworkStats target
        quint64 generation = 0;      ///< handed back with every callback
    };

    PSMLink(Options options, StateHandler onState, LinesHandler onLines, QObject* parent = nullptr);
    ~PSMLink() override;

    /// Starts connecting; the connect time-out runs from here.
    void start();
    /// Writes the text unchanged as UTF-8 (the caller frames it). Ignored
    /// before the connection is ready and after cancel() or a failure.
    void send(const QString& text);
    /// Silent end: no callback follows, the connection is dropped.
    void cancel();

    [[nodiscard]] const QString& host() const { return m_options.host; }
    [[nodiscard]] quint16 port() const { return m_options.port; }
    [[nodiscard]] quint64 generation() const { return m_options.generation; }
    [[nodiscard]] bool isReady() const;

    /// "The transmitter closed the connection" in the current language.
    [[nodiscard]] static QString closedText();
    /// The failure text of a connection not made within kConnectTimeoutMs.
    [[nodiscard]] static QString timeoutText();

private:
    void onConnected();
    void readAvailable();
    void onSocketError();
    void onPeerClosed();
    void fail(const QString& text);
    void detachSocket();

    Options m_options;
    StateHandler m_onState;
    LinesHandler m_onLines;
    QTcpSocket* m_socket = nullptr;
    QPointer<ClockTimer> m_connectTimer;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    bool m_started = false;
    bool m_reported = false;
    bool m_cancelled = false;
};
