/*
 * Draws one matrix row from a list of cell specs and turns mouse input into hover, click and drag.
 * Pointer pixels are converted to points before they are matched to a cell. hoverAt reports the
 * cell to the shared MatrixHover, whose flags then trigger update(), and paintEvent reads those
 * flags back to choose the highlight. A press is remembered until release: past the drag threshold
 * it feeds the pressed cell's drag callback, otherwise the release becomes a click. setCells swaps
 * the specs, so flags must be watched anew and stored indexes checked against the new size.
 */
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolTip>
#include <cmath>
#include <utility>

namespace {

constexpr double kRowHeight = 26;

// Cell centres lie 26 pt apart and a bar is 13 pt long, so a right bar and the next cell's left
// bar meet without a gap. At y 11 and 4 pt high, it is centred on the row's middle, 13.
void paintCellBar(QPainter& p, MatrixCell::BarSide side, double cx, const QColor& color)
{
    if (side == MatrixCell::BarSide::none)
        return;
    const double x = side == MatrixCell::BarSide::right ? cx : cx - 13;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, 11, 13, 4), 2, 2);
}

} // namespace

MatrixCellRow::MatrixCellRow(qint64 row, QList<MatrixCellSpec> cells, MatrixHover* hover,
                             std::function<void()> onDragEnd, QString probe, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_cells(std::move(cells))
    , m_hover(hover)
    , m_onDragEnd(std::move(onDragEnd))
    , m_probe(std::move(probe))
    , m_probeOn(MatrixRowProbe::on())
{
    setObjectName(QStringLiteral("matrixCellRow"));
    // Without tracking, Qt sends move events only while a button is held, and hoverAt would miss
    // plain pointer movement.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    UIScale::track(this, [this] { applySize(); });
    watchFlags();
}

void MatrixCellRow::applySize()
{
    setFixedSize(UIScale::px(this, MatrixGeometry::kPitch * double(m_cells.size())),
                 UIScale::px(this, kRowHeight));
}

// The tip panel is shared, so a note still shown under this row's token has to be hidden before
// the row goes.
MatrixCellRow::~MatrixCellRow()
{
    if (WarningTipPanel* panel = WarningTipPanel::existing())
        panel->hide(m_noteToken);
}

// The specs are replaced first because applySize and watchFlags both read them. m_hoverIndex and
// m_dragIndex keep their old values, which is why their users compare them with the current size.
void MatrixCellRow::setCells(QList<MatrixCellSpec> cells)
{
    m_cells = std::move(cells);
    applySize();
    watchFlags();
    update();
}

// The old connections are dropped first, otherwise each setCells would add another set and columns
// no longer in the row would still cause redraws.
void MatrixCellRow::watchFlags()
{
    for (const QMetaObject::Connection& link : std::as_const(m_flagLinks))
        disconnect(link);
    m_flagLinks.clear();
    if (!m_hover)
        return;
    const auto redraw = [this] { update(); };
    m_flagLinks.append(connect(m_hover->rows().flag(m_row), &HoverFlag::onChanged, this, redraw));
    // Several cells may name the same column; columns 4, 4, 7 give two column connections, not
    // three.
    QSet<qint64> seen;
    for (const MatrixCellSpec& cell : std::as_const(m_cells)) {
        if (seen.contains(cell.col))
            continue;
        seen.insert(cell.col);
        m_flagLinks.append(connect(m_hover->cols().flag(cell.col), &HoverFlag::onChanged, this, redraw));
    }
}

// At a factor of 1.5, 39 pixels become 26 points. A factor of zero or less would make the division
// meaningless, so the pixels are returned unchanged.
double MatrixCellRow::toPoints(double pixels) const
{
    const double factor = UIScale::factorFor(this);
    return factor > 0 ? pixels / factor : pixels;
}

std::optional<qsizetype> MatrixCellRow::index(double xPt) const
{
    return MatrixGeometry::cellIndex(xPt, m_cells.size());
}

std::optional<qsizetype> MatrixCellRow::hotColumnIndex() const
{
    if (!m_hover)
        return std::nullopt;
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        if (m_hover->cols().flag(m_cells[i].col)->on())
            return i;
    return std::nullopt;
}

std::optional<qsizetype> MatrixCellRow::hotIndex() const
{
    if (!m_hover || !m_hover->rows().flag(m_row)->on())
        return std::nullopt;
    return hotColumnIndex();
}

QPoint MatrixCellRow::cellCentre(qsizetype i) const
{
    return QPoint(UIScale::px(this, MatrixGeometry::cellCentre(i)), UIScale::px(this, kRowHeight / 2));
}

// The tooltip setting is read on each request, so a change applies from the next tip on.
QString MatrixCellRow::tipAt(QPoint pos) const
{
    const std::optional<qsizetype> i = index(toPoints(pos.x()));
    if (!i)
        return {};
    return matrixCellTip(m_cells[*i], AppSettings::tooltipsOn());
}

void MatrixCellRow::paintEvent(QPaintEvent*)
{
    ++m_paints;
    // A band or section above may have moved the row without moving it in its parent.
    publishProbe();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double factor = UIScale::factorFor(this);
    p.scale(factor, factor); // draw in points
    const QColor accent = KitLook::accent(this);
    const QColor secondary = KitLook::secondary(this);
    // hotColumn is set in each row that has the hovered column, hot only in the hovered row. The
    // band thus runs through the rows while the cell highlight stays in one of them.
    const std::optional<qsizetype> hotColumn = hotColumnIndex();
    const std::optional<qsizetype> hot = hotIndex();
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const MatrixCellSpec& cell = m_cells[i];
        const double x0 = MatrixGeometry::kPitch * double(i);
        const double cx = MatrixGeometry::cellCentre(i);
        const bool isHot = hot == i;
        const MatrixCellLook look = MatrixCellLook::of(cell, isHot);
        // The band goes under the square, bars, dot and ring of its cell, so it is painted first.
        if (hotColumn == i)
            p.fillRect(QRectF(x0, 0, MatrixGeometry::kPitch, kRowHeight), AudioIOLook::hoverBand(this));
        // A ring drawn for the previous cell leaves its pen set; without this reset the next
        // square would be outlined.
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(secondary, look.background));
        p.drawRoundedRect(QRectF(cx - 10, 3, 20, 20), 4, 4);
        paintCellBar(p, look.bar, cx, KitColors::withAlpha(accent, look.barOpacity));
        paintCellBar(p, look.preview, cx, KitColors::withAlpha(accent, look.previewOpacity));
        if (look.dot != MatrixCellLook::Ink::none && look.dotDiameter > 0) {
            const QColor ink = look.dot == MatrixCellLook::Ink::orange ? KitColors::orange() : accent;
            p.setBrush(KitColors::withAlpha(ink, look.dotOpacity));
            const double r = look.dotDiameter / 2;
            p.drawEllipse(QPointF(cx, 13), r, r);
        }
        // The ring's box runs from y 2 to 24, one point outside the square's 3 to 23.
        if (look.ring != MatrixCellLook::Ink::none) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(look.ring == MatrixCellLook::Ink::accent ? accent : secondary, 1.5));
            p.drawRoundedRect(QRectF(cx - 11, 2, 22, 22), 5, 5);
        }
    }
}

