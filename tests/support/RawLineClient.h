#pragma once

#include "support/TestRegistry.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <limits>
#include <thread>

/// A client of a loopback TCP port on a plain socket the event loop does
/// not watch, for the peers a server must survive: one that writes much at
/// once, half-closes after its commands, reads late or slowly, or has
/// everything it gets read away on a thread of its own (a flood that never
/// stalls on this side). It tells how the server ended the connection.
///
///     RawLineClient c(port);
///     QVERIFY(c.send(QByteArray("< GET 0 ALL >").repeated(2000)));
///     c.halfClose();
///     QVERIFY(c.readToEnd());
///     QCOMPARE(c.ending(), RawLineClient::Ending::closed);
class RawLineClient
{
public:
    enum class Ending {
        open,   ///< the server has not ended it
        closed, ///< an end of stream after everything sent
        reset,  ///< a reset (what was still on its way is lost)
    };

    /// Connected when this returns (see connected()).
    explicit RawLineClient(quint16 port);
    ~RawLineClient();
    RawLineClient(const RawLineClient&) = delete;
    RawLineClient& operator=(const RawLineClient&) = delete;

    [[nodiscard]] bool connected() const { return m_fd >= 0; }
    /// The kernel keeps about `bytes` of what arrives for this side from
    /// now on, no more as it reads; what it may hold at most.
    qint64 holdReceiveBuffer(int bytes);

    /// The bytes, whole, the event loop running while the kernel takes no
    /// more; false when they could not go within `timeoutMs` or the
    /// connection ended first.
    bool send(const QByteArray& bytes, int timeoutMs = TestRegistry::kHangGuardMs);
    /// What of the bytes from `from` on the kernel takes now, without
    /// waiting; -1 once the connection ended.
    qsizetype sendWhatFits(const QByteArray& bytes, qsizetype from = 0);
    /// No more from this side: the server reads the end of the stream right
    /// after what was sent.
    void halfClose();

    /// Reads what arrived, up to `max` bytes, without waiting; the bytes read.
    qint64 readAvailable(qint64 max = std::numeric_limits<qint64>::max());
    /// Reads until the server ends the connection, the event loop running;
    /// false when it did not within `timeoutMs`.
    bool readToEnd(int timeoutMs = TestRegistry::kHangGuardMs);
    /// Waits on the socket itself, the event loop not running, until a
    /// whole message more arrived; false when none did within `timeoutMs`.
    bool waitForMessage(int timeoutMs = TestRegistry::kTryGuardMs);
    /// What was read so far.
    [[nodiscard]] const QByteArray& received() const { return m_received; }
    /// The messages read so far ("REP …", trimmed, framing removed).
    [[nodiscard]] QStringList messages() const;
    /// How many messages were read so far (their closing ">"s).
    [[nodiscard]] qsizetype messageCount() const { return m_received.count('>'); }
    [[nodiscard]] Ending ending() const { return m_ending; }

    /// From now on everything that arrives is read on a thread of its own
    /// and only counted, until this goes.
    void drainOnThread();
    [[nodiscard]] qint64 drainedBytes() const { return m_drained.load(); }
    /// The messages among them (their closing ">"s).
    [[nodiscard]] qint64 drainedMessages() const { return m_drainedMessages.load(); }

private:
    void stopDraining();

    int m_fd = -1;
    QByteArray m_received;
    Ending m_ending = Ending::open;
    std::thread m_drainer;
    std::atomic<qint64> m_drained = 0;
    std::atomic<qint64> m_drainedMessages = 0;
};
