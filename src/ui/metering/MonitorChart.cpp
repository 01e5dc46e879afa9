#include "ui/metering/MonitorChart.h"

#include "ui/kit/chrome/TextFit.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace MC = MonitorChartModel;

void MonitorHover::setX(std::optional<double> x)
{
    if (x == m_x)
        return;
    m_x = x;
    Q_EMIT changed();
}

namespace {

QFont monitorChartFont(const QFont& base, double size, QFont::Weight weight = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(int(size));
    f.setWeight(weight);
    return f;
}

QColor monitorAlpha(QColor c, double alpha)
{
    return KitColors::withAlpha(c, alpha);
}

/// `top` laid over the opaque `under`.
QColor monitorOver(const QColor& top, const QColor& under)
{
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a),
                            top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

double monitorLuminance(const QColor& c)
{
    const auto linear = [](float v) {
        return v <= 0.03928f ? double(v) / 12.92 : std::pow((double(v) + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

/// The lanes' shade: black at 25 % over the window.
QColor monitorLaneShade()
{
    return QColor(0, 0, 0, int(255 * 0.25));
}

void monitorHLine(QPainter& p, const QRectF& rect, double y, const QColor& color, double width)
{
    p.setPen(QPen(color, width));
    p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}

/// Text anchored at x: trailing (right-aligned) or leading, centred on y.
void monitorText(QPainter& p, const QString& text, double x, double y, bool trailing)
{
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    const QRectF box(trailing ? x - w : x, y - fm.height() / 2, w, fm.height());
    p.drawText(box, Qt::AlignVCenter | (trailing ? Qt::AlignRight : Qt::AlignLeft), text);
}

void monitorDrawAxis(QPainter& p, const QFont& base, const QRectF& rect, const MC::Axis& axis, bool right,
                     bool grid, const QColor& secondary, const QColor& ground)
{
    const double lineX = right ? rect.right() : rect.left();
    for (const MC::Tick& tick : MC::ticks(rect, axis.series)) {
        if (grid)
            monitorHLine(p, rect, tick.y, monitorAlpha(secondary, 0.2), 0.5);
        p.setPen(QPen(monitorAlpha(axis.color, 0.8), 1));
        p.drawLine(QPointF(lineX, tick.y), QPointF(right ? lineX + 4 : lineX - 4, tick.y));
        if (tick.label.isEmpty())
            continue;
        p.setFont(KitText::steadyDigits(monitorChartFont(base, 9)));
        p.setPen(MonitorChart::readableInk(axis.color, Qt::transparent, ground));
        monitorText(p, tick.label, right ? lineX + 6 : lineX - 6, tick.y, !right);
    }
    p.setPen(QPen(monitorAlpha(axis.color, 0.7), 1));
    p.drawLine(QPointF(lineX, rect.top()), QPointF(lineX, rect.bottom()));

    const QString title = axis.series.axisTitle();
    p.setFont(monitorChartFont(base, 9, QFont::DemiBold));
    const QRectF measured =
        QFontMetricsF(p.font()).boundingRect(QRectF(0, 0, 300, 30), Qt::AlignLeft | Qt::AlignTop, title);
    const double x = right ? rect.right() - 4 - measured.width() : rect.left() + 4;
    const double top = rect.top() + 3;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(x - 3, top + 2, measured.width() + 6, measured.height() + 2), 3, 3);
    const QColor backing = MonitorChart::titleBacking(axis.color, ground);
    p.fillPath(pill, backing);
    p.setPen(MonitorChart::readableInk(axis.color, backing, ground));
    p.drawText(QRectF(x, top + 3, measured.width(), measured.height()), Qt::AlignLeft | Qt::AlignTop, title);
}

void monitorDrawThresholds(QPainter& p, const QFont& base, const QRectF& lane, const MC::Axis& axis,
                           bool right, double batteryLow, const MC::Tones& tones, const QColor& ground)
{
    for (const MC::Threshold& threshold : MC::thresholds(axis.id, batteryLow, tones)) {
        const double y = MC::valueY(lane, axis.series, threshold.value);
        QPen pen(monitorAlpha(threshold.color, 0.85), 1);
        pen.setDashPattern({5, 4});
        p.setPen(pen);
        p.drawLine(QPointF(lane.left(), y), QPointF(lane.right(), y));
        p.setFont(monitorChartFont(base, 9, QFont::Medium));
        // The line keeps its tone; its label, on the lane's shade, reads.
        p.setPen(MonitorChart::readableInk(threshold.color, Qt::transparent, ground));
        const double labelY = y - lane.top() < 14 ? y + 7 : y - 7;
        monitorText(p, threshold.label, right ? lane.left() + 6 : lane.right() - 6, labelY, !right);
    }
}

} // namespace

double MonitorChart::contrast(const QColor& text, const QColor& backing, const QColor& ground)
{
    const QColor under = monitorOver(backing, ground);
    const double a = monitorLuminance(monitorOver(text, under));
    const double b = monitorLuminance(under);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor MonitorChart::titleBacking(const QColor& text, const QColor& ground)
{
    // A dark pill under light titles, a light one under dark titles (the
    // secondary colour of a light theme is dark grey).
    const QColor dark(0, 0, 0, int(255 * 0.45));
    const QColor light(255, 255, 255, int(255 * 0.9));
    return contrast(text, light, ground) > contrast(text, dark, ground) ? light : dark;
}

QColor MonitorChart::readableInk(const QColor& text, const QColor& backing, const QColor& ground)
{
    // A fully covered glyph pixel shows the ink itself, its edges less: aim
    // above 4.5 so the strokes still read at that.
    constexpr double kLeast = 5.0;
    const QColor under = monitorOver(backing, ground);
    return KitColors::readable(monitorOver(text, under), under, kLeast);
}

MonitorChart::MonitorChart(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setHover(nullptr);
}

void MonitorChart::setData(QList<Line> lines, const QDateTime& start, const QDateTime& end)
{
    m_lines = std::move(lines);
    m_start = start;
    m_end = end;
    invalidate();
}

void MonitorChart::setEmptyText(const QString& text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    update();
}

void MonitorChart::setTitle(const std::optional<QString>& title)
{
    m_title = title;
    update();
}

void MonitorChart::setCompact(bool compact)
{
    m_compact = compact;
    update();
}

void MonitorChart::setBatteryLow(double percent)
{
    if (percent == m_batteryLow)
        return;
    m_batteryLow = percent;
    invalidate();
}

void MonitorChart::setHover(MonitorHover* hover)
{
    if (m_hover)
        disconnect(m_hover, nullptr, this, nullptr);
    m_hover = hover ? hover : &m_ownHover;
    connect(m_hover, &MonitorHover::changed, this, qOverload<>(&QWidget::update));
    update();
}

QSizeF MonitorChart::sizePt() const
{
    const double s = UIScale::factorFor(this);
    return {double(width()) / s, double(height()) / s};
}

QList<MonitorChart::Lane> MonitorChart::lanes() const
{
    return MC::lanes(sizePt(), MC::axes(m_lines, KitLook::secondary(this)));
}

QRectF MonitorChart::plotPt() const
{
    return MC::plot(sizePt(), MC::axes(m_lines, KitLook::secondary(this)).size());
}

bool MonitorChart::tooltipShown() const
{
    return m_hover->x().has_value() && MC::hasSamples(m_lines);
}

MonitorChartModel::TooltipData MonitorChart::tooltipData() const
{
    return MC::tooltipData(m_lines, m_start, m_end, m_hover->x().value_or(plotPt().left()), plotPt());
}

QSize MonitorChart::sizeHint() const
{
    return {UIScale::px(this, 480), UIScale::px(this, 320)};
}

void MonitorChart::invalidate()
{
    m_background.markStale();
    update();
}

void MonitorChart::resizeEvent(QResizeEvent*)
{
    m_background.markStale();
}

void MonitorChart::changeEvent(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event) || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange)
        m_background.markStale();
    QWidget::changeEvent(event);
}

void MonitorChart::mouseMoveEvent(QMouseEvent* event)
{
    m_hover->setX(MC::hoverX(event->position().x() / UIScale::factorFor(this), plotPt()));
}

void MonitorChart::leaveEvent(QEvent*)
{
    m_hover->setX(std::nullopt);
}

void MonitorChart::paintBackground(QPainter& p) const
{
    p.scale(UIScale::factorFor(this), UIScale::factorFor(this));

    const QColor secondary = KitLook::secondary(this);
    const MC::Tones tones{secondary, KitColors::red(), KitColors::orange()};
    const QColor ground = monitorOver(monitorLaneShade(), palette().color(QPalette::Window));
    const QList<Lane> laneList = lanes();
    const QRectF area = plotPt();
    for (const Lane& lane : laneList) {
        p.fillRect(lane.rect, monitorLaneShade());
        if (lane.left)
            monitorDrawAxis(p, font(), lane.rect, *lane.left, false, true, secondary, ground);
        else
            for (int k = 0; k <= 4; ++k)
                monitorHLine(p, lane.rect, lane.rect.top() + lane.rect.height() * k / 4,
                             monitorAlpha(secondary, 0.2), 0.5);
        if (lane.right)
            monitorDrawAxis(p, font(), lane.rect, *lane.right, true, false, secondary, ground);
        p.save();
        p.setClipRect(lane.rect);
        if (lane.left)
            monitorDrawThresholds(p, font(), lane.rect, *lane.left, false, m_batteryLow, tones, ground);
        if (lane.right)
            monitorDrawThresholds(p, font(), lane.rect, *lane.right, true, m_batteryLow, tones, ground);
        p.restore();
    }

    p.setFont(monitorChartFont(font(), 9));
    for (int k = 0; k < MC::kTimeLabels; ++k) {
        const double x = MC::timeAxisX(area, k);
        p.setPen(QPen(monitorAlpha(secondary, 0.2), 0.5));
        for (const Lane& lane : laneList)
            p.drawLine(QPointF(x, lane.rect.top()), QPointF(x, lane.rect.bottom()));
        p.setPen(secondary);
        const QString label = MC::timeText(MC::timeAxisTime(m_start, m_end, k));
        const double centre = std::clamp(x, area.left() + 22, std::max(area.left() + 22, area.right() - 22));
        p.drawText(QRectF(centre - 40, area.bottom() + 2, 80, 16), Qt::AlignCenter, label);
    }

    for (const Line& line : m_lines) {
        const std::optional<qsizetype> index = MC::laneOf(line, laneList);
        if (!index)
            continue;
        const QRectF rect = laneList[*index].rect;
        p.save();
        p.setClipRect(rect.adjusted(0, -1, 0, 1));
        QPainterPath path;
        for (const QList<QPointF>& stroke : MC::strokes(line, rect, m_start, m_end)) {
            path.moveTo(stroke.first());
            for (qsizetype i = 1; i < stroke.size(); ++i)
                path.lineTo(stroke[i]);
        }
        p.strokePath(path, QPen(line.color, 1.4));
        p.restore();
    }
}

void MonitorChart::paintTooltip(QPainter& p, double hoverX) const
{
    const MC::TooltipData data = tooltipData();
    const int columns = MC::tooltipColumns(m_lines.size(), m_compact);
    const double width = MC::tooltipWidth(columns);
    const double x = MC::tooltipX(hoverX, width, sizePt().width());
    const double top = plotPt().top() + 4;

    const QFont heading = monitorChartFont(font(), 11, QFont::Bold);
    const QFont rowFont = monitorChartFont(font(), 10);
    const double headingH = QFontMetricsF(heading).height();
    const double rowH = QFontMetricsF(rowFont).height();
    const qsizetype perColumn = (data.rows.size() + columns - 1) / columns;
    const double height = 8 + headingH + 2 + double(perColumn) * (rowH + 1) + 8;

    QPainterPath box;
    box.addRoundedRect(QRectF(x, top, width, height), 6, 6);
    QColor material = palette().color(QPalette::Window);
    material.setAlphaF(0.92f);
    p.fillPath(box, material);
    p.setPen(QPen(monitorAlpha(KitLook::secondary(this), 0.3), 0.5));
    p.drawPath(box);

    p.setFont(heading);
    p.setPen(palette().color(QPalette::WindowText));
    QString headingText = MC::timeText(data.time.value_or(data.cursor));
    if (m_title)
        headingText = *m_title + QStringLiteral("  ") + headingText;
    p.drawText(QRectF(x + 8, top + 8, width - 16, headingH), Qt::AlignLeft | Qt::AlignVCenter,
               TextFit::elided(this, 0, QFontMetricsF(heading), headingText, width - 16,
                               TextFit::Shortening::allowed));

    p.setFont(rowFont);
    const QFontMetricsF fm(rowFont);
    for (qsizetype i = 0; i < data.rows.size(); ++i) {
        const Row& row = data.rows[i];
        const double cx = x + 8 + double(i / perColumn) * (MC::kTooltipColumn + 10);
        const double cy = top + 8 + headingH + 2 + double(i % perColumn) * (rowH + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(row.color);
        p.drawEllipse(QRectF(cx, cy + rowH / 2 - 3, 6, 6));
        const double valueW = fm.horizontalAdvance(row.value);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(cx + MC::kTooltipColumn - valueW, cy, valueW, rowH),
                   Qt::AlignRight | Qt::AlignVCenter, row.value);
        const double labelW = MC::kTooltipColumn - 10 - valueW - 4;
        p.drawText(
            QRectF(cx + 10, cy, std::max(0.0, labelW), rowH), Qt::AlignLeft | Qt::AlignVCenter,
            TextFit::elided(this, 1, fm, row.label, std::max(0.0, labelW), TextFit::Shortening::allowed));
    }
}

void MonitorChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_background.of(this, [this](QPainter& layer) { paintBackground(layer); }));
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    p.scale(s, s);
    const QSizeF chart = sizePt();
    if (!MC::hasSamples(m_lines)) {
        p.setPen(KitLook::secondary(this));
        p.drawText(QRectF(QPointF(0, 0), chart), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
    }
    const std::optional<double> hoverX = m_hover->x();
    if (!hoverX)
        return;
    p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.6)), 1));
    for (const Lane& lane : lanes())
        p.drawLine(QPointF(*hoverX, lane.rect.top()), QPointF(*hoverX, lane.rect.bottom()));
    if (tooltipShown())
        paintTooltip(p, *hoverX);
}
