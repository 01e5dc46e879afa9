/*
 * Text measures are taken on demand and kept in one store, which measures() ties to the present
 * text, font and screen resolution before handing it out. The two hints and the height for a width
 * then each fill only their own missing entry, so a layout can ask again and again without the
 * text being measured anew. Painting wraps with the same flags as the height measurement.
 */
#include "ui/kit/controls/LinkButton.h"

#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

LinkButton::LinkButton(const QString& text, QWidget* parent, double relativeSize)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // At exactly 1.0 no font is set, so the button keeps inheriting its parent's.
    if (relativeSize != 1.0)
        UIScale::track(this, [this, relativeSize] { setFont(UIScale::textFont(this, relativeSize)); });
}

TextMeasures& LinkButton::measures() const
{
    m_measures.holdFor({text(), font(), logicalDpiY()});
    return m_measures;
}

QSize LinkButton::sizeHint() const
{
    TextMeasures& kept = measures();
    if (!kept.hint.isValid()) {
        const QFontMetrics fm(font());
        kept.hint = {fm.horizontalAdvance(text()) + 2, fm.height()};
    }
    return kept.hint;
}

QSize LinkButton::minimumSizeHint() const
{
    TextMeasures& kept = measures();
    if (!kept.minimumHint.isValid()) {
        const QFontMetrics fm(font());
        // A short text keeps its own full width as the minimum; a longer one may shrink to five
        // letters and wrap.
        kept.minimumHint = {std::min(sizeHint().width(), fm.horizontalAdvance(QStringLiteral("Mmmmm"))),
                            fm.height()};
    }
    return kept.minimumHint;
}

int LinkButton::heightForWidth(int width) const
{
    TextMeasures& kept = measures();
    if (const std::optional<int> height = kept.height(width))
        return *height;
    const QFontMetrics fm(font());
    // The tall rectangle lets the text wrap without a height limit, and a width of zero or less
    // counts as 1.
    const int height = fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), kTextFlags, text()).height();
    kept.keepHeight(width, height);
    return height;
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f = font();
    // The underline goes on a copy: changing the widget's own font would raise FontChange and make
    // the kept measures stale.
    f.setUnderline(underMouse() || hasFocus());
    p.setFont(f);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.setPen(isEnabled() ? palette().color(group, QPalette::Link)
                         : palette().color(group, QPalette::WindowText));
    p.drawText(rect(), kTextFlags, text());
}

bool LinkButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: update(); break;
    // A new font means new hints, so the layout has to ask for them again.
    case QEvent::FontChange: updateGeometry(); break;
    default: break;
    }
    return QAbstractButton::event(event);
}
