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
}

std::optional<int> TextMeasures::height(int width) const
{
    return m_heights.height(width);
}

void TextMeasures::keepHeight(int width, int height)
{
    m_heights.keep(width, height);
}
