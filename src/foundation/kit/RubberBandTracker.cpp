/*
 * Runs a band drag as a small state machine whose state is the optional start point. A press
 * records that point, the modifiers and the current selection; each drag past the threshold
 * rebuilds the rectangle and the selection from them, and release or cancel returns to idle. Strip
 * frames are read at the press and again on drags, so they must be up to date by then.
 */
#include "foundation/kit/RubberBandTracker.h"

#include "platform/Environment.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

namespace {
// Closed rectangles, so a band of zero height (a purely sideways drag) still
// meets the strips it crosses.
bool touches(const QRectF& a, const QRectF& b)
{
    // QRectF::intersects returns false for a rectangle without width or height, hence the explicit
    // edge tests.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool debugOn()
{
    return Environment::value(QStringLiteral("RB_DEBUG")).has_value();
}
} // namespace

QRectF RubberBandTracker::startArea() const
{
    return startFrame.value_or(gridFrame);
}

void RubberBandTracker::mouseDown(std::optional<QPointF> p, bool toggle, bool add, const WindowInfo& info)
{
    // Cleared before any early return, so a press that starts no band also ends one whose release
    // never arrived.
    m_start.reset();
    const bool dbg = debugOn();
    if (dbg) {
        debug(QStringLiteral("RB event space=%1 evWin=%2 trackerWin=%3")
                  .arg(space, info.eventWindow.isEmpty() ? QStringLiteral("nil") : info.eventWindow,
                       info.trackerWindow.isEmpty() ? QStringLiteral("nil") : info.trackerWindow));
    }
    bool onStrip = false;
    if (p) {
        for (const QRectF& r : std::as_const(frames)) {
            if (r.contains(*p)) {
                onStrip = true;
                break;
            }
        }
        if (dbg) {
            debug(QStringLiteral("RB down (%1, %2) grid=(%3, %4, %5, %6) onStrip=%7")
                      .arg(debugNumber(p->x()), debugNumber(p->y()), debugNumber(gridFrame.x()),
                           debugNumber(gridFrame.y()), debugNumber(gridFrame.width()),
                           debugNumber(gridFrame.height()),
                           onStrip ? QStringLiteral("true") : QStringLiteral("false")));
        }
    }
    if (!p || !startArea().contains(*p) || onStrip)
        return;
    m_toggle = toggle;
    m_add = add;
    // Drags combine against this snapshot, not the live selection; otherwise toggle would flip a
    // strip again at every move.
    m_base = getSelection();
    m_start = *p;
    started = true;
}

void RubberBandTracker::mouseDragged(std::optional<QPointF> p)
{
    if (!m_start || !p)
        return;
    const QPointF s = *m_start;
    // A move of (3, 3) draws nothing, (4, 0) does. Coming back inside the threshold leaves the
    // last rectangle and selection standing.
    if (!(std::abs(p->x() - s.x()) > kDragThreshold || std::abs(p->y() - s.y()) > kDragThreshold))
        return;
    // Gives a positive size in every drag direction: from (50, 40) to (20, 60) the origin is (20,
    // 40) and the size 30 × 20.
    const QRectF r(QPointF(std::min(p->x(), s.x()), std::min(p->y(), s.y())),
                   QSizeF(std::abs(s.x() - p->x()), std::abs(s.y() - p->y())));
    onRect(r);
    StripIdSet hits;
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (touches(it.value(), r))
            hits.insert(it.key());
    }
    const StripIdSet next = combine(m_base, hits, m_toggle, m_add);
    if (next != getSelection()) {
        m_lastSelection = next;
        setSelection(next);
    }
}

void RubberBandTracker::mouseUp()
{
    m_start.reset();
    onRect(std::nullopt);
}

void RubberBandTracker::cancel()
{
    m_start.reset();
    onRect(std::nullopt);
}

StripIdSet RubberBandTracker::combine(const StripIdSet& base, const StripIdSet& hits, bool toggle, bool add)
{
    // Toggle wins when both modifiers are set. Base {A, B} with hits {B, C} gives {A, C}, as
    // QSet::remove returns false for an absent id.
    if (toggle) {
        StripIdSet out = base;
        for (const QString& id : hits) {
            if (!out.remove(id))
                out.insert(id);
        }
        return out;
    }
    if (add)
        return base | hits;
    return hits;
}

QString RubberBandTracker::debugNumber(double v)
{
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // Exponent forms, infinities and NaN stay as they are.
    if (std::isfinite(v) && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

void RubberBandTracker::debug(const QString& line) const
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (debugSink) {
        debugSink(bytes);
        return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
