#include "ui/kit/chrome/MeasuredLabel.h"

#include <QStyle>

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
                         int(alignment()) | int(textFormat()) << 16, frameWidth() * 2 + int(wordWrap()),
                         minimumWidth(), minimumHeight(), int(textInteractionFlags()),
                         int(layoutDirection()) * 2 + int(buddy() != nullptr)}});
    return &m_measures;
}

bool MeasuredLabel::isOneLayout() const
{
    constexpr Qt::TextInteractionFlags kSelectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !wordWrap() && !buddy() &&
           !(textInteractionFlags() & kSelectable);
}

QSize MeasuredLabel::oneLayoutSize() const
{
    // QLabel's own measure for text that does not wrap: its size hint and
    // its minimum are the same text laid out at three widths, which without
    // wrapping give the same lines.
    const QFontMetrics metrics = fontMetrics();
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    int across = 2 * margin();
    int down = across;
    int indentBy = indent();
    if (indentBy < 0 && frameWidth())
        indentBy = metrics.horizontalAdvance(u'x') - 2 * margin();
    if (indentBy > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            across += indentBy;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            down += indentBy;
    }
    const QMargins m = contentsMargins();
    // QLabel always lays its text out with tabs expanded (alignment() does not say so).
    const int flags = (align & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const QRect bounds =
        metrics.boundingRect(0, 0, 2000 - across - m.left() - m.right(), 2000, flags, text());
    return QSize(bounds.width() + across + m.left() + m.right(),
                 bounds.height() + down + m.top() + m.bottom())
        .expandedTo(minimumSize());
}

QSize MeasuredLabel::sizeHint() const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::sizeHint();
    if (!kept->hint.isValid())
        kept->hint = isOneLayout() ? oneLayoutSize() : QLabel::sizeHint();
    return kept->hint;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::minimumSizeHint();
    if (!kept->minimumHint.isValid())
        kept->minimumHint = isOneLayout() ? sizeHint() : QLabel::minimumSizeHint();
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
