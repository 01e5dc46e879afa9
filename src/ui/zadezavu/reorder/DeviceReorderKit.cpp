/*
 * Lets the user drag device rows to another place or group, with an insertion marker, edge
 * scrolling and a flash of the moved rows. A handle starts the drag and registers its rows in the
 * shared DeviceDragSession, whose changed() signal makes the row modifiers animate their gaps and
 * tints. Event filters on rows and section headers turn drag events into a marker position and, on
 * a drop, into a call of DeviceReorder::drop(). That writes groups and order, reads them back, and
 * either records an undo step or restores the earlier state.
 */
#include "ui/zadezavu/reorder/DeviceReorderKit.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/reorder/DeviceReorderCommand.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QColor>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

/// Three short horizontal lines: the handle's symbol.
void paintHandleLines(QPainter& p, const QRectF& box, const QColor& color)
{
    const double side = std::min(box.width(), box.height());
    const double w = side * 0.8;
    const double x = box.center().x() - w / 2;
    const double gap = side * 0.25;
    QPen pen(color, std::max(1.0, side * 0.1), Qt::SolidLine, Qt::RoundCap);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    for (int i = -1; i <= 1; ++i) {
        const double y = box.center().y() + i * gap;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
    p.restore();
}

/// A filled triangle pointing right (or left) inside box.
void paintTriangle(QPainter& p, const QRectF& box, const QColor& color, bool right)
{
    QPainterPath path;
    if (right) {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.left(), box.bottom());
    } else {
        path.moveTo(box.right(), box.top());
        path.lineTo(box.left(), box.center().y());
        path.lineTo(box.right(), box.bottom());
    }
    path.closeSubpath();
    p.fillPath(path, color);
}

// Finds the nearest enclosing scroll area, starting at the parent, so a widget that is a scroll
// area itself is not its own answer. Null for a null widget or when no ancestor scrolls.
QAbstractScrollArea* reorderScrollAreaAround(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            return area;
    return nullptr;
}

/// The dragged rows' text while the drag runs within this process.
const QMimeData* reorderMime(QEvent* event)
{
    // The cast is unchecked: callers may pass only drop events or types derived from them.
    return static_cast<QDropEvent*>(event)->mimeData();
}

/// The rows a drop carries: the running drag's, else the device id the
/// dragged text names (a drag from elsewhere); none for other text.
QList<qint64> reorderDroppedIds(const QMimeData* mime)
{
    // The session comes first because the dragged text names only the handle's own device, while
    // the drag may carry several rows.
    QList<qint64> ids = DeviceDragSession::shared().draggingIds();
    if (ids.isEmpty() && mime && mime->hasText())
        if (const std::optional<qint64> id = DeviceOrder::droppedId(mime->text()))
            ids = {*id};
    return ids;
}

/// The desktop's standard timing curves, as cubic Béziers from (0, 0) to (1, 1).
QEasingCurve reorderCurve(QPointF c1, QPointF c2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

QEasingCurve reorderEaseInOut()
{
    return reorderCurve(QPointF(0.42, 0), QPointF(0.58, 1));
}

QEasingCurve reorderEaseOut()
{
    return reorderCurve(QPointF(0, 0), QPointF(0.58, 1));
}

QEasingCurve reorderEaseIn()
{
    return reorderCurve(QPointF(0.42, 0), QPointF(1, 1));
}

/// Takes value over to target with motion, from where it is now: a new
/// target mid-way turns the running animation round; the same target lets
/// it run on.
void reorderMoveTo(QVariantAnimation* animation, const QVariant& now, const QVariant& target,
                   const DeviceDragSession::Motion& motion, const std::function<void(const QVariant&)>& show)
{
    const bool running = animation->state() == QAbstractAnimation::Running;
    // A running animation is judged by where it is heading, a resting one by the value shown.
    // Without this, each changed() signal of the session would restart a motion that is already on
    // its way to the same target.
    if (running ? animation->endValue() == target : now == target)
        return;
    animation->stop();
    // A zero duration shows the target directly. The second test covers a motion that is turned
    // back just when the shown value equals the new target: there is nothing left to animate.
    if (motion.durationMs <= 0 || now == target) {
        show(target);
        return;
    }
    animation->setStartValue(now);
    animation->setEndValue(target);
    animation->setDuration(motion.durationMs);
    animation->setEasingCurve(motion.curve);
    animation->start();
}

} // namespace

// ---- DeviceDragSession -----------------------------------------------------------

DeviceDragSession::DeviceDragSession(QObject* parent)
    : QObject(parent)
{
}

DeviceDragSession::~DeviceDragSession() = default;

