#include "ui/kit/chrome/MeasuredLabel.h"

#include <QStyle>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace {

/// Wider than any line: what QFontMetrics lays a text out at when it does not wrap.
constexpr qreal kUnwrapped = 0x01000000;

struct Inset
{
    int across;
    int down;
};

/// What QLabel keeps around its text inside the contents: its margin on
/// every side and its indent on the sides it is aligned to.
Inset textInset(const QLabel& label, const QFontMetrics& metrics, int align)
{
    Inset inset{2 * label.margin(), 2 * label.margin()};
    int indentBy = label.indent();
    if (indentBy < 0 && label.frameWidth())
        indentBy = metrics.horizontalAdvance(u'x') - 2 * label.margin();
    if (indentBy > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            inset.across += indentBy;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            inset.down += indentBy;
    }
    return inset;
}

} // namespace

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

bool MeasuredLabel::isPlainLayout() const
{
    // Selectable text and rich text are laid out by a text document, a buddy's
    // mnemonic changes the text measured.
    constexpr Qt::TextInteractionFlags kSelectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !buddy() && !(textInteractionFlags() & kSelectable);
}

bool MeasuredLabel::isOneLayout() const
{
    return isPlainLayout() && !wordWrap();
}

bool MeasuredLabel::isWrappedLayout() const
{
    // Tabs, soft hyphens and length variants are measured as QLabel measures them.
    const QString& shown = text();
    return isPlainLayout() && wordWrap() && !shown.contains(u'\t') && !shown.contains(QChar(0xad)) &&
           !shown.contains(QChar(0x9c));
}

QSize MeasuredLabel::wrappedSize(int width) const
{
    // QLabel's own measure of plain text that wraps, with the same rounding.
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QFontMetrics metrics = fontMetrics();
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int align = int(QStyle::visualAlignment(direction, alignment()));
    const auto [across, down] = textInset(*this, metrics, align);
    const QMargins m = contentsMargins();
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    // Without a width asked for, a width of about 80 characters, narrowed
    // while the text takes few lines.
    const bool chooses = width < 0;
    if (chooses)
        width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    width -= across + m.left() + m.right();
    QRect box = linesBox(width, flags);
    if (chooses && box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2)
        box = linesBox(width / 2, flags);
    if (chooses && box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4)
        box = linesBox(width / 4, flags);
    return QSize(box.width() + across + m.left() + m.right(), box.height() + down + m.top() + m.bottom())
        .expandedTo(minimumSize());
}

QRect MeasuredLabel::linesBox(int width, int flags) const
{
    const QRectF area(QRect(0, 0, width, 2000));
    const QSizeF lines = linesAt(std::max<qreal>(0, area.width()));
    qreal x = 0;
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = area.height() - lines.height();
    if (flags & Qt::AlignRight)
        x = area.width() - lines.width();
    return QRectF(area.x() + x, area.y() + y, lines.width(), lines.height()).toAlignedRect();
}

QSizeF MeasuredLabel::linesAt(qreal lineWidth) const
{
    TextMeasures& kept = m_measures;
    if (!kept.unwrapped)
        kept.unwrapped = layOutLines(kUnwrapped, &kept.unwrappedReach);
    // A line is broken only where its text and the overhang of its last
    // glyph pass the line width, or the spaces it ends in do (the break
    // after them then goes down a line): with room for one more glyph of
    // the widest past both, the lines are those laid out without a width.
    if (lineWidth >= kept.unwrappedReach + fontMetrics().maxWidth())
        return *kept.unwrapped;
    if (const std::optional<QSizeF> lines = kept.lines(lineWidth))
        return *lines;
    const QSizeF lines = layOutLines(lineWidth);
    kept.keepLines(lineWidth, lines);
    return lines;
}

QSizeF MeasuredLabel::layOutLines(qreal lineWidth, qreal* reach) const
{
    // As QFontMetrics::boundingRect lays out a text that wraps: left to
    // right, each line on a whole pixel below the one before and its leading.
    QString shown = text();
    shown.replace(u'\r', u' ');
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font(), this);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (reach)
            *reach = std::max(
                {*reach, line.naturalTextWidth(), line.cursorToX(line.textStart() + line.textLength())});
    }
    layout.endLayout();
    return {width, height};
}

QSize MeasuredLabel::oneLayoutSize() const
{
    // QLabel's own measure for text that does not wrap: its size hint and
    // its minimum are the same text laid out at three widths, which without
    // wrapping give the same lines.
    const QFontMetrics metrics = fontMetrics();
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    const auto [across, down] = textInset(*this, metrics, align);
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
    if (!kept->hint.isValid()) {
        if (isOneLayout())
            kept->hint = oneLayoutSize();
        else if (isWrappedLayout())
            kept->hint = wrappedSize(-1);
        else
            kept->hint = QLabel::sizeHint();
    }
    return kept->hint;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::minimumSizeHint();
    if (!kept->minimumHint.isValid()) {
        if (isOneLayout()) {
            kept->minimumHint = sizeHint();
        } else if (isWrappedLayout()) {
            // QLabel's least: its widest word across, one line down (or its
            // size hint's height when that is less).
            kept->minimumHint = {wrappedSize(0).width(),
                                 std::min(wrappedSize(QWIDGETSIZE_MAX).height(), sizeHint().height())};
        } else {
            kept->minimumHint = QLabel::minimumSizeHint();
        }
    }
    return kept->minimumHint;
}

int MeasuredLabel::heightForWidth(int width) const
{
    TextMeasures* kept = measures();
    if (!kept)
        return QLabel::heightForWidth(width);
    if (const std::optional<int> height = kept->height(width))
        return *height;
    const int height = isWrappedLayout() ? wrappedSize(width).height() : QLabel::heightForWidth(width);
    kept->keepHeight(width, height);
    return height;
}
