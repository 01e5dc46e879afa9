#include "ui/kit/chrome/DeviceGroupHeader.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace GroupStripeBackground {

void paint(QPainter& painter, const QRect& rect, const QColor& color, double topInsetPoints, double scale)
{
    if (!color.isValid())
        return;
    const double top = rect.top() + topInsetPoints * scale;
    painter.fillRect(QRectF(rect.left() + 1 * scale, top, 5 * scale, rect.bottom() + 1 - top), color);
}

} // namespace GroupStripeBackground

DeviceGroupHeader::DeviceGroupHeader(const QString& title, const QString& scopeNote, const QColor& stripe,
                                     bool collapsible, bool collapsed, QWidget* parent)
    : QWidget(parent)
    , m_stripe(stripe)
    , m_collapsed(collapsed)
{
    setObjectName(QStringLiteral("sectionHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(KitPoints::px(this, 14), KitPoints::px(this, stripe.isValid() ? 10 : 4),
                            KitPoints::px(this, 8), KitPoints::px(this, 4));
    row->setSpacing(KitPoints::px(this, 8));
    if (collapsible) {
        m_toggle = new QToolButton(this);
        m_toggle->setObjectName(QStringLiteral("collapseToggle"));
        m_toggle->setAutoRaise(true);
        const int side = KitPoints::px(this, 11);
        m_toggle->setIcon(
            SymbolGlyph::icon(collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                              palette().color(QPalette::WindowText), side, devicePixelRatioF()));
        m_toggle->setIconSize(QSize(side, side));
        connect(m_toggle, &QToolButton::clicked, this, [this] { Q_EMIT collapseRequested(!m_collapsed); });
        row->addWidget(m_toggle);
    }
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // Sized from the scale like the kit's other titles: an inherited font does
    // not reach a header made under a zoomed page, and its title stayed small.
    KitMetrics::follow(m_title, 1.0, QFont::Bold);
    row->addWidget(m_title);
    m_scope = new QLabel(scopeNote, this);
    m_scope->setTextFormat(Qt::PlainText);
    QPalette secondary = m_scope->palette();
    secondary.setColor(QPalette::WindowText, KitPoints::secondary(this));
    m_scope->setPalette(secondary);
    row->addWidget(m_scope);
    m_allScope = new QLabel(this);
    m_allScope->setObjectName(QStringLiteral("allScope"));
    m_allScope->setTextFormat(Qt::PlainText);
    m_allScope->setPalette(secondary);
    UIScale::track(this, [this] {
        m_scope->setFont(UIScale::font(this, 10));
        m_allScope->setFont(UIScale::font(this, 10));
    });
    m_allScope->hide();
    row->addWidget(m_allScope);
    row->addStretch(1);
}

void DeviceGroupHeader::setAllScope(const QString& text)
{
    m_allScope->setText(text);
    m_allScope->setVisible(!text.isEmpty());
}

QString DeviceGroupHeader::allScope() const
{
    return m_allScope->text();
}

QString DeviceGroupHeader::title() const
{
    return m_title->text();
}

QString DeviceGroupHeader::scopeNote() const
{
    return m_scope->text();
}

QColor DeviceGroupHeader::colorFor(const QString& name)
{
    static const QHash<QString, QColor> kColors{
        {QStringLiteral("red"), KitColors::red()},       {QStringLiteral("orange"), KitColors::orange()},
        {QStringLiteral("yellow"), KitColors::yellow()}, {QStringLiteral("green"), KitColors::green()},
        {QStringLiteral("blue"), KitColors::blue()},     {QStringLiteral("purple"), QColor(175, 82, 222)},
        {QStringLiteral("pink"), QColor(255, 45, 85)},   {QStringLiteral("gray"), KitColors::grey()},
        {QStringLiteral("teal"), QColor(48, 176, 199)}};
    return kColors.value(name, KitColors::blue());
}

void DeviceGroupHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    GroupStripeBackground::paint(p, rect(), m_stripe, 10, KitPoints::scale(this));
}