DeviceDragSession& DeviceDragSession::shared()
{
    return SharedInstance<DeviceDragSession>::get();
}

void DeviceDragSession::begin(const QList<qint64>& ids, QAbstractScrollArea* scrollArea)
{
    // Everything left from an earlier drag is replaced here, its timer included, so two drags
    // never tick at the same time. The spot is cleared with a default motion, the one refresh()
    // also uses to show a state at once.
    m_dragging = ids;
    m_spot.reset();
    m_spotMotion = {};
    m_releasedAtMs.reset();
    m_scrollArea = scrollArea;
    if (m_timer)
        m_timer->deleteLater();
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &DeviceDragSession::tick);
    m_timer->start(kTickMs);
    Q_EMIT changed();
}

void DeviceDragSession::setSpot(std::optional<Spot> spot)
{
    // Drag moves arrive for nearly every pointer step; the same spot again must not make all rows
    // refresh.
    if (spot == m_spot)
        return;
    m_spot = spot;
    // The motion is set before the signal, since the rows read spotMotion() while they handle it.
    m_spotMotion = {kSpotMotionMs, reorderEaseInOut()};
    Q_EMIT changed();
}

// May be called repeatedly for one drag: by the drop, by the handle once the drag returns, and by
// the tick. The first call clears the state and the later ones find nothing to clear, so they emit
// no signal.
void DeviceDragSession::end()
{
    if (m_timer) {
        // end() may run inside the timer's own tick.
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_releasedAtMs.reset();
    m_scrollArea = nullptr;
    const bool had = !m_dragging.isEmpty() || m_spot.has_value();
    m_dragging.clear();
    if (m_spot)
        m_spotMotion = {kSpotMotionMs, reorderEaseInOut()};
    m_spot.reset();
    if (had)
        Q_EMIT changed();
}

void DeviceDragSession::flash(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    // The token ties the delayed clearing to its own flash. If flash 2 starts before the time of
    // flash 1 is up, the callback of flash 1 compares 1 with 2 and leaves the rows lit; the
    // callback of flash 2 clears them. An empty list returns earlier, so it does not cut a running
    // flash short.
    const int token = ++m_flashToken;
    m_flashed = QSet<qint64>(ids.cbegin(), ids.cend());
    m_flashMotion = {kFlashInMs, reorderEaseOut()};
    Q_EMIT changed();
    // Only the newest flash clears the highlight.
    Clock::shared().singleShot(kFlashMs, this, [this, token] {
        if (token != m_flashToken || m_flashed.isEmpty())
            return;
        m_flashed.clear();
        m_flashMotion = {kFlashOutMs, reorderEaseIn()};
        Q_EMIT changed();
    });
}

// Does two jobs on one timer: while the left button is down it scrolls near the edges, and after
// the release it ends a drag that nobody else ended.
void DeviceDragSession::tick()
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        autoscroll(QCursor::pos());
        return;
    }
    const qint64 now = Clock::shared().monotonicMs();
    // The first tick after the release only notes the time. The grace period that follows lets a
    // drop event still find the dragged rows in the session before end() clears them.
    if (!m_releasedAtMs) {
        m_releasedAtMs = now;
        return;
    }
    // Released outside every target, or the desktop cancelled the drop.
    if (now - *m_releasedAtMs > kReleaseGraceMs)
        end();
}

// The scroll step in pixels for one tick: negative upwards, positive downwards, 0 outside the edge
// zones. The zones reach 40 points into the area and 30 beyond it, and only count while the
// pointer is within the area's width.
double DeviceDragSession::autoscrollStep(const QRectF& area, const QPointF& pointer, double pointPx)
{
    if (pointer.x() < area.left() || pointer.x() > area.right())
        return 0;
    const double inside = 40 * pointPx;
    const double beyond = 30 * pointPx;
    // The speed grows with the depth into the zone from 3 to 18 points and stays there. With a
    // scale of 1, a top edge at 100 and the pointer at 120, the depth is 20 and the step is -(3 +
    // 15 * 0.5) = -10.5; at 80 the depth is 60, so the step is capped at -18.
    auto speed = [&](double depth) { return (3 + 15 * std::min(1.0, depth / inside)) * pointPx; };
    const double top = area.top();
    // The top edge is tested first, so in an area too low to keep the two zones apart the overlap
    // scrolls up.
    if (pointer.y() > top - beyond && pointer.y() < top + inside)
        return -speed(top + inside - pointer.y());
    const double bottom = area.bottom();
    if (pointer.y() > bottom - inside && pointer.y() < bottom + beyond)
        return speed(pointer.y() - (bottom - inside));
    return 0;
}

