#include "ui/kit/chrome/TextMeasures.h"

#include <utility>

void TextMeasures::holdFor(Key key)
{
    if (m_keyed && key == m_key)
        return;
    m_key = std::move(key);
    m_keyed = true;
    m_heights.fill({});
    m_next = 0;
    hint = {};
    minimumHint = {};
}

std::optional<int> TextMeasures::height(int width) const
{
    for (const Measure& m : m_heights) {
        if (m.width == width && width >= 0)
            return m.height;
    }
    return std::nullopt;
}

void TextMeasures::keepHeight(int width, int height)
{
    m_heights[m_next] = {width, height};
    m_next = (m_next + 1) % int(m_heights.size());
}
