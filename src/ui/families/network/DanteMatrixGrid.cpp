#include "ui/families/network/DanteMatrixGrid.h"

#include "ui/kit/chrome/TextFit.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

namespace {

using State = DanteRxChannel::State;

QColor dmAlpha(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

/// The index ranges of the cells that meet a rectangle of grid points.
struct DmSpan
{
    qint64 first = 0;
    qint64 last = -1; ///< inclusive; below first: none
};

DmSpan dmSpan(double from, double to, double cell, qint64 count)
{
    if (count <= 0 || to <= from)
        return {};
    const auto first = std::max<qint64>(0, qint64(std::floor(from / cell)));
    const auto last = std::min<qint64>(count - 1, qint64(std::ceil(to / cell)) - 1);
    return {first, last};
}

/// The index of a cell at a position in grid units; nothing outside 0 … count − 1.
std::optional<qint64> dmIndex(double at, double cell, qint64 count)
{
    if (at < 0)
        return std::nullopt;
    const auto index = qint64(at / cell);
    if (index >= count)
        return std::nullopt;
    return index;
}

constexpr double kDmSmall = 10.0 / 13.0;
constexpr double kDmLabel = 11.0 / 13.0;

} // namespace

QColor DanteMatrixDrawing::markColor(State state)
{
    switch (state) {
    case State::ok: return KitColors::green();
    case State::progress: return KitColors::yellow();
    case State::error: return KitColors::red();
    case State::none: break;
    }
    return KitColors::grey();
}

void DanteMatrixDrawing::draw(QPainter& p, const DanteMatrixModel& model, double cell,
                              std::optional<qint64> hoverRow, std::optional<qint64> hoverCol,
                              const QRectF& exposed, const Colors& colors)
{
    const qint64 cols = model.columns.size();
    const qint64 rows = model.rows.size();
    const double width = double(cols) * cell;
    const double height = double(rows) * cell;
    const DmSpan colSpan = dmSpan(exposed.left(), exposed.right(), cell, cols);
    const DmSpan rowSpan = dmSpan(exposed.top(), exposed.bottom(), cell, rows);
    if (colSpan.last < colSpan.first || rowSpan.last < rowSpan.first)
        return;
    const double top = double(rowSpan.first) * cell;
    const double bottom = double(rowSpan.last + 1) * cell;
    const double left = double(colSpan.first) * cell;
    const double right = double(colSpan.last + 1) * cell;
    p.save();
    p.setPen(Qt::NoPen);
    // Neighbouring transmitters alternate: odd groups shaded.
    const QColor band = dmAlpha(colors.secondary, 0.07);
    for (qint64 c = colSpan.first; c <= colSpan.last; ++c) {
        if (model.columns.at(c).group % 2 == 1)
            p.fillRect(QRectF(double(c) * cell, top, cell, bottom - top), band);
    }
    const QColor headerBand = dmAlpha(colors.secondary, 0.1);
    for (qint64 r = rowSpan.first; r <= rowSpan.last; ++r) {
        if (!model.rows.at(r).channel)
            p.fillRect(QRectF(left, double(r) * cell, right - left, cell), headerBand);
    }
    const QColor hover = dmAlpha(colors.accent, 0.15);
    if (hoverRow && *hoverRow >= rowSpan.first && *hoverRow <= rowSpan.last)
        p.fillRect(QRectF(left, double(*hoverRow) * cell, right - left, cell), hover);
    if (hoverCol && *hoverCol >= colSpan.first && *hoverCol <= colSpan.last)
        p.fillRect(QRectF(double(*hoverCol) * cell, top, cell, bottom - top), hover);

    QPainterPath lines;
    for (qint64 k = colSpan.first; k <= colSpan.last + 1; ++k) {
        lines.moveTo(double(k) * cell, std::max(0.0, top));
        lines.lineTo(double(k) * cell, std::min(height, bottom));
    }
    for (qint64 j = rowSpan.first; j <= rowSpan.last + 1; ++j) {
        lines.moveTo(std::max(0.0, left), double(j) * cell);
        lines.lineTo(std::min(width, right), double(j) * cell);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dmAlpha(colors.secondary, 0.25), 0.5));
    p.drawPath(lines);

