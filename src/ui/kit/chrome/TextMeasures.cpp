#include "ui/kit/chrome/TextMeasures.h"

#include <utility>

void TextMeasures::holdFor(Key key)
{
    if (m_keyed && key == m_key)
        return;
    m_key = std::move(key);
    m_keyed = true;
    m_heights.clear();
    hint = {};
    minimumHint = {};
    unwrapped.reset();
    unwrappedReach = 0;
    m_lines.clear();
}

std::optional<int> TextMeasures::height(int width) const
{
    return m_heights.find(width);
}

void TextMeasures::keepHeight(int width, int height)
{
    m_heights.keep(width, height);
}

std::optional<QSizeF> TextMeasures::lines(qreal lineWidth) const
{
    return m_lines.find(lineWidth);
}

void TextMeasures::keepLines(qreal lineWidth, QSizeF size)
{
    m_lines.keep(lineWidth, size);
}
