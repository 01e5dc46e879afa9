#include "ui/kit/chrome/MeasuredLabel.h"

TextMeasures* MeasuredLabel::measures() const
{
    if (text().isEmpty())
        return nullptr;
    // The style's polish can still set the font or the margins.
    ensurePolished();
    const QMargins m = contentsMargins();
    m_measures.holdFor({text(),
                        font(),
                        logicalDpiY(),
                        {m.left(), m.top(), m.right(), m.bottom(), margin(), indent(),
                         int(alignment()) | int(textFormat()) << 16, frameWidth() * 2 + int(wordWrap())}});
    return &m_measures;
}

QSize MeasuredLabel::sizeHint() const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::sizeHint();
    if (!kept->hint.isValid())
        kept->hint = QLabel::sizeHint();
    return kept->hint;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::minimumSizeHint();
    if (!kept->minimumHint.isValid())
        kept->minimumHint = QLabel::minimumSizeHint();
    return kept->minimumHint;
}

int MeasuredLabel::heightForWidth(int width) const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::heightForWidth(width);
    if (const std::optional<int> height = kept->height(width))
        return *height;
    const int height = QLabel::heightForWidth(width);
    kept->keepHeight(width, height);
    return height;
}
