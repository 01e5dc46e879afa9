/*
 * Turns the mouse events around a grid into calls on m_tracker, which decides about the band and
 * reports back through callbacks for the selection and the rectangle. An application-wide filter
 * runs while the grid is shown, and a second filter on the grid itself switches it on and off.
 * Frames and mouse points are converted to window coordinates before the tracker gets them; the
 * overlay converts the rectangle back to the grid's. With recording on, starts and final
 * selections also go to RubberBandAreas.
 */
#include "ui/kit/input/RubberBandSelection.h"

#include "ui/kit/input/RubberBandAreas.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

QRectF windowFrame(const QWidget* w)
{
    const QWidget* top = w->window();
    return QRectF(QRect(w->mapTo(top, QPoint(0, 0)), w->size()));
}

/// The part of the widget its ancestors show (a zoomed page scrolls its
/// grid partly out of the window), in window coordinates: a band starts
/// only where a press can land on it.
QRectF shownFrame(const QWidget* w)
{
    const QWidget* top = w->window();
    QRect shown(w->mapTo(top, QPoint(0, 0)), w->size());
    // Each ancestor clips the rectangle further: a grid from y -200 to 700 in a window 600 high
    // comes out as 0 to 600. The walk ends at the window, because mapTo needs an ancestor and a
    // window's own parent lies outside its coordinates.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        if (p == top)
            break;
    }
    return QRectF(shown);
}

QString windowDescription(const QWidget* w, bool withClass)
{
    if (!w || !w->window())
        return {};
    // A window without a native handle yet is given the number 0. The text is the class name, if
    // asked for, then "#" and the number.
    const QWindow* handle = w->window()->windowHandle();
    const QString number = handle ? QString::number(handle->winId()) : QStringLiteral("0");
    const QString cls = withClass ? QString::fromLatin1(w->window()->metaObject()->className()) : QString();
    return cls + QLatin1Char('#') + number;
}

/// Draws the band over the grid; takes no clicks.
class BandOverlay final : public QWidget
{
public:
    explicit BandOverlay(QWidget* grid)
        : QWidget(grid)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void setBand(const std::optional<QRectF>& windowRect)
    {
        QWidget* grid = parentWidget();
        // Fitted to the grid on each change, so the overlay follows a resized grid and its
        // coordinates equal the grid's.
        setGeometry(grid->rect());
        if (windowRect) {
            const QRectF g = windowFrame(grid);
            // With the grid at (40, 60) in the window, a band starting at (100, 100) is drawn from
            // (60, 40).
            m_band = windowRect->translated(-g.topLeft());
            show();
            // Strips added to the grid after the overlay would otherwise cover it.
            raise();
        } else {
            m_band.reset();
            hide();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_band)
            return;
        QPainter p(this);
        QColor accent = palette().color(QPalette::Highlight);
        QColor fill = accent;
        fill.setAlphaF(0.15f);
        p.fillRect(*m_band, fill);
        p.setPen(QPen(accent, UIScale::pt(this, 1)));
        // Half a unit inwards keeps a pen one unit wide inside the band's rectangle instead of
        // straddling its edge.
        p.drawRect(m_band->adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    std::optional<QRectF> m_band;
};

} // namespace

RubberBandSelection::RubberBandSelection(QWidget* grid, const QString& space)
    : QObject(grid)
    , m_grid(grid)
{
    m_overlay = new BandOverlay(grid);
    m_tracker.space = space;
    m_tracker.getSelection = [this] { return getSelection(); };
    m_tracker.setSelection = [this](const StripIdSet& s) { setSelection(s); };
    m_tracker.onRect = [this](std::optional<QRectF> r) {
        m_rect = r;
        static_cast<BandOverlay*>(m_overlay)->setBand(r);
    };
    // This filter stays for the object's life: it must still see the Show that brings the
    // application filter back after a Hide.
    grid->installEventFilter(this);
    // A grid that is already visible sends no Show now, so the application filter is installed
    // here.
    if (grid->isVisible())
        install();
    if (RubberBandAreas::on()) {
        // The source captures this object, so the destructor has to remove it. It measures anew on
        // each call and falls back to the grid's frame when there is no start frame.
        RubberBandAreas::setSource(space, [this] {
            refreshFrames();
            return RubberBandAreas::Frames{m_tracker.startFrame.value_or(m_tracker.gridFrame),
                                           m_tracker.frames};
        });
    }
}

RubberBandSelection::~RubberBandSelection()
{
    uninstall();
    if (RubberBandAreas::on())
        RubberBandAreas::removeSource(m_tracker.space);
}

void RubberBandSelection::reportStrip(QWidget* strip, const QString& id)
{
    m_strips.insert(id, strip);
}

void RubberBandSelection::removeStrip(const QString& id)
{
    m_strips.remove(id);
}

void RubberBandSelection::install()
{
    if (m_installed)
        return;
    m_installed = true;
    qApp->installEventFilter(this);
}

void RubberBandSelection::uninstall()
{
    if (!m_installed)
        return;
    m_installed = false;
    if (qApp)
        qApp->removeEventFilter(this);
    // A grid hidden in the middle of a drag no longer gets its release through the application
    // filter, so the band is ended here.
    m_tracker.cancel();
}

void RubberBandSelection::refreshFrames()
{
    if (!m_grid)
        return;
    QHash<QString, QRectF> frames;
    for (auto it = m_strips.cbegin(); it != m_strips.cend(); ++it) {
        const QWidget* s = it.value();
        // Hidden strips cannot be banded, and a strip in another window has no place in this
        // window's coordinates.
        if (s && s->isVisible() && s->window() == m_grid->window())
            frames.insert(it.key(), windowFrame(s));
    }
    // Strips keep their full frames, including parts scrolled out of sight; only the grid and the
    // start area are clipped to what is shown.
    m_tracker.frames = frames;
    m_tracker.gridFrame = shownFrame(m_grid);
    if (m_startArea && m_startArea->window() == m_grid->window())
        m_tracker.startFrame = shownFrame(m_startArea);
}

std::optional<QPointF> RubberBandSelection::windowPoint(QObject* receiver, const QPointF& local) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    // Positions are comparable only within the grid's window; a receiver elsewhere gives no point,
    // and the tracker is told so.
    if (!w || !m_grid || !m_grid->window() || w->window() != m_grid->window())
        return std::nullopt;
    return w->mapTo(w->window(), local);
}

