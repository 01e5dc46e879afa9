/*
 * Puts a title and controls side by side, or the controls below the title when the width is too
 * small for both. AdaptiveHeader only installs the layout; AdaptiveHeaderLayout decides.
 * heightForWidth and setGeometry both rely on fitsOneRow and titleHeight, so that the height
 * announced for a width matches the places given at it; a change to one of the two needs the same
 * change in the other.
 */
#include "ui/kit/chrome/AdaptiveHeader.h"

#include "ui/kit/scale/UIScale.h"

#include <QWidgetItem>

AdaptiveHeader::AdaptiveHeader(QWidget* title, QWidget* controls, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_controls(controls)
{
    auto* layout = new AdaptiveHeaderLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setItems(title, controls);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool AdaptiveHeader::isOneRow() const
{
    // The cast holds because the constructor installs this layout. The answer is that of the last
    // setGeometry, and true before the first one.
    return static_cast<AdaptiveHeaderLayout*>(layout())->isOneRow();
}

AdaptiveHeaderLayout::AdaptiveHeaderLayout(QWidget* parent)
    : QLayout(parent)
{
}

AdaptiveHeaderLayout::~AdaptiveHeaderLayout()
{
    // Only the layout items go here; the widgets are children of the parent widget, which deletes
    // them.
    delete m_title;
    delete m_controls;
}

void AdaptiveHeaderLayout::setItems(QWidget* title, QWidget* controls)
{
    addChildWidget(title);
    addChildWidget(controls);
    m_title = new QWidgetItem(title);
    m_controls = new QWidgetItem(controls);
    invalidate();
}

void AdaptiveHeaderLayout::addItem(QLayoutItem* item)
{
    // Only the two given widgets take part; anything else is refused.
    delete item;
}

int AdaptiveHeaderLayout::count() const
{
    return (m_title ? 1 : 0) + (m_controls ? 1 : 0);
}

QLayoutItem* AdaptiveHeaderLayout::itemAt(int index) const
{
    // The indexes stay without a hole: once the title is taken out, the controls answer at 0. Qt
    // walks a layout until it gets null, so a null at 0 would hide the controls from it.
    if (index == 0)
        return m_title ? m_title : m_controls;
    if (index == 1 && m_title)
        return m_controls;
    return nullptr;
}

QLayoutItem* AdaptiveHeaderLayout::takeAt(int index)
{
    QLayoutItem* item = itemAt(index);
    if (item == m_title)
        m_title = nullptr;
    else if (item == m_controls)
        m_controls = nullptr;
    // The item now belongs to the caller. Its slot stays null, which is why the measuring methods
    // test both pointers.
    return item;
}

int AdaptiveHeaderLayout::gap() const
{
    return UIScale::px(parentWidget(), 12);
}

int AdaptiveHeaderLayout::rowGap() const
{
    return UIScale::px(parentWidget(), 8);
}

bool AdaptiveHeaderLayout::fitsOneRow(int width) const
{
    const int t = m_title ? m_title->sizeHint().width() : 0;
    const int c = m_controls ? m_controls->sizeHint().width() : 0;
    const QMargins m = contentsMargins();
    // Takes the full width and subtracts the margins itself. Without margins, a title of 200,
    // controls of 100 and a gap of 12 fit from 312 on.
    return t + gap() + c <= width - m.left() - m.right();
}

QSize AdaptiveHeaderLayout::sizeHint() const
{
    const QSize t = m_title ? m_title->sizeHint() : QSize();
    const QSize c = m_controls ? m_controls->sizeHint() : QSize();
    const QMargins m = contentsMargins();
    return QSize(t.width() + gap() + c.width() + m.left() + m.right(),
                 std::max(t.height(), c.height()) + m.top() + m.bottom());
}

QSize AdaptiveHeaderLayout::minimumSize() const
{
    const QSize t = m_title ? m_title->minimumSize() : QSize();
    const QSize c = m_controls ? m_controls->minimumSize() : QSize();
    const QMargins m = contentsMargins();
    // The larger width, not the sum, as the two can stand below each other.
    return QSize(std::max(t.width(), c.width()) + m.left() + m.right(),
                 std::max(t.height(), c.height()) + m.top() + m.bottom());
}

int AdaptiveHeaderLayout::titleHeight(int width) const
{
    if (!m_title)
        return 0;
    const QSize t = m_title->sizeHint();
    // A title that flows (a wrapping label, a row of buttons) grows downwards
    // when it gets less than its ideal width; without asking, its lower lines
    // would be cut or its widgets pushed out of the row.
    if (width < t.width() && m_title->hasHeightForWidth())
        return std::max(t.height(), m_title->heightForWidth(width));
    return t.height();
}

int AdaptiveHeaderLayout::controlsRow(QSize controls) const
{
    // Hidden controls leave no empty row under the title.
    return m_controls && !m_controls->isEmpty() ? rowGap() + controls.height() : 0;
}

int AdaptiveHeaderLayout::heightForWidth(int width) const
{
    const QSize t = m_title ? m_title->sizeHint() : QSize();
    const QSize c = m_controls ? m_controls->sizeHint() : QSize();
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    const int rows =
        fitsOneRow(width) ? std::max(t.height(), c.height()) : titleHeight(inner) + controlsRow(c);
    return rows + m.top() + m.bottom();
}

void AdaptiveHeaderLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect r = rect.marginsRemoved(contentsMargins());
    const QSize t = m_title ? m_title->sizeHint() : QSize();
    const QSize c = m_controls ? m_controls->sizeHint() : QSize();
    m_oneRow = fitsOneRow(rect.width());
    if (m_oneRow) {
        const int h = std::max(t.height(), c.height());
        const int tw = std::min(t.width(), r.width() - gap() - c.width());
        // The lower of the two is centred in the row: heights of 40 and 24 put it 8 below the top.
        if (m_title)
            m_title->setGeometry(QRect(r.left(), r.top() + (h - t.height()) / 2, tw, t.height()));
        // QRect::right() is the last pixel inside, hence the + 1: in a row from 0 to 399, controls
        // 100 wide start at 300.
        if (m_controls)
            m_controls->setGeometry(
                QRect(r.right() + 1 - c.width(), r.top() + (h - c.height()) / 2, c.width(), c.height()));
        return;
    }
    const int th = titleHeight(r.width());
    if (m_title)
        m_title->setGeometry(QRect(r.left(), r.top(), std::min(t.width(), r.width()), th));
    // Controls wider than the row are narrowed to it and then start at its left edge.
    const int cw = std::min(c.width(), r.width());
    if (m_controls)
        m_controls->setGeometry(QRect(r.right() + 1 - cw, r.top() + th + rowGap(), cw, c.height()));
}