int DeviceDragSession::scrolledValue(int value, double stepPx, int minimum, int maximum)
{
    // The sum is kept as a double, so it cannot overflow an int before it is clamped. A value of 5
    // with a step of -10.5 gives 5 - 11 = -6, which becomes 0 for a minimum of 0. The inner max()
    // keeps the bounds in order, as std::clamp requires, should the maximum be below the minimum.
    const double wanted = value + std::round(stepPx);
    return static_cast<int>(std::clamp(wanted, double(minimum), double(std::max(minimum, maximum))));
}

void DeviceDragSession::autoscroll(const QPoint& pointer)
{
    if (!m_scrollArea || !m_scrollArea->window()->isVisible())
        return;
    QWidget* viewport = m_scrollArea->viewport();
    // The cursor position is global, so the viewport is mapped to global coordinates before the
    // two are compared.
    const QRectF area(viewport->mapToGlobal(QPoint(0, 0)), QSizeF(viewport->size()));
    const double step = autoscrollStep(area, pointer, UIScale::factorFor(viewport));
    if (step == 0)
        return;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int next = scrolledValue(bar->value(), step, bar->minimum(), bar->maximum());
    if (next != bar->value())
        bar->setValue(next);
}

// ---- DeviceRowDropDelegate -----------------------------------------------------------

bool DeviceRowDropDelegate::dropAfter(double y, double contentHeight, double gapAbove, bool forceBefore)
{
    if (forceBefore)
        return false;
    // The gap above is taken off y, because opening it pushes the content down and would otherwise
    // change the answer under a resting pointer. With a content of 40 and a gap of 12 the
    // threshold is 20: y = 30 gives 18, before the row, and y = 33 gives 21, after it. Exactly
    // half counts as before. A row without a height uses 15.
    const double threshold = contentHeight > 0 ? contentHeight / 2 : 15;
    return (y - gapAbove) > threshold;
}

bool DeviceRowDropDelegate::validateDrop(const QMimeData* mime)
{
    // Any text passes here; whether it names a device is only found out in performDrop(), which
    // refuses the drop if it does not.
    return mime && mime->hasText();
}

void DeviceRowDropDelegate::update(double y) const
{
    DeviceDragSession& session = DeviceDragSession::shared();
    const bool after = dropAfter(y, contentHeight, gapAbove, forceBefore);
    // No marker on a row that is being dragged.
    if (session.draggingIds().contains(deviceId))
        session.setSpot(std::nullopt);
    else
        session.setSpot(DeviceDragSession::Spot{deviceId, after});
}

void DeviceRowDropDelegate::exited() const
{
    // A marker the neighbouring row already moved to stays.
    DeviceDragSession& session = DeviceDragSession::shared();
    if (session.spot() && session.spot()->id == deviceId)
        session.setSpot(std::nullopt);
}

// True means that the drop carried rows, not that the order changed: DeviceReorder::drop() reports
// nothing back and may leave all as it was, for instance when the target is one of the dragged
// rows.
bool DeviceRowDropDelegate::performDrop(double y, const QMimeData* mime) const
{
    const bool after = dropAfter(y, contentHeight, gapAbove, forceBefore);
    // The rows must be read before end(), which empties the session. Ending it before the move
    // closes the gap and drops the dragged look, so that the flash of the moved rows starts from a
    // finished drag.
    const QList<qint64> ids = reorderDroppedIds(mime);
    DeviceDragSession::shared().end();
    if (ids.isEmpty())
        return false;
    DeviceReorder::drop(ids, deviceId, after, writes.data(), undoHost.data());
    return true;
}

// ---- DeviceDragHandle ------------------------------------------------------------

DeviceDragHandle::DeviceDragHandle(StationRead* store, qint64 deviceId, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("dragHandle"));
    // Its size hint, in points: it follows a new interface scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
    refreshTip();
}

DeviceDragHandle::~DeviceDragHandle() = default;

void DeviceDragHandle::refreshTip()
{
    const QString undo = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    KitLook::setTip(this, L("Lohista pidemest, et viia seade teise kohta või gruppi (%1 võtab tagasi)",
                            "Drag the handle to move the device to another position or group (%1 undoes)")
                              .arg(undo));
}

void DeviceDragHandle::setDragIdsProvider(std::function<QList<qint64>(qint64)> provider)
{
    // The provider gets the handle's device id and answers with the rows to drag along. Without
    // one, or when it returns nothing, makeDrag() takes only the handle's own row.
    m_provider = std::move(provider);
}

QSize DeviceDragHandle::sizeHint() const
{
    return {UIScale::px(this, 16), UIScale::px(this, 20)};
}

