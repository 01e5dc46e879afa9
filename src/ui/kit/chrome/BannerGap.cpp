/*
 * Swaps a banner in a box layout for a shrinking blank when it is hidden on screen. setShown()
 * measures and hides the banner, puts a gap of the same height at its index, and the gap's timer
 * then lowers that height until the gap removes itself. No pointer to the gap is kept: of() finds
 * it among the parent's children, which is how a later setShown(true) cuts the closing short.
 */
#include "ui/kit/chrome/BannerGap.h"

#include "platform/Clock.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrameMs = 16;

/// The box layout, under `layout`, that holds the widget itself.
QBoxLayout* holding(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box && box->indexOf(widget) >= 0)
        return box;
    // Nested layouts are searched depth first; itemAt(i)->layout() is null for widgets and
    // spacers, which the null check above turns into a miss.
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* inner = holding(layout->itemAt(i)->layout(), widget))
            return inner;
    }
    return nullptr;
}

QBoxLayout* boxOf(const QWidget* banner)
{
    const QWidget* parent = banner->parentWidget();
    return parent ? holding(parent->layout(), banner) : nullptr;
}

} // namespace

void BannerGap::setShown(QWidget* banner, bool shown)
{
    if (!banner)
        return;
    if (shown) {
        delete of(banner);
        banner->setVisible(true);
        return;
    }
    // Also leaves a gap that is already closing undisturbed.
    if (banner->isHidden())
        return;
    const int height = banner->height();
    QBoxLayout* box = boxOf(banner);
    // Read before the hide below, after which isVisible() is false.
    const bool onScreen = banner->isVisible() && height > 0;
    banner->setVisible(false);
    if (!box || !onScreen)
        return;
    delete of(banner);
    auto* gap = new BannerGap(banner, height);
    box->insertWidget(box->indexOf(banner), gap);
    gap->show();
}

BannerGap* BannerGap::of(const QWidget* banner)
{
    const QWidget* parent = banner ? banner->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    for (BannerGap* gap : parent->findChildren<BannerGap*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (gap->m_banner == banner)
            return gap;
    }
    return nullptr;
}

BannerGap::BannerGap(QWidget* banner, int height)
    : QWidget(banner->parentWidget())
    , m_banner(banner)
    , m_from(height)
    , m_startMs(Clock::shared().monotonicMs())
{
    setObjectName(QStringLiteral("kitBannerGap"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(height);
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &BannerGap::tick);
    m_timer->start(kFrameMs);
}

void BannerGap::tick()
{
    const double t = double(Clock::shared().monotonicMs() - m_startMs) / kDurationMs;
    if (t >= 1) {
        m_timer->stop();
        hide();
        deleteLater();
        return;
    }
    // The desktop's ease-in-out, as the kit's row slides.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    // With a 40 px banner, halfway at 150 ms the symmetric curve gives 0.5 and the gap is 20 px
    // high.
    setFixedHeight(int(std::lround(m_from * (1.0 - curve.valueForProgress(std::max(t, 0.0))))));
}
