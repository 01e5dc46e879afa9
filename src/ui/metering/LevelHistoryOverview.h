#pragma once

#include "devices/LevelHistoryStrip.h"
#include "ui/metering/LevelHistoryDrawing.h"

#include <QWidget>
#include <functional>

/// The strip of the whole last hour under the chart: the loudest peak of
/// the tracks, a ten-minute grid and the chart's window as a box to drag;
/// a press elsewhere jumps there and scrubs. Its owner redraws it each
/// second through setWindow(). GUI thread.
class LevelHistoryOverview : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kHeight = 44;

    LevelHistoryOverview(const LevelHistory& history, QWidget* parent = nullptr);
    void setTracks(QList<LevelHistoryTrack> tracks);
    void setWindow(double now, std::optional<double> viewEnd, double duration);
    /// Asked for a new right edge of the chart's window.
    std::function<void(double end)> onMove;

    /// The strip in points: background, envelope, grid and window box.
    static void paint(QPainter& painter, const QSizeF& size, const QList<std::optional<double>>& env,
                      double now, double end, double duration, const LevelHistoryInk& ink);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    [[nodiscard]] double scale() const;
    void dragTo(QPointF pixels);

    const LevelHistory& m_history;
    QList<LevelHistoryTrack> m_tracks;
    double m_now = 0;
    std::optional<double> m_viewEnd;
    double m_duration = 120;
    LevelHistoryStrip::Drag m_drag;
    std::optional<QPointF> m_pressAt;
};
