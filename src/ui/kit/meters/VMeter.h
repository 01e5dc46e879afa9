#pragma once

#include "foundation/kit/MeterLevel.h"

#include <QWidget>
#include <optional>

/// The vertical level bar of tiles and other level displays: a faint track,
/// the RMS as a bar from the bottom and the peak as a 2-point line, both on
/// the meter scale and in the level colour (red from −3 dBFS, yellow from
/// −12). A peak at the floor draws no line; without a level only the track
/// shows. Keeps no state beyond the level it was given. GUI thread.
class VMeter : public QWidget
{
    Q_OBJECT
public:
    VMeter(double widthPt, double heightPt, QWidget* parent = nullptr);
    void setLevel(std::optional<MeterLevel> level);
    [[nodiscard]] std::optional<MeterLevel> level() const { return m_level; }
    void setBarSize(double widthPt, double heightPt);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Where the peak line starts from the top of a bar height high; nothing
    /// when it would sit at the floor.
    [[nodiscard]] static std::optional<double> peakLineTop(double peakDb, double height);
    /// Draws a bar into area; pointPx: pixels per point (corner radius and
    /// peak line are 2 points).
    static void paintBar(QPainter& painter, const QRectF& area, const std::optional<MeterLevel>& level,
                         const QColor& track, double pointPx);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_widthPt;
    double m_heightPt;
    std::optional<MeterLevel> m_level;
};
