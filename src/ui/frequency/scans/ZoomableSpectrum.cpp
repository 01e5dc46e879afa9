#include "ui/frequency/scans/ZoomableSpectrum.h"

#include "foundation/kit/ChartKeyZoomer.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QRubberBand>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

KHzRange spectrumKHz(const MHzRange& range)
{
    return {static_cast<qint64>(std::trunc(range.lowMHz * 1000.0)),
            static_cast<qint64>(std::trunc(range.highMHz * 1000.0))};
}

} // namespace

ZoomableSpectrum::ZoomableSpectrum(QString gateId, QWidget* parent)
    : QWidget(parent)
    , m_gateId(std::move(gateId))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new ScanChart(this);
    layout->addWidget(m_chart);
    m_chart->installEventFilter(this);
    m_chart->setAttribute(Qt::WA_AcceptTouchEvents);
    m_band = new QRubberBand(QRubberBand::Rectangle, m_chart);
    m_band->hide();

    m_keys = new ChartKeyZoomMonitor(m_chart);
    ChartKeyZoomer& keys = m_keys->zoomer();
    keys.onBegin = [this] { m_zoom.pushHistory(); };
    keys.onZoom = [this](double factor) {
        m_zoom.setZoom(m_zoom.scaled(m_zoom.shown(), factor, m_hoverX));
        rebuild();
    };
    keys.onReset = [this] {
        const bool handled = m_zoom.reset();
        rebuild();
        return handled;
    };
    UIScale::track(this, [this] {
        m_zoom.plotLeft = ScanChart::kLeft * UIScale::factorFor(this);
        m_zoom.plotRight = ScanChart::kRight * UIScale::factorFor(this);
        m_keys->zoomer().chartWidth = m_zoom.plotWidth();
    });
}

ZoomableSpectrum::~ZoomableSpectrum()
{
    ChartInputGate::hovering().remove(m_gateId);
}

void ZoomableSpectrum::setFullRange(const MHzRange& range)
{
    const KHzRange bounds = spectrumKHz(range);
    if (bounds == m_zoom.bounds)
        return;
    m_zoom.bounds = bounds;
    if (m_zoom.zoom())
        m_zoom.setZoom(*m_zoom.zoom());
    rebuild();
}

void ZoomableSpectrum::setMarkers(const QList<double>& mhz)
{
    m_chart->setMarkers(mhz);
}

void ZoomableSpectrum::setBuilder(Builder builder)
{
    m_builder = std::move(builder);
    rebuild();
}

MHzRange ZoomableSpectrum::visible() const
{
    const KHzRange shown = m_zoom.shown();
    return {double(shown.lowKHz) / 1000.0, double(shown.highKHz) / 1000.0};
}

void ZoomableSpectrum::rebuild()
{
    m_zoom.chartWidth = m_chart->width();
    if (!m_builder)
        return;
    const MHzRange r = visible();
    m_chart->setInput(m_builder(r.lowMHz, r.highMHz));
    if (m_hoverX)
        hoverAt(m_hoverX);
}

void ZoomableSpectrum::setGate(bool on)
{
    if (on)
        ChartInputGate::hovering().insert(m_gateId);
    else
        ChartInputGate::hovering().remove(m_gateId);
}

void ZoomableSpectrum::hoverAt(std::optional<double> x)
{
    m_hoverX = x;
    const QRectF plot = m_chart->plot();
    if (!x || !m_info || *x < plot.left() || *x > plot.right()) {
        m_chart->setHover(std::nullopt, {});
        return;
    }
    const MHzRange r = visible();
    const double plotPoints = plot.width() / UIScale::factorFor(this);
    const double tolerance = (r.highMHz - r.lowMHz) / std::max(1.0, plotPoints) * 4.0;
    m_chart->setHover(x, m_info(m_chart->mhzAt(*x), tolerance));
}

void ZoomableSpectrum::endDrag()
{
    if (!m_panStart && m_dragFrom && m_dragTo) {
        if (m_selectMode) {
            if (std::abs(*m_dragTo - *m_dragFrom) >= 3 * UIScale::factorFor(this) && m_onSelect) {
                const double a = m_chart->mhzAt(*m_dragFrom);
                const double b = m_chart->mhzAt(*m_dragTo);
                m_onSelect(std::min(a, b), std::max(a, b));
            }
        } else {
            m_zoom.select(*m_dragFrom, *m_dragTo);
        }
    }
    m_dragFrom.reset();
    m_dragTo.reset();
    m_panStart.reset();
    m_pressX.reset();
    m_band->hide();
    rebuild();
}

bool ZoomableSpectrum::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_chart)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        m_zoom.chartWidth = m_chart->width();
        m_keys->zoomer().chartWidth = m_zoom.plotWidth();
        return false;
    case QEvent::Enter: setGate(true); return false;
    case QEvent::Leave:
        setGate(false);
        hoverAt(std::nullopt);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressX = mouse->position().x();
        m_pressModifiers = mouse->modifiers();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const double x = mouse->position().x();
        setGate(true);
        hoverAt(x);
        if (!m_pressX)
            return false;
        const double slop = (m_selectMode ? 3 : 4) * UIScale::factorFor(this);
        if (!m_dragFrom && !m_panStart) {
            if (std::abs(x - *m_pressX) < slop)
                return true;
            // Alt-drag pans; Shift-drag too, as some desktops keep Alt-drag for moving windows.
            if (!m_selectMode &&
                ((mouse->modifiers() | m_pressModifiers) & (Qt::AltModifier | Qt::ShiftModifier))) {
                m_panStart = m_zoom.shown();
                m_zoom.pushHistory();
            } else {
                m_dragFrom = *m_pressX;
            }
        }
        if (m_panStart) {
            m_zoom.pan(*m_panStart, x - *m_pressX);
            rebuild();
        } else {
            m_dragTo = x;
            const double from = std::min(*m_dragFrom, x);
            m_band->setGeometry(
                QRectF(from, m_chart->plot().top(), std::abs(x - *m_dragFrom), m_chart->plot().height())
                    .toRect());
            m_band->show();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        endDrag();
        return true;
    case QEvent::MouseButtonDblClick:
        m_zoom.reset();
        rebuild();
        return true;
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        switch (m_gestures.handle(event, m_zoom, m_hoverX)) {
        case CoordZoomGestures::Outcome::ignored: return false;
        case CoordZoomGestures::Outcome::taken: return true;
        case CoordZoomGestures::Outcome::changed: rebuild(); return true;
        }
        return true;
    default: return false;
    }
}

void ZoomableSpectrum::showEvent(QShowEvent* event)
{
    m_keys->install();
    QWidget::showEvent(event);
    rebuild();
}

void ZoomableSpectrum::hideEvent(QHideEvent* event)
{
    m_keys->uninstall();
    setGate(false);
    m_hoverX.reset();
    QWidget::hideEvent(event);
}
