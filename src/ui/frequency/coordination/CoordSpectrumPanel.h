#pragma once

#include "coordination/scans/SpectrumZoom.h"
#include "ui/frequency/coordination/CoordSpectrumView.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class ChartKeyZoomMonitor;
class ChartZoomButtons;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

/// The coordination chart's zoom is the spectrum charts' one model.
using CoordZoom = SpectrumZoom;

/// The scroll and pinch gestures of a zoomable chart, shared by every chart
/// that owns a CoordZoom: Ctrl+wheel and pinch zoom around the pointer (a
/// pinch around the middle where the zoom says so), a sideways scroll pans;
/// the pinch remembers the window it started on.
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

    /// A layer tick of the legend: its setting, the carriers' kind it hides
    /// (none for the scan, the exclusions and the products), its title and
    /// its colour.
    struct LayerTick
    {
        QString key;
        QString kind;
        QString title;
        QColor color;
    };
    /// The families' ticks, between the scan's and the exclusions', as the
    /// families registered them: one for each family whose carriers the
    /// spectrum views switch, in the registry's order, under
    /// "coord.show.<kind>".
    [[nodiscard]] static QList<LayerTick> familyTicks();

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
    [[nodiscard]] static bool isShown(const QString& key);
    /// The trace of the overview strip: all points, thinned to 600.
    [[nodiscard]] QList<ScanPoint> overviewPoints() const;

    /// The zoom changed from outside (tests, the strip): redraws.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// The overview strip over the chart and the rubber band on it.
    QVBoxLayout* buildChartColumn();
    /// The legend's "Show" title and its layer ticks, kept in step with the settings.
    void buildLayerTicks(QWidget* legend, QVBoxLayout* column);
    /// Zoom out and in, the previous zoom and "Default".
    QHBoxLayout* buildZoomControls(QWidget* legend);
    /// The G/H/Ctrl+0 keys on the chart.
    void buildKeyZoom();
    /// Spacings, widths and the zoom's plot edges at the interface scale.
    void followScale(QHBoxLayout* row, QVBoxLayout* left, QVBoxLayout* column, QHBoxLayout* controls,
                     QScrollArea* legendScroll);
    /// The panel's least height, m_height points at the interface scale.
    void applyHeight();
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
