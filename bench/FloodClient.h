#pragma once

// A loopback client of the benchmarks that flood the Shure simulators, as a
// careless show-control script on the same machine would.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

/// A client on a plain blocking socket: its bytes are written on a thread
/// of its own and everything that comes back is read and counted on
/// another, so it never waits on the GUI thread nor it on the client.
class FloodClient
{
public:
    explicit FloodClient(quint16 port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_reader = std::thread([this] {
            char buffer[65536];
            for (;;) {
                const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return;
                m_bytes += n;
                m_messages += std::count(buffer, buffer + n, '>');
            }
        });
    }
    ~FloodClient()
    {
        if (m_fd < 0)
            return;
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_writer.joinable())
            m_writer.join();
        m_reader.join();
        ::close(m_fd);
    }
    FloodClient(const FloodClient&) = delete;
    FloodClient& operator=(const FloodClient&) = delete;

    /// Writes the bytes on the writing thread; returns at once.
    void flood(QByteArray bytes)
    {
        m_writer = std::thread([this, bytes = std::move(bytes)] {
            qsizetype sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n =
                    ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return;
                sent += n;
            }
        });
    }
    /// Writes one command and waits until the next message arrives, the
    /// event loop running (a simulator the GUI thread ran would answer only
    /// then); its milliseconds, or the 60 s it waited at most.
    double askMs(const QByteArray& command)
    {
        const qint64 before = m_messages.load();
        QElapsedTimer took;
        took.start();
        if (::send(m_fd, command.constData(), size_t(command.size()), MSG_NOSIGNAL) != command.size())
            return -1;
        while (m_messages.load() == before && took.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return double(took.nsecsElapsed()) / 1e6;
    }

    [[nodiscard]] bool connected() const { return m_fd >= 0; }
    [[nodiscard]] qint64 bytes() const { return m_bytes.load(); }
    [[nodiscard]] qint64 messages() const { return m_messages.load(); }

private:
    int m_fd = -1;
    std::thread m_reader;
    std::thread m_writer;
    std::atomic<qint64> m_bytes = 0;
    std::atomic<qint64> m_messages = 0;
};
