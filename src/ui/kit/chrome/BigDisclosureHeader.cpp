/*
 * Turns clicks and keys on a header row into one open or closed value, and adds the same toggle by
 * double-click to other rows. A mouse click is put together from press, double-click and release
 * events and ends in handleClick(); that and the keys go through write(), which updates the
 * display and then emits the signal. setExpanded() is the silent way in for the caller. The
 * chevron holds no state of its own and reads the header at each paint, so a change of state or
 * hover has to call its update().
 */
#include "ui/kit/chrome/BigDisclosureHeader.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kChevronBox = 26;
constexpr double kChevronPt = 17;
constexpr double kCorner = 6;

/// The chevron in its fixed 26 × 26 box; reads the header's state.
class Chevron final : public QWidget
{
public:
    explicit Chevron(BigDisclosureHeader* header)
        : QWidget(header)
        , m_header(header)
    {
        // Lets presses on the chevron fall through to the header, which keeps the whole row one
        // click target.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c =
            m_header->isHovering() ? palette().color(QPalette::WindowText) : KitColors::secondary(palette());
        const double glyph = UIScale::pt(this, kChevronPt) * 0.75;
        // The origin moves to the centre before the rotation, so the glyph turns in place; its
        // rectangle is then laid around zero.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_header->chevronDegrees());
        SymbolGlyph::paint(p, QStringLiteral("chevron.right"), QRectF(-glyph / 2, -glyph / 2, glyph, glyph),
                           c);
    }

private:
    BigDisclosureHeader* m_header;
};

} // namespace

BigDisclosureHeader::BigDisclosureHeader(QWidget* label, QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_chevron = new Chevron(this);
    m_row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    m_row->addStretch(1);
    // Also when it joins a scaled window without a font change of its own.
    UIScale::track(this, [this] { applyMetrics(); });
    if (label)
        setLabel(label);
    setAccessibleDescription(stateText());
}

void BigDisclosureHeader::setLabel(QWidget* label)
{
    // Without this, setting the current label again would schedule it for deletion and then put it
    // back in the row.
    if (m_label == label)
        return;
    if (m_label) {
        m_row->removeWidget(m_label);
        m_label->deleteLater();
    }
    m_label = label;
    if (m_label) {
        m_label->setParent(this);
        // Keeps its width ahead of the blank space to its right.
        m_row->insertWidget(1, m_label, 0, Qt::AlignVCenter);
        m_label->show();
    }
}

void BigDisclosureHeader::setExpanded(bool expanded)
{
    // Emits nothing, so a slot of expandedChanged() may call it without starting a loop.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    setAccessibleDescription(stateText());
    m_chevron->update();
}

QString BigDisclosureHeader::stateText() const
{
    return m_expanded ? L("avatud", "expanded") : L("suletud", "collapsed");
}

QSize BigDisclosureHeader::sizeHint() const
{
    // The 4 added points match the 2 point margins above and below the 26 point chevron box,
    // giving a height of at least 30 points at scale 1.
    return QWidget::sizeHint().expandedTo(QSize(0, UIScale::px(this, kChevronBox + 4)));
}

QSize BigDisclosureHeader::minimumSizeHint() const
{
    return QWidget::minimumSizeHint();
}

void BigDisclosureHeader::write(bool expanded)
{
    // The new state is in place before the signal goes out, so a slot that refuses the change can
    // set the old value back and have the last word.
    setExpanded(expanded);
    Q_EMIT expandedChanged(expanded);
}

void BigDisclosureHeader::handleClick(Qt::KeyboardModifiers modifiers)
{
    setFocus(Qt::MouseFocusReason);
    // Alt without an action set falls through to the ordinary toggle.
    if ((modifiers & Qt::AltModifier) && m_onOptionClick) {
        m_onOptionClick();
        return;
    }
    write(!m_expanded);
}

void BigDisclosureHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    // Clears a mark left by a double-click whose release never came here.
    m_secondClick = false;
    event->accept();
}

void BigDisclosureHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Both flags are reset whatever the outcome. A double-click arrives as press, release,
    // double-click, release: the first release toggles, the second finds the mark set and does
    // nothing, so the row changes once.
    const bool wasPressed = std::exchange(m_pressed, false);
    // The release that ends a double-click is its second click: the first
    // one toggled already.
    const bool second = std::exchange(m_secondClick, false);
    event->accept();
    // Letting go outside the row cancels the click.
    if (wasPressed && !second && rect().contains(event->position().toPoint()))
        handleClick(event->modifiers());
}

void BigDisclosureHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt sends this event in place of the second press, so the pressed state has to be set
        // here too.
        m_secondClick = true;
        m_pressed = true;
    }
    event->accept();
}

void BigDisclosureHeader::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        // Right only opens and Left only closes, so repeating either key can't flip the section
        // back.
        if (!m_expanded)
            write(true);
        break;
    case Qt::Key_Left:
        if (m_expanded)
            write(false);
        break;
    case Qt::Key_Space: write(!m_expanded); break;
    // Other keys go to the base class, which leaves them for the parent widget.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept(); // consumed even when nothing changed
}

void BigDisclosureHeader::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    m_chevron->update();
    QWidget::enterEvent(event);
}

void BigDisclosureHeader::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    m_chevron->update();
    QWidget::leaveEvent(event);
}

void BigDisclosureHeader::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void BigDisclosureHeader::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void BigDisclosureHeader::changeEvent(QEvent* event)
{
    // The accessible description is stored text, so it has to be written again in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        setAccessibleDescription(stateText());
    QWidget::changeEvent(event);
}

void BigDisclosureHeader::applyMetrics()
{
    m_row->setContentsMargins(UIScale::px(this, 4), UIScale::px(this, 2), UIScale::px(this, 4),
                              UIScale::px(this, 2));
    m_row->setSpacing(UIScale::px(this, 8));
    m_chevron->setFixedSize(UIScale::px(this, kChevronBox), UIScale::px(this, kChevronBox));
}

void BigDisclosureHeader::paintEvent(QPaintEvent*)
{
    if (!m_hovering && !hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = UIScale::pt(this, kCorner);
    // Half of the 1.5 px outline falls on each side of its path; the 0.75 inset keeps the outer
    // half from being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (m_hovering) {
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitColors::secondary(palette()), 0.12));
        p.drawRoundedRect(box, r, r);
    }
    if (hasFocus()) {
        p.setPen(QPen(KitColors::withAlpha(palette().color(QPalette::Highlight), 0.6), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, r, r);
    }
}

namespace DisclosureDoubleClickArea {

namespace {

class Filter final : public QObject
{
public:
    Filter(QWidget* row, std::function<bool()> get, std::function<void(bool)> set,
           std::function<void()> option)
        : QObject(row)
        , m_row(row)
        , m_get(std::move(get))
        , m_set(std::move(set))
        , m_option(std::move(option))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the event go on to the row as usual; just a left double-click on
        // the row itself is taken.
        if (watched != m_row || event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if ((mouse->modifiers() & Qt::AltModifier) && m_option)
            m_option();
        else if (m_get && m_set)
            m_set(!m_get());
        // Consumed even when no callback was there to run, so the row's own double-click handler
        // is not reached.
        return true;
    }

private:
    QWidget* m_row;
    std::function<bool()> m_get;
    std::function<void(bool)> m_set;
    std::function<void()> m_option;
};

} // namespace

void attach(QWidget* row, std::function<bool()> isExpanded, std::function<void(bool)> setExpanded,
            std::function<void()> onOptionClick)
{
    // The row is the filter's parent and deletes it with itself; what the callbacks capture must
    // live as long as the row.
    row->installEventFilter(
        new Filter(row, std::move(isExpanded), std::move(setExpanded), std::move(onOptionClick)));
}

} // namespace DisclosureDoubleClickArea
