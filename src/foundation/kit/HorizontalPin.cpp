#include "foundation/kit/HorizontalPin.h"

#include <algorithm>
#include <cmath>

HorizontalPin::HorizontalPin(QObject* parent)
    : QObject(parent)
{
}

void HorizontalPin::setX(double x)
{
    if (x == m_x)
        return;
    m_x = x;
    Q_EMIT xChanged(x);
}

void HorizontalPin::setY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    Q_EMIT yChanged(y);
}

void HorizontalPin::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    Q_EMIT widthChanged(width);
}

void HorizontalPin::setViewport(double width)
{
    const double v = std::isnan(width) ? kMinViewport : std::max(width, kMinViewport);
    if (std::abs(v - m_width) > kViewportSlack)
        setWidth(v);
}

double HorizontalPin::offset(double inset, double minimum)
{
    const double d = inset - minimum;
    return std::isnan(d) || d < 0 ? 0.0 : d;
}

void HorizontalPin::applyReading(double x, double y, bool first)
{
    if (first || std::abs(x - m_x) > kOffsetSlack)
        setX(x);
    if (first || std::abs(y - m_y) > kOffsetSlack)
        setY(y);
}
