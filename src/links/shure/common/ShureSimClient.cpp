#include "links/shure/common/ShureSimClient.h"

#include "platform/Clock.h"
#include "platform/PeerSocket.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// Answers are gathered into pieces of about this size, so a long backlog
/// is a few large pieces rather than one per answer.
constexpr qsizetype kShureSimChunkBytes = 64 * 1024;

} // namespace

ShureSimClient::ShureSimClient(qintptr descriptor, QObject* parent)
    : QObject(parent)
    , m_fd(int(descriptor))
{
    // Every read and write returns at once: the thread serves every client.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_readNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    m_readNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] {
        m_readNotifier->setEnabled(false);
        Q_EMIT readable();
    });
    m_writeNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &ShureSimClient::writeNow);
}

ShureSimClient::~ShureSimClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ShureSimClient::Input ShureSimClient::read(QByteArray& into, qint64 max)
{
    if (m_fd < 0)
        return Input::failed;
    const qsizetype had = into.size();
    into.resize(had + qsizetype(max));
    for (;;) {
        const ssize_t n = ::recv(m_fd, into.data() + had, size_t(max), MSG_DONTWAIT);
        into.resize(had + std::max<qsizetype>(0, qsizetype(n)));
        if (n > 0)
            return Input::some;
        if (n == 0)
            return Input::ended;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return Input::none;
        end();
        return Input::failed;
    }
}

void ShureSimClient::watchInput()
{
    if (m_fd >= 0 && !m_closing)
        m_readNotifier->setEnabled(true);
}

void ShureSimClient::queue(const QByteArray& bytes)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    if (m_unsent == 0)
        m_quietSinceMs = Clock::shared().monotonicMs();
    if (!m_out.empty() && m_out.back().size() < kShureSimChunkBytes)
        m_out.back().append(bytes);
    else
        m_out.push_back(bytes);
    m_unsent += bytes.size();
    if (m_unsent > kUnsentBytesLimit)
        watchStall();
    // Written when the event loop turns: what one turn said goes out together.
    if (!m_writePosted && !m_writeNotifier->isEnabled()) {
        m_writePosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_writePosted = false;
                writeNow();
            },
            Qt::QueuedConnection);
    }
}

void ShureSimClient::writeNow()
{
    bool wrote = false;
    while (m_fd >= 0 && !m_out.empty()) {
        const QByteArray& front = m_out.front();
        const ssize_t n = ::send(m_fd, front.constData() + m_outOffset, size_t(front.size() - m_outOffset),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            wrote = true;
            m_written += n;
            m_unsent -= n;
            m_outOffset += n;
            if (m_outOffset == front.size()) {
                m_out.pop_front();
                m_outOffset = 0;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            end();
            return;
        }
    }
    if (m_fd < 0)
        return;
    m_writeNotifier->setEnabled(!m_out.empty());
    if (wrote)
        m_quietSinceMs = Clock::shared().monotonicMs();
    if (m_out.empty() && m_closing) {
        end();
        return;
    }
    if (wrote)
        Q_EMIT this->wrote();
}

void ShureSimClient::closeWhenWritten()
{
    m_closing = true;
    m_readNotifier->setEnabled(false);
    if (m_out.empty())
        end();
}

void ShureSimClient::end(bool reset)
{
    if (m_fd < 0)
        return;
    if (reset) {
        const linger now{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    // The notifiers stay (this may run inside one's signal) but watch no more.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    m_out.clear();
    m_outOffset = 0;
    m_unsent = 0;
    if (m_stallTimer)
        m_stallTimer->stop();
    Q_EMIT ended();
}

void ShureSimClient::watchStall()
{
    if (!m_stallTimer) {
        m_stallTimer = Clock::shared().createTimer(this);
        connect(m_stallTimer, &ClockTimer::timeout, this, &ShureSimClient::checkStall);
    }
    if (!m_stallTimer->isActive()) {
        noteTaken();
        m_stallTimer->start(kStallCheckMs);
    }
}

void ShureSimClient::checkStall()
{
    if (m_fd < 0 || m_unsent <= kUnsentBytesLimit) {
        m_stallTimer->stop();
        return;
    }
    noteTaken();
    if (Clock::shared().monotonicMs() - m_quietSinceMs >= kStallMs)
        end(true);
}

void ShureSimClient::noteTaken()
{
    // What the kernel still holds for the client, unacknowledged. A client
    // acknowledges only once its reads freed a good part of its receive
    // buffer (some hundred kilobytes of a grown one), so a slow reader can
    // acknowledge nothing for many seconds while it reads; where its socket
    // is on this machine, what that socket still holds unread shows each read.
    int held = 0;
    if (::ioctl(m_fd, SIOCOUTQ, &held) != 0)
        return;
    const qint64 taken = m_written - held - PeerSocket::unread(m_fd).value_or(0);
    if (taken != m_taken) {
        m_taken = taken;
        m_quietSinceMs = Clock::shared().monotonicMs();
    }
}
