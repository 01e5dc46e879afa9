#pragma once

#include "coordination/rfplanning/RFPlanning.h"

#include <QWidget>
#include <functional>
#include <optional>

/// The horizontal scroll bar of a zoomed spectrum chart: the whole range as
/// its track with the markers as ticks and the visible range as its thumb.
/// Dragging the thumb moves the range in proportion; a press or drag beside
/// it centres the range there. Either way it hands the new lower edge (MHz)
/// to onMove and keeps nothing itself. GUI thread.
class ScanScrollBar : public QWidget
{
    Q_OBJECT
public:
    explicit ScanScrollBar(QWidget* parent = nullptr);

    void setRanges(const MHzRange& full, const MHzRange& view, const QList<double>& markers);
    void setOnMove(std::function<void(double lowMHz)> onMove) { m_onMove = std::move(onMove); }
    [[nodiscard]] const QList<double>& markers() const { return m_markers; }
    /// The thumb in the bar's pixels.
    [[nodiscard]] QRectF thumb() const;
    /// The lower edge that centres the view on the position x (pixels).
    [[nodiscard]] double lowerCentredAt(double x) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] double xOf(double mhz) const;

    MHzRange m_full{470, 698};
    MHzRange m_view{470, 698};
    QList<double> m_markers;
    std::function<void(double)> m_onMove;
    std::optional<double> m_grabX;     ///< where the thumb was taken
    std::optional<double> m_grabLower; ///< the view's lower edge then
    bool m_beside = false;
};
