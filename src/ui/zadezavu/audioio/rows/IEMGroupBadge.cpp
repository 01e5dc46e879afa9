/*
 * Paints an IEM group's label in a capsule of the group's colour and shares its hover state
 * through a tracker keyed by the group's link. Entering the badge sets that link in the tracker;
 * the flag for the link then reports the change and the badge repaints.
 */
#include "ui/zadezavu/audioio/rows/IEMGroupBadge.h"

#include "foundation/kit/HoverTracker.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kBadgeFrameWidth = 50;
constexpr double kBadgeWidth = 46;
constexpr double kBadgeHeight = 16;
constexpr double kBadgeCaption2 = 11.0 / 13.0;

} // namespace

IEMGroupBadge::IEMGroupBadge(IEMRouting::IEMGroup group, HoverTracker* tracker, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_tracker(tracker)
{
    setObjectName(QStringLiteral("iemGroupBadge"));
    AudioIOLook::fixSize(this, kBadgeFrameWidth, kBadgeHeight);
    AudioIOLook::fixFont(this, kBadgeCaption2, QFont::Bold);
    KitLook::setTip(this, m_group.tip);
    if (m_tracker) {
        // Without a tracker the flag stays null and hovered() is false.
        m_flag = m_tracker->flag(m_group.link);
        connect(m_flag, &HoverFlag::onChanged, this, [this] { update(); });
    }
}

QColor IEMGroupBadge::color() const
{
    return KitColors::iemGroupColor(m_group.colorIndex, palette());
}

bool IEMGroupBadge::hovered() const
{
    return m_flag && m_flag->on();
}

void IEMGroupBadge::paintEvent(QPaintEvent*)
{
    const QColor c = color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = UIScale::pt(this, kBadgeWidth);
    // The half pixel inset centres a one pixel outline on whole pixels. With a width of 50 and w
    // of 46 the capsule runs from 2.5 to 47.5.
    const QRectF capsule((width() - w) / 2.0 + 0.5, 0.5, w - 1, height() - 1);
    const double radius = capsule.height() / 2.0;
    QPainterPath path;
    path.addRoundedRect(capsule, radius, radius);
    p.fillPath(path, KitColors::withAlpha(c, fillOpacity()));
    p.setPen(QPen(KitColors::withAlpha(c, strokeOpacity()), UIScale::pt(this, 1)));
    p.drawPath(path);

    // One line, shrunk down to 0.7 of the size when the label is long.
    QFont f = font();
    const QRectF inner = capsule.adjusted(UIScale::pt(this, 3), 0, -UIScale::pt(this, 3), 0);
    // pointSizeF() is -1 for a font set in pixels, so the pixel size is used then. Each step
    // scales from this full size, so rounding does not add up: 11 px at 0.95 gives 10.
    const double full = f.pointSizeF() > 0 ? f.pointSizeF() : double(f.pixelSize());
    for (double scale = 1.0; scale >= 0.7; scale -= 0.05) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(full * scale);
        else
            f.setPixelSize(std::max(1, int(full * scale)));
        if (QFontMetricsF(f).horizontalAdvance(m_group.label) <= inner.width())
            break;
    }
    p.setFont(f);
    p.setPen(c);
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine,
               TextFit::elided(this, 0, QFontMetricsF(f), m_group.label, inner.width()));
}

void IEMGroupBadge::enterEvent(QEnterEvent* event)
{
    if (m_tracker)
        m_tracker->set(m_group.link);
    QWidget::enterEvent(event);
}

void IEMGroupBadge::leaveEvent(QEvent* event)
{
    // Clears the hover only while it is still this group's. If the pointer has moved from link 4
    // to link 7 and 7 is already set, the late leave of 4 must not wipe it.
    if (m_tracker && m_tracker->current() == m_group.link)
        m_tracker->set(std::nullopt);
    QWidget::leaveEvent(event);
}
