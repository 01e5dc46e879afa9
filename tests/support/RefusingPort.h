#pragma once

#include <QtGlobal>

/// A loopback TCP port that refuses every connection while this lives. It
/// is bound and never listens, so no other server (another test's fake in
/// the same namespace) can be given it meanwhile, as it can be a port that
/// was listened on and freed.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    /// 0 when no port could be bound.
    [[nodiscard]] quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
