#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class HorizontalPin;

/// The edit-all cells of a section header stand over the table's columns.
/// The header keeps to the visible width, which may be narrower than the
/// cells: they keep their own width here, shown in the header's room beside
/// its title, and move with the table when it scrolls sideways, so each
/// stays over its column and every one can be reached. A cell the room
/// would cut at either side waits out of sight until it fits whole, so no
/// value shows without its unit nor a control by half.
class ColumnAlignedCells : public QWidget
{
public:
    ColumnAlignedCells(QWidget* cells, HorizontalPin* pin, std::function<void()> roomChanged);
    QSize sizeHint() const override { return m_cells->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, m_cells->minimumSizeHint().height()}; }
    /// How much wider the cells are than the room they have at rest, with
    /// the header at the visible width. A layout pass gives the header the
    /// table's whole width for a moment: a room read then would make the
    /// table narrower, which makes the room narrower again, and so on; what
    /// the header's room was at the visible width holds meanwhile.
    [[nodiscard]] int overhang() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    /// Where each cell of a row spans, from `x` on: a group of cells laid
    /// out in a row of its own counts cell by cell.
    static void cellSpans(const QWidget* widget, int x, QList<std::pair<int, int>>& spans);

    QWidget* m_clip;
    QWidget* m_cells;
    QPointer<HorizontalPin> m_pin;
    std::function<void()> m_roomChanged;
    mutable std::optional<int> m_overhang; ///< as read with the header at the visible width
};
