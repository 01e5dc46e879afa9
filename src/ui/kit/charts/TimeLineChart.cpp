/*
 * Draws timed points as lines over a grid, using one cached pixmap for axes, labels and legend and
 * another for the lines. setPoints keeps the points inside the window, chooses the value axis and
 * marks stale what has to be redrawn. The next paintEvent asks both layers for their pixmaps,
 * which brings in paintBackground and paintTrace, and copies the lines over the grid. Both paint
 * methods take the plot's place from plotRect and the vertical scale from m_axisTop.
 */
#include "ui/kit/charts/TimeLineChart.h"
#include "ui/kit/scale/KitLook.h"

#include "foundation/data/JSONValue.h"
#include "foundation/kit/TimeLineScale.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/charts/ChartAxis.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr double kEmptyHeight = 60;

QString tickText(double v)
{
    // Rounding to three decimals hides the error of adding up steps: 0.1 added three times is
    // 0.30000000000000004 and becomes 0.3 again.
    return JSONValue::format(std::round(v * 1000) / 1000);
}

} // namespace

TimeLineChart::TimeLineChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor TimeLineChart::seriesColor(int index)
{
    static const QColor colors[] = {QColor(0, 122, 255),  QColor(52, 199, 89), QColor(255, 149, 0),
                                    QColor(175, 82, 222), QColor(255, 59, 48), QColor(48, 176, 199),
                                    QColor(255, 204, 0),  QColor(162, 132, 94)};
    // The colours repeat after eight: series 8 gets the blue of series 0. The index must not be
    // negative.
    return colors[index % int(std::size(colors))];
}

void TimeLineChart::setPoints(const QList<NetPoint>& points, const QDateTime& now)
{
    m_now = now;
    QList<NetPoint> inside;
    QStringList series;
    double maxValue = 0;
    const qint64 endMs = now.toMSecsSinceEpoch();
    for (const NetPoint& p : points) {
        // A point outside the window is not kept, so a longer span set later shows it only once
        // setPoints brings it again.
        if (!TimeLineScale::xFraction(p.time.toMSecsSinceEpoch(), endMs, m_spanSeconds * 1000))
            continue;
        inside << p;
        if (!series.contains(p.series))
            series << p.series;
        // Only finite values may set the axis. A point without one is still kept, so its series
        // has a legend entry but no line.
        if (std::isfinite(p.value))
            maxValue = std::max(maxValue, p.value);
    }
    const bool wasEmpty = m_points.isEmpty();
    m_points = inside;
    const TimeLineScale::Axis axis = TimeLineScale::niceAxis(maxValue);
    // New points that change none of these cost only a new trace. Emptiness counts too, because it
    // switches both the message in the background and the height in sizeHint.
    if (series != m_series || axis.top != m_axisTop || axis.step != m_axisStep ||
        wasEmpty != m_points.isEmpty()) {
        m_series = series;
        m_axisTop = axis.top;
        m_axisStep = axis.step;
        m_background.markStale();
        updateGeometry();
    }
    m_trace.markStale();
    update();
}

void TimeLineChart::setSpanSeconds(qint64 seconds)
{
    // At least one second, because paintBackground divides by the span.
    m_spanSeconds = std::max<qint64>(seconds, 1);
    m_background.markStale();
    m_trace.markStale();
    update();
}

void TimeLineChart::setShowSymbols(bool show)
{
    m_symbols = show;
    m_trace.markStale();
    update();
}

void TimeLineChart::setLabels(const QString& valueTitle, const QString& legendTitle)
{
    m_valueTitle = valueTitle;
    m_legendTitle = legendTitle;
    m_background.markStale();
    update();
}

void TimeLineChart::setPlotHeight(double points)
{
    m_plotHeight = points;
    m_background.markStale();
    m_trace.markStale();
    updateGeometry();
}

QSize TimeLineChart::sizeHint() const
{
    if (m_points.isEmpty())
        return {UIScale::px(this, 300), UIScale::px(this, kEmptyHeight)};
    // The two text rows and the 8 pixels equal the strips plotRect takes off above and below, so
    // at this height the plot gets its full m_plotHeight.
    const QFontMetrics fm(UIScale::textFont(this, UIScale::kCaption));
    // Legend above, time labels below the plot.
    return {UIScale::px(this, 300), UIScale::px(this, m_plotHeight) + 2 * fm.height() + 8};
}

QSize TimeLineChart::minimumSizeHint() const
{
    return {UIScale::px(this, 120), sizeHint().height()};
}

QRectF TimeLineChart::plotRect() const
{
    const QFontMetrics fm(UIScale::textFont(this, UIScale::kCaption));
    const double left =
        std::max(fm.horizontalAdvance(tickText(m_axisTop)), fm.horizontalAdvance(m_valueTitle)) + 8;
    const double top = fm.height() + 4;
    const double bottom = fm.height() + 4;
    // The floor of 10 keeps the plot from an empty or negative size in a tiny widget.
    return QRectF(left, top, std::max(10.0, width() - left - 6), std::max(10.0, height() - top - bottom));
}

