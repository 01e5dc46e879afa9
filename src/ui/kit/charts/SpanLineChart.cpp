/*
 * Draws line series over a numeric x axis that starts at 0, in two layers. The frame, grid, tick
 * labels, titles, rule and legend go into a cached picture, while bands and lines are painted on
 * top each time. Setters that alter the first layer mark it stale through dirty(); setBands() and,
 * while the names stay the same, setSeries() only ask for a repaint, so new data does not lay out
 * the text again. Both layers place things with plotRect() and map(), which keeps them aligned.
 */
#include "ui/kit/charts/SpanLineChart.h"
#include "ui/kit/scale/KitLook.h"

#include "ui/kit/charts/ChartAxis.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kSpanFontPt = 9;

/// A round step giving about five grid lines over the span.
double spanStep(double span)
{
    // Written as a negation so that NaN ends up here too, besides zero and negative spans, which
    // log10 cannot take.
    if (!(span > 0))
        return 1;
    // For a span of 60, raw is 12 and magnitude 10; 1 × 10 is too small and 2 × 10 fits, so the
    // step is 20 and the lines fall on 0, 20, 40 and 60.
    const double raw = span / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * magnitude)
            return m * magnitude;
    return 10 * magnitude;
}

QString spanTick(double v)
{
    // Rounding to one decimal hides the error of repeated addition: 0.30000000000000004 reads
    // "0.3".
    return QString::number(std::round(v * 10) / 10, 'g', 6);
}

} // namespace

SpanLineChart::SpanLineChart(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    UIScale::track(this, [this] {
        updateGeometry();
        dirty();
    });
}

void SpanLineChart::dirty()
{
    m_background.markStale();
    update();
}

void SpanLineChart::setRanges(double xMax, double yMin, double yMax)
{
    if (xMax == m_xMax && yMin == m_yMin && yMax == m_yMax)
        return;
    // The corrected values keep the divisors in map() above zero: setRanges(0, 5, 5) gives x from
    // 0 to 1 and y from 5 to 6.
    m_xMax = xMax > 0 ? xMax : 1;
    m_yMin = yMin;
    m_yMax = yMax > yMin ? yMax : yMin + 1;
    dirty();
}

void SpanLineChart::setSeries(const QList<Series>& series)
{
    // The legend looks up series by the index of their name, so the list and m_legendNames must
    // change together.
    m_series = series;
    QStringList names;
    for (const Series& s : series)
        names.append(s.name);
    if (names != m_legendNames) {
        m_legendNames = names;
        m_background.markStale();
    }
    update();
}

void SpanLineChart::setBands(const QList<std::pair<double, double>>& bands, const QColor& color)
{
    m_bands = bands;
    m_bandColor = color;
    update();
}

void SpanLineChart::setRule(std::optional<double> y, const QColor& color)
{
    m_rule = y;
    m_ruleColor = color;
    dirty();
}

void SpanLineChart::setLabels(const QString& xTitle, const QString& yTitle)
{
    m_xTitle = xTitle;
    m_yTitle = yTitle;
    dirty();
}

void SpanLineChart::setLegend(bool shown)
{
    m_legend = shown;
    dirty();
}

void SpanLineChart::setPlotHeight(double points)
{
    m_plotHeight = points;
    // The vertical size policy is fixed, so the layout has to ask for the new hint.
    updateGeometry();
    dirty();
}

QSize SpanLineChart::sizeHint() const
{
    const QFontMetrics fm(chartFont());
    // Legend or unit above, tick labels and the x title below.
    return {UIScale::px(this, 260), UIScale::px(this, m_plotHeight) + 3 * fm.height() + 10};
}

QSize SpanLineChart::minimumSizeHint() const
{
    return {UIScale::px(this, 120), sizeHint().height()};
}

QFont SpanLineChart::chartFont() const
{
    // In pixels of this widget's screen: the cached pixmap would otherwise lay
    // the text out at another resolution than the widget measures it.
    QFont font = UIScale::font(this, kSpanFontPt);
    // 9 points at 96 dpi make 12 pixels. The lower bound is there because Qt rejects a pixel size
    // of zero.
    font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * logicalDpiY() / 72.0))));
    return font;
}

