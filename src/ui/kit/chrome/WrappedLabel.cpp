/*
 * Breaks plain text into lines and uses the result for both measuring and painting. linesOf does
 * the breaking, heightForWidth counts its lines, and paintEvent draws them itself in place of
 * QLabel's own drawing. The height asked for therefore fits what is drawn, as long as both use the
 * same font and margins.
 */
#include "ui/kit/chrome/WrappedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    // What checks a wrapped label reads it by: lines as tall as they need.
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

QStringList WrappedLabel::linesOf(const QFont& font, const QString& text, qreal width)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(u'\n')) {
        // An empty paragraph keeps its place as an empty line: "a", a blank line and "b" give
        // three entries.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine gives an invalid line once the paragraph is used up. A line needs its width
        // before textLength can tell how much it holds.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The least width of 1 covers a label narrower than its margins, where heightForWidth
            // passes 0 or less.
            line.setLineWidth(std::max<qreal>(1, width));
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            while (shown.endsWith(u' '))
                shown.chop(1);
            lines.append(shown);
        }
        layout.endLayout();
    }
    return lines;
}

QStringList WrappedLabel::lines() const
{
    return linesOf(font(), text(), contentsRect().width());
}

int WrappedLabel::heightOf(int lines) const
{
    const QFontMetrics metrics(font());
    const QMargins m = contentsMargins();
    // Only the gaps between lines count as spacing: 3 lines at height 16 and spacing 18 take 16 +
    // 36 = 52, plus the margins.
    return metrics.height() + (std::max(1, lines) - 1) * metrics.lineSpacing() + m.top() + m.bottom();
}

int WrappedLabel::layoutWidth() const
{
    // A fixed or greatest width is taken whole; otherwise the widest paragraph sets the width,
    // unbroken.
    if (maximumWidth() < QWIDGETSIZE_MAX)
        return maximumWidth();
    const QMargins m = contentsMargins();
    int widest = 0;
    for (const QString& line : text().split(u'\n'))
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    return widest + m.left() + m.right();
}

QSize WrappedLabel::sizeHint() const
{
    // A window that holds it (a popover) takes its least size from here, not
    // from the height for its width: the whole height is asked for at once.
    const int width = layoutWidth();
    return {width, heightForWidth(width)};
}

QSize WrappedLabel::minimumSizeHint() const
{
    // With a width limit the least size is the whole text, so a layout cannot squeeze lines away.
    // Without one it is a single line as wide as an M.
    return maximumWidth() < QWIDGETSIZE_MAX ? sizeHint()
                                            : QSize(fontMetrics().horizontalAdvance(u'M'), heightOf(1));
}

bool WrappedLabel::hasHeightForWidth() const
{
    return true;
}

int WrappedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return heightOf(int(linesOf(font(), text(), width - m.left() - m.right()).size()));
}

void WrappedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = contentsRect();
    const QFontMetrics metrics(font());
    int y = box.top();
    for (const QString& line : lines()) {
        painter.drawText(QRect(box.left(), y, box.width(), metrics.height()),
                         int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        // The same step heightOf reckons with; another one here would run past the height asked
        // for or leave some unused.
        y += metrics.lineSpacing();
    }
}
