#pragma once

#include "coordination/scans/ScanZoomTexts.h"
#include "coordination/scans/SpectrumZoom.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/frequency/scans/ScanChart.h"

#include <QWidget>
#include <functional>
#include <optional>

class ChartKeyZoomMonitor;
class ChartZoomButtons;
class QLabel;
class QPushButton;
class QToolButton;
class ScanScrollBar;
class ScanSelectionOverlay;

/// The zoomable, pannable container of a spectrum chart (the hub's): the
/// zoom bar (zoom out and in, lower and higher, Back through the history,
/// "Default", the visible range as text), the chart for the visible range
/// with the selection and the hover read-out over it, and the scroll bar
/// while zoomed. A drag selects a range to zoom into (or, in select mode,
/// hands it to onSelect); Alt-, Shift- or middle-button drag pans;
/// Ctrl+wheel and pinches zoom around the pointer; G/H zoom while it is the
/// active chart; a double-click or Ctrl+0 shows the whole range again. The
/// zoom is SpectrumZoom's (a history of 50 without repeats, never narrower
/// than 0.2 MHz); a new full range shows it whole and forgets the history.
/// While the pointer is over the chart its gate id is in
/// ChartInputGate::hovering(), so the page zoom leaves those gestures to it.
class ZoomableSpectrum : public QWidget
{
    Q_OBJECT
public:
    static constexpr qsizetype kHistoryDepth = 50;

    /// The text for a frequency and a tolerance (both MHz).
    using Info = std::function<QString(double mhz, double toleranceMHz)>;
    /// The chart's input for the visible range.
    using Builder = std::function<ScanChartInput(double lowMHz, double highMHz)>;

    explicit ZoomableSpectrum(QString gateId, QWidget* parent = nullptr);
    /// Works on a zoom its owner keeps (and sets up) instead of its own; the
    /// owner keeps its bounds, setFullRange() is not for it.
    ZoomableSpectrum(QString gateId, SpectrumZoom& zoom, QWidget* parent = nullptr);
    ~ZoomableSpectrum() override;

    /// Hover help that follows the zoom, asked whenever the bar changes;
    /// without it the bar keeps its fixed help.
    void setTips(std::function<SpectrumZoomTips(const SpectrumZoom&)> tips);

    /// A range other than the current one resets the zoom and its history.
    void setFullRange(const MHzRange& range);
    /// Frequencies the scroll bar marks.
    void setMarkers(const QList<double>& mhz);
    void setInfo(Info info) { m_info = std::move(info); }
    void setBuilder(Builder builder);
    void setSelectMode(bool on) { m_selectMode = on; }
    void setOnSelect(std::function<void(double, double)> onSelect) { m_onSelect = std::move(onSelect); }
    /// Builds the chart again for the visible range.
    void rebuild();

    [[nodiscard]] ScanChart* chart() const { return m_chart; }
    [[nodiscard]] SpectrumZoom& zoom() { return *m_zoom; }
    /// The visible range in MHz.
    [[nodiscard]] MHzRange visible() const;
    /// "470.000–700.000 MHz · 230 MHz" of the visible range.
    [[nodiscard]] QString viewText() const;
    /// The hover at a position of the chart (pixels), as a pointer move would.
    void hoverAt(std::optional<double> x);
    void hoverAt(QPointF at);

    [[nodiscard]] ChartZoomButtons* zoomButtons() const { return m_zoomButtons; }
    [[nodiscard]] QToolButton* lowerButton() const { return m_lower; }
    [[nodiscard]] QToolButton* higherButton() const { return m_higher; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QPushButton* defaultButton() const { return m_default; }
    [[nodiscard]] QLabel* rangeLabel() const { return m_rangeText; }
    [[nodiscard]] ScanScrollBar* scrollBar() const { return m_scroll; }
    [[nodiscard]] ScanSelectionOverlay* selection() const { return m_selection; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ZoomableSpectrum(QString gateId, SpectrumZoom* zoom, QWidget* parent);
    void endDrag();
    void setGate(bool on);
    void syncBar();
    void drawArrows();

    QString m_gateId;
    ChartZoomButtons* m_zoomButtons = nullptr;
    QToolButton* m_lower = nullptr;
    QToolButton* m_higher = nullptr;
    QToolButton* m_back = nullptr;
    QPushButton* m_default = nullptr;
    QLabel* m_rangeText = nullptr;
    ScanChart* m_chart = nullptr;
    ScanSelectionOverlay* m_selection = nullptr;
    ScanScrollBar* m_scroll = nullptr;
    ChartKeyZoomMonitor* m_keys = nullptr;
    SpectrumZoom m_ownZoom;
    SpectrumZoom* m_zoom;
    std::function<SpectrumZoomTips(const SpectrumZoom&)> m_tips;
    QList<double> m_markers;
    Info m_info;
    Builder m_builder;
    bool m_selectMode = false;
    std::function<void(double, double)> m_onSelect;

    std::optional<double> m_pressX;
    Qt::KeyboardModifiers m_pressModifiers;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    std::optional<double> m_dragFrom;
    std::optional<double> m_dragTo;
    std::optional<KHzRange> m_panStart;
    CoordZoomGestures m_gestures;
    std::optional<double> m_hoverX;
    double m_hoverY = 0;
};

/// The drag selection over the chart: the range from x1 to x2 over the plot
/// (accent, orange in select mode) with its low and high frequency as
/// labels. It takes no input. GUI thread.
class ScanSelectionOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ScanSelectionOverlay(ScanChart* chart);
    /// Pixels of the chart; none hides it.
    void set(std::optional<std::pair<double, double>> xs, bool selectMode);
    [[nodiscard]] bool active() const { return m_xs.has_value(); }
    /// "%.3f MHz" with a decimal comma in Estonian.
    [[nodiscard]] static QString label(double mhz);
    [[nodiscard]] QString lowLabel() const;
    [[nodiscard]] QString highLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScanChart* m_chart;
    std::optional<std::pair<double, double>> m_xs;
    bool m_selectMode = false;
};
