#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ClockTimer;

/// What one web request may take: the longest quiet time between bytes
/// (each byte sent or received starts it again), the whole exchange from
/// sending to the end of the answer, and the size of the answer's body.
/// Zero leaves that limit off.
struct ReplyLimits
{
    qint64 idleMs = 0;
    qint64 deadlineMs = 0;
    qint64 maxBodyBytes = 0;
};

/// Holds one reply to its limits from the moment it is made: a peer that
/// goes quiet, trickles its answer past the deadline, announces a longer
/// body (Content-Length) or sends more than the limit is aborted at once,
/// and stop() tells why. The body is gathered here as it arrives while the
/// reply keeps only a small read buffer, so an answer never takes more
/// memory than its limit and kMarginBytes, whatever the request's method:
///
///     BoundedReply bounded(reply, {15'000, 60'000, 16 << 20});
///     co_await reply;  // or any wait for QNetworkReply::finished
///     if (bounded.stop() != BoundedReply::Stop::none)
///         fail(BoundedReply::failureText(bounded.stop(), limits));
///     else if (const auto cut = bounded.cut())
///         fail(cut->description);  // the peer broke off: no answer
///     else
///         read(bounded.takeBody());
///
/// Make it before the event loop runs again, and keep it while the reply
/// runs (a stack object of the coroutine that waits works). It owns neither
/// the reply nor its end. Timers run on the shared Clock. GUI thread.
class BoundedReply : public QObject
{
    Q_OBJECT
public:
    enum class Stop : quint8 {
        none,     ///< within every limit (the reply may still have failed on its own)
        idle,     ///< nothing moved for idleMs
        deadline, ///< the exchange ran past deadlineMs
        tooLarge, ///< the body is or would be larger than maxBodyBytes
    };

    /// What Qt reads ahead of the body gathered here, at each of its steps.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    /// The most an answer takes in memory beyond its limit, whatever the
    /// request's method, body or framing, redirected or not, as the
    /// process's peak over its size before the request: the exchange's own
    /// objects, what Qt holds ahead of this one in its connection thread
    /// (the socket's buffer, which one read of a body without a length
    /// drains whole, the TLS records, the parser's pieces) and what is on
    /// its way here. A peer that sends faster than the application reads
    /// waits in the system's socket buffers, not in the process. Measured,
    /// not derived (bench_boundedreply: 300 fresh processes per case, at
    /// most 1.7 MiB over a 1 MiB limit and 2.1 MiB over 16 MiB, without a
    /// length); Qt offers no way to bound its own read-ahead further.
    static constexpr qint64 kMarginBytes = 2 << 20;
    /// The one form that takes more: an answer without a length (ended by
    /// the close) reached through a redirect, followed at once or once
    /// allowed, at most the limit once more beyond kMarginBytes. Measured,
    /// not derived: up to 2.3 MiB over a 1 MiB limit and 6 MiB over 16 MiB
    /// in 300 runs each, once 14.5 MiB over 16 MiB elsewhere, where the same
    /// answer chunked stays within 0.6 MiB. Qt holds its read-ahead back
    /// there too (a busy application's peer waits in the sockets); where
    /// the rest goes was not found.
    [[nodiscard]] static constexpr qint64 redirectedUnannouncedMarginBytes(qint64 limit)
    {
        return limit + kMarginBytes;
    }

    /// Why an answer whose head came is still no answer: the transport's
    /// error, as the platform names and describes it.
    struct Cut
    {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString description;
    };

    BoundedReply(QNetworkReply* reply, ReplyLimits limits);
    ~BoundedReply() override;

    [[nodiscard]] Stop stop() const { return m_stop; }
    [[nodiscard]] const ReplyLimits& limits() const { return m_limits; }
    /// The body gathered so far, with what the reply still holds; empty once
    /// a limit stopped it.
    [[nodiscard]] QByteArray takeBody();
    /// Once the reply has ended: whether the peer broke its answer off. A
    /// transport error after the head (closed, reset, timed out: the
    /// platform's errors below 100) is one; so is a body shorter than its
    /// Content-Length, which the platform lets through unreported when the
    /// connection ends inside a read ("the connection closed before the
    /// answer was whole", in the current language). A chunked body without
    /// its last chunk shows only as the platform's error. An HTTP error
    /// status with its whole body is no cut, and nor is a reply stopped at
    /// a limit (stop() tells that).
    [[nodiscard]] std::optional<Cut> cut();

    /// The user's text for a stop other than idle (whose text depends on
    /// who waited): "… did not end within 60 s …", "… larger than 16 MB …".
    [[nodiscard]] static QString failureText(Stop stop, const ReplyLimits& limits);

private:
    /// The event turns after which Qt has started a request it deferred
    /// (one with a body, a redirect followed), as measured with Qt 6.4.
    static constexpr int kRestartTurns = 3;

    void gather();
    void holdReadAhead();
    /// holdReadAhead() after each of the next `turns` event turns.
    void holdReadAheadLater(int turns = kRestartTurns);
    void checkAnnouncedLength();
    void halt(Stop why);

    QPointer<QNetworkReply> m_reply;
    ReplyLimits m_limits;
    QByteArray m_body;
    qint64 m_gathered = 0; ///< body bytes taken from the reply, also those handed on
    Stop m_stop = Stop::none;
    ClockTimer* m_idle = nullptr;
    ClockTimer* m_deadline = nullptr;
};