QRectF SpanLineChart::plotRect() const
{
    const QFontMetrics fm(chartFont());
    // At least room for "-100": charts stacked over one time axis keep their plots aligned.
    const double left =
        std::max({fm.horizontalAdvance(QStringLiteral("-100")), fm.horizontalAdvance(spanTick(m_yMin)),
                  fm.horizontalAdvance(spanTick(m_yMax)), fm.horizontalAdvance(m_yTitle)}) +
        8;
    const double top = fm.height() + 4;
    const double bottom = 2 * fm.height() + 6;
    // The minimum of 10 keeps the plot from turning inside out in a very small widget.
    return QRectF(left, top, std::max(10.0, width() - left - 8), std::max(10.0, height() - top - bottom));
}

QPointF SpanLineChart::map(const QRectF& plot, double x, double y) const
{
    // Values outside the ranges are held at the plot's edge. With m_xMax 60 and a plot 200 wide
    // starting at 40, x = 30 lands on 140 and x = 90 on 240. The y fraction is taken off the
    // bottom, as device y grows downwards.
    const double fx = std::clamp(x / m_xMax, 0.0, 1.0);
    const double fy = std::clamp((y - m_yMin) / (m_yMax - m_yMin), 0.0, 1.0);
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

void SpanLineChart::paintBackground(QPainter& p) const
{
    const QFont font = chartFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const QColor secondary = KitColors::secondary(palette());
    const QRectF plot = plotRect();

    const double yStep = spanStep(m_yMax - m_yMin);
    // Starts at the first multiple of the step inside the range: from -30 to 30 with step 20 that
    // is -20. The small slack keeps the last line when sums drift: for 0 to 0.3 the third step
    // arrives at 0.30000000000000004.
    for (double v = std::ceil(m_yMin / yStep) * yStep; v <= m_yMax + 1e-9; v += yStep)
        ChartAxis::valueTick(p, plot, fm, map(plot, 0, v).y(), spanTick(v),
                             QPen(KitColors::withAlpha(secondary, 0.22), 1), secondary);
    const double xStep = spanStep(m_xMax);
    for (double v = 0; v <= m_xMax + 1e-9; v += xStep)
        ChartAxis::columnTick(p, plot, fm, map(plot, v, m_yMin).x(), spanTick(v),
                              QPen(KitColors::withAlpha(secondary, 0.16), 1, Qt::DotLine), secondary, 0.0,
                              width());
    p.setPen(QPen(KitColors::withAlpha(secondary, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.setPen(secondary);
    p.drawText(QPointF(0, fm.ascent()), m_yTitle);
    p.drawText(QRectF(plot.left(), plot.bottom() + fm.height() + 4, plot.width(), fm.height() + 2),
               Qt::AlignHCenter, m_xTitle);
    if (m_rule) {
        QPen dashed(m_ruleColor, 1);
        dashed.setDashPattern({3, 3});
        p.setPen(dashed);
        // A rule outside the y range is drawn along the nearer edge, since map() clamps it.
        const double y = map(plot, 0, *m_rule).y();
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    if (m_legend)
        (void)ChartAxis::legend(
            p, fm, width() - 4, m_legendNames, [this](int i) { return m_series.at(i).color; },
            palette().color(QPalette::WindowText));
}

void SpanLineChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_background.of(this, [this](QPainter& layer) { paintBackground(layer); }));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    // Set only after the background is drawn, because its labels lie outside the plot. It trims
    // the half of a line's width that would cross the frame.
    p.setClipRect(plot);
    p.setPen(Qt::NoPen);
    p.setBrush(m_bandColor);
    for (const auto& [from, to] : std::as_const(m_bands)) {
        const double x0 = map(plot, from, m_yMin).x();
        const double x1 = map(plot, to, m_yMin).x();
        // At least one pixel wide, so a band of no length still shows.
        p.drawRect(QRectF(x0, plot.top(), std::max(1.0, x1 - x0), plot.height()));
    }
    // Clears the band colour, which would otherwise fill the circle of a single point.
    p.setBrush(Qt::NoBrush);
    for (const Series& s : std::as_const(m_series)) {
        QPolygonF line;
        for (const QPointF& pt : s.points)
            line << map(plot, pt.x(), pt.y());
        p.setPen(QPen(s.color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline of one point draws nothing, so a lone point becomes a small circle.
        if (line.size() == 1)
            p.drawEllipse(line.first(), 1.5, 1.5);
        else
            p.drawPolyline(line);
    }
}

void SpanLineChart::resizeEvent(QResizeEvent* event)
{
    // The cached picture was laid out for the old size.
    m_background.markStale();
    QWidget::resizeEvent(event);
}

void SpanLineChart::changeEvent(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event) || event->type() == QEvent::FontChange) {
        m_background.markStale();
        // The size hint is computed from font metrics, so a new font can change the height needed.
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
