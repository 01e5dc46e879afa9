#pragma once

#include <QWidget>
#include <QWidgetItem>
#include <functional>

/// A column's room for one part of a row, placed by the row's layout as a
/// box layout of that part alone in a box of the column's width would place
/// it, without the box (a widget per cell would cost every row of a table
/// one more), right of a left inset and above a gap below. The column takes
/// the line's height.
class ColumnItem : public QWidgetItem
{
public:
    enum class Fit : quint8 {
        centred, ///< centred at its size, as a part aligned to the centre
        filling, ///< as a row's part: at its width, as tall as it may grow, centred
        leading, ///< as a column's part over the gap: at its size, left, both centred in the height
    };
    ColumnItem(QWidget* part, Fit fit)
        : QWidgetItem(part)
        , m_fit(fit)
    {
    }
    /// The column's width and the room kept free left of and below the part, in pixels.
    void setColumn(int width, int left, int below)
    {
        m_width = width;
        m_left = left;
        m_below = below;
        invalidate();
    }
    /// Told the column's rect whenever the layout moves or resizes it.
    void onPlaced(std::function<void(const QRect&)> placed) { m_placed = std::move(placed); }

    QSize sizeHint() const override { return {m_width, want().height() + m_below}; }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return {m_width, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // The column keeps its room while the part is hidden.
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return false; }
    QRect geometry() const override { return m_rect; }
    void setGeometry(const QRect& rect) override;

private:
    [[nodiscard]] QSize want() const;

    Fit m_fit;
    int m_width = 0;
    int m_left = 0;
    int m_below = 0;
    QRect m_rect;
    std::function<void(const QRect&)> m_placed;
};
