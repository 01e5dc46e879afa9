#include "ui/shell/SidebarRow.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ClickProbe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

SidebarRow::SidebarRow(const QString& icon, const QString& title, double indentPt, QWidget* parent)
    : QWidget(parent)
    , m_iconName(icon)
    , m_indentPt(indentPt)
{
    setAttribute(Qt::WA_Hover);
    setAccessibleName(title);
    m_layout = new QHBoxLayout(this);
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new ElidedLabel(title, this);
    // A title too long for the row goes on in a second line rather than being cut.
    m_title->setMaxLines(2);
    m_layout->addWidget(m_icon);
    m_layout->addWidget(m_title, 1);
    UIScale::track(this, [this] { applyMetrics(); });
    ClickTest::probe(this, [this] { return this->title(); });
}

QString SidebarRow::title() const
{
    return m_title->fullText();
}

void SidebarRow::applyMetrics()
{
    // The rows' least height leaves one line its room; two lines get a little above and below.
    m_layout->setContentsMargins(UIScale::px(this, m_indentPt + 8), UIScale::px(this, 3),
                                 UIScale::px(this, 8), UIScale::px(this, 3));
    m_layout->setSpacing(UIScale::px(this, 6));
    const int width = UIScale::px(this, 20);
    const int side = UIScale::px(this, 14);
    m_icon->setFixedWidth(width);
    if (!m_iconName.isEmpty())
        SymbolGlyph::show(m_icon, m_iconName, QPalette::Highlight, side);
    m_title->setFont(
        UIScale::font(this, UIScale::baseFont().pointSizeF(), m_selected ? QFont::DemiBold : QFont::Normal));
    setMinimumHeight(UIScale::px(this, 26));
}

void SidebarRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    applyMetrics();
    update();
}

void SidebarRow::addTrailing(QWidget* widget)
{
    // The title keeps the stretch: it gives up width (eliding) before a mark does.
    m_layout->addWidget(widget);
}

QSize SidebarRow::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    size.setHeight(std::max(size.height(), UIScale::px(this, 26)));
    return size;
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(UIScale::pt(this, m_indentPt), 0, 0, 0);
    const double radius = UIScale::pt(this, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(KitColors::withAlpha(palette().color(QPalette::WindowText), 0.1));
    painter.drawRoundedRect(area, radius, radius);
}

void SidebarRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
        // The click may rebuild the sidebar; run it once this event is over.
        QMetaObject::invokeMethod(
            this, [action = m_onClick] { action(); }, Qt::QueuedConnection);
    }
    QWidget::mouseReleaseEvent(event);
}

void SidebarRow::changeEvent(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event))
        applyMetrics();
    QWidget::changeEvent(event);
}

SidebarHeading::SidebarHeading(const QString& title, QWidget* parent)
    : MeasuredLabel(title, parent)
{
    setTextFormat(Qt::PlainText);
    KitLook::followInk(this, KitColors::secondary);
    UIScale::track(this, [this] {
        setFont(UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold));
        setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 12), 0, UIScale::px(this, 3));
    });
}

CountCapsule::CountCapsule(int count, bool accent, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_accent(accent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CountCapsule::sizeHint() const
{
    const QFontMetrics metrics(UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold));
    return {metrics.horizontalAdvance(QString::number(m_count)) + UIScale::px(this, 12),
            metrics.height() + UIScale::px(this, 2)};
}

void CountCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent ? palette().color(QPalette::Highlight)
                              : KitColors::withAlpha(palette().color(QPalette::WindowText), 0.1));
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    QFont font = UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(m_accent ? QColor(Qt::white) : KitColors::secondary(palette()));
    painter.drawText(area, Qt::AlignCenter, QString::number(m_count));
}
