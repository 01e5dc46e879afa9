#include "ui/zadezavu/DeviceReorderKit.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/DeviceReorderCommand.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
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
    return static_cast<QDropEvent*>(event)->mimeData();
}

/// The rows a drop carries: the running drag's, else the device id the
/// dragged text names (a drag from elsewhere); none for other text.
QList<qint64> reorderDroppedIds(const QMimeData* mime)
{
    QList<qint64> ids = DeviceDragSession::shared().draggingIds();
    if (ids.isEmpty() && mime && mime->hasText())
        if (const std::optional<qint64> id = DeviceOrder::droppedId(mime->text()))
            ids = {*id};
    return ids;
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
    m_dragging = ids;
    m_spot.reset();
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
    if (spot == m_spot)
        return;
    m_spot = spot;
    Q_EMIT changed();
}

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
    m_spot.reset();
    if (had)
        Q_EMIT changed();
}

void DeviceDragSession::flash(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    const int token = ++m_flashToken;
    m_flashed = QSet<qint64>(ids.cbegin(), ids.cend());
    Q_EMIT changed();
    // Only the newest flash clears the highlight.
    Clock::shared().singleShot(kFlashMs, this, [this, token] {
        if (token != m_flashToken || m_flashed.isEmpty())
            return;
        m_flashed.clear();
        Q_EMIT changed();
    });
}

void DeviceDragSession::tick()
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        autoscroll(QCursor::pos());
        return;
    }
    const qint64 now = Clock::shared().monotonicMs();
    if (!m_releasedAtMs) {
        m_releasedAtMs = now;
        return;
    }
    // Released outside every target, or the desktop cancelled the drop.
    if (now - *m_releasedAtMs > kReleaseGraceMs)
        end();
}

double DeviceDragSession::autoscrollStep(const QRectF& area, const QPointF& pointer, double pointPx)
{
    if (pointer.x() < area.left() || pointer.x() > area.right())
        return 0;
    const double inside = 40 * pointPx;
    const double beyond = 30 * pointPx;
    auto speed = [&](double depth) { return (3 + 15 * std::min(1.0, depth / inside)) * pointPx; };
    const double top = area.top();
    if (pointer.y() > top - beyond && pointer.y() < top + inside)
        return -speed(top + inside - pointer.y());
    const double bottom = area.bottom();
    if (pointer.y() > bottom - inside && pointer.y() < bottom + beyond)
        return speed(pointer.y() - (bottom - inside));
    return 0;
}

int DeviceDragSession::scrolledValue(int value, double stepPx, int minimum, int maximum)
{
    const double wanted = value + std::round(stepPx);
    return static_cast<int>(std::clamp(wanted, double(minimum), double(std::max(minimum, maximum))));
}

void DeviceDragSession::autoscroll(const QPoint& pointer)
{
    if (!m_scrollArea || !m_scrollArea->window()->isVisible())
        return;
    QWidget* viewport = m_scrollArea->viewport();
    const QRectF area(viewport->mapToGlobal(QPoint(0, 0)), QSizeF(viewport->size()));
    const double step = autoscrollStep(area, pointer, KitPoints::scale(viewport));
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
    const double threshold = contentHeight > 0 ? contentHeight / 2 : 15;
    return (y - gapAbove) > threshold;
}

bool DeviceRowDropDelegate::validateDrop(const QMimeData* mime)
{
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

bool DeviceRowDropDelegate::performDrop(double y, const QMimeData* mime) const
{
    const bool after = dropAfter(y, contentHeight, gapAbove, forceBefore);
    const QList<qint64> ids = reorderDroppedIds(mime);
    DeviceDragSession::shared().end();
    if (ids.isEmpty())
        return false;
    DeviceReorder::drop(ids, deviceId, after, store.data(), undoHost.data());
    return true;
}

// ---- DeviceDragHandle ------------------------------------------------------------

DeviceDragHandle::DeviceDragHandle(ZadezavuStore* store, qint64 deviceId, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("dragHandle"));
    setFixedSize(KitPoints::px(this, 16), KitPoints::px(this, 20));
    setCursor(Qt::OpenHandCursor);
    refreshTip();
}

DeviceDragHandle::~DeviceDragHandle() = default;

void DeviceDragHandle::refreshTip()
{
    const QString undo = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    KitPoints::setTip(this, L("Lohista pidemest, et viia seade teise kohta või gruppi (%1 võtab tagasi)",
                              "Drag the handle to move the device to another position or group (%1 undoes)")
                                .arg(undo));
}

void DeviceDragHandle::setDragIdsProvider(std::function<QList<qint64>(qint64)> provider)
{
    m_provider = std::move(provider);
}