QDrag* DeviceDragHandle::makeDrag()
{
    // Registers the drag in the session first, then builds the picture and the QDrag. The full
    // list of rows travels in the session; the mime text holds just this device's id, which a drop
    // without a running session falls back on.
    const QList<qint64> ids = m_provider ? m_provider(m_deviceId) : QList<qint64>();
    DeviceDragSession::shared().begin(ids.isEmpty() ? QList<qint64>{m_deviceId} : ids,
                                      reorderScrollAreaAround(this));
    QString name;
    if (m_store)
        if (const std::optional<MobileDevice> device = StationLookups::device(*m_store, m_deviceId))
            name = device->name();
    // The badge counts the rows beyond the named one: three dragged rows give an extra of 2 and
    // the badge "+2". A missing device leaves the name empty, and the drag still runs.
    m_ghost = std::make_unique<DeviceDragGhost>(name, ids.isEmpty() ? 0 : int(ids.size() - 1));
    UIScale::track(m_ghost.get(), "font", [this, ghost = m_ghost.get()] { ghost->setFont(font()); });
    // The ghost is not part of a layout, so it needs its size set before grab() renders it and
    // before its height places the hot spot.
    m_ghost->resize(m_ghost->sizeHint());
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setText(QString::number(m_deviceId));
    drag->setMimeData(mime);
    drag->setPixmap(m_ghost->grab());
    drag->setHotSpot(QPoint(UIScale::px(this, 10), m_ghost->height() / 2));
    return drag;
}

void DeviceDragHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double side = 12 * UIScale::factorFor(this);
    paintHandleLines(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                     KitLook::secondary(this));
}

void DeviceDragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
    event->accept(); // not a click on the row
}

void DeviceDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    // A press becomes a drag only past the platform's start distance, so a slightly shaky click on
    // the handle moves nothing.
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // The press is forgotten before the drag runs, so later mouse moves cannot start a second drag
    // from the same press.
    m_pressAt.reset();
    QDrag* drag = makeDrag();
    // exec() returns when the drag is over, and drops are handled while it runs. They may change
    // the rows, so after it only the shared session is used and no member of the handle.
    drag->exec(Qt::MoveAction);
    // The main end of a drag: a drop elsewhere, or none; the tick is the fall-back.
    DeviceDragSession::shared().end();
}

void DeviceDragHandle::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressAt.reset();
    event->accept(); // a click on the handle is no click on the row
}

void DeviceDragHandle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshTip();
    QWidget::changeEvent(event);
}

// ---- DeviceDragGhost -------------------------------------------------------------

