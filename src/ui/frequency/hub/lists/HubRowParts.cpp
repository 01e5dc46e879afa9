#include "ui/frequency/hub/lists/HubRowParts.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

// ---- glyph ---------------------------------------------------------------------------------

HubGlyph::HubGlyph(const QString& symbol, const QColor& color, double points, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_points(points)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UIScale::track(this, [this] { updateGeometry(); });
}

void HubGlyph::setSymbol(const QString& symbol, const QColor& color)
{
    if (symbol == m_symbol && color == m_color)
        return;
    m_symbol = symbol;
    m_color = color;
    update();
}

QSize HubGlyph::sizeHint() const
{
    const int side = UIScale::px(this, m_points);
    return {side, side};
}

void HubGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double inset = UIScale::pt(this, 1);
    SymbolGlyph::paint(p, m_symbol, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_color);
}

// ---- badge ---------------------------------------------------------------------------------

HubBadge::HubBadge(QWidget* parent)
    : QWidget(parent)
    , m_glyph(new HubGlyph(QString(), QColor(), 12, this))
    , m_text(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_glyph);
    row->addWidget(m_text);
    m_text->setTextFormat(Qt::PlainText);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 4)); });
}

void HubBadge::set(const QString& symbol, const QColor& color, const QString& text)
{
    m_glyph->setSymbol(symbol, color);
    m_text->setText(text);
    KitLook::setSignalColor(m_text, color);
}

QString HubBadge::text() const
{
    return m_text->text();
}

// ---- stepper -------------------------------------------------------------------------------

HubStepper::HubStepper(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_min(minimum)
    , m_max(maximum)
    , m_label(new QLabel(this))
    , m_down(new QToolButton(this))
    , m_up(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label->setTextFormat(Qt::PlainText);
    hubFont(m_label, UIScale::kCaption, QFont::Normal, true);
    row->addWidget(m_label);
    m_down->setText(QStringLiteral("−"));
    m_up->setText(QStringLiteral("+"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setObjectName(QStringLiteral("up"));
    for (QToolButton* b : {m_down, m_up}) {
        b->setAutoRepeat(true);
        row->addWidget(b);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_down, &QToolButton::clicked, this, [this] {
        if (m_value > m_min)
            Q_EMIT stepped(m_value - 1);
    });
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (m_value < m_max)
            Q_EMIT stepped(m_value + 1);
    });
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 2)); });
}

void HubStepper::setDisplay(int value, const QString& label)
{
    m_value = value;
    m_label->setText(label);
    m_down->setEnabled(value > m_min);
    m_up->setEnabled(value < m_max);
}

// ---- adaptive grid -------------------------------------------------------------------------

HubGridLayout::HubGridLayout(double minColumnPoints, double columnGapPoints, double rowGapPoints,
                             QWidget* parent)
    : QLayout(parent)
    , m_minColumn(minColumnPoints)
    , m_columnGap(columnGapPoints)
    , m_rowGap(rowGapPoints)
{
    setContentsMargins(0, 0, 0, 0);
}

HubGridLayout::~HubGridLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void HubGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* HubGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* HubGridLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

void HubGridLayout::clear()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int HubGridLayout::columnsFor(int width) const
{
    const QWidget* w = parentWidget();
    // At least the minimum, and wide enough for the widest cell's content.
    double column = UIScale::pt(w, m_minColumn);
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            column = std::max(column, double(item->sizeHint().width()));
    }
    const double gap = UIScale::pt(w, m_columnGap);
    return std::max(1, int((double(width) + gap) / (column + gap)));
}

QSize HubGridLayout::sizeHint() const
{
    const int width = int(UIScale::pt(parentWidget(), m_minColumn));
    return {width, heightForWidth(width)};
}

QSize HubGridLayout::minimumSize() const
{
    return {int(UIScale::pt(parentWidget(), m_minColumn)) / 2, 0};
}

int HubGridLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

void HubGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int HubGridLayout::place(const QRect& rect, bool apply) const
{
    const QWidget* w = parentWidget();
    const int columns = columnsFor(rect.width());
    const int gap = int(UIScale::pt(w, m_columnGap));
    const int rowGap = int(UIScale::pt(w, m_rowGap));
    const int cellWidth = std::max(1, (rect.width() - gap * (columns - 1)) / columns);
    int y = rect.y();
    int height = 0;
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            visible.append(item);
    }
    for (qsizetype first = 0; first < visible.size(); first += columns) {
        const qsizetype last = std::min<qsizetype>(visible.size(), first + columns);
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            QLayoutItem* item = visible[i];
            const int h =
                item->hasHeightForWidth() ? item->heightForWidth(cellWidth) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
        }
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const int x = rect.x() + int(i - first) * (cellWidth + gap);
                visible[i]->setGeometry(QRect(x, y, cellWidth, rowHeight));
            }
        }
        y += rowHeight + rowGap;
        height += rowHeight + (last < visible.size() ? rowGap : 0);
    }
    return height;
}

// ---- helpers -------------------------------------------------------------------------------

QWidget* hubListRow(QWidget* parent, const std::function<void(QHBoxLayout*)>& fill)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    fill(layout);
    UIScale::track(row, [row, layout] { layout->setSpacing(UIScale::px(row, 6)); });
    return row;
}

void hubFont(QWidget* widget, double relative, QFont::Weight weight, bool mono)
{
    UIScale::track(widget, [widget, relative, weight, mono] {
        const QFont f = UIScale::textFont(widget, relative, weight);
        widget->setFont(mono ? KitText::steadyDigits(f) : f);
    });
}
