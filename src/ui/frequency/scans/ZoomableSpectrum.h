#pragma once

#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/frequency/scans/ScanChart.h"

#include <QWidget>
#include <functional>
#include <optional>

class ChartKeyZoomMonitor;
class QRubberBand;

/// The zoomable, pannable container of the hub's spectrum chart. A drag
/// selects a range to zoom into (or, in select mode, hands it to onSelect),
/// Alt- or Shift-drag pans, Ctrl+wheel and pinches zoom around the pointer,
/// G/H zoom while it is the active chart, a double-click shows the whole
/// range again. While the pointer is over it, its gate id is in
/// ChartInputGate::hovering(), so the page zoom leaves those gestures to it;
/// inside the plot it shows what `info` tells about the frequency under the
/// pointer. The zoom is never narrower than 0.2 MHz.
class ZoomableSpectrum : public QWidget
{
    Q_OBJECT
public:
    /// The text for a frequency and a tolerance (both MHz).
    using Info = std::function<QString(double mhz, double toleranceMHz)>;
    /// The chart's input for the visible range.
    using Builder = std::function<HubChartInput(double lowMHz, double highMHz)>;

    explicit ZoomableSpectrum(QString gateId, QWidget* parent = nullptr);
    ~ZoomableSpectrum() override;

    void setFullRange(const MHzRange& range);
    void setMarkers(const QList<double>& mhz);
    void setInfo(Info info) { m_info = std::move(info); }
    void setBuilder(Builder builder);
    void setSelectMode(bool on) { m_selectMode = on; }
    void setOnSelect(std::function<void(double, double)> onSelect) { m_onSelect = std::move(onSelect); }
    /// Builds the chart again for the visible range.
    void rebuild();

    [[nodiscard]] ScanChart* chart() const { return m_chart; }
    [[nodiscard]] CoordZoom& zoom() { return m_zoom; }
    /// The visible range in MHz.
    [[nodiscard]] MHzRange visible() const;
    /// The hover at a position of the chart (pixels), as a pointer move would.
    void hoverAt(std::optional<double> x);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endDrag();
    void setGate(bool on);

    QString m_gateId;
    ScanChart* m_chart = nullptr;
    QRubberBand* m_band = nullptr;
    ChartKeyZoomMonitor* m_keys = nullptr;
    CoordZoom m_zoom;
    Info m_info;
    Builder m_builder;
    bool m_selectMode = false;
    std::function<void(double, double)> m_onSelect;

    std::optional<double> m_pressX;
    Qt::KeyboardModifiers m_pressModifiers;
    std::optional<double> m_dragFrom;
    std::optional<double> m_dragTo;
    std::optional<KHzRange> m_panStart;
    CoordZoomGestures m_gestures;
    std::optional<double> m_hoverX;
};
