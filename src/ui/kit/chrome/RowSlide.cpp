#include "ui/kit/chrome/RowSlide.h"

#include "platform/Clock.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr char kSlideName[] = "kitRowSlide";
constexpr int kFrameMs = 16;

} // namespace

RowSlide* RowSlide::start(QWidget* widget, QLayout* layout, int from, int durationMs)
{
    delete of(widget);
    if (!widget || !layout || from == 0 || durationMs <= 0)
        return nullptr;
    return new RowSlide(widget, layout, from, durationMs);
}

RowSlide* RowSlide::of(const QWidget* widget)
{
    return widget ? widget->findChild<RowSlide*>(QString::fromLatin1(kSlideName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

RowSlide::RowSlide(QWidget* widget, QLayout* layout, int from, int durationMs)
    : QObject(widget)
    , m_widget(widget)
    , m_from(from)
    , m_offset(from)
    , m_startMs(Clock::shared().monotonicMs())
    , m_durationMs(durationMs)
    , m_home(widget->pos())
{
    setObjectName(QString::fromLatin1(kSlideName));
    // The desktop's ease-in-out: the cubic Bézier (0.42, 0) (0.58, 1).
    m_curve = QEasingCurve(QEasingCurve::BezierSpline);
    m_curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &RowSlide::tick);
    m_timer->start(kFrameMs);
    // A layout pass puts the widget back at its place; the slide follows it.
    if (QWidget* owner = layout->parentWidget())
        owner->installEventFilter(this);
    place();
}

bool RowSlide::eventFilter(QObject*, QEvent* event)
{
    // The layout has done its pass by the time the owner's filters hear of it:
    // a widget it moved stands at its new place.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        if (m_widget->pos() != m_shown)
            m_home = m_widget->pos();
        place();
    }
    return false;
}

void RowSlide::tick()
{
    const double t = double(Clock::shared().monotonicMs() - m_startMs) / m_durationMs;
    m_offset = t >= 1 ? 0.0 : m_from * (1.0 - m_curve.valueForProgress(std::max(t, 0.0)));
    place();
    if (t >= 1) {
        m_timer->stop();
        deleteLater();
    }
}

void RowSlide::place()
{
    m_shown = m_home + QPoint(0, int(std::lround(m_offset)));
    m_widget->move(m_shown);
}