    p.setRenderHint(QPainter::Antialiasing);
    QPen stroke(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    stroke.setMiterLimit(10);
    for (const DanteMatrixCell& marked : model.cellsInRows(rowSpan.first, rowSpan.last)) {
        if (marked.col < colSpan.first || marked.col > colSpan.last)
            continue;
        const State state = marked.state;
        const QRectF mark(double(marked.col) * cell + 2, double(marked.row) * cell + 2, cell - 4, cell - 4);
        p.setPen(Qt::NoPen);
        p.setBrush(markColor(state));
        p.drawRoundedRect(mark, 3, 3);
        QPainterPath symbol;
        if (state == State::error) {
            symbol.moveTo(mark.left() + 4, mark.top() + 4);
            symbol.lineTo(mark.right() - 4, mark.bottom() - 4);
            symbol.moveTo(mark.right() - 4, mark.top() + 4);
            symbol.lineTo(mark.left() + 4, mark.bottom() - 4);
            stroke.setColor(Qt::white);
        } else {
            symbol.moveTo(mark.left() + 3, mark.center().y());
            symbol.lineTo(mark.left() + 0.42 * mark.width(), mark.bottom() - 3.5);
            symbol.lineTo(mark.right() - 3, mark.top() + 3.5);
            stroke.setColor(state == State::progress ? QColor(0, 0, 0, 179) : QColor(Qt::white));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke);
        p.drawPath(symbol);
    }
    p.restore();
}

DanteMatrixGrid::DanteMatrixGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void DanteMatrixGrid::setModel(const DanteMatrixModel* model)
{
    m_model = model;
    const qint64 rows = model ? model->rows.size() : 0;
    const qint64 cols = model ? model->columns.size() : 0;
    if ((m_hoverRow && *m_hoverRow >= rows) || (m_hoverCol && *m_hoverCol >= cols))
        setHover(std::nullopt, std::nullopt);
    updateScrollBars();
    viewport()->update();
}

double DanteMatrixGrid::scale() const
{
    return UIScale::factorFor(this);
}

double DanteMatrixGrid::labelsLeft() const
{
    return std::max(0.0, px(kInset) - horizontalScrollBar()->value());
}

double DanteMatrixGrid::headersTop() const
{
    return std::max(0.0, px(kInset) - verticalScrollBar()->value());
}

QPointF DanteMatrixGrid::gridOrigin() const
{
    return {px(kInset + kLabelWidth) - horizontalScrollBar()->value(),
            px(kInset + kGroupHeight + kNameHeight) - verticalScrollBar()->value()};
}

QSize DanteMatrixGrid::contentSize() const
{
    const qint64 cols = m_model ? m_model->columns.size() : 0;
    const qint64 rows = m_model ? m_model->rows.size() : 0;
    return {int(std::ceil(px(2 * kInset + kLabelWidth + double(cols) * kCell))),
            int(std::ceil(px(2 * kInset + kGroupHeight + kNameHeight + double(rows) * kCell)))};
}

QSize DanteMatrixGrid::sizeHint() const
{
    const QSize content = contentSize();
    return {std::min(content.width(), 900), std::min(content.height(), 600)};
}

void DanteMatrixGrid::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(int(px(kCell)));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(int(px(kCell)));
}

void DanteMatrixGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void DanteMatrixGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

QRectF DanteMatrixGrid::cellRect(qint64 row, qint64 col) const
{
    const QPointF origin = gridOrigin();
    return {origin.x() + px(double(col) * kCell), origin.y() + px(double(row) * kCell), px(kCell), px(kCell)};
}