DeviceDragGhost::DeviceDragGhost(const QString& name, int extra, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_extra(extra)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QString DeviceDragGhost::badgeText() const
{
    return m_extra >= 1 ? QStringLiteral("+%1").arg(m_extra) : QString();
}

QSize DeviceDragGhost::sizeHint() const
{
    const double s = UIScale::factorFor(this);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const QFontMetricsF fm(bold);
    // These widths must match the steps in paintEvent(), or the badge is cut off. At a scale of 1
    // a name 80 wide takes 10 + 12 + 6 + 80 + 10 = 118; a badge text 14 wide adds 6 + 14 + 10,
    // which makes 148.
    double w = 10 * s + 12 * s + 6 * s + fm.horizontalAdvance(m_name) + 10 * s;
    if (m_extra >= 1)
        w += 6 * s + fm.horizontalAdvance(badgeText()) + 10 * s;
    return {int(std::ceil(w)), int(std::ceil(fm.height() + 10 * s))};
}

void DeviceDragGhost::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    QPainterPath back;
    back.addRoundedRect(QRectF(rect()), 6 * s, 6 * s);
    p.fillPath(back, KitColors::withAlpha(KitLook::accent(this), 0.9));
    double x = 10 * s;
    paintHandleLines(p, QRectF(x, (height() - 12 * s) / 2, 12 * s, 12 * s), Qt::white);
    x += 12 * s + 6 * s;
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    p.setFont(bold);
    p.setPen(Qt::white);
    const QFontMetricsF fm(bold);
    const double nameWidth = fm.horizontalAdvance(m_name);
    // One pixel more than measured keeps rounding from clipping the last letter.
    p.drawText(QRectF(x, 0, nameWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
    x += nameWidth + 6 * s;
    if (m_extra >= 1) {
        const QString badge = badgeText();
        const double bw = fm.horizontalAdvance(badge) + 10 * s;
        const QRectF pill(x, (height() - fm.height()) / 2, bw, fm.height());
        QPainterPath capsule;
        capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.fillPath(capsule, QColor(255, 255, 255, 64));
        QFont badgeFont = font();
        badgeFont.setBold(true);
        p.setFont(badgeFont);
        p.drawText(pill, Qt::AlignCenter, badge);
    }
}

// ---- DeviceInsertionLine ---------------------------------------------------------

DeviceInsertionLine::DeviceInsertionLine(QWidget* parent)
    : QWidget(parent)
{
    // The line lies on top of the row it marks, so the pointer has to reach the row through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DeviceInsertionLine::sizeHint() const
{
    return {UIScale::px(this, 100), UIScale::px(this, 12)};
}

void DeviceInsertionLine::setOpacity(double opacity)
{
    // placeLines() passes a ratio of two pixel values, which can leave the range from 0 to 1 when
    // the scale changes while a gap is open.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void DeviceInsertionLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    const double s = UIScale::factorFor(this);
    const QColor accent = KitLook::accent(this);
    const double tri = 9 * s;
    const double mid = height() / 2.0;
    // The triangles at both ends are 0.8 * 9 = 7.2 points wide, and the bar fills the space
    // between them. At a scale of 1 and a width of 100 it runs from 7.2 to 92.8.
    paintTriangle(p, QRectF(0, mid - tri / 2, tri * 0.8, tri), accent, true);
    paintTriangle(p, QRectF(width() - tri * 0.8, mid - tri / 2, tri * 0.8, tri), accent, false);
    QPainterPath bar;
    const double barHeight = 4 * s;
    bar.addRoundedRect(QRectF(tri * 0.8, mid - barHeight / 2, width() - 2 * tri * 0.8, barHeight),
                       barHeight / 2, barHeight / 2);
    p.fillPath(bar, accent);
}

// ---- DeviceReorderRowModifier ----------------------------------------------------

namespace {

/// Tells the drag's source whether the rows moved.
void answerDrop(QDropEvent* drop, bool moved)
{
    if (moved) {
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
    } else {
        drop->ignore();
    }
}

} // namespace

namespace {

/// The accent tint over a flashed row; never takes the mouse. It spans the
/// row less its gaps and tints the part the row names, read when painted so
/// a detail opening under the line is never tinted.
class ReorderFlashOverlay : public QWidget
{
public:
    ReorderFlashOverlay(QWidget* row, std::function<QRect()> area)
        : QWidget(row)
        , m_area(std::move(area))
    {
    }

    void setLevel(double level)
    {
        m_level = level;
        // At level 0 the overlay is hidden rather than painted transparent, so a row at rest has
        // nothing extra to draw.
        setVisible(level > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QRect tinted = rect();
        // The hook answers in the row's coordinates, while painting uses the overlay's. With the
        // overlay 12 pixels down the row, an area starting at y = 12 becomes y = 0. Without a hook
        // the whole overlay is tinted.
        if (m_area)
            tinted &= m_area().translated(-pos());
        if (tinted.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = 5 * UIScale::factorFor(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(tinted), r, r);
        p.fillPath(path, KitColors::withAlpha(KitLook::accent(this), 0.28 * m_level));
    }

private:
    std::function<QRect()> m_area;
    double m_level = 0;
};

} // namespace

DeviceReorderRowModifier::DeviceReorderRowModifier(StationWrites* writes, qint64 deviceId, QWidget* row,
                                                   Hooks hooks)
    : QObject(row)
    , m_writes(writes)
    , m_deviceId(deviceId)
    , m_row(row)
    , m_hooks(std::move(hooks))
{
    row->setAcceptDrops(true);
    // The filter is in place before the flash overlay exists, so the overlay's own ChildAdded
    // event arrives while m_flash is still null; eventFilter() relies on that to skip it.
    row->installEventFilter(this);
    // A cell that raises itself (a sticky column once the table scrolls
    // sideways) must not hide the flash or the line.
    for (QObject* child : row->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
    m_flash = new ReorderFlashOverlay(row, m_hooks.flashArea);
    m_flash->setObjectName(QStringLiteral("reorderFlash"));
    m_flash->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_flash->hide();
    m_gapMotion = new QVariantAnimation(this);
    connect(m_gapMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& gap) { showGap(gap.toPointF()); });
    m_flashMotion = new QVariantAnimation(this);
    connect(m_flashMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& level) { showFlash(level.toDouble()); });
    connect(&DeviceDragSession::shared(), &DeviceDragSession::changed, this, [this] { refresh(false); });
    // A row made while a gap or a flash is shown shows it as it is now.
    showGap(m_shownGap);
    // A gap already at its target is left alone by refresh(), so the plain insets had to be set by
    // showGap() above. If the session marks or flashes this row right now, the state is shown at
    // once, without motion.
    refresh(true);
}

bool DeviceReorderRowModifier::isFlashed() const
{
    return DeviceDragSession::shared().flashed().contains(m_deviceId);
}

DeviceRowDropDelegate DeviceReorderRowModifier::delegate() const
{
    // The row as it stands, its moving gap included.
    const int above = int(std::lround(m_shownGap.x()));
    // Made afresh for each event, because the gap may be moving. A row 64 high with a gap of 12
    // above passes a content height of 52 and a gap of 12, so the row's halves are split at y =
    // 38.
    const int below = int(std::lround(m_shownGap.y()));
    return DeviceRowDropDelegate{m_writes,      m_deviceId, double(m_row->height() - above - below),
                                 double(above), false,      m_row};
}

// Runs in all rows on every change of the session. At most one row has a gap to open: a spot after
// device 7 gives row 7 the target (0, gap) and the others (0, 0), so the old gap closes while the
// new one opens.
void DeviceReorderRowModifier::refresh(bool atOnce)
{
    const DeviceDragSession& session = DeviceDragSession::shared();
    const std::optional<DeviceDragSession::Spot> spot = session.spot();
    const int gap = UIScale::px(m_row, kGap);
    m_gapAbove = spot && spot->id == m_deviceId && !spot->after ? gap : 0;
    m_gapBelow = spot && spot->id == m_deviceId && spot->after ? gap : 0;
    if (m_hooks.setDragged)
        m_hooks.setDragged(session.draggingIds().contains(m_deviceId));
    // Both gaps travel as one point in one animation, so a marker that goes from the upper to the
    // lower edge shrinks one gap while the other grows at the same pace.
    reorderMoveTo(m_gapMotion, m_shownGap, QPointF(m_gapAbove, m_gapBelow),
                  atOnce ? DeviceDragSession::Motion() : session.spotMotion(),
                  [this](const QVariant& gap) { showGap(gap.toPointF()); });
    reorderMoveTo(m_flashMotion, m_flashLevel, isFlashed() ? 1.0 : 0.0,
                  atOnce ? DeviceDragSession::Motion() : session.flashMotion(),
                  [this](const QVariant& level) { showFlash(level.toDouble()); });
    placeOverlays();
}

void DeviceReorderRowModifier::showGap(const QPointF& gap)
{
    // The value is stored unrounded, for the next motion to start from, and rounded only where it
    // becomes pixels. With a pad of 2 and a gap of (5.6, 0) the row gets insets of 8 and 2.
    m_shownGap = gap;
    const int pad = UIScale::px(m_row, kPad);
    if (m_hooks.setInsets)
        m_hooks.setInsets(pad + int(std::lround(gap.x())), pad + int(std::lround(gap.y())));
    placeOverlays();
}

void DeviceReorderRowModifier::followScale()
{
    // The pad is converted to pixels inside showGap(), so running it again with the same gap
    // applies a new scale.
    showGap(m_shownGap);
}

void DeviceReorderRowModifier::showFlash(double level)
{
    m_flashLevel = level;
    // The cast holds as long as the constructor makes m_flash as a ReorderFlashOverlay.
    static_cast<ReorderFlashOverlay*>(m_flash)->setLevel(level);
}

void DeviceReorderRowModifier::placeOverlays()
{
    // Lines that exist are placed even with both gaps closed, as that is what hides them again.
    if (m_lineAbove || m_shownGap.x() > 0 || m_shownGap.y() > 0)
        makeLines();
    placeLines();
    const int above = int(std::lround(m_shownGap.x()));
    m_flash->setGeometry(0, above, m_row->width(),
                         m_row->height() - above - int(std::lround(m_shownGap.y())));
    keepOverlaysOnTop();
}

void DeviceReorderRowModifier::makeLines() const
{
    // Both lines are made together, so this one pointer answers for the two.
    if (m_lineAbove)
        return;
    // Most rows never open a gap: their lines are made when one first
    // opens, or when asked for, on top of the row as if made with it.
    m_makingLines = true;
    // The row hears of a new child from within its constructor; the flag set above keeps
    // eventFilter() from watching the line as if it were a cell.
    m_lineAbove = new DeviceInsertionLine(m_row);
    m_lineAbove->hide();
    m_lineBelow = new DeviceInsertionLine(m_row);
    m_lineBelow->hide();
    m_makingLines = false;
    placeLines();
    m_lineAbove->raise();
    m_lineBelow->raise();
}

void DeviceReorderRowModifier::placeLines() const
{
    if (!m_lineAbove)
        return;
    // Each line fades with its gap, so a gap moving to the other edge takes
    // its line along without crossing the row's cells.
    const double full = UIScale::px(m_row, kGap);
    const int edge = UIScale::px(m_row, 2);
    const int lineHeight = m_lineAbove->sizeHint().height();
    m_lineAbove->setGeometry(0, edge, m_row->width(), lineHeight);
    m_lineBelow->setGeometry(0, m_row->height() - edge - lineHeight, m_row->width(), lineHeight);
    m_lineAbove->setOpacity(m_shownGap.x() / full);
    m_lineBelow->setOpacity(m_shownGap.y() / full);
    m_lineAbove->setVisible(m_shownGap.x() > 0);
    m_lineBelow->setVisible(m_shownGap.y() > 0);
}

DeviceInsertionLine* DeviceReorderRowModifier::lineAbove() const
{
    makeLines();
    return m_lineAbove;
}

DeviceInsertionLine* DeviceReorderRowModifier::lineBelow() const
{
    makeLines();
    return m_lineBelow;
}

void DeviceReorderRowModifier::keepOverlaysOnTop()
{
    // The order matters: the lines are raised after the flash, so the tint never covers them.
    m_flash->raise();
    if (m_lineAbove) {
        m_lineAbove->raise();
        m_lineBelow->raise();
    }
}

bool DeviceReorderRowModifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_row) {
        // A cell that changes its place in the stack may now cover the overlays. Their own
        // stacking changes are left out, or raising them would set off the next raise.
        if (event->type() == QEvent::ZOrderChange && watched != m_flash && watched != m_lineAbove &&
            watched != m_lineBelow)
            keepOverlaysOnTop();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize: placeOverlays(); break;
    case QEvent::ChildAdded: {
        // A new cell is stacked on top; it is watched from now on (the
        // overlays themselves arrive before their pointers are set).
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The new child may still be under construction, so nothing beyond its being a widget is
        // asked of it.
        if (!m_flash || m_makingLines || !child->isWidgetType() || child == m_flash || child == m_lineAbove ||
            child == m_lineBelow)
            break;
        child->installEventFilter(this);
        keepOverlaysOnTop();
        break;
    }
    // A cell that has left the row must no longer make it restack its overlays.
    case QEvent::ChildRemoved: static_cast<QChildEvent*>(event)->child()->removeEventFilter(this); break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!DeviceRowDropDelegate::validateDrop(move->mimeData())) {
            move->ignore();
            return true;
        }
        // The position is in row coordinates with the gap included, which is what delegate()
        // corrects for. The move is accepted even over a dragged row, where update() only removes
        // the marker.
        delegate().update(move->position().y());
        move->setDropAction(Qt::MoveAction);
        move->accept();
        return true;
    }
    // The drag events return true, so the row's own handlers do not see them.
    case QEvent::DragLeave: delegate().exited(); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        answerDrop(drop, delegate().performDrop(drop->position().y(), reorderMime(event)));
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- DeviceSectionStartDropModifier ----------------------------------------------

DeviceSectionStartDropModifier::DeviceSectionStartDropModifier(StationWrites* writes,
                                                               std::optional<qint64> firstId, QWidget* header)
    : QObject(header)
    , m_writes(writes)
    , m_firstId(firstId)
    , m_header(header)
{
    // An empty section's header is no drop target.
    if (!firstId)
        return;
    header->setAcceptDrops(true);
    header->installEventFilter(this);
}

std::optional<DeviceRowDropDelegate> DeviceSectionStartDropModifier::delegate() const
{
    if (!m_firstId)
        return std::nullopt;
    // The header stands in for the spot before the section's first device. With forceBefore set,
    // dropAfter() answers false for any y, so the height of 1 and the gap of 0 have no effect.
    return DeviceRowDropDelegate{m_writes, *m_firstId, 1, 0, true, m_header};
}

bool DeviceSectionStartDropModifier::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<DeviceRowDropDelegate> target = delegate();
    // A header without a first device has no target, and its events pass through untouched.
    if (watched != m_header || !target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!DeviceRowDropDelegate::validateDrop(move->mimeData())) {
            move->ignore();
            return true;
        }
        target->update(move->position().y());
        move->setDropAction(Qt::MoveAction);
        move->accept();
        return true;
    }
    case QEvent::DragLeave: target->exited(); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        answerDrop(drop, target->performDrop(drop->position().y(), reorderMime(event)));
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

QString DeviceReorder::dropFailedText()
{
    return L("Uut järjekorda ei õnnestunud salvestada – eelmine järjekord taastati",
             "The new order could not be saved – the previous order was restored");
}

namespace {

/// The index of the first group listing the member key, if any.
std::optional<qsizetype> reorderGroupIndex(const QList<DeviceGroup>& groups, const QString& member)
{
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i].members.contains(member))
            return i;
    return std::nullopt;
}

