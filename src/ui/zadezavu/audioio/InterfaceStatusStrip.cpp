#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kStripDot = 8;
constexpr double kStripGap = 6;
constexpr double kStripItemGap = 16;

QColor stripHealthColor(IfaceHealth health, const QWidget* widget)
{
    switch (health) {
    case IfaceHealth::ok: return KitColors::green();
    case IfaceHealth::warn: return KitColors::orange();
    case IfaceHealth::error: return KitColors::red();
    case IfaceHealth::gray: break;
    }
    return KitPoints::secondary(widget);
}

QStringList interfacePaths()
{
    return {ResourcePaths::interfaceStatus(QStringLiteral("aoip")),
            ResourcePaths::interfaceStatus(QStringLiteral("madi1")),
            ResourcePaths::interfaceStatus(QStringLiteral("madi2")),
            ResourcePaths::interfaceStatus(QStringLiteral("wordclock")), ResourcePaths::kNetwork};
}

} // namespace

InterfaceStatusStrip::InterfaceStatusStrip(ZadezavuStore* store, std::function<void()> onOpen,
                                           QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("interfaceStatusStrip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    UIScale::track(this, [this] { updateGeometry(); });
    if (m_store) {
        QStringList kinds = interfacePaths();
        kinds << ZadezavuStore::routingKinds();
        m_store->changesOf(kinds, this, [this] { refresh(); });
    }
    refresh();
}

void InterfaceStatusStrip::refresh()
{
    m_items.clear();
    if (m_store) {
        const InterfaceStatus status(*m_store, AppSettings::shared().danteSecondaryUnused());
        const IfaceState dante = status.danteIO();
        m_items.append({QStringLiteral("Dante"), dante.health, dante.tip});
        for (int card = 1; card <= 2; ++card) {
            if (!m_store->interfacePresent(QStringLiteral("madi") + QString::number(card)))
                continue;
            const IfaceState madi = status.madiIn(card);
            m_items.append({QStringLiteral("MADI ") + QString::number(card), madi.health, madi.tip});
        }
        const IfaceState clock = status.wordclockIn();
        m_items.append({QStringLiteral("Word Clock"), clock.health, clock.tip});
    }
    QStringList lines;
    for (const Item& item : std::as_const(m_items))
        lines << item.tip;
    lines << L("Klõps avab Audio Interfaces kaardi.", "Click to open the Audio Interfaces card.");
    m_tip = lines.join(u'\n');
    KitPoints::setTip(this, m_tip);
    updateGeometry();
    update();
}

QSize InterfaceStatusStrip::sizeHint() const
{
    const QFontMetricsF fm(KitMetrics::font(this, KitMetrics::kCaption));
    double width = 0;
    for (const Item& item : m_items)
        width += UIScale::pt(this, kStripDot + kStripGap + kStripItemGap) + fm.horizontalAdvance(item.name);
    return QSize(int(std::ceil(width)),
                 int(std::ceil(std::max(fm.height(), UIScale::pt(this, kStripDot)))) + 4);
}

void InterfaceStatusStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = KitMetrics::font(this, KitMetrics::kCaption);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double dot = UIScale::pt(this, kStripDot);
    double x = 0;
    for (const Item& item : std::as_const(m_items)) {
        p.setPen(Qt::NoPen);
        p.setBrush(stripHealthColor(item.health, this));
        p.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
        x += dot + UIScale::pt(this, kStripGap);
        p.setPen(palette().color(QPalette::WindowText));
        const double w = fm.horizontalAdvance(item.name);
        p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, item.name);
        x += w + UIScale::pt(this, kStripItemGap);
    }
}

void InterfaceStatusStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen)
        m_onOpen();
    QWidget::mouseReleaseEvent(event);
}

void InterfaceStatusStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
