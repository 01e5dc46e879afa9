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
    m_lines.fill({});
    m_nextLines = 0;
}

std::optional<int> TextMeasures::height(int width) const
{
    return m_heights.height(width);
}

void TextMeasures::keepHeight(int width, int height)
{
    m_heights.keep(width, height);
}

std::optional<QSizeF> TextMeasures::lines(qreal lineWidth) const
{
    for (const Lines& kept : m_lines) {
        if (kept.width == lineWidth && lineWidth >= 0)
            return kept.size;
    }
    return std::nullopt;
}

void TextMeasures::keepLines(qreal lineWidth, QSizeF size)
{
    m_lines[m_nextLines] = {lineWidth, size};
    m_nextLines = (m_nextLines + 1) % m_lines.size();
}