QSize DeviceDragHandle::sizeHint() const
{
    return {KitPoints::px(this, 16), KitPoints::px(this, 20)};
}

QDrag* DeviceDragHandle::makeDrag()
{
    const QList<qint64> ids = m_provider ? m_provider(m_deviceId) : QList<qint64>();
    DeviceDragSession::shared().begin(ids.isEmpty() ? QList<qint64>{m_deviceId} : ids,
                                      reorderScrollAreaAround(this));
    QString name;
    if (m_store)
        if (const std::optional<MobileDevice> device = m_store->device(m_deviceId))
            name = device->name();
    m_ghost = std::make_unique<DeviceDragGhost>(name, ids.isEmpty() ? 0 : int(ids.size() - 1));
    m_ghost->setFont(font());
    m_ghost->resize(m_ghost->sizeHint());
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setText(QString::number(m_deviceId));
    drag->setMimeData(mime);
    drag->setPixmap(m_ghost->grab());
    drag->setHotSpot(QPoint(KitPoints::px(this, 10), m_ghost->height() / 2));
    return drag;
}

void DeviceDragHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double side = 12 * KitPoints::scale(this);
    paintHandleLines(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                     KitPoints::secondary(this));
}

void DeviceDragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
    event->accept(); // not a click on the row
}

void DeviceDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressAt.reset();
    QDrag* drag = makeDrag();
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
    const double s = KitPoints::scale(this);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const QFontMetricsF fm(bold);
    double w = 10 * s + 12 * s + 6 * s + fm.horizontalAdvance(m_name) + 10 * s;
    if (m_extra >= 1)
        w += 6 * s + fm.horizontalAdvance(badgeText()) + 10 * s;
    return {int(std::ceil(w)), int(std::ceil(fm.height() + 10 * s))};
}

void DeviceDragGhost::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = KitPoints::scale(this);
    QPainterPath back;
    back.addRoundedRect(QRectF(rect()), 6 * s, 6 * s);
    p.fillPath(back, KitColors::withAlpha(KitPoints::accent(this), 0.9));
    double x = 10 * s;
    paintHandleLines(p, QRectF(x, (height() - 12 * s) / 2, 12 * s, 12 * s), Qt::white);
    x += 12 * s + 6 * s;
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    p.setFont(bold);
    p.setPen(Qt::white);
    const QFontMetricsF fm(bold);
    const double nameWidth = fm.horizontalAdvance(m_name);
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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(KitPoints::px(this, 12));
}

QSize DeviceInsertionLine::sizeHint() const
{
    return {KitPoints::px(this, 100), KitPoints::px(this, 12)};
}

void DeviceInsertionLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = KitPoints::scale(this);
    const QColor accent = KitPoints::accent(this);
    const double tri = 9 * s;
    const double mid = height() / 2.0;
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

protected:
    void paintEvent(QPaintEvent*) override
    {
        QRect tinted = rect();
        if (m_area)
            tinted &= m_area().translated(-pos());
        if (tinted.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = 5 * KitPoints::scale(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(tinted), r, r);
        p.fillPath(path, KitColors::withAlpha(KitPoints::accent(this), 0.28));
    }

private:
    std::function<QRect()> m_area;
};

} // namespace

DeviceReorderRowModifier::DeviceReorderRowModifier(ZadezavuStore* store, qint64 deviceId, QWidget* row,
                                                   Hooks hooks)
    : QObject(row)
    , m_store(store)
    , m_deviceId(deviceId)
    , m_row(row)
    , m_hooks(std::move(hooks))
{
    row->setAcceptDrops(true);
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
    m_line = new DeviceInsertionLine(row);
    m_line->hide();
    connect(&DeviceDragSession::shared(), &DeviceDragSession::changed, this,
            &DeviceReorderRowModifier::refresh);
    refresh();
}

bool DeviceReorderRowModifier::isFlashed() const
{
    return DeviceDragSession::shared().flashed().contains(m_deviceId);
}

DeviceRowDropDelegate DeviceReorderRowModifier::delegate() const
{
    return DeviceRowDropDelegate{
        m_store, m_deviceId, double(m_row->height() - m_gapAbove - m_gapBelow), double(m_gapAbove),
        false,   m_row};
}

