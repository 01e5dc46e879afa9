#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <deque>

class ClockTimer;
class QSocketNotifier;

/// One client connection of a simulated Shure device, on the device's
/// thread, over the accepted socket itself rather than a QTcpSocket: a
/// QTcpSocket that reads the client's end of stream throws away what it
/// has not written yet, and a client that half-closes after its commands
/// is owed every answer to them.
///
/// Input is the device's to take: readable() tells, once per
/// watchInput(), that read() has something (or the end) to give. Output is
/// the client's own: queue() keeps the bytes, in order, and writes them
/// when the event loop next turns and then as fast as the kernel takes
/// them. A client that leaves more than kUnsentBytesLimit waiting and takes
/// none of it for kStallMs (on the shared Clock) is cut off with a reset;
/// one that takes anything, however slowly, never is. What it takes is
/// what its side acknowledged less what its socket holds unread (when that
/// socket is on this machine), so a reader too slow to make room in the
/// kernel's buffers (the device's side may hold megabytes, and the client's
/// acknowledges only once it freed some hundred kilobytes) still counts as
/// reading with each read. ended() tells that
/// the connection is over (a failure, a cut, or the close after the last
/// answer); nothing more is read or written then.
class ShureSimClient final : public QObject
{
    Q_OBJECT
public:
    /// The answers one client may leave waiting before its commands wait
    /// too, and before it may be cut off: some thousand answers to "GET 0 ALL".
    static constexpr qint64 kUnsentBytesLimit = 4 * 1024 * 1024;
    /// How long a client past the bound may take nothing before it is cut off.
    static constexpr qint64 kStallMs = 10000;
    /// How often what a client past the bound took is looked at.
    static constexpr qint64 kStallCheckMs = 1000;

    enum class Input {
        some,   ///< bytes came
        none,   ///< nothing now
        ended,  ///< the client's end of stream: it sends no more
        failed, ///< the connection broke; ended() follows
    };

    /// Takes over the accepted socket `descriptor`.
    ShureSimClient(qintptr descriptor, QObject* parent);
    ~ShureSimClient() override;

    /// At most `max` bytes of what the client sent, appended to `into`.
    Input read(QByteArray& into, qint64 max);
    /// readable() once the socket has input or its end.
    void watchInput();

    /// Bytes to write after those queued before.
    void queue(const QByteArray& bytes);
    /// What waits to be written (and is not yet the kernel's).
    [[nodiscard]] qint64 unsentBytes() const { return m_unsent; }
    /// Ends the connection in order once everything queued is written.
    void closeWhenWritten();
    /// Ends the connection now, with a reset when `reset`: the kernel then
    /// throws away what it still holds for the client too.
    void end(bool reset = false);
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

Q_SIGNALS:
    void readable();
    /// Some of what waited went out.
    void wrote();
    void ended();

private:
    void writeNow();
    void watchStall();
    void checkStall();
    /// Notes whether the client took anything since last looked at.
    void noteTaken();

    int m_fd = -1;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    std::deque<QByteArray> m_out;
    qsizetype m_outOffset = 0; ///< what of m_out.front() went already
    qint64 m_unsent = 0;
    /// What the kernel took from here so far, and of it what the client read when last looked at.
    qint64 m_written = 0;
    qint64 m_taken = 0;
    bool m_writePosted = false;
    bool m_closing = false;
    /// Since when it has taken nothing of what waits for it (Clock ms).
    qint64 m_quietSinceMs = 0;
    QPointer<ClockTimer> m_stallTimer;
};
