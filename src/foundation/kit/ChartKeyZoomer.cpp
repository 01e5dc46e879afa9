#include "foundation/kit/ChartKeyZoomer.h"

#include "platform/Clock.h"

#include <cmath>

ChartKeyZoomer::ChartKeyZoomer(QObject* parent)
    : QObject(parent)
{
}

ChartKeyZoomer::~ChartKeyZoomer() = default;

bool ChartKeyZoomer::handle(const ChartKeyEvent& event)
{
    if (!event.ownedByChart) {
        if (event.type == ChartKeyEvent::up)
            stop();
        return false;
    }
    const QString pressed = event.text.toLower();
    if (event.type == ChartKeyEvent::up) {
        if (m_direction == 0 || pressed != m_key)
            return false;
        stop();
        return true;
    }
    if (event.editingText)
        return false;
    if (event.command) {
        if (pressed == QLatin1String("0") && onReset)
            return onReset();
        return false;
    }
    if (event.controlOrOption)
        return false;
    if (pressed == QLatin1String("g") || pressed == QLatin1String("h")) {
        if (!onZoom)
            return false;
        if (event.autoRepeat && m_direction != 0)
            return true;
        start(pressed == QLatin1String("g") ? 1 : -1, pressed);
        return true;
    }
    if (event.isSpace) {
        if (!onSpace)
            return false;
        if (event.autoRepeat)
            return true;
        return onSpace();
    }
    return false;
}

void ChartKeyZoomer::start(int direction, const QString& key)
{
    stop();
    m_direction = direction;
    m_key = key;
    const qint64 now = Clock::shared().monotonicMs();
    m_pressedAtMs = now;
    m_lastTickMs = now;
    if (onBegin)
        onBegin();
    if (onZoom)
        onZoom(std::pow(kStepFactor, direction));
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &ChartKeyZoomer::tick);
    m_timer->start(kTickMs);
}

void ChartKeyZoomer::tick()
{
    if (m_direction == 0 || !m_pressedAtMs) {
        stop();
        return;
    }
    if (!viewIsInActiveWindow || !viewIsInActiveWindow()) {
        stop();
        return;
    }
    const qint64 now = Clock::shared().monotonicMs();
    const qint64 dtMs = m_lastTickMs ? now - *m_lastTickMs : 0;
    m_lastTickMs = now;
    if (now - *m_pressedAtMs >= kHoldDelayMs && dtMs > 0 && onZoom)
        onZoom(std::pow(kRatePerSecond, double(dtMs) / 1000.0 * m_direction));
}

void ChartKeyZoomer::stop()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_direction = 0;
    m_key.clear();
    m_pressedAtMs.reset();
    m_lastTickMs.reset();
}

namespace ChartInputGate {
QSet<QString>& hovering()
{
    static QSet<QString> ids;
    return ids;
}
} // namespace ChartInputGate