DanteMatrixGrid::Hit DanteMatrixGrid::hitTest(QPointF pos) const
{
    Hit hit;
    if (!m_model)
        return hit;
    const double left = labelsLeft();
    const double top = headersTop();
    const double labelsRight = left + px(kLabelWidth);
    const double headersBottom = top + px(kGroupHeight + kNameHeight);
    const QPointF origin = gridOrigin();
    const double cell = px(kCell);
    const qint64 cols = m_model->columns.size();
    const qint64 rows = m_model->rows.size();
    const bool inLabels = pos.x() >= left && pos.x() < labelsRight;
    const bool inHeaders = pos.y() >= top && pos.y() < headersBottom;
    if (inLabels && inHeaders) {
        hit.kind = Hit::corner;
        return hit;
    }
    if (inHeaders && pos.x() >= labelsRight) {
        const auto col = dmIndex(pos.x() - origin.x(), cell, cols);
        if (!col)
            return hit;
        hit.column = *col;
        if (pos.y() < top + px(kGroupHeight)) {
            hit.kind = Hit::txHeader;
            const qint64 group = m_model->columns.at(*col).group;
            for (qint64 g = 0; g < m_model->txGroups.size(); ++g) {
                if (m_model->txGroups.at(g).index == group)
                    hit.group = g;
            }
        } else {
            hit.kind = Hit::columnName;
        }
        return hit;
    }
    if (pos.y() < headersBottom)
        return hit;
    const auto row = dmIndex(pos.y() - origin.y(), cell, rows);
    if (!row)
        return hit;
    if (inLabels) {
        hit.kind = Hit::rowLabel;
        hit.row = *row;
        return hit;
    }
    if (pos.x() < labelsRight)
        return hit;
    const auto col = dmIndex(pos.x() - origin.x(), cell, cols);
    if (!col)
        return hit;
    hit.kind = Hit::cell;
    hit.row = *row;
    hit.column = *col;
    return hit;
}

void DanteMatrixGrid::setHover(std::optional<qint64> row, std::optional<qint64> col)
{
    // Only a move into another cell redraws.
    if (row == m_hoverRow && col == m_hoverCol)
        return;
    m_hoverCol = col;
    m_hoverRow = row;
    viewport()->update();
    Q_EMIT hoverChanged();
}

void DanteMatrixGrid::hoverAt(QPointF pos)
{
    const Hit hit = hitTest(pos);
    if (hit.kind == Hit::cell)
        setHover(hit.row, hit.column);
    else
        setHover(std::nullopt, std::nullopt);
}

QString DanteMatrixGrid::tipAt(QPointF pos) const
{
    if (!m_model || !AppSettings::tooltipsOn())
        return {};
    const Hit hit = hitTest(pos);
    switch (hit.kind) {
    case Hit::txHeader: {
        if (hit.group < 0)
            return {};
        const QString& device = m_model->txGroups.at(hit.group).device;
        return DanteMatrixModel::headerTip(device, !m_model->columns.at(hit.column).channel.has_value());
    }
    case Hit::columnName: return DanteMatrixModel::columnTip(m_model->columns.at(hit.column));
    case Hit::rowLabel: {
        const DanteMatrixRow& row = m_model->rows.at(hit.row);
        return row.channel ? DanteMatrixModel::rowTip(*row.channel, row.device)
                           : DanteMatrixModel::headerTip(row.device, row.collapsed);
    }
    case Hit::nothing:
    case Hit::corner:
    case Hit::cell: break;
    }
    return {};
}