void DeviceReorderRowModifier::refresh()
{
    const DeviceDragSession& session = DeviceDragSession::shared();
    const std::optional<DeviceDragSession::Spot> spot = session.spot();
    const int gap = KitPoints::px(m_row, kGap);
    m_gapAbove = spot && spot->id == m_deviceId && !spot->after ? gap : 0;
    m_gapBelow = spot && spot->id == m_deviceId && spot->after ? gap : 0;
    const int pad = KitPoints::px(m_row, kPad);
    if (m_hooks.setInsets)
        m_hooks.setInsets(pad + m_gapAbove, pad + m_gapBelow);
    if (m_hooks.setDragged)
        m_hooks.setDragged(session.draggingIds().contains(m_deviceId));
    m_line->setVisible(m_gapAbove > 0 || m_gapBelow > 0);
    m_flash->setVisible(isFlashed());
    placeOverlays();
}

void DeviceReorderRowModifier::placeOverlays()
{
    const int edge = KitPoints::px(m_row, 2);
    const int lineHeight = m_line->height();
    m_line->setGeometry(0, m_gapAbove > 0 ? edge : m_row->height() - edge - lineHeight, m_row->width(),
                        lineHeight);
    m_flash->setGeometry(0, m_gapAbove, m_row->width(), m_row->height() - m_gapAbove - m_gapBelow);
    keepOverlaysOnTop();
}

void DeviceReorderRowModifier::keepOverlaysOnTop()
{
    m_flash->raise();
    m_line->raise();
}

bool DeviceReorderRowModifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_row) {
        if (event->type() == QEvent::ZOrderChange && watched != m_flash && watched != m_line)
            keepOverlaysOnTop();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize: placeOverlays(); break;
    case QEvent::ChildAdded: {
        // A new cell is stacked on top; it is watched from now on (the
        // overlays themselves arrive before both exist).
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (!m_flash || !m_line || !child->isWidgetType() || child == m_flash || child == m_line)
            break;
        child->installEventFilter(this);
        keepOverlaysOnTop();
        break;
    }
    case QEvent::ChildRemoved: static_cast<QChildEvent*>(event)->child()->removeEventFilter(this); break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!DeviceRowDropDelegate::validateDrop(move->mimeData())) {
            move->ignore();
            return true;
        }
        delegate().update(move->position().y());
        move->setDropAction(Qt::MoveAction);
        move->accept();
        return true;
    }
    case QEvent::DragLeave: delegate().exited(); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const DeviceRowDropDelegate target = delegate();
        if (target.performDrop(drop->position().y(), reorderMime(event))) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- DeviceSectionStartDropModifier ----------------------------------------------

DeviceSectionStartDropModifier::DeviceSectionStartDropModifier(ZadezavuStore* store,
                                                               std::optional<qint64> firstId, QWidget* header)
    : QObject(header)
    , m_store(store)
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
    return DeviceRowDropDelegate{m_store, *m_firstId, 1, 0, true, m_header};
}

bool DeviceSectionStartDropModifier::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<DeviceRowDropDelegate> target = delegate();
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
        if (target->performDrop(drop->position().y(), reorderMime(event))) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- DeviceGroupHeaderDrop -------------------------------------------------------

DeviceGroupHeaderDrop::DeviceGroupHeaderDrop(ZadezavuStore* store, std::optional<QUuid> group,
                                             QWidget* header)
    : QObject(header)
    , m_store(store)
    , m_group(group)
    , m_header(header)
{
    header->setAcceptDrops(true);
    header->installEventFilter(this);
}

std::optional<DeviceDragSession::Spot> DeviceGroupHeaderDrop::spot() const
{
    if (!m_store)
        return std::nullopt;
    const QString key = m_store->groupsKey();
    const QList<DeviceGroup> groups =
        key.isEmpty() ? QList<DeviceGroup>() : DeviceGroupStore::shared().groups(key);
    const std::optional<qint64> anchor = DeviceReorder::groupEndAnchor(
        m_store->devices(), groups, DeviceDragSession::shared().draggingIds(), m_group);
    return anchor ? std::optional(DeviceDragSession::Spot{*anchor, true}) : std::nullopt;
}

bool DeviceGroupHeaderDrop::performDrop(const QMimeData* mime) const
{
    const QList<qint64> ids = reorderDroppedIds(mime);
    DeviceDragSession::shared().end();
    if (ids.isEmpty())
        return false;
    DeviceReorder::dropAtGroupEnd(ids, m_group, m_store.data(), m_header);
    return true;
}

bool DeviceGroupHeaderDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_header)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!DeviceRowDropDelegate::validateDrop(move->mimeData())) {
            move->ignore();
            return true;
        }
        DeviceDragSession::shared().setSpot(spot());
        move->setDropAction(Qt::MoveAction);
        move->accept();
        return true;
    }
    case QEvent::DragLeave: {
        // A marker a row already moved to stays.
        DeviceDragSession& session = DeviceDragSession::shared();
        if (session.spot() && session.spot() == spot())
            session.setSpot(std::nullopt);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (performDrop(reorderMime(event))) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
