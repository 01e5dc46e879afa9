#pragma once

#include "support/TestRegistry.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

/// Clients of a loopback TCP port that send and never read, on plain
/// sockets the event loop does not watch: peers that leave a server's
/// answers piling up. Whatever is still open when this goes is reset.
///
///     SilentClients crowd(port, 40);
///     QVERIFY(crowd.send("< GET 0 ALL >"));
///     QVERIFY(crowd.waitAnswered());
///     crowd.reset(); // every server side now fails its next write
class SilentClients
{
public:
    /// The waits' time: only against a hang, far above what a loaded
    /// machine needs, so that they judge what happened.
    static constexpr int kHangGuardMs = TestRegistry::kHangGuardMs;

    /// `count` clients, each connected when this returns (see connected()).
    SilentClients(quint16 port, int count);
    ~SilentClients();
    SilentClients(const SilentClients&) = delete;
    SilentClients& operator=(const SilentClients&) = delete;

    /// Every client could connect.
    [[nodiscard]] bool connected() const { return m_connected; }
    /// The bytes, whole, from every client, the event loop running while
    /// the kernel takes no more. False when a client could not send them
    /// within `timeoutMs` or its connection ended first.
    bool send(const QByteArray& bytes, int timeoutMs = kHangGuardMs);
    /// Every client has something unread (the event loop runs meanwhile).
    [[nodiscard]] bool waitAnswered(int timeoutMs = kHangGuardMs) const;
    /// Every client ends at once, its unread answers thrown away: the
    /// kernel resets each connection instead of closing it.
    void reset();
    /// Every client's connection was ended by the server (an end of stream
    /// or a reset), seen without reading (the event loop runs meanwhile).
    [[nodiscard]] bool waitEnded(int timeoutMs = kHangGuardMs) const;

private:
    QList<int> m_fds;
    bool m_connected = false;
};
