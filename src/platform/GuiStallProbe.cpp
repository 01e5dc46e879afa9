/*
 * Each timer turn stamps one running clock and keeps the largest distance between stamps.
 */
#include "platform/GuiStallProbe.h"

#include <algorithm>

GuiStallProbe::GuiStallProbe(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &GuiStallProbe::turn);
    restart();
    m_timer.start();
}

qint64 GuiStallProbe::longestGapMs() const
{
    // Counts a gap still open: last turn at 40, now 95, gives 55 over a recorded 3.
    return std::max(m_longest, m_since.elapsed() - m_last);
}

void GuiStallProbe::restart()
{
    m_since.start();
    m_last = 0;
    m_longest = 0;
}

void GuiStallProbe::turn()
{
    const qint64 now = m_since.elapsed();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
}