void TimeLineChart::paintBackground(QPainter& p) const
{
    const QFont font = UIScale::textFont(this, UIScale::kCaption);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QColor secondary = KitColors::secondary(palette());

    if (m_points.isEmpty()) {
        p.setPen(secondary);
        p.drawText(rect(), Qt::AlignCenter, L("Kogun andmeid…", "Collecting data…"));
        return;
    }

    const QRectF plot = plotRect();
    // The small allowance keeps the top line when the added steps land just above m_axisTop. The
    // step must be above zero, or the loop would not end.
    for (double v = 0; v <= m_axisTop + 1e-9; v += m_axisStep)
        ChartAxis::valueTick(p, plot, fm, plot.bottom() - v / m_axisTop * plot.height(), tickText(v),
                             QPen(KitColors::withAlpha(secondary, 0.25), 1), secondary);
    // Time ticks every two minutes, counted back from now.
    const int ticks = int(m_spanSeconds / 120);
    // A span of 600 s gives ticks 0 to 5; the last lies 5 * 120 / 600 = 1 plot width left of now
    // and reads −10 min. A span under 120 s gets only the tick for now.
    for (int i = 0; i <= ticks; ++i)
        ChartAxis::columnTick(p, plot, fm, plot.right() - plot.width() * (i * 120.0) / double(m_spanSeconds),
                              i == 0 ? L("nüüd", "now") : QStringLiteral("−%1 min").arg(i * 2),
                              QPen(KitColors::withAlpha(secondary, 0.18), 1, Qt::DotLine), secondary,
                              plot.left(), width());
    p.setPen(secondary);
    p.drawText(QPointF(0, fm.ascent()), m_valueTitle);

    // Legend: title, then a swatch and the name of each series, right-aligned.
    const double x = ChartAxis::legend(p, fm, width() - 4, m_series, &TimeLineChart::seriesColor,
                                       palette().color(QPalette::WindowText));
    if (!m_legendTitle.isEmpty()) {
        p.setPen(secondary);
        const QString t = m_legendTitle + QLatin1Char(':');
        p.drawText(QPointF(x - fm.horizontalAdvance(t), fm.ascent()), t);
    }
}

void TimeLineChart::paintTrace(QPainter& p) const
{
    if (m_points.isEmpty())
        return;
    const QRectF plot = plotRect();
    // Four pixels of slack let the line's width and the dots show whole at the plot's edges.
    p.setClipRect(plot.adjusted(-4, -4, 4, 4));
    const qint64 endMs = m_now.toMSecsSinceEpoch();
    for (qsizetype s = 0; s < m_series.size(); ++s) {
        QList<QPointF> samples;
        for (const NetPoint& pt : std::as_const(m_points)) {
            if (pt.series != m_series[s] || !std::isfinite(pt.value))
                continue;
            const auto fx =
                TimeLineScale::xFraction(pt.time.toMSecsSinceEpoch(), endMs, m_spanSeconds * 1000);
            if (fx)
                samples << QPointF(plot.left() + *fx * plot.width(), pt.value);
        }
        // The line is joined in list order, so it needs rising x; samples at the same x keep the
        // order they came in.
        std::stable_sort(samples.begin(), samples.end(),
                         [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        QPolygonF line;
        // Until here the samples carry x in pixels but y as the raw value. A value of 25 on an
        // axis up to 100 lies a quarter of the plot's height above its bottom.
        for (const QPointF& v : TimeLineScale::thinOut(samples))
            line << QPointF(v.x(), plot.bottom() - v.y() / m_axisTop * plot.height());
        const QColor c = seriesColor(int(s));
        p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        if (m_symbols) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            for (const QPointF& q : std::as_const(line))
                p.drawEllipse(q, 2.0, 2.0);
        }
    }
}

void TimeLineChart::paintEvent(QPaintEvent*)
{
    const QPixmap& background = m_background.of(this, [this](QPainter& layer) { paintBackground(layer); });
    const QPixmap& trace = m_trace.of(this, [this](QPainter& layer) { paintTrace(layer); });
    QPainter p(this);
    p.drawPixmap(0, 0, background);
    p.drawPixmap(0, 0, trace);
}

void TimeLineChart::resizeEvent(QResizeEvent* event)
{
    m_background.markStale();
    m_trace.markStale();
    QWidget::resizeEvent(event);
}

void TimeLineChart::changeEvent(QEvent* event)
{
    // Texts and their measures are fixed in the pixmaps, so a new font or language needs both
    // layers drawn again.
    if (KitLook::takesColoursAnew(this, event) || event->type() == QEvent::FontChange ||
        event->type() == QEvent::LanguageChange) {
        m_background.markStale();
        m_trace.markStale();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
