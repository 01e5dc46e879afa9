/*
 * Paints a still picture of the coordination state with QPainter. Nothing is cached: paintEvent()
 * reads the step, the range, the trace and the plan from the model again, so the drawing is as
 * current as the last repaint. The step decides the widget's height, the frequency range and
 * whether the plan is drawn. Layers go from back to front inside a clip (bands, exclusions,
 * threshold, trace, products, carriers), and the two range labels follow outside it.
 */
#include "ui/frequency/CoordPreviewChart.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "ui/frequency/CoordinationView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Ends of the level scale in the plot; the y mapping clamps to them, so a level beyond either end
// is drawn on the edge.
constexpr double kChartTopDBm = -20.0;
constexpr double kChartBottomDBm = -120.0;

} // namespace

CoordPreviewChart::CoordPreviewChart(CoordinationView& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("coordChart"));
    // The fixed vertical policy makes a layout take the height from sizeHint(), which depends on
    // the step; the width may grow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int CoordPreviewChart::wantedHeight() const
{
    const bool early = m_model.step() == CoordStep::scan || m_model.step() == CoordStep::review;
    return UIScale::px(this, early ? 320 : 240);
}

QSize CoordPreviewChart::sizeHint() const
{
    return {UIScale::px(this, 600), wantedHeight()};
}

// Same height as sizeHint(), so a tight layout can narrow the chart but not flatten it.
QSize CoordPreviewChart::minimumSizeHint() const
{
    return {UIScale::px(this, 200), wantedHeight()};
}

void CoordPreviewChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    // Half a pixel inwards, so the one-pixel border lies on pixel centres and isn't cut at the
    // widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(KitColors::withAlpha(text, 0.25));
    p.setBrush(pal.color(QPalette::Base));
    p.drawRoundedRect(frame, 6, 6);

    const QFont caption = KitMetrics::font(this, KitMetrics::kCaption);
    const double labelHeight = QFontMetricsF(caption).height() + 4;
    const QRectF plot = frame.adjusted(8, 8, -8, -8 - labelHeight);
    // The scan and review steps show the whole scan; the plan (carriers and
    // their products) is drawn from the review step on.
    const bool early = m_model.step() == CoordStep::scan || m_model.step() == CoordStep::review;
    const bool drawsPlan = m_model.step() != CoordStep::scan;
    const KHzRange range = early ? m_model.fullPreviewRange() : m_model.previewRange();
    const double lo = double(range.lowKHz);
    // At least 1 kHz, because x() divides by it and an empty range would give zero.
    const double span = std::max(1.0, double(range.highKHz) - lo);
    // Linear and not clamped: over 470000 to 694000 kHz, 582000 lands at 112000 / 224000, the
    // middle. A frequency outside the range lands outside the plot, where the clip cuts it.
    const auto x = [&](double kHz) { return plot.left() + (kHz - lo) / span * plot.width(); };
    const auto y = [&](double dBm) {
        // Strong levels are at the top: -70 dBm gives 50 / 100, half way down, and -130 is clamped
        // to -120 and gives 1, the bottom edge.
        const double t = (kChartTopDBm - std::clamp(dBm, kChartBottomDBm, kChartTopDBm)) /
                         (kChartTopDBm - kChartBottomDBm);
        return plot.top() + t * plot.height();
    };
    p.save();
    p.setClipRect(plot);

    // Usable bands of the station's licence, exclusions, then the trace.
    const std::optional<JSONValue> restrictions =
        m_model.store().resource(QStringLiteral("/api/rf/restrictions"));
    // The licence bands are in MHz, the axis in kHz, hence the factor of 1000.
    for (const MHzRange& band : RFPlanning::licenseRanges(restrictions)) {
        const QRectF r(QPointF(x(band.lowMHz * 1000.0), plot.top()),
                       QPointF(x(band.highMHz * 1000.0), plot.bottom()));
        p.fillRect(r, KitColors::withAlpha(KitColors::green(), 0.08));
    }
    for (const CoordExclusion& e : m_model.exclusions()) {
        const QRectF r(QPointF(x(double(e.lowKHz)), plot.top()),
                       QPointF(x(double(e.highKHz)), plot.bottom()));
        p.fillRect(r, KitColors::withAlpha(KitColors::red(), 0.12));
    }
    const double threshold = y(m_model.settings().thresholdDBm);
    p.setPen(QPen(KitColors::withAlpha(KitColors::orange(), 0.8), 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), threshold), QPointF(plot.right(), threshold));

    const QList<ScanPoint>& points = m_model.preview();
    if (!points.isEmpty()) {
        QPainterPath trace;
        bool started = false;
        for (const ScanPoint& pt : points) {
            const QPointF at(x(double(pt.kHz)), y(pt.dBm));
            // The first point only places the pen; without that the path would start at the
            // widget's corner. Points are joined in list order, so they need to come sorted by
            // frequency.
            started ? trace.lineTo(at) : trace.moveTo(at);
            started = true;
        }
        p.setPen(QPen(KitColors::blue(), 1.2));
        // The frame's brush is still set and would fill the area under the trace, hiding the
        // bands.
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
    }
    if (drawsPlan) {
        for (const IMDProduct& product : m_model.products()) {
            const double px = x(double(product.kHz));
            // Third-order products are drawn stronger than the rest. They stay in the lowest
            // quarter of the plot, and the taller carrier lines are drawn after them, on top.
            p.setPen(QPen(KitColors::withAlpha(text, product.order == 3 ? 0.35 : 0.2), 1));
            p.drawLine(QPointF(px, plot.bottom() - plot.height() * 0.25), QPointF(px, plot.bottom()));
        }
        for (const CoordCarrierMark& mark : m_model.carrierMarks()) {
            const double px = x(double(mark.kHz));
            p.setPen(QPen(mark.color, 2));
            p.drawLine(QPointF(px, plot.top() + plot.height() * 0.15), QPointF(px, plot.bottom()));
        }
    }
    // Ends the clip; the labels lie below the plot and would not show otherwise.
    p.restore();

    p.setFont(caption);
    p.setPen(KitColors::secondary(pal));
    const QRectF labels(plot.left(), plot.bottom() + 2, plot.width(), labelHeight);
    const auto mhz = [](qint64 kHz) -> QString {
        return RFPlanning::decimalText(double(kHz) / 1000.0, 3) + QStringLiteral(" MHz");
    };
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, mhz(range.lowKHz));
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, mhz(range.highKHz));
}
