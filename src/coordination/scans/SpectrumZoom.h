#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QString>
#include <optional>

/// The zoomed window of a spectrum chart and its history, the maths of
/// every gesture without widgets; the coordination chart and the zoomable
/// spectrum container share it. Positions are pixels across the chart (the
/// plot starts plotLeft from its left edge and ends plotRight before its
/// right edge); frequencies are whole kHz, cut towards zero. No window is
/// narrower than 200 kHz; a window as wide as the bounds is none (the whole
/// range).
class SpectrumZoom
{
public:
    static constexpr qsizetype kHistoryDepth = 30;
    static constexpr qint64 kMinSpanKHz = 200;

    /// What a window may cover.
    KHzRange bounds{470000, 698000};
    double chartWidth = 600;
    /// The coordination chart's insets unless its owner sets others.
    double plotLeft = 46;
    double plotRight = 8;
    /// How many earlier windows the history keeps.
    qsizetype historyDepth = kHistoryDepth;
    /// Whether a window already newest in the history is not recorded again.
    bool collapseRepeats = false;
    /// Whether an anchor beyond the plot zooms around the middle (else
    /// around the plot's nearer end).
    bool outsideAnchorIsMiddle = false;
    /// Whether a pinch zooms around the middle of the window it began on
    /// (else around the pointer).
    bool pinchAroundMiddle = false;
    /// Whether a double-click on the whole range still records it, so the
    /// way back leads there.
    bool wholeRemembered = false;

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
    /// The window as given but cut to the bounds: none when that leaves
    /// nothing or all of them (not remembered).
    void setClipped(const std::optional<KHzRange>& window);
    /// New bounds that keep the window (cut to them) and the history, for a
    /// chart whose whole range moves under a zoom the user chose.
    void setBounds(const KHzRange& newBounds);
    /// setZoom() of the window widened to 200 kHz around its middle when narrower.
    void applyRange(const KHzRange& window);
    /// The current window (or none) onto the history, which keeps the newest historyDepth.
    void pushHistory();
    /// The previous window from the history, fitted into the bounds; false when there is none.
    bool back();
    /// Back to the whole range, remembered; false (nothing happens) when not zoomed.
    bool reset();
    /// New bounds: the whole range, the history forgotten.
    void resetTo(const KHzRange& bounds);
    /// A zoom button: remembered, then the shown window scaled around its middle.
    void zoomBy(double factor);
    /// The shown window scaled around the anchor (not remembered); a factor
    /// that is not a positive number does nothing. True when it moved.
    bool zoomAround(double factor, std::optional<double> anchorX);
    /// A double-click: the whole range, remembered (see wholeRemembered).
    void showWhole();
    /// Brings a frequency into a zoomed window: the same width centred on
    /// it, inside the bounds, when it lies outside (not remembered).
    void reveal(qint64 kHz);
    /// An arrow: remembered, then the zoomed window moved by the share of its
    /// width (negative: lower); nothing when not zoomed.
    void panBy(double fraction);
    /// The scroll bar: the zoomed window's lower edge moved there (width
    /// kept, inside the bounds, not remembered); nothing when not zoomed.
    void moveLowerTo(qint64 lowKHz);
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

    /// What the zoom buttons and arrows may do now.
    [[nodiscard]] bool canZoomIn() const;
    [[nodiscard]] bool canPanLower() const;
    [[nodiscard]] bool canPanHigher() const;

    /// A frequency in whole kHz, the nearest (halves away from zero), held
    /// inside what a kHz value can sensibly be; 0 for what is not a number.
    [[nodiscard]] static qint64 nearestKHz(double mhz);

    /// "470.000–700.000 MHz · 230 MHz": the edges with three decimals, the
    /// span to 0.1 MHz (halves away from zero), a whole one without
    /// decimals; decimal commas in Estonian.
    [[nodiscard]] static QString rangeText(const KHzRange& range);

private:
    std::optional<KHzRange> m_zoom;
    QList<std::optional<KHzRange>> m_history;
};