bool RubberBandSelection::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // The grid's own filter, and the application's for what goes to the
    // grid itself: a press on the grid's empty space goes on below, or a
    // grid that takes its presses would never start a band.
    if (watched == m_grid && (type == QEvent::Show || type == QEvent::Hide)) {
        if (type == QEvent::Show)
            install();
        else
            uninstall();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // The window gets the desktop's press before the widget under it: only
    // widgets count, or the widget's copy would pass for a repeat.
    if (!qobject_cast<QWidget*>(watched))
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // The application sees one press once per widget it propagates to, and
    // the grid's own filter sees it once more.
    const Seen seen{int(type), me->timestamp(), me->globalPosition()};
    // A press with timestamp 5000 that goes from a strip to its parent and then to the grid
    // matches on type, time and global position, so only the first delivery counts. Comparing
    // event addresses would not do, as Qt makes a new event for each parent.
    if (seen.type == m_last.type && seen.timestamp == m_last.timestamp && seen.global == m_last.global)
        return false;
    m_last = seen;

    switch (type) {
    case QEvent::MouseButtonPress: {
        if (me->button() != Qt::LeftButton)
            return false;
        // Must come before mouseDown, so that the press is judged against the present layout;
        // moves do not measure again.
        refreshFrames();
        m_drew = false;
        const auto p = windowPoint(watched, me->position());
        auto* w = static_cast<QWidget*>(watched);
        m_tracker.mouseDown(p, me->modifiers().testFlag(Qt::ControlModifier),
                            me->modifiers().testFlag(Qt::ShiftModifier),
                            {windowDescription(w, true), windowDescription(m_grid, false)});
        if (m_tracker.banding() && RubberBandAreas::on())
            RubberBandAreas::noteStarted(m_tracker.space);
        break;
    }
    case QEvent::MouseMove:
        // A move event has no button of its own, so the held buttons are tested instead.
        if (me->buttons().testFlag(Qt::LeftButton) && m_tracker.banding()) {
            m_tracker.mouseDragged(windowPoint(watched, me->position()));
            // m_rect is filled by the tracker's onRect callback. Once true, m_drew stays so until
            // the next left press, even if the rectangle goes away.
            m_drew = m_drew || m_rect.has_value();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::LeftButton) {
            // Read before mouseUp, which may end the band; the selection is read after it, so the
            // final state is recorded.
            const bool banding = m_tracker.banding();
            m_tracker.mouseUp();
            if (banding && RubberBandAreas::on())
                RubberBandAreas::noteSelection(m_tracker.space, getSelection());
        }
        break;
    default: break;
    }
    // No event is ever swallowed: strips and grid still get their clicks while a band is followed.
    return false;
}