void MatrixCellRow::hoverAt(double xPt)
{
    const std::optional<qsizetype> i = index(xPt);
    if (!i && !m_hoverIndex)
        return;
    const auto blockedAt = [this](std::optional<qsizetype> at) {
        return at && *at < m_cells.size() && m_cells[*at].blocked.has_value();
    };
    // Movement inside one cell is not reported again. The cursor is still set, since setCells may
    // have blocked the cell under a resting pointer.
    if (i == m_hoverIndex) {
        if (blockedAt(i))
            setCursor(Qt::ForbiddenCursor);
        return;
    }
    // Has to be read before m_hoverIndex is overwritten below.
    const bool wasBlocked = blockedAt(m_hoverIndex);
    if (WarningTipPanel* panel = WarningTipPanel::existing())
        panel->hide(m_noteToken);
    m_hoverIndex = i;
    if (m_hover)
        m_hover->enterCell(i ? std::optional<qint64>(m_row) : std::nullopt,
                           i ? std::optional<qint64>(m_cells[*i].col) : std::nullopt);
    // Unsetting comes before setting, so a move from one blocked cell to another ends with the
    // forbidden cursor.
    if (wasBlocked)
        unsetCursor();
    if (blockedAt(i))
        setCursor(Qt::ForbiddenCursor);
}