void flashMovedRows(const QList<qint64>& ids)
{
    DeviceDragSession::shared().flash(ids);
}

/// Moves the rows into a group (none: out of every group) and, with an
/// anchor, next to it. Kept only when order and groups came out as meant:
/// then one undo step and the rows flash; otherwise the state from before
/// is put back with a toast.
void reorderInto(const QList<qint64>& ids, const std::optional<QUuid>& into, std::optional<qint64> anchor,
                 bool after, StationWrites& writes, const QWidget* undoHost)
{
    const StationRead& store = writes.read();
    // Taken before the first write: it is what a failed move goes back to and what the undo step
    // starts from.
    const DeviceReorder::Snapshot before = DeviceReorder::snapshot(store);
    QStringList members;
    for (qint64 id : ids)
        if (const std::optional<MobileDevice> device = StationLookups::device(store, id))
            members.append(groupMemberKey(*device));
    // Without a groups key or without groups there is no membership to change, and only the order
    // is written.
    const bool grouped = !before.groupsKey.isEmpty() && !before.groups.isEmpty();
    if (grouped) {
        const QList<DeviceGroup> groups = DeviceReorder::regrouped(before.groups, members, into);
        if (groups != before.groups)
            DeviceGroupStore::shared().setGroups(before.groupsKey, groups);
    }
    const std::optional<QList<qint64>> placed =
        anchor ? writes.preferences().placeDevices(ids, *anchor, after) : std::optional<QList<qint64>>();

    // The result is read back from the store and compared with the order that was meant. If
    // devices 1, 2, 3, 4 should become 2, 3, 1, 4, anything else counts as failed. When nothing
    // was placed, the order must be the one from before.
    bool kept = DeviceReorder::snapshot(store).order == placed.value_or(before.order);
    if (kept && grouped) {
        const QList<DeviceGroup> now = DeviceGroupStore::shared().groups(before.groupsKey);
        for (const QString& member : std::as_const(members)) {
            const std::optional<qsizetype> in = reorderGroupIndex(now, member);
            // A member found in no group compares as empty, which matches an empty into: so
            // leaving all groups is checked by the same test as joining one.
            if ((in ? std::optional<QUuid>(now[*in].id) : std::nullopt) != into)
                kept = false;
        }
    }
    if (!kept) {
        // Groups and order go back together, since either may have been written by now. No undo
        // step is recorded for a failed move.
        DeviceReorder::restore(before, writes);
        ToastCenter::shared().show(DeviceReorder::dropFailedText());
        return;
    }
    // The push records nothing if the rows landed where they were. Its callback serves later undo
    // and redo only, so the rows of this drop are flashed separately.
    DeviceReorderCommand::push(&writes, undoHost, before, flashMovedRows);
    DeviceDragSession::shared().flash(ids);
}

} // namespace

