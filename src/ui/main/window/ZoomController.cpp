/*
 * Filters wheel and pinch events for the whole application, turns those over its scroll area into
 * a new scale, and scrolls so that the anchor point stays put. An event runs from eventFilter()
 * through handle() to request(), which stores the scale, lets zoomChanged() work out the new
 * offset and then tells the owner. The document usually gets its new size only after that, so the
 * offset waits in m_pending and a short timer chain applies it once size and scroll ranges fit.
 */
#include "ui/main/window/ZoomController.h"

#include "foundation/kit/ChartKeyZoomer.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "shell/PageZoomMath.h"
#include "shell/PageZoomMemory.h"

#include <QApplication>
#include <QCursor>
#include <QNativeGestureEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
QPointer<ZoomController>& lastController()
{
    // A QPointer empties itself when the controller is destroyed, so last() then gives null rather
    // than a dangling pointer.
    static QPointer<ZoomController> last;
    return last;
}

double maxSetting()
{
    // Read anew for each request, so a changed limit counts from the next zoom step.
    return UserDefaults::standard().doubleValue(PageZoomMemory::kMaxZoomKey);
}
} // namespace

ZoomController::ZoomController(QScrollArea* area, std::function<QSizeF(double)> documentSizeFor,
                               QObject* parent)
    : QObject(parent)
    , m_area(area)
    , m_documentSizeFor(std::move(documentSizeFor))
{
}

ZoomController::~ZoomController()
{
    uninstall();
}

ZoomController* ZoomController::last()
{
    return lastController();
}

void ZoomController::setLast(ZoomController* controller)
{
    lastController() = controller;
}

void ZoomController::install()
{
    // The flag keeps install() and uninstall() paired, so repeated calls of either do nothing.
    if (m_installed || !qApp)
        return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void ZoomController::uninstall()
{
    if (!m_installed)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_installed = false;
}

bool ZoomController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel && event->type() != QEvent::NativeGesture)
        return false;
    // An application filter also sees events on their way to objects such as QWindow; those pass,
    // and the event is judged when it reaches a widget.
    if (!watched->isWidgetType())
        return false;
    return handle(event);
}

bool ZoomController::handle(QEvent* event)
{
    if (!m_area || !m_area->isVisible())
        return false;
    QWidget* probe = m_area->viewport();
    QPointF global;
    if (event->type() == QEvent::Wheel)
        global = static_cast<QWheelEvent*>(event)->globalPosition();
    else if (event->type() == QEvent::NativeGesture)
        global = static_cast<QNativeGestureEvent*>(event)->globalPosition();
    else
        return false;
    // Only over this page, in its own window.
    const QWidget* under = QApplication::widgetAt(global.toPoint());
    // With no widget of this application under the point, the rectangle test below decides alone.
    if (under && under->window() != probe->window())
        return false;
    const QPointF local = probe->mapFromGlobal(global);
    if (!QRectF(probe->rect()).contains(local))
        return false;
    // While the gate reports something hovered, the input is left to it and the page keeps its
    // zoom.
    if (!ChartInputGate::hovering().isEmpty())
        return false;

    if (event->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        switch (g->gestureType()) {
        // The anchor is held for the whole pinch, so a pointer that drifts meanwhile does not
        // shift the fixed point.
        case Qt::BeginNativeGesture: m_gestureAnchor = cursorPoint(); return true;
        case Qt::ZoomNativeGesture:
            if (!m_gestureAnchor)
                m_gestureAnchor = cursorPoint();
            // The gesture value is a relative change: 0.1 at a scale of 1.5 asks for 1.65.
            request((g->value() + 1) * m_scale);
            return true;
        case Qt::EndNativeGesture:
            m_gestureAnchor.reset();
            // A pinch ending just above 100 % snaps back to it.
            if (m_scale > 1 && m_scale < PageZoomMath::kPinchSnap)
                request(1);
            return true;
        default: return false;
        }
    }

    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // Devices that report pixels give fine steps; others report only angles, 120 for a usual wheel
    // notch. The flag tells wheelZoom() which unit dy is in.
    const bool precise = !wheel->pixelDelta().isNull();
    const double dy = precise ? wheel->pixelDelta().y() : wheel->angleDelta().y();
    if (dy != 0)
        request(PageZoomMath::wheelZoom(m_scale, dy, precise));
    // Consumed even when dy is 0, so a sideways wheel move with Ctrl held does not scroll the
    // page.
    return true;
}

void ZoomController::request(double wanted)
{
    // An empty result means there is nothing to change: neither the offset nor the owner hears of
    // it.
    const std::optional<double> c = PageZoomMath::request(wanted, m_scale, maxSetting());
    if (!c)
        return;
    const double old = m_scale;
    m_scale = *c;
    // Must come before the callback: the owner may lay the page out again there, and the old
    // scroll offset has to be read first.
    zoomChanged(old, *c);
    if (m_onChange)
        m_onChange(*c);
}