bool DanteMatrixGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: hoverAt(static_cast<QMouseEvent*>(event)->position()); break;
    case QEvent::Leave: setHover(std::nullopt, std::nullopt); break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_model)
            break;
        const Hit hit = hitTest(mouse->position());
        if (hit.kind == Hit::txHeader && hit.group >= 0) {
            Q_EMIT txHeaderClicked(m_model->txGroups.at(hit.group).device);
            return true;
        }
        if (hit.kind == Hit::rowLabel && !m_model->rows.at(hit.row).channel) {
            Q_EMIT rxHeaderClicked(m_model->rows.at(hit.row).device);
            return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Channel and device names come from the devices: plain text.
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), KitLook::plainTip(tip), viewport());
        return true;
    }
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void DanteMatrixGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    const QRectF exposed = event->rect();
    const QColor background = palette().color(QPalette::Window);
    p.fillRect(exposed, background);
    if (!m_model)
        return;
    const double left = labelsLeft();
    const double top = headersTop();
    const double labelsRight = left + px(kLabelWidth);
    const double headersBottom = top + px(kGroupHeight + kNameHeight);
    const QRectF view = viewport()->rect();
    const QPointF origin = gridOrigin();
    const DanteMatrixDrawing::Colors colors{KitLook::secondary(this), KitLook::accent(this)};

    // Bottom to top: the grid, the row labels over it, the column headers,
    // and the corner over both.
    const QRectF gridArea =
        QRectF(QPointF(labelsRight, headersBottom), view.bottomRight()).intersected(exposed);
    if (!gridArea.isEmpty()) {
        p.save();
        p.setClipRect(gridArea);
        p.translate(origin);
        p.scale(scale(), scale());
        const QRectF inGrid((gridArea.left() - origin.x()) / scale(), (gridArea.top() - origin.y()) / scale(),
                            gridArea.width() / scale(), gridArea.height() / scale());
        DanteMatrixDrawing::draw(p, *m_model, kCell, m_hoverRow, m_hoverCol, inGrid, colors);
        p.restore();
    }
    const QRectF labelsArea =
        QRectF(left, headersBottom, px(kLabelWidth), view.height() - headersBottom).intersected(exposed);
    if (!labelsArea.isEmpty()) {
        p.save();
        p.setClipRect(labelsArea);
        p.fillRect(labelsArea, background);
        paintRowLabels(p, labelsArea);
        p.restore();
    }
    const QRectF headersArea =
        QRectF(labelsRight, top, view.width() - labelsRight, px(kGroupHeight + kNameHeight))
            .intersected(exposed);
    if (!headersArea.isEmpty()) {
        p.save();
        p.setClipRect(headersArea);
        p.fillRect(headersArea, background);
        paintColumnHeaders(p, headersArea);
        p.restore();
    }
    const QRectF corner(left, top, px(kLabelWidth), px(kGroupHeight + kNameHeight));
    if (corner.intersects(exposed)) {
        p.save();
        p.setClipRect(corner);
        p.fillRect(corner, background);
        paintCorner(p, corner);
        p.restore();
    }
}

void DanteMatrixGrid::paintCorner(QPainter& p, const QRectF& box) const
{
    const QFont font = UIScale::textFont(this, UIScale::kCaption, QFont::Bold);
    const QFontMetricsF metrics(font);
    const QColor ink = KitLook::secondary(this);
    const double inset = px(6);
    const double line = metrics.height();
    const double gap = px(4);
    p.setFont(font);
    const auto entry = [&](double y, const QString& symbol, const QString& text) {
        const QRectF mark(box.left() + inset, y, line, line);
        SymbolGlyph::paint(p, symbol, mark.adjusted(1, 1, -1, -1), ink);
        p.setPen(ink);
        p.drawText(QRectF(mark.right() + gap, y, box.width() - 2 * inset - line - gap, line),
                   Qt::AlignVCenter | Qt::AlignLeft, text);
    };
    const double bottom = box.bottom() - inset;
    entry(bottom - line, QStringLiteral("arrow.down"), L("Vastuvõtjad (RX)", "Receivers (RX)"));
    entry(bottom - 2 * line - gap, QStringLiteral("arrow.right"), L("Saatjad (TX)", "Transmitters (TX)"));
}

