#include "zadezavu/shell/pairing/PairingTimers.h"

#include "platform/Clock.h"

PairingTicker::PairingTicker(qint64 intervalMs, QObject* parent)
    : QObject(parent)
    , m_intervalMs(intervalMs)
{
}

void PairingTicker::start()
{
    if (!m_timer) {
        m_timer = Clock::shared().createTimer(this);
        connect(m_timer, &ClockTimer::timeout, this, &PairingTicker::ticked);
    }
    m_timer->stop();
    m_timer->start(m_intervalMs);
    Q_EMIT ticked();
}

void PairingTicker::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool PairingTicker::isRunning() const
{
    return m_timer && m_timer->isActive();
}

PairingWait::PairingWait(qint64 afterMs, QObject* parent)
    : QObject(parent)
    , m_afterMs(afterMs)
{
}

void PairingWait::start()
{
    stop();
    if (!m_timer) {
        m_timer = Clock::shared().createTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &ClockTimer::timeout, this, [this] {
            m_elapsed = true;
            Q_EMIT elapsedChanged();
        });
    }
    m_timer->start(m_afterMs);
}

void PairingWait::stop()
{
    if (m_timer)
        m_timer->stop();
    m_elapsed = false;
}