void ZoomController::zoomChanged(double from, double to)
{
    if (!m_area)
        return;
    const QWidget* probe = m_area->viewport();
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (probe->width() <= 0 || probe->height() <= 0 || !(from > 0))
        return;
    // An unzoomed page needs no anchoring, and an offset still waiting from an earlier step must
    // not be applied to it.
    if (to <= PageZoomMath::kUnzoomed) {
        m_pending.reset();
        return;
    }
    QPointF anchor;
    if (m_gestureAnchor)
        anchor = *m_gestureAnchor;
    else if (const std::optional<QPointF> cursor = cursorPoint())
        anchor = *cursor;
    else
        anchor = QPointF(probe->width() / 2.0, probe->height() / 2.0);
    // An offset still waiting is where the page is about to be; the scroll bars lag behind it
    // during quick steps.
    QPointF offset = m_pending ? *m_pending : currentOffset();
    // Zoom steps in a row build on the exact offset of the last one, not on
    // its rounding to whole pixels: over many steps those errors add up and
    // the page drifts from under the pointer. Once anything else moved the
    // page, the scroll bars tell.
    if (!m_pending && m_setOffset && offset == QPointF(m_setOffset->rounded))
        offset = m_setOffset->exact;
    m_pending = PageZoomMath::anchoredOffset(from, to, anchor, offset);
    applyPending(m_documentSizeFor(to));
}

std::optional<QPointF> ZoomController::cursorPoint() const
{
    // A forced point is returned as it is, without the visibility and bounds checks below.
    if (m_testCursor)
        return m_testCursor;
    if (!m_area)
        return std::nullopt;
    const QWidget* probe = m_area->viewport();
    if (!probe->window() || !probe->isVisible())
        return std::nullopt;
    const QPointF local = probe->mapFromGlobal(QPointF(QCursor::pos()));
    if (!QRectF(probe->rect()).contains(local))
        return std::nullopt;
    return local;
}

QPointF ZoomController::currentOffset() const
{
    if (!m_area)
        return {};
    const QScrollArea* area = m_area;
    return QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void ZoomController::setOffset(QPointF p)
{
    if (!m_area)
        return;
    QScrollArea* area = m_area;
    const QPointF clamped =
        PageZoomMath::clampOffset(p, QSizeF(m_area->widget()->size()), QSizeF(area->viewport()->size()));
    const QPoint rounded(int(std::lround(clamped.x())), int(std::lround(clamped.y())));
    area->horizontalScrollBar()->setValue(rounded.x());
    area->verticalScrollBar()->setValue(rounded.y());
    // Kept only where the scroll bars took it (their range may be shorter).
    const QPoint shown = currentOffset().toPoint();
    // Rounding moves a value by at most 0.5, so a larger gap means a scroll bar refused it. An x
    // of 100.6 shown as 101 is kept; with a bar that ends at 90 the gap is 10.6 and the exact
    // offset is dropped.
    if (std::abs(shown.x() - clamped.x()) < 1 && std::abs(shown.y() - clamped.y()) < 1)
        m_setOffset = SetOffset{clamped, shown};
    else
        m_setOffset.reset();
}

bool ZoomController::documentMatches(QSizeF size) const
{
    if (!m_area)
        return false;
    const QScrollArea* area = m_area;
    const QSizeF doc = m_area->widget()->size();
    const QSizeF view = area->viewport()->size();
    // The scroll bars must reach the offsets of the new document too.
    const bool ranges = area->horizontalScrollBar()->maximum() >= int(doc.width() - view.width()) - 1 &&
                        area->verticalScrollBar()->maximum() >= int(doc.height() - view.height()) - 1;
    return std::abs(doc.width() - size.width()) < 2 && std::abs(doc.height() - size.height()) < 2 && ranges;
}

void ZoomController::applyPending(QSizeF expected)
{
    // Stored before the checks, so a retry chain already running compares against the newest size.
    m_pendingSize = expected;
    if (m_pending && documentMatches(expected)) {
        setOffset(*m_pending);
        m_pending.reset();
        return;
    }
    // Only one chain runs at a time; it picks up the newest offset and size without starting its
    // attempt count again.
    if (m_retrying)
        return;
    m_retrying = true;
    retry(1);
}

void ZoomController::retry(int attempt)
{
    Clock::shared().singleShot(kApplyRetryMs, this, [this, attempt] {
        // The offset may have been applied or dropped since the timer was set. Clearing the flag
        // lets the next applyPending() start a new chain.
        if (!m_pending) {
            m_retrying = false;
            return;
        }
        // Attempts count from 1, so 18 waits of 8 ms, about 144 ms, pass before the offset is
        // applied regardless.
        if (documentMatches(m_pendingSize) || attempt >= kApplyAttempts) {
            // After the last attempt the offset goes in anyway, clamped.
            setOffset(*m_pending);
            m_pending.reset();
            m_retrying = false;
            return;
        }
        retry(attempt + 1);
    });
}

QString ZoomController::debugState() const
{
    // A QString, not the builder: that would refer to the numbers' strings after they are gone.
    const auto size = [](QSizeF s) -> QString {
        return QString::number(s.width()) + u'x' + QString::number(s.height());
    };
    if (!m_area)
        return QStringLiteral("probe=0x0 doc=0x0 clip=0,0 0x0 docFlipped=false off=0,0 cursor=nil");
    const QWidget* probe = m_area->viewport();
    const QPointF off = currentOffset();
    // The clip size repeats the viewport's, and the cursor field shows only a forced test point,
    // so a real pointer reads as nil.
    return QStringLiteral("probe=") + size(probe->size()) + QStringLiteral(" doc=") +
           size(m_area->widget()->size()) + QStringLiteral(" clip=") + QString::number(off.x()) + u',' +
           QString::number(off.y()) + u' ' + size(probe->size()) + QStringLiteral(" docFlipped=true off=") +
           QString::number(off.x()) + u',' + QString::number(off.y()) + QStringLiteral(" cursor=") +
           (m_testCursor ? QString::number(m_testCursor->x()) + u',' + QString::number(m_testCursor->y())
                         : QStringLiteral("nil"));
}
