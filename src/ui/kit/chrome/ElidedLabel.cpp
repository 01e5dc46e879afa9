#include "ui/kit/chrome/ElidedLabel.h"

#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_full(text)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    UIScale::measureInItsFont(this);
    setText(m_full);
}

void ElidedLabel::setFullText(const QString& text)
{
    // Views hand their texts again at every publication: the same text
    // leaves the layout and the picture as they are.
    if (text == m_full)
        return;
    m_full = text;
    m_fullAdvance.reset();
    updateGeometry();
    elide();
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    m_linesWidth = -1;
    updateGeometry();
    elide();
}

void ElidedLabel::setNaturalWidthUpTo(int width)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(std::max(0, width));
    updateGeometry();
}

bool ElidedLabel::isElided() const
{
    return QString(text()).replace(u'\n', u' ') != m_full;
}

QStringList ElidedLabel::linesFor(int width) const
{
    width = std::max(0, width);
    // Layouts ask for many widths, often the same ones again, and each
    // measurement shapes the text anew: the whole text is measured once per
    // font, the lines of a text too wide are laid out once per width.
    if (fullAdvance() <= width)
        return {m_full};
    if (width != m_linesWidth) {
        m_lines = layOutLines(width);
        m_linesWidth = width;
    }
    return m_lines;
}

int ElidedLabel::fullAdvance() const
{
    if (!m_fullAdvance || font() != m_measuredFont) {
        m_measuredFont = font();
        m_fullAdvance = fontMetrics().horizontalAdvance(m_full);
        m_linesWidth = -1;
    }
    return *m_fullAdvance;
}

QStringList ElidedLabel::layOutLines(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    // Shortened only when its whole pixels do not fit: the layouts measure in
    // them, and eliding by the fractional width cut a text given exactly its
    // measured width.
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    // Cut as every text is cut, but noted on no widget: the label shows what
    // it cut as its text, and a check reads the cut there (isElided()).
    const auto shortened = [&](const QString& line) {
        return TextFit::elided(nullptr, 0, metrics, line, width, TextFit::Shortening::allowed);
    };
    // Only a text wider than `width` comes here (linesFor): the whole of it
    // is not measured again.
    if (m_maxLines <= 1)
        return {shortened(m_full)};
    QStringList lines;
    QString rest = m_full;
    bool restFits = false;
    while (lines.size() + 1 < m_maxLines && !restFits) {
        // The most whole words that fit; a first word wider than the line
        // leaves the text on one shortened line.
        qsizetype end = -1;
        for (qsizetype at = rest.indexOf(u' '); at > 0 && fits(rest.left(at));
             at = rest.indexOf(u' ', at + 1))
            end = at;
        if (end < 0)
            break;
        lines.append(rest.left(end));
        rest = rest.mid(end + 1);
        restFits = fits(rest);
    }
    lines.append(restFits ? rest : shortened(rest));
    return lines;
}

int ElidedLabel::linesHeight(int lines) const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    return metrics.height() + (std::max(1, lines) - 1) * metrics.lineSpacing() + m.top() + m.bottom();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const int height = m_maxLines > 1 ? linesHeight(1) : QLabel::minimumSizeHint().height();
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), height};
}

QSize ElidedLabel::sizeHint() const
{
    const int height = m_maxLines > 1 ? linesHeight(1) : QLabel::sizeHint().height();
    return {fullAdvance() + 2, height};
}

bool ElidedLabel::hasHeightForWidth() const
{
    return m_maxLines > 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    if (m_maxLines <= 1)
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const int inside = width - m.left() - m.right();
    // The layouts ask for no width at all while they settle: there not even
    // a first word fits, so the text stays on one line, unmeasured.
    return linesHeight(inside <= 0 ? 1 : int(linesFor(inside).size()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    elide();
}

void ElidedLabel::setTipWhileShortened(bool tips)
{
    m_tipWhileShortened = tips;
    elide();
}

void ElidedLabel::elide()
{
    // A hidden label has no width of its own yet: it keeps its whole text
    // and is laid out once shown.
    const QString shown =
        !isVisible() ? m_full : linesFor(m_maxLines > 1 ? contentsRect().width() : width()).join(u'\n');
    if (shown != text()) {
        const bool relines = shown.count(u'\n') != text().count(u'\n');
        setText(shown);
        // Another number of lines asks the layout for another height.
        if (relines && isVisible())
            updateGeometry();
    }
    if (m_tipWhileShortened) {
        const QString tip = isElided() ? m_full : QString();
        if (tip != m_tip) {
            m_tip = tip;
            KitLook::setTip(this, tip);
        }
    }
}