void DanteMatrixGrid::paintColumnHeaders(QPainter& p, const QRectF& exposed) const
{
    const QPointF origin = gridOrigin();
    const double top = headersTop();
    const double cell = px(kCell);
    const QColor secondary = KitLook::secondary(this);
    const QColor accent = KitLook::accent(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const DmSpan cols =
        dmSpan(exposed.left() - origin.x(), exposed.right() - origin.x(), cell, m_model->columns.size());

    // Group headers: each device's fold symbol and, with room, its name.
    const QFont groupFont = UIScale::textFont(this, UIScale::kCaption, QFont::Bold);
    qint64 first = 0;
    for (const DanteMatrixGroup& group : m_model->txGroups) {
        const QRectF face(origin.x() + double(first) * cell, top, double(group.count) * cell,
                          px(kGroupHeight));
        first += group.count;
        if (face.right() < exposed.left() || face.left() > exposed.right())
            continue;
        p.fillRect(face, dmAlpha(secondary, group.index % 2 == 1 ? 0.22 : 0.14));
        const bool collapsed = !m_model->columns.at(first - group.count).channel.has_value();
        const double side = px(10);
        const QRectF mark(face.left() + px(2), face.center().y() - side / 2, side, side);
        SymbolGlyph::paint(p, collapsed ? QStringLiteral("plus.square") : QStringLiteral("minus.square"),
                           mark, ink);
        if (!collapsed && group.count >= 3) {
            p.setFont(groupFont);
            p.setPen(ink);
            const QRectF text(mark.right() + px(2), face.top(), face.right() - mark.right() - px(4),
                              face.height());
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       TextFit::elided(this, 0, QFontMetricsF(groupFont), group.device, text.width(),
                                       TextFit::Shortening::allowed));
        }
    }

    // Column names, turned to read upwards.
    const QFont regular = UIScale::textFont(this, kDmSmall);
    const QFont bold = UIScale::textFont(this, kDmSmall, QFont::Bold);
    const double nameTop = top + px(kGroupHeight);
    const double length = px(kNameHeight - 4);
    for (qint64 c = cols.first; c <= cols.last; ++c) {
        const DanteMatrixColumn& column = m_model->columns.at(c);
        const QRectF box(origin.x() + double(c) * cell, nameTop, cell, px(kNameHeight));
        const QColor fill =
            m_hoverCol == c ? dmAlpha(accent, 0.25) : dmAlpha(secondary, column.group % 2 == 1 ? 0.12 : 0.06);
        p.fillRect(box, fill);
        const QFont& font = column.channel ? regular : bold;
        p.save();
        p.translate(box.center());
        p.rotate(-90);
        p.setFont(font);
        p.setPen(ink);
        const QRectF text(-length / 2, -cell / 2, length, cell);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   TextFit::elided(this, 1, QFontMetricsF(font), DanteMatrixModel::columnTitle(column),
                                   length, TextFit::Shortening::allowed));
        p.restore();
    }
}

void DanteMatrixGrid::paintRowLabels(QPainter& p, const QRectF& exposed) const
{
    const QPointF origin = gridOrigin();
    const double left = labelsLeft();
    const double width = px(kLabelWidth);
    const double cell = px(kCell);
    const QColor secondary = KitLook::secondary(this);
    const QColor accent = KitLook::accent(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const DmSpan rows =
        dmSpan(exposed.top() - origin.y(), exposed.bottom() - origin.y(), cell, m_model->rows.size());
    const QFont number = KitText::steadyDigits(UIScale::textFont(this, kDmSmall));
    const QFont name = UIScale::textFont(this, kDmLabel);
    const QFont device = UIScale::textFont(this, kDmLabel, QFont::Bold);
    for (qint64 r = rows.first; r <= rows.last; ++r) {
        const DanteMatrixRow& row = m_model->rows.at(r);
        const QRectF box(left, origin.y() + double(r) * cell, width, cell);
        const double strength =
            row.channel ? (row.group % 2 == 1 ? 0.12 : 0.06) : (row.group % 2 == 1 ? 0.22 : 0.14);
        p.fillRect(box, m_hoverRow == r ? dmAlpha(accent, 0.25) : dmAlpha(secondary, strength));
        if (row.channel) {
            const QRectF digits(box.left() + px(16), box.top(), px(24), cell);
            p.setFont(number);
            p.setPen(secondary);
            p.drawText(digits, Qt::AlignVCenter | Qt::AlignRight, QString::number(row.channel->number));
            const QRectF text(digits.right() + px(4), box.top(), box.right() - digits.right() - px(8), cell);
            p.setFont(name);
            p.setPen(ink);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       TextFit::elided(this, 2, QFontMetricsF(name), row.channel->name, text.width(),
                                       TextFit::Shortening::allowed, Qt::ElideMiddle));
        } else {
            const double side = px(10);
            const QRectF mark(box.left() + px(2), box.center().y() - side / 2, side, side);
            SymbolGlyph::paint(
                p, row.collapsed ? QStringLiteral("plus.square") : QStringLiteral("minus.square"), mark, ink);
            const QRectF text(mark.right() + px(4), box.top(), box.right() - mark.right() - px(8), cell);
            p.setFont(device);
            p.setPen(ink);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       TextFit::elided(this, 3, QFontMetricsF(device), row.device, text.width(),
                                       TextFit::Shortening::allowed, Qt::ElideMiddle));
        }
    }
}
