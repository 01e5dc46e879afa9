#pragma once

#include <QByteArray>

#include <cerrno>
#include <optional>
#include <sys/socket.h>

/// What the kernel takes of the bytes from `from` on without waiting: the
/// bytes it took (none when its buffer is full), or nothing once the
/// connection ended. The raw-socket clients write so, to flood a peer as
/// fast as it reads without ever blocking the test.
inline std::optional<qsizetype> sendWhatFits(int fd, const QByteArray& bytes, qsizetype from)
{
    qsizetype sent = 0;
    while (from + sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + from + sent, size_t(bytes.size() - from - sent),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        else
            return std::nullopt;
    }
    return sent;
}
