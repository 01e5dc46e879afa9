#include "ui/kit/chrome/DeviceGroupHeader.h"

#include "foundation/kit/GroupPalette.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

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
    , m_collapsible(collapsible)
{
    setObjectName(QStringLiteral("sectionHeader"));
    auto* row = new QHBoxLayout(this);
    UIScale::trackLayout(this, row, 8, QMarginsF(14, stripe.isValid() ? 10 : 4, 8, 4));
    if (collapsible) {
        m_toggle = new QToolButton(this);
        m_toggle->setObjectName(QStringLiteral("collapseToggle"));
        m_toggle->setAutoRaise(true);
        m_toggle->setIcon(
            SymbolGlyph::icon(collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                              QPalette::WindowText));
        UIScale::track(m_toggle, "icon", [this] {
            const int side = UIScale::px(this, 11);
            m_toggle->setIconSize(QSize(side, side));
        });
        connect(m_toggle, &QToolButton::clicked, this, [this] {
            if (QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier))
                Q_EMIT toggleAllRequested();
            else
                Q_EMIT collapseRequested(!m_collapsed);
        });
        row->addWidget(m_toggle);
    }
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // Sized from the scale like the kit's other titles: an inherited font does
    // not reach a header made under a zoomed page, and its title stayed small.
    UIScale::followText(m_title, 1.0, QFont::Bold);
    row->addWidget(m_title);
    m_scope = new QLabel(scopeNote, this);
    m_scope->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_scope);
    row->addWidget(m_scope);
    m_allScope = new QLabel(this);
    m_allScope->setObjectName(QStringLiteral("allScope"));
    m_allScope->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_allScope);
    UIScale::track(this, [this] {
        m_scope->setFont(UIScale::font(this, 10));
        m_allScope->setFont(UIScale::font(this, 10));
    });
    m_allScope->hide();
    row->addWidget(m_allScope);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("groupSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_summary);
    m_summary->hide();
    row->addWidget(m_summary);
    m_connected = new QLabel(this);
    m_connected->setObjectName(QStringLiteral("groupConnected"));
    m_connected->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_connected);
    m_connected->hide();
    row->addWidget(m_connected);
    m_battery = new QLabel(this);
    m_battery->setObjectName(QStringLiteral("groupBattery"));
    m_battery->setTextFormat(Qt::PlainText);
    m_battery->hide();
    row->addWidget(m_battery);
    UIScale::track(this, [this] {
        m_summary->setFont(UIScale::font(this, 10));
        m_connected->setFont(UIScale::font(this, 10));
        m_battery->setFont(UIScale::font(this, 10));
    });
    row->addStretch(1);
}

void DeviceGroupHeader::setSummary(const Summary& summary)
{
    // With a summary the scope note is left to the tips.
    m_scope->hide();
    // The compact line joins its parts with "·"; the wide one spaces them.
    const QString joint = summary.compact ? QStringLiteral("· ") : QString();
    const bool shown = !summary.devices.isEmpty();
    m_summary->setText(summary.devices);
    m_summary->setVisible(shown);
    KitLook::setTip(m_summary, summary.devicesTip);
    m_connected->setText(joint + summary.connected);
    m_connected->setVisible(shown);
    KitLook::setTip(m_connected, summary.connectedTip);
    m_battery->setText(summary.battery.isEmpty() ? QString() : joint + summary.battery);
    m_battery->setVisible(shown && !summary.battery.isEmpty());
    if (summary.batteryColor.isValid())
        KitLook::setSignalColor(m_battery, summary.batteryColor);
    else
        KitLook::followSecondary(m_battery);
    KitLook::setTip(m_battery, summary.batteryTip);
}

QString DeviceGroupHeader::summaryText() const
{
    if (m_summary->isHidden())
        return {};
    const QString text = m_summary->text() + QLatin1Char(' ') + m_connected->text();
    return m_battery->isHidden() ? text : text + QLatin1Char(' ') + m_battery->text();
}

void DeviceGroupHeader::setFill(const QColor& tint, double opacity, bool border)
{
    m_tint = tint;
    m_opacity = opacity;
    m_border = border;
    update();
}

double DeviceGroupHeader::fillOpacity() const
{
    if (!m_tint.isValid())
        return 0;
    return m_targeted ? 0.30 : m_opacity;
}

void DeviceGroupHeader::setTargeted(bool targeted)
{
    if (m_targeted == targeted)
        return;
    m_targeted = targeted;
    update();
}

void DeviceGroupHeader::setHeaderTip(const QString& tip)
{
    KitLook::setTip(this, tip);
}

void DeviceGroupHeader::setDisclosureTip(const QString& tip)
{
    if (m_toggle)
        KitLook::setTip(m_toggle, tip);
}

void DeviceGroupHeader::setInlineContent(QWidget* content)
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (m_inline) {
        row->removeWidget(m_inline);
        m_inline->deleteLater();
    }
    m_inline = content;
    if (!content)
        return;
    if (!m_compact) {
        // The compact title: the title over its summary (or the all-devices
        // scope) in a fixed width, so the cells of every header line up; the
        // scope note stays in the tips.
        m_compact = new QWidget(this);
        m_compact->setObjectName(QStringLiteral("compactTitle"));
        auto* column = new QVBoxLayout(m_compact);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const int at = row->indexOf(m_title);
        for (QWidget* moved : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_summary),
                               static_cast<QWidget*>(m_connected), static_cast<QWidget*>(m_battery),
                               static_cast<QWidget*>(m_allScope)})
            row->removeWidget(moved);
        column->addWidget(m_title);
        auto* line = new QHBoxLayout;
        UIScale::trackLayout(this, line, 4);
        line->addWidget(m_summary);
        line->addWidget(m_connected);
        line->addWidget(m_battery);
        line->addStretch(1);
        column->addLayout(line);
        column->addWidget(m_allScope);
        row->insertWidget(at, m_compact);
        m_scope->hide();
        UIScale::track(m_compact, [this] { m_compact->setFixedWidth(UIScale::px(this, 204)); });
    }
    row->insertWidget(row->indexOf(m_compact) + 1, content);
}

void DeviceGroupHeader::addTrailing(QWidget* widget)
{
    layout()->addWidget(widget);
}

void DeviceGroupHeader::requestCollapse(bool collapsed)
{
    if (m_collapsible)
        Q_EMIT collapseRequested(collapsed);
}

void DeviceGroupHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_collapsible) {
        if (event->modifiers().testFlag(Qt::AltModifier))
            Q_EMIT toggleAllRequested();
        else
            Q_EMIT collapseRequested(!m_collapsed);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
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
    return GroupPalette::color(name);
}

void DeviceGroupHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (const double opacity = fillOpacity(); opacity > 0) {
        const double scale = UIScale::factorFor(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_tint;
        fill.setAlphaF(static_cast<float>(opacity));
        QColor edge = m_tint;
        edge.setAlphaF(0.40F);
        p.setPen(m_border ? QPen(edge, scale) : QPen(Qt::NoPen));
        p.setBrush(fill);
        const double inset = m_border ? scale / 2 : 0;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 5 * scale, 5 * scale);
    }
    GroupStripeBackground::paint(p, rect(), m_stripe, 10, UIScale::factorFor(this));
}
