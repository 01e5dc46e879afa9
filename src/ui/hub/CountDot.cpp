#include "ui/hub/CountDot.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "session/HubWatch.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kDot = 7;
constexpr double kSpacing = 4;
constexpr double kDiamond = 7;
constexpr double kDiamondLead = 3;

} // namespace

CountDot::CountDot(SystemCount count, QWidget* parent)
    : QWidget(parent)
{
    setCount(count);
}

void CountDot::setCount(SystemCount count)
{
    m_count = count;
    ShellTip::set(this, count.text());
    updateGeometry();
    update();
}

bool CountDot::showsDot() const
{
    return !(m_count.total <= 0 && m_count.planned != 0);
}

QString CountDot::onlineText() const
{
    return m_count.total >= 1 ? QString::number(m_count.online) : QString();
}

QString CountDot::plannedText() const
{
    return m_count.planned >= 1 ? QString::number(m_count.planned) : QString();
}

QFont CountDot::numberFont() const
{
    return UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold);
}

QSize CountDot::sizeHint() const
{
    const QFontMetrics metrics(numberFont());
    const double spacing = UIScale::pt(this, kSpacing);
    double width = 0;
    auto add = [&](double w) { width += (width > 0 ? spacing : 0) + w; };
    if (showsDot())
        add(UIScale::pt(this, kDot));
    if (!onlineText().isEmpty())
        add(metrics.horizontalAdvance(onlineText()));
    if (!plannedText().isEmpty()) {
        add(UIScale::pt(this, kDiamond) + (m_count.total >= 1 ? UIScale::pt(this, kDiamondLead) : 0));
        width += spacing + metrics.horizontalAdvance(plannedText());
    }
    return {int(std::ceil(width)), std::max(metrics.height(), UIScale::px(this, kDot))};
}

void CountDot::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = numberFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    const double spacing = UIScale::pt(this, kSpacing);
    const double mid = height() / 2.0;
    double x = 0;
    if (showsDot()) {
        const double d = UIScale::pt(this, kDot);
        const QColor c = m_count.total == 0 ? KitColors::secondary(palette())
                                            : HubStyle::color(m_count.color(), palette());
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(x, mid - d / 2, d, d));
        x += d + spacing;
    }
    if (const QString online = onlineText(); !online.isEmpty()) {
        p.setPen(KitColors::secondary(palette()));
        const double w = metrics.horizontalAdvance(online);
        p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, online);
        x += w + spacing;
    }
    if (const QString planned = plannedText(); !planned.isEmpty()) {
        if (m_count.total >= 1)
            x += UIScale::pt(this, kDiamondLead);
        const double d = UIScale::pt(this, kDiamond);
        SymbolGlyph::paint(p, QStringLiteral("diamond.fill"), QRectF(x, mid - d / 2, d, d),
                           HubStyle::purple());
        x += d + spacing;
        p.setPen(HubStyle::purple());
        p.drawText(QRectF(x, 0, metrics.horizontalAdvance(planned) + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, planned);
    }
}

SystemCountBadge::SystemCountBadge(OtherSystemKind kind, QWidget* parent)
    : CountDot({}, parent)
    , m_kind(kind)
{
    auto* watch = new HubWatch(this);
    watch->watchFamilies({kind});
    connect(watch, &HubWatch::changed, this, &SystemCountBadge::refresh);
    refresh();
}

void SystemCountBadge::refresh()
{
    setCount(SystemCounts::of(m_kind));
}

SennheiserCountBadge::SennheiserCountBadge(QWidget* parent)
    : CountDot({}, parent)
{
    auto* watch = new HubWatch(this);
    watch->watchFamilies(FamilyLabels::wsm());
    connect(watch, &HubWatch::changed, this, &SennheiserCountBadge::refresh);
    refresh();
}

SystemCount SennheiserCountBadge::sum()
{
    SystemCount total;
    for (const OtherSystemKind kind : FamilyLabels::wsm()) {
        const OtherSystems& systems = OtherSystems::shared();
        if (!systems.isEnabled(kind) || systems.access(kind) == SystemAccess::offline)
            continue;
        const SystemCount count = SystemCounts::of(kind);
        total.total += count.total;
        total.online += count.online;
        total.planned += count.planned;
    }
    return total;
}

void SennheiserCountBadge::refresh()
{
    setCount(sum());
}
