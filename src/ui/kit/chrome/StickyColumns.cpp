#include "ui/kit/chrome/StickyColumns.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr char kPinProperty[] = "cvair.stickyPin";
}

namespace StickyPin {

void install(QWidget* table, HorizontalPin* pin)
{
    table->setProperty(kPinProperty, QVariant::fromValue(static_cast<QObject*>(pin)));
}

HorizontalPin* find(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPinProperty);
        if (v.isValid())
            return qobject_cast<HorizontalPin*>(v.value<QObject*>());
    }
    return nullptr;
}

} // namespace StickyPin

HorizontalPinReader::HorizontalPinReader(QAbstractScrollArea* area, HorizontalPin* pin, double inset)
    : QObject(area)
    , m_area(area)
    , m_pin(pin)
    , m_inset(inset)
{
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HorizontalPinReader::read);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &HorizontalPinReader::read);
    read();
}

void HorizontalPinReader::read()
{
    if (!m_area || !m_pin)
        return;
    // The content's corner in the scroll area's viewport: inset at rest.
    const double minX = m_inset - m_area->horizontalScrollBar()->value();
    const double minY = m_inset - m_area->verticalScrollBar()->value();
    m_pin->applyReading(HorizontalPin::offset(m_inset, minX), HorizontalPin::offset(m_inset, minY),
                        std::exchange(m_first, false));
}

PinnedBox::PinnedBox(QWidget* content, HorizontalPin* pin, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setPin(pin);
}

void PinnedBox::setPin(HorizontalPin* pin)
{
    if (m_pin == pin)
        return;
    if (m_pin)
        disconnect(m_pin, nullptr, this, nullptr);
    m_pin = pin;
    if (m_pin) {
        connect(m_pin, &HorizontalPin::xChanged, this, [this] { apply(); });
        connect(m_pin, &HorizontalPin::yChanged, this, [this] { apply(); });
        connect(m_pin, &HorizontalPin::widthChanged, this, [this] { apply(); });
    }
}

void PinnedBox::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A position other than the one we shifted to comes from the layout,
    // also while a shift of ours runs (see place()).
    if (pos() != m_expectedPos) {
        m_layoutPos = pos();
        m_expectedPos = pos();
        if (m_placing)
            m_again = true;
        else
            apply();
    }
}

void PinnedBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_placing)
        apply();
    else if (m_expectedWidth && width() != *m_expectedWidth)
        m_again = true;
}

void PinnedBox::place(QPoint offset, std::optional<int> width)
{
    // Asked again from within (the pin changed meanwhile): the running shift
    // takes the pin's values anew once it is done.
    if (m_placing) {
        m_again = true;
        return;
    }
    m_placing = true;
    m_expectedPos = m_layoutPos + offset;
    m_expectedWidth = width;
    if (pos() != m_expectedPos)
        move(m_expectedPos);
    if (width && *width != this->width())
        resize(*width, height());
    m_placing = false;
    // Our own move or resize may have laid the parent out again before it
    // returned (a content that widens the table when it narrows), which puts
    // the box back where and as wide as the layout has it, and no later event
    // tells: shift it again from there.
    if (std::exchange(m_again, false))
        apply();
}

StickyLeading::StickyLeading(QWidget* cell, HorizontalPin* pin, QWidget* parent)
    : PinnedBox(cell, pin, parent)
{
    setBackgroundRole(QPalette::Base);
}

void StickyLeading::showEvent(QShowEvent* event)
{
    if (!m_pin)
        setPin(StickyPin::find(this));
    QWidget::showEvent(event);
    apply();
}

void StickyLeading::apply()
{
    const bool covering = m_pin && m_pin->x() > 0.5;
    if (covering != m_covering) {
        m_covering = covering;
        update();
    }
    if (!m_pin)
        return;
    raise(); // above the other cells of the row
    place(QPoint(int(std::lround(m_pin->x())), 0), std::nullopt);
}

void StickyLeading::paintEvent(QPaintEvent*)
{
    // Painted here rather than through autoFillBackground: a filled widget
    // counts as opaque, so Qt skips what lies under it. Under a row's
    // opacity effect (a dimmed row) the cell is then blended over nothing
    // and shows as a dark box instead of fading like the rest of the row.
    if (m_covering)
        QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
}

PinnedToViewport::PinnedToViewport(QWidget* content, HorizontalPin* pin, QWidget* parent)
    : PinnedBox(content, pin, parent)
{
}

void PinnedToViewport::apply()
{
    if (!m_pin)
        return;
    place(QPoint(int(std::lround(m_pin->x())), 0), int(std::lround(m_pin->width())));
}

PinnedOffset::PinnedOffset(QWidget* content, HorizontalPin* pin, bool horizontal, bool vertical,
                           QWidget* parent)
    : PinnedBox(content, pin, parent)
    , m_horizontal(horizontal)
    , m_vertical(vertical)
{
}

void PinnedOffset::apply()
{
    if (!m_pin)
        return;
    const int dx = m_horizontal ? int(std::lround(m_pin->x())) : 0;
    const int dy = m_vertical ? int(std::lround(m_pin->y())) : 0;
    place(QPoint(dx, dy), std::nullopt);
}

namespace HoverRow {

namespace {

class Watcher final : public QObject
{
public:
    Watcher(QWidget* row, HoverTracker* tracker, qint64 id)
        : QObject(row)
        , m_tracker(tracker)
        , m_id(id)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_tracker)
            return false;
        if (event->type() == QEvent::Enter)
            m_tracker->set(m_id);
        else if (event->type() == QEvent::Leave && m_tracker->current() == m_id)
            m_tracker->set(std::nullopt);
        return false;
    }

private:
    QPointer<HoverTracker> m_tracker;
    qint64 m_id;
};

} // namespace

HoverFlag* attach(QWidget* row, HoverTracker* tracker, qint64 id)
{
    row->setAttribute(Qt::WA_Hover);
    row->installEventFilter(new Watcher(row, tracker, id));
    return tracker->flag(id);
}

} // namespace HoverRow
