#include "links/family/kit/DeviceLink.h"

#include "platform/Clock.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDeviceLink, "cvair.links.kit")

qint64 LinkTimings::waitAfter(int failures) const
{
    if (failures <= 0 || backoffMs.isEmpty())
        return 0;
    return backoffMs.at(std::min<qsizetype>(failures, backoffMs.size()) - 1);
}

DeviceLink::DeviceLink(LinkTimings timings, TransportFactory factory, QObject* parent)
    : QObject(parent)
    , m_timings(std::move(timings))
    , m_factory(std::move(factory))
{
}

DeviceLink::~DeviceLink()
{
    if (m_transport)
        m_transport->cancel();
}

std::optional<QDateTime> DeviceLink::nextAttemptAt() const
{
    return m_state == State::waiting ? m_nextAttemptAt : std::nullopt;
}

void DeviceLink::start()
{
    if (m_state != State::idle && m_state != State::stopped)
        return;
    m_failures = 0;
    attempt(Clock::shared().now());
}

void DeviceLink::tick(const QDateTime& now)
{
    if (m_state == State::waiting) {
        if (m_timings.retry == LinkTimings::Retry::onTick && m_nextAttemptAt && now >= *m_nextAttemptAt)
            attempt(now);
        return;
    }
    if (m_timings.silenceMs <= 0 || !m_attemptAt)
        return;
    std::optional<QDateTime> since;
    if (m_state == State::connecting && m_timings.silenceFrom == LinkTimings::SilenceFrom::attempt)
        since = m_attemptAt;
    else if (m_state == State::ready)
        since = m_timings.silenceFrom == LinkTimings::SilenceFrom::attempt ? m_attemptAt : m_readyAt;
    if (!since)
        return;
    // Something heard before this attempt began says nothing about it.
    const QDateTime heard = m_heardAt && *m_heardAt > *since ? *m_heardAt : *since;
    if (heard.msecsTo(now) > m_timings.silenceMs && since->msecsTo(now) > m_timings.silenceMs)
        endAttempt(DropReason::silence, {});
}

bool DeviceLink::send(const QByteArray& bytes)
{
    if (m_state != State::ready || !m_transport)
        return false;
    return m_transport->send(bytes);
}

void DeviceLink::noteHeard()
{
    m_heardAt = Clock::shared().now();
}

void DeviceLink::drop(const QString& text)
{
    if (m_state == State::connecting || m_state == State::ready)
        endAttempt(DropReason::family, text);
}

void DeviceLink::stop()
{
    if (m_state == State::stopped)
        return;
    releaseTransport();
    if (m_retryTimer)
        m_retryTimer->stop();
    m_readyAt.reset();
    m_nextAttemptAt.reset();
    setState(State::stopped);
}

void DeviceLink::attempt(const QDateTime& now)
{
    releaseTransport();
    if (m_retryTimer)
        m_retryTimer->stop();
    const quint64 generation = ++m_generation;
    m_attemptAt = now;
    m_readyAt.reset();
    m_nextAttemptAt.reset();
    std::unique_ptr<DeviceTransport> made = m_factory ? m_factory() : nullptr;
    if (!made) {
        m_state = State::connecting;
        endAttempt(DropReason::failed, {});
        return;
    }
    m_transport.reset(made.release());
    DeviceTransport* transport = m_transport.get();
    connect(transport, &DeviceTransport::ready, this, [this, generation] {
        if (!current(generation) || m_state != State::connecting)
            return;
        m_readyAt = Clock::shared().now();
        if (m_timings.reset == LinkTimings::FailureReset::onReady)
            m_failures = 0;
        setState(State::ready);
        if (current(generation))
            Q_EMIT ready();
    });
    connect(transport, &DeviceTransport::failed, this, [this, generation](const QString& text) {
        if (current(generation) && (m_state == State::connecting || m_state == State::ready))
            endAttempt(DropReason::failed, text);
    });
    connect(transport, &DeviceTransport::received, this, [this, generation](const QByteArray& bytes) {
        if (!current(generation) || (m_state != State::connecting && m_state != State::ready))
            return;
        m_heardAt = Clock::shared().now();
        Q_EMIT received(bytes);
    });
    setState(State::connecting);
    // The transport may answer inside start(); the handlers above check
    // that it is still this attempt's.
    if (current(generation))
        transport->start();
}

void DeviceLink::endAttempt(DropReason reason, const QString& text)
{
    qCDebug(lcDeviceLink) << "attempt" << m_generation << "ended:" << reason << text;
    releaseTransport();
    ++m_failures;
    const QDateTime now = Clock::shared().now();
    const qint64 waitMs = m_timings.waitAfter(m_failures);
    m_readyAt.reset();
    m_nextAttemptAt = now.addMSecs(waitMs);
    const quint64 generation = m_generation;
    setState(State::waiting);
    if (m_generation != generation || m_state != State::waiting)
        return; // a handler began another attempt or stopped the link
    if (m_timings.retry == LinkTimings::Retry::onTimer) {
        if (!m_retryTimer) {
            m_retryTimer = Clock::shared().createTimer(this);
            m_retryTimer->setSingleShot(true);
            connect(m_retryTimer, &ClockTimer::timeout, this, [this] {
                if (m_state == State::waiting)
                    attempt(Clock::shared().now());
            });
        }
        m_retryTimer->start(waitMs);
    }
    Q_EMIT dropped(reason, text);
}

void DeviceLink::releaseTransport()
{
    if (!m_transport)
        return;
    m_transport->disconnect(this);
    m_transport->cancel();
    m_transport.reset();
}

void DeviceLink::setState(State state)
{
    if (std::exchange(m_state, state) != state)
        Q_EMIT stateChanged(state);
}
