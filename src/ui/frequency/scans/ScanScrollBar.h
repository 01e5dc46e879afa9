#pragma once

#include "coordination/rfplanning/RFPlanning.h"

#include <QWidget>
#include <functional>
#include <optional>

/// The scroll bar of a zoomed spectrum chart: a 12-point track with the
/// markers as ticks and the visible range as its thumb (at least 24 points
/// wide), over a row with the whole range's ends and the visible range.
/// Pressing the thumb and dragging moves the range by the drag scaled to the
/// free track; pressing beside it centres the range under the pointer and
/// keeps following it until release. Either way it hands the new lower edge
/// (MHz) to onMove and keeps nothing of the ranges itself. GUI thread.
class ScanScrollBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kTrackHeight = 12;
    static constexpr double kLeastThumb = 24;

    explicit ScanScrollBar(QWidget* parent = nullptr);

    void setRanges(const MHzRange& full, const MHzRange& view, const QList<double>& markers);
    void setOnMove(std::function<void(double lowMHz)> onMove) { m_onMove = std::move(onMove); }
    [[nodiscard]] const QList<double>& markers() const { return m_markers; }
    /// The thumb in the bar's pixels.
    [[nodiscard]] QRectF thumb() const;
    /// The lower edge that centres the view on the position x (pixels).
    [[nodiscard]] double lowerCentredAt(double x) const;
    /// The label row: the whole range's lower end, the visible range, its upper end.
    [[nodiscard]] QStringList labels() const;
    /// The label row's face: fixed-pitch digits, so the figures hold still as the range moves.
    [[nodiscard]] QFont labelFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragTo(double x);
    void applyMetrics();
    [[nodiscard]] double track() const;

    MHzRange m_full{470, 698};
    MHzRange m_view{470, 698};
    QList<double> m_markers;
    std::function<void(double)> m_onMove;
    std::optional<double> m_pressX;
    std::optional<double> m_dragStartLo; ///< the view's lower edge when the thumb was taken
    bool m_jumping = false;              ///< the press was beside the thumb
};
