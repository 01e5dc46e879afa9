#pragma once

#include "devices/LevelHistoryLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

/// The time window of a level history chart: live (its right edge follows
/// the shared Clock) or paused at an edge, over the span of the chosen
/// scale or a zoomed one between 2 s and an hour, moved back at most to a
/// quarter span past the oldest level or the hour's start. Turns the
/// chart's inputs into window changes; draws nothing. Only the scale is
/// kept ("levelHistoryScale"); pause and zoom start afresh. GUI thread.
class LevelHistoryViewport
{
public:
    static constexpr double kMinSpan = 2;
    static constexpr double kMaxSpan = 3600;
    /// Within this much of now a move returns to live.
    static constexpr double kLiveSlack = 0.05;
    /// A box narrower than this zooms nothing.
    static constexpr double kMinBox = 4;

    explicit LevelHistoryViewport(const LevelHistory& history);

    /// Reference seconds of the shared Clock.
    [[nodiscard]] static double now();

    [[nodiscard]] qint64 scaleRaw() const { return m_scaleRaw; }
    /// Stores the scale for every chart and clears any zoom.
    void setScaleRaw(qint64 raw);
    [[nodiscard]] double duration() const;
    [[nodiscard]] double windowEnd() const;
    [[nodiscard]] std::optional<double> pausedEnd() const { return m_pausedEnd; }
    [[nodiscard]] bool isLive() const { return !m_pausedEnd; }
    [[nodiscard]] bool isZoomed() const { return m_spanOverride.has_value(); }
    [[nodiscard]] bool canZoomOut() const { return duration() < 3599.99; }
    [[nodiscard]] bool canZoomIn() const { return duration() > 2.01; }
    /// max(0.05, min(1, span / 1200)) seconds.
    [[nodiscard]] double redrawInterval() const;

    [[nodiscard]] std::optional<double> hoverX() const { return m_hoverX; }
    void setHoverX(std::optional<double> x) { m_hoverX = x; }
    /// The box being dragged, from the smaller x to the larger.
    [[nodiscard]] std::optional<std::pair<double, double>> selection() const;
    double chartWidth = 0;

    /// factor > 1 lengthens the span. Live stays live; paused keeps the time
    /// under the anchor (middle when absent) unless now or the lower limit stops it.
    void zoom(double factor, std::optional<double> anchorX = std::nullopt);
    void togglePause();
    void goLive() { m_pausedEnd.reset(); }
    /// Moves the right edge within the recorded hour; reaching now goes live when allowed.
    void moveEnd(double end, bool allowLive);
    /// Zooms into the x range of a box (at least 2 s) and pauses at its end, never past now.
    void boxZoom(double x0, double x1);
    /// Ctrl+0: declined (false) with no zoom and no pointer over the plot, so
    /// the application's own shortcut gets it; else clears zoom and box.
    bool reset();
    /// Back to the scale's span; the pause stays.
    void restoreScale();
    void clearSelection();

    // What the input catcher reports.
    void magnify(double magnification, double x);
    void commandScroll(double delta, bool precise, double x);
    void scrollX(double dx, double width);
    void select(double x0, double x1, bool finished);

    /// Clips per track id from window end − span up to, not including, the end; only counts above 0.
    [[nodiscard]] QHash<QString, int> clipCounts(const QList<LevelHistoryTrack>& tracks) const;
    /// The plot of a `width`-point canvas: one column per 2 points, its left
    /// edge aligned to a whole column span so columns stay put between redraws.
    [[nodiscard]] LevelHistoryFrame frame(const QList<LevelHistoryTrack>& tracks,
                                          const LevelHistoryLayout& layout, double width) const;
    /// frame() with only the rows that reach into `shownTop`…`shownBottom`
    /// (chart points) read, the others left empty: a chart of many tracks is
    /// much taller than the part of it in sight, and it repaints live.
    [[nodiscard]] LevelHistoryFrame frame(const QList<LevelHistoryTrack>& tracks,
                                          const LevelHistoryLayout& layout, double width, double shownTop,
                                          double shownBottom) const;
    /// frame() without its rows, which levelHistoryColumns() reads later from
    /// its columns, column span and time.
    [[nodiscard]] LevelHistoryFrame outline(const QList<LevelHistoryTrack>& tracks,
                                            const LevelHistoryLayout& layout, double width) const;

private:
    [[nodiscard]] double lowerEnd(double span, double now) const;

    const LevelHistory& m_history;
    qint64 m_scaleRaw;
    std::optional<double> m_pausedEnd;
    std::optional<double> m_spanOverride;
    std::optional<double> m_hoverX;
    std::optional<double> m_selStart;
    std::optional<double> m_selEnd;
};

/// Every span of a plot `columns` columns wide starting at `start`, per track.
[[nodiscard]] QList<QList<LevelSpan>> levelHistoryColumns(const LevelHistory& history,
                                                          const QList<LevelHistoryTrack>& tracks,
                                                          double start, double columnSpan, int columns,
                                                          double now);
/// The same of tracks already looked up (nullptr: none recorded); any thread
/// that owns what they point to.
[[nodiscard]] QList<QList<LevelSpan>> levelHistoryColumns(const QList<const LevelHistory::Track*>& tracks,
                                                          double start, double columnSpan, int columns,
                                                          double now);
