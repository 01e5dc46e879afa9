#pragma once

#include "ui/frequency/coordination/CoordSpectrumView.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class ChartKeyZoomMonitor;
class ChartZoomButtons;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

/// The zoomed window of the coordination chart and its history: the maths
/// of every gesture, without widgets. Positions are pixels across the chart
/// (the plot starts plotLeft from its left edge and ends plotRight before
/// its right edge); frequencies are whole kHz, cut towards zero.
class CoordZoom
{
public:
    static constexpr qsizetype kHistoryDepth = 30;
    static constexpr qint64 kMinSpanKHz = 200;

    /// What a window may cover: the live scan's range, else the full range.
    KHzRange bounds{470000, 698000};
    double chartWidth = 600;
    double plotLeft = CoordSpectrumGeometry::kPlotLeft;
    double plotRight = CoordSpectrumGeometry::kPlotRight;

    [[nodiscard]] const std::optional<KHzRange>& zoom() const { return m_zoom; }
    [[nodiscard]] const QList<std::optional<KHzRange>>& history() const { return m_history; }
    /// The zoomed window, else the bounds.
    [[nodiscard]] KHzRange shown() const { return m_zoom.value_or(bounds); }
    [[nodiscard]] double plotWidth() const;

    /// The frequency under a position, the plot's ends for positions beyond.
    [[nodiscard]] qint64 kHzAt(double x, const KHzRange& in) const;
    /// The window grown by the factor around the frequency under the anchor
    /// (the middle without one), at least 200 kHz wide.
    [[nodiscard]] KHzRange scaled(const KHzRange& range, double factor, std::optional<double> anchorX) const;
    /// Keeps the window's width and moves it inside the bounds; as wide as
    /// the bounds or wider, it is no zoom at all.
    void setZoom(const KHzRange& window);
    /// The current window (or none) onto the history, which keeps the newest 30.
    void pushHistory();
    /// The previous window from the history; false when there is none.
    bool back();
    /// Back to the whole range, remembered; false (nothing happens) when not zoomed.
    bool reset();
    /// A zoom button: remembered, then the shown window scaled around its middle.
    void zoomBy(double factor);
    /// A rubber band between two positions: zooms to it (remembered) when
    /// more than 6 px and at least 200 kHz wide.
    bool select(double x0, double x1);
    /// A pan dragged dx pixels from the window it started on.
    void pan(const KHzRange& start, double dx);
    /// A scroll: with the command key mostly vertical zooms around the
    /// pointer (nothing for dy 0), sideways pans a zoomed window; line
    /// wheels step. True when the chart takes the event.
    bool wheel(double dx, double dy, bool precise, bool command, std::optional<double> hoverX);
    /// The overview strip: a zoomed window centred on the position (its
    /// width even), kept inside the full range; no history.
    void moveTo(double x, double stripWidth, const KHzRange& full);

private:
    std::optional<KHzRange> m_zoom;
    QList<std::optional<KHzRange>> m_history;
};

/// The scroll and pinch gestures of a zoomable chart, shared by every chart
/// that owns a CoordZoom: Ctrl+wheel and pinch zoom around the pointer, a
/// sideways scroll pans; the pinch remembers the window it started on.
class CoordZoomGestures
{
public:
    enum class Outcome { ignored, taken, changed };
    /// `ignored` leaves the event to the page (it scrolls); `changed` means
    /// the zoom moved and the chart must be drawn again.
    Outcome handle(QEvent* event, CoordZoom& zoom, std::optional<double> hoverX);

private:
    std::optional<KHzRange> m_pinchStart;
    double m_pinchScale = 1;
};

/// The coordination chart as the screens show it: the overview strip of the
/// whole range over the chart, and beside it the legend with a tick per
/// layer ("coord.show.*", shared by every panel), the zoom buttons, the
/// previous zoom, "Default" and the gesture help. The panel owns the zoom:
/// rubber band, Alt- or Shift-drag pan, Ctrl+wheel, sideways scroll, pinch,
/// double-click and the G/H/Ctrl+0 keys, and hands the chart only what the
/// ticks let through.
class CoordSpectrumPanel : public QWidget
{
    Q_OBJECT
public:
    struct Inputs
    {
        QList<ScanPoint> points;
        double thresholdDBm = -85;
        QList<CoordExclusion> exclusions;
        QList<CoordCarrierMark> carriers;
        QList<IMDProduct> products;
        KHzRange fullRange{470000, 698000};
        std::optional<CoordLiveScan> live;
        QList<KHzRange> usable;
        QList<qint64> avoidTV;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    /// The eight layer ticks in legend order: the setting and the carrier
    /// kind it hides (none for the scan, exclusions and products).
    struct Toggle
    {
        const char* key;
        const char* kind; ///< the carriers' kind it hides, if any
    };
    static constexpr Toggle kToggles[] = {
        {"coord.show.scan", ""},     {"coord.show.d6000", "d6000"},   {"coord.show.psm1000", "psm1000"},
        {"coord.show.ewdx", "ewdx"}, {"coord.show.axient", "axient"}, {"coord.show.ulxd", "ulxd"},
        {"coord.show.zadezavu", ""}, {"coord.show.imd", ""},
    };

    explicit CoordSpectrumPanel(QWidget* parent = nullptr);
    ~CoordSpectrumPanel() override;

    void setInputs(const Inputs& inputs);
    [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
    /// The least height of the whole panel in points; it grows with the room it is given.
    void setPanelHeight(double points);

    [[nodiscard]] CoordZoom& zoom() { return m_zoom; }
    [[nodiscard]] CoordSpectrumView* chart() const { return m_chart; }
    /// What the chart gets now.
    [[nodiscard]] CoordSpectrumInput chartInput() const;
    /// The scan trace: none with "Scan data" off; a live scan's points and
    /// the preview's, thinned to 4000 and in frequency order.
    [[nodiscard]] QList<ScanPoint> shownPoints() const;
    /// The carriers whose family tick is on (other kinds always).
    [[nodiscard]] QList<CoordCarrierMark> shownCarriers() const;
    [[nodiscard]] static bool isShown(const char* key);
    /// The trace of the overview strip: all points, thinned to 600.
    [[nodiscard]] QList<ScanPoint> overviewPoints() const;

    /// The zoom changed from outside (tests, the strip): redraws.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setHover(std::optional<double> x);
    void endDrag();
    [[nodiscard]] static QString helpText();

    Inputs m_inputs;
    CoordZoom m_zoom;
    double m_height = 320;
    CoordSpectrumView* m_chart = nullptr;
    QWidget* m_overview = nullptr;
    QWidget* m_selection = nullptr;
    ChartZoomButtons* m_zoomButtons = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_default = nullptr;
    ChartKeyZoomMonitor* m_keys = nullptr;
    QList<QCheckBox*> m_ticks;

    std::optional<double> m_dragFrom;
    std::optional<double> m_dragTo;
    std::optional<double> m_pressX;
    Qt::KeyboardModifiers m_pressModifiers;
    std::optional<KHzRange> m_panStart;
    CoordZoomGestures m_gestures;
    std::optional<double> m_hoverX;
};