void DeviceReorder::drop(const QList<qint64>& ids, qint64 target, bool after, StationWrites* writes,
                         const QWidget* undoHost)
{
    // A row cannot be placed next to itself, so a drop onto one of the dragged rows changes
    // nothing.
    if (!writes || ids.contains(target))
        return;
    const StationRead* store = &writes->read();
    const std::optional<MobileDevice> anchor = StationLookups::device(*store, target);
    if (!anchor)
        return;
    // The rows join the target's group, or leave every group.
    std::optional<QUuid> into;
    const QList<DeviceGroup> groups =
        StationIdentity::groupsKey(*store).isEmpty()
            ? QList<DeviceGroup>()
            : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*store));
    // With group A holding 1 and 2 and group B holding 3, dropping 1 on 3 moves it to B. Dropping
    // it on a device in no group leaves into empty and takes it out of A.
    if (const std::optional<qsizetype> at = reorderGroupIndex(groups, groupMemberKey(*anchor)))
        into = groups[*at].id;
    reorderInto(ids, into, target, after, *writes, undoHost);
}

void DeviceReorder::dropAtGroupEnd(const QList<qint64>& ids, const std::optional<QUuid>& group,
                                   StationWrites* writes, const QWidget* undoHost)
{
    if (!writes || ids.isEmpty())
        return;
    const StationRead* store = &writes->read();
    const QList<DeviceGroup> groups =
        StationIdentity::groupsKey(*store).isEmpty()
            ? QList<DeviceGroup>()
            : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*store));
    // A group removed while the rows were dragged takes nothing.
    if (group && std::ranges::none_of(groups, [&](const DeviceGroup& g) { return g.id == *group; }))
        return;
    // The rows go after the anchor that groupEndAnchor() finds. Without an anchor reorderInto()
    // changes only the membership and expects the order to stay.
    reorderInto(ids, group, groupEndAnchor(store->devices(), groups, ids, group), true, *writes, undoHost);
}