void MatrixCellRow::leaveEvent(QEvent* event)
{
    // The cell being left is looked up through m_hoverIndex, so the index is reset only after the
    // report.
    if (m_hoverIndex && *m_hoverIndex < m_cells.size()) {
        if (m_hover)
            m_hover->leaveCell(m_row, m_cells[*m_hoverIndex].col);
        if (m_cells[*m_hoverIndex].blocked)
            unsetCursor();
    }
    m_hoverIndex.reset();
    if (WarningTipPanel* panel = WarningTipPanel::existing())
        panel->hide(m_noteToken);
    QWidget::leaveEvent(event);
}

void MatrixCellRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->position();
    QWidget::mousePressEvent(event);
}

void MatrixCellRow::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    // While a button is held, moves keep arriving from outside the widget. They must not change
    // the hover, but the drag below still needs them.
    if (rect().contains(pos.toPoint()))
        hoverAt(toPoints(pos.x()));
    if (m_pressPos && (event->buttons() & Qt::LeftButton) && m_onDragEnd) {
        const QPointF moved = pos - *m_pressPos;
        // The distance is measured in points, so the threshold feels the same at any scale. Once
        // passed, moving back to the start does not cancel the drag.
        if (!m_dragging && std::hypot(toPoints(moved.x()), toPoints(moved.y())) >= MatrixGeometry::kDragStart)
            m_dragging = true;
        if (m_dragging) {
            // The cell comes from where the press began, not from the pointer now, so a drag that
            // strays sideways keeps its cell.
            if (!m_dragIndex)
                m_dragIndex = index(toPoints(m_pressPos->x()));
            // The callback gets the whole vertical offset since the press, not the step since the
            // last move: from y 10 to y 70 at a factor of 2 it receives 30.
            if (m_dragIndex && *m_dragIndex < m_cells.size() && m_cells[*m_dragIndex].drag)
                m_cells[*m_dragIndex].drag(toPoints(moved.y()));
        }
    }
    QWidget::mouseMoveEvent(event);
}

namespace {
Qt::KeyboardModifiers g_cellRowClickModifiers;
} // namespace

Qt::KeyboardModifiers MatrixCellRow::clickModifiers()
{
    return g_cellRowClickModifiers;
}

void MatrixCellRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressPos) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF start = *std::exchange(m_pressPos, std::nullopt);
    // The drag state is cleared before the callback, so dragging() is already false when
    // m_onDragEnd runs.
    if (m_dragging) {
        m_dragging = false;
        m_dragIndex.reset();
        if (m_onDragEnd)
            m_onDragEnd();
        return;
    }
    const QPointF moved = event->position() - start;
    // A press that wandered off is no click, also in rows without a drag.
    if (std::hypot(toPoints(moved.x()), toPoints(moved.y())) < MatrixGeometry::kDragStart) {
        // The previous modifiers return when this scope ends, whichever way click() leaves.
        const QScopedValueRollback<Qt::KeyboardModifiers> held(g_cellRowClickModifiers, event->modifiers());
        click(toPoints(event->position().x()));
    }
}

// The order of the checks matters: a disabled cell ignores the click even if it has a blocked
// reason, and a blocked cell shows its reason even if it has an action.
void MatrixCellRow::click(double xPt)
{
    const std::optional<qsizetype> i = index(xPt);
    if (!i)
        return;
    const MatrixCellSpec& cell = m_cells[*i];
    if (cell.style == MatrixCell::Style::disabled)
        return;
    if (cell.blocked) {
        WarningTipPanel::shared().show(*cell.blocked, m_noteToken);
        return;
    }
    if (cell.action) {
        const std::function<void()> action = cell.action; // the action may rebuild this row
        action();
    }
}

bool MatrixCellRow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = tipAt(help->pos());
        // An ignored help event is offered by Qt to the parent widget, so a cell without a tip
        // does not hide the parent's.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), KitLook::plainTip(text), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void MatrixCellRow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    publishProbe();
}

void MatrixCellRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    publishProbe();
}

// Stores the row's frame in window coordinates under its key; a later call overwrites the earlier
// frame.
void MatrixCellRow::publishProbe()
{
    if (!m_probeOn || m_probe.isEmpty())
        return;
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    MatrixRowProbe::frames().insert(m_probe, QRectF(origin, QSizeF(size())));
}
