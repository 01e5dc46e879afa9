#include "ui/frequency/scans/ScanChart.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool sameBackground(const HubChartInput& a, const HubChartInput& b)
{
    return a.minMHz == b.minMHz && a.maxMHz == b.maxMHz && a.otherBands == b.otherBands &&
           a.excluded == b.excluded && a.ownSignals == b.ownSignals && a.manualExcluded == b.manualExcluded &&
           a.forbiddenBands == b.forbiddenBands && a.licenceBands == b.licenceBands;
}

bool sameData(const HubChartInput& a, const HubChartInput& b)
{
    return a.minMHz == b.minMHz && a.maxMHz == b.maxMHz && a.result == b.result && a.carriers == b.carriers &&
           a.traces == b.traces && a.thresholdDBm == b.thresholdDBm && a.imdProducts == b.imdProducts;
}

QColor chartAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// A grid step of 1, 2 or 5 times a power of ten giving about `target` lines.
double chartGridStep(double span, double target)
{
    const double raw = span / std::max(1.0, target);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw)
            return m * power;
    }
    return 10 * power;
}

QString chartMHzLabel(double mhz, double step)
{
    const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
    return QString::number(mhz, 'f', decimals);
}

} // namespace

ScanChart::ScanChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

double ScanChart::scale() const
{
    return UIScale::factorFor(this);
}

QRectF ScanChart::plot() const
{
    const double s = scale();
    const double w = std::max(1.0, width() - (kLeft + kRight) * s);
    const double h = std::max(1.0, height() - (kTop + kBottom) * s);
    return {kLeft * s, kTop * s, w, h};
}

double ScanChart::xOf(double mhz) const
{
    const QRectF r = plot();
    const double span = std::max(1e-6, m_input.maxMHz - m_input.minMHz);
    return r.left() + (mhz - m_input.minMHz) / span * r.width();
}

double ScanChart::mhzAt(double x) const
{
    const QRectF r = plot();
    const double t = std::clamp((x - r.left()) / r.width(), 0.0, 1.0);
    return m_input.minMHz + t * (m_input.maxMHz - m_input.minMHz);
}

double ScanChart::yOf(double dBm) const
{
    const QRectF r = plot();
    const double v = !(dBm > kBottomDBm) ? 1.0 : (kTopDBm - std::min(dBm, kTopDBm)) / (kTopDBm - kBottomDBm);
    return r.top() + r.height() * v;
}

void ScanChart::setInput(const HubChartInput& input)
{
    const bool background = !sameBackground(input, m_input);
    const bool data = !sameData(input, m_input);
    if (!background && !data)
        return;
    m_input = input;
    m_backgroundDirty = m_backgroundDirty || background;
    m_dataDirty = m_dataDirty || data;
    update();
}

void ScanChart::setMarkers(const QList<double>& mhz)
{
    if (mhz == m_markers)
        return;
    m_markers = mhz;
    m_backgroundDirty = true;
    update();
}

void ScanChart::setHover(std::optional<double> x, const QString& text)
{
    if (x == m_hoverX && text == m_hoverText)
        return;
    m_hoverX = x;
    m_hoverText = text;
    update();
}

QList<ScanPoint> ScanChart::reduced(const QList<ScanPoint>& points, double lowMHz, double highMHz,
                                    int columns)
{
    columns = std::max(1, columns);
    const double lo = lowMHz * 1000.0;
    const double hi = highMHz * 1000.0;
    const double span = std::max(1e-9, hi - lo);
    if (points.size() <= qsizetype(columns) * 2)
        return points;
    QList<ScanPoint> out;
    out.reserve(qsizetype(columns) * 2 + 2);
    qint64 column = std::numeric_limits<qint64>::min();
    ScanPoint low{};
    ScanPoint high{};
    const auto flush = [&] {
        if (column == std::numeric_limits<qint64>::min())
            return;
        if (low.kHz <= high.kHz) {
            out.append(low);
            if (!(high == low))
                out.append(high);
        } else {
            out.append(high);
            out.append(low);
        }
    };
    for (const ScanPoint& p : points) {
        const double k = double(p.kHz);
        if (k < lo || k > hi)
            continue;
        const auto c = static_cast<qint64>(std::floor((k - lo) / span * columns));
        if (c != column) {
            flush();
            column = c;
            low = high = p;
            continue;
        }
        if (p.dBm < low.dBm)
            low = p;
        if (p.dBm > high.dBm)
            high = p;
    }
    flush();
    return out;
}

void ScanChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        m_backgroundDirty = m_dataDirty = true;
        update();
    }
    QWidget::changeEvent(event);
}

void ScanChart::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_backgroundDirty || m_background.size() != pixels) {
        m_background = QPixmap(pixels);
        m_background.setDevicePixelRatio(dpr);
        m_background.fill(palette().color(QPalette::Base));
        QPainter p(&m_background);
        drawBackground(p);
        ++backgroundDraws;
        m_backgroundDirty = false;
    }
    if (m_dataDirty || m_data.size() != pixels) {
        m_data = QPixmap(pixels);
        m_data.setDevicePixelRatio(dpr);
        m_data.fill(Qt::transparent);
        QPainter p(&m_data);
        drawData(p);
        ++dataDraws;
        m_dataDirty = false;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
    p.drawPixmap(0, 0, m_data);
    drawHover(p);
}

void ScanChart::drawBackground(QPainter& p)
{
    const double s = scale();
    const QRectF r = plot();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    p.setFont(KitMetrics::font(this, KitMetrics::kCaption2));
    const QFontMetricsF fm(p.font());

    // TV raster: every other channel shaded, numbers under the top edge.
    p.save();
    p.setClipRect(r);
    const std::optional<RFRegion> region = RegionRules::selected();
    const TVRaster raster = region ? region->tv : TVRaster{};
    const double tvWidth = double(std::max<qint64>(1, raster.widthKHz)) / 1000.0;
    const double tvStart = double(raster.startKHz) / 1000.0;
    if (m_input.maxMHz > tvStart && m_input.minMHz < 790.0) {
        const double first = std::max(0.0, std::floor((m_input.minMHz - tvStart) / tvWidth));
        for (double k = first; tvStart + k * tvWidth < std::min(m_input.maxMHz, 790.0); ++k) {
            const double a = xOf(tvStart + k * tvWidth);
            const double b = xOf(tvStart + (k + 1) * tvWidth);
            if (int(k) % 2 == 0)
                p.fillRect(QRectF(a, r.top(), b - a, r.height()), chartAlpha(text, 0.03));
            const QString n = QString::number(raster.firstChannel + int(k));
            if (b - a > fm.horizontalAdvance(n) + 4) {
                p.setPen(chartAlpha(secondary, 0.8));
                p.drawText(QRectF(a, r.bottom() - fm.height() - 2 * s, b - a, fm.height()), Qt::AlignCenter,
                           n);
            }
        }
    }

    const auto area = [&](double lo, double hi, const QBrush& brush) {
        const double a = xOf(lo);
        const double b = xOf(hi);
        p.fillRect(QRectF(a, r.top(), std::max(1.0, b - a), r.height()), brush);
    };
    for (const auto& [lo, hi] : m_input.excluded)
        area(lo, hi, chartAlpha(QColor(255, 59, 48), 0.12));
    for (const auto& [lo, hi] : m_input.ownSignals)
        area(lo, hi, chartAlpha(QColor(52, 199, 89), 0.12));
    for (const MHzRange& f : m_input.forbiddenBands)
        area(f.lowMHz, f.highMHz, chartAlpha(QColor(200, 30, 30), 0.18));
    for (const MHzRange& f : m_input.licenceBands)
        area(f.lowMHz, f.highMHz, chartAlpha(QColor(230, 180, 0), 0.14));
    for (const ScanLabeledRange& m : m_input.manualExcluded) {
        area(m.lowMHz, m.highMHz, chartAlpha(QColor(255, 149, 0), 0.10));
        area(m.lowMHz, m.highMHz, QBrush(chartAlpha(QColor(255, 149, 0), 0.55), Qt::BDiagPattern));
        const double a = xOf(m.lowMHz);
        const double b = xOf(m.highMHz);
        if (b - a > 30 * s) {
            p.setPen(text);
            p.drawText(QRectF(a + 2 * s, r.bottom() - 2 * fm.height() - 4 * s, b - a - 4 * s, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(m.label, Qt::ElideRight, b - a - 4 * s));
        }
    }

    // Band rows of the stations and external equipment, from the top.
    const double rowHeight = 12 * s;
    for (const ScanOverlayBand& band : m_input.otherBands) {
        const double lo = band.band.centerMHz - band.band.bandwidthMHz / 2;
        const double hi = band.band.centerMHz + band.band.bandwidthMHz / 2;
        const QRectF box(xOf(lo), r.top() + 2 * s + band.row * (rowHeight + 2 * s), xOf(hi) - xOf(lo),
                         rowHeight);
        p.fillRect(QRectF(box.left(), r.top(), box.width(), r.height()), chartAlpha(band.color, 0.06));
        p.setPen(band.color);
        p.setBrush(chartAlpha(band.color, 0.35));
        p.drawRoundedRect(box, 2 * s, 2 * s);
        const QString label = band.band.label();
        if (box.width() > 24 * s) {
            p.setPen(text);
            p.drawText(box.adjusted(3 * s, 0, -3 * s, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       fm.elidedText(label, Qt::ElideRight, box.width() - 6 * s));
        }
    }
    p.restore();

    // Grid and axes.
    p.setPen(QPen(chartAlpha(text, 0.10), 1));
    for (double dBm = kBottomDBm; dBm <= kTopDBm; dBm += 10) {
        const double y = yOf(dBm);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    const double step = chartGridStep(m_input.maxMHz - m_input.minMHz, r.width() / (70 * s));
    for (double f = std::ceil(m_input.minMHz / step) * step; f <= m_input.maxMHz + 1e-9; f += step) {
        const double x = xOf(f);
        p.setPen(QPen(chartAlpha(text, 0.10), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.setPen(secondary);
        p.drawText(QRectF(x - 40 * s, r.bottom() + 3 * s, 80 * s, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, chartMHzLabel(f, step));
    }
    p.setPen(secondary);
    for (double dBm = kBottomDBm; dBm <= kTopDBm; dBm += 20)
        p.drawText(QRectF(0, yOf(dBm) - fm.height() / 2, r.left() - 4 * s, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(int(dBm)));
    p.drawText(QRectF(r.left(), r.bottom() + 3 * s + fm.height(), r.width(), fm.height()),
               Qt::AlignRight | Qt::AlignTop, QStringLiteral("MHz"));
    p.drawText(QRectF(2 * s, r.top(), r.left(), fm.height()), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("dBm"));
    // Carrier markers as small ticks on the lower edge.
    p.setPen(QPen(chartAlpha(text, 0.5), 1));
    for (const double m : m_markers) {
        if (m < m_input.minMHz || m > m_input.maxMHz)
            continue;
        const double x = xOf(m);
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 3 * s));
    }
    p.setPen(QPen(chartAlpha(text, 0.25), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void ScanChart::drawData(QPainter& p)
{
    const double s = scale();
    const QRectF r = plot();
    const QColor text = palette().color(QPalette::WindowText);
    p.setFont(KitMetrics::font(this, KitMetrics::kCaption2));
    const QFontMetricsF fm(p.font());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(r);

    // Carriers: a thin bar, or a dashed line for proposals and backups.
    for (const ScanCarrierMarker& c : m_input.carriers) {
        if (c.mhz < m_input.minMHz || c.mhz > m_input.maxMHz)
            continue;
        const double x = xOf(c.mhz);
        if (c.dashed) {
            p.setPen(QPen(c.color, 1.5 * s, Qt::DashLine));
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        } else {
            p.fillRect(QRectF(x - 1.5 * s, r.top(), 3 * s, r.height()), chartAlpha(c.color, 0.55));
        }
        QString label = (c.locked ? QStringLiteral("🔒 ") : QString()) +
                        (c.name.isEmpty() ? c.system : c.name) + QStringLiteral(" ") +
                        QString::number(c.mhz, 'f', 3);
        p.save();
        p.translate(x + 3 * s, r.bottom() - 4 * s);
        p.rotate(-90);
        p.setPen(c.color.darker(c.dashed ? 100 : 120));
        p.drawText(QPointF(0, fm.ascent()), fm.elidedText(label, Qt::ElideRight, r.height() * 0.6));
        p.restore();
    }

    // IMD products as pink ticks from the bottom, longer for the third
    // order: one tick per pixel column and order, so a plan with thousands
    // of products is neither a solid bar nor cut off at its upper end.
    {
        const int columns = std::max(1, int(std::ceil(r.width())));
        std::vector<quint8> orders(size_t(columns), 0); // bit 1: third, bit 2: fifth
        for (const IMDProduct& product : m_input.imdProducts) {
            const double mhz = double(product.kHz) / 1000.0;
            if (mhz < m_input.minMHz || mhz > m_input.maxMHz)
                continue;
            const int column = std::clamp(int(xOf(mhz) - r.left()), 0, columns - 1);
            orders[size_t(column)] |= product.order == 3 ? 1 : 2;
        }
        const QColor pink(255, 45, 85);
        for (int column = 0; column < columns; ++column) {
            const quint8 o = orders[size_t(column)];
            if (!o)
                continue;
            const double x = r.left() + column + 0.5;
            const bool third = o & 1;
            p.setPen(QPen(chartAlpha(pink, third ? 0.75 : 0.45), 1));
            p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() - (third ? 14 : 8) * s));
        }
    }

    if (m_input.thresholdDBm) {
        p.setPen(QPen(QColor(255, 59, 48), 1, Qt::DashLine));
        const double y = yOf(*m_input.thresholdDBm);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }

    const int columns = std::max(1, int(r.width()));
    const auto curve = [&](const QList<ScanPoint>& points, const QColor& colour, double widthPt) {
        const QList<ScanPoint> shown = reduced(points, m_input.minMHz, m_input.maxMHz, columns);
        if (shown.size() < 2)
            return;
        QPolygonF line;
        line.reserve(shown.size());
        for (const ScanPoint& pt : shown)
            line.append(QPointF(xOf(double(pt.kHz) / 1000.0), yOf(pt.dBm)));
        p.setPen(QPen(colour, widthPt * s));
        p.drawPolyline(line);
    };
    if (const std::optional<QList<ScanPoint>> live = m_input.result.points())
        curve(*live, palette().color(QPalette::Highlight), 1.2);
    for (const ScanTrace& t : m_input.traces)
        curve(t.points, t.color, 1.0);

    // Legend of the traces, top right.
    p.setClipping(false);
    double y = r.top() + 4 * s;
    for (const ScanTrace& t : m_input.traces) {
        const double w = fm.horizontalAdvance(t.name) + 18 * s;
        const QRectF box(r.right() - w - 4 * s, y, w, fm.height());
        p.fillRect(box.adjusted(-2 * s, 0, 2 * s, 0), chartAlpha(palette().color(QPalette::Base), 0.8));
        p.fillRect(QRectF(box.left(), box.center().y() - 1 * s, 12 * s, 2 * s), t.color);
        p.setPen(text);
        p.drawText(box.adjusted(16 * s, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t.name);
        y += fm.height() + 2 * s;
    }
}

void ScanChart::drawHover(QPainter& p)
{
    if (!m_hoverX || m_hoverText.isEmpty())
        return;
    const double s = scale();
    const QRectF r = plot();
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawLine(QPointF(*m_hoverX, r.top()), QPointF(*m_hoverX, r.bottom()));
    p.setFont(KitMetrics::font(this, KitMetrics::kCaption));
    const QFontMetricsF fm(p.font());
    const QStringList lines = m_hoverText.split(QLatin1Char('\n'));
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const QSizeF box(w + 12 * s, lines.size() * fm.height() + 8 * s);
    double x = *m_hoverX + 10 * s;
    if (x + box.width() > r.right())
        x = *m_hoverX - 10 * s - box.width();
    const QRectF rect(QPointF(std::max(r.left(), x), r.top() + 6 * s), box);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(chartAlpha(palette().color(QPalette::ToolTipBase), 0.95));
    p.drawRoundedRect(rect, 6 * s, 6 * s);
    p.setPen(palette().color(QPalette::ToolTipText));
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(rect.left() + 6 * s, rect.top() + 4 * s + i * fm.height(), w, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}
