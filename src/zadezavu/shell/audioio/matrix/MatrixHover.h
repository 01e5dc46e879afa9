#pragma once

#include "foundation/kit/HoverTracker.h"

#include <QObject>
#include <optional>

/// The hover state of one matrix section: the hovered row (a device's id,
/// or −1, −2, −3 for the Dante, MADI 1 and MADI 2 rows) and the hovered
/// channel column. Every label, band and cell row observes only the flag of
/// its own key, so a pointer move redraws only the views whose flag changed;
/// the object itself never notifies. Owned by the page for its whole life;
/// GUI thread.
///
/// The entry and leave rules of the labels live here so every label follows
/// the same protocol; a leaver clears only what it still owns.
class MatrixHover : public QObject
{
    Q_OBJECT
public:
    explicit MatrixHover(QObject* parent = nullptr);

    [[nodiscard]] HoverTracker& rows() { return m_rows; }
    [[nodiscard]] HoverTracker& cols() { return m_cols; }
    [[nodiscard]] const HoverTracker& rows() const { return m_rows; }
    [[nodiscard]] const HoverTracker& cols() const { return m_cols; }

    /// The row key of interface index 0, 1, 2 (Dante, MADI 1, MADI 2): −1, −2, −3.
    [[nodiscard]] static constexpr qint64 interfaceRowKey(int index) { return ~qint64(index); }

    /// A channel number: the column lights, the row hover goes.
    void enterColumn(qint64 column);
    void leaveColumn(qint64 column);
    /// A device name cell or an interface label: the row lights, the column goes.
    void enterRow(qint64 row);
    void leaveRow(qint64 row);
    /// A cell: row and column together (nothing clears both).
    void enterCell(std::optional<qint64> row, std::optional<qint64> column);
    /// Leaving a cell clears both only while both still hold it.
    void leaveCell(qint64 row, qint64 column);

private:
    HoverTracker m_rows;
    HoverTracker m_cols;
};

/// The fixed lengths of the matrix, in points.
namespace MatrixGeometry {

inline constexpr double kPitch = 26;        ///< one channel column: cell and spacing
inline constexpr double kCell = 22;         ///< the drawn cell
inline constexpr double kLabelColumn = 372; ///< the labels in front of the channels
inline constexpr double kNameHeading = 150;
inline constexpr double kRFHeading = 54;
inline constexpr double kModeHeading = 160;
inline constexpr double kTrailingName = 130; ///< the name again behind a MIC row's channels
inline constexpr double kSpacing = 4;
inline constexpr double kDragStart = 6; ///< a drag begins after this much movement

/// The width of a section header over count channel columns.
[[nodiscard]] constexpr double headerWidth(qsizetype count)
{
    return double(count) * kPitch + kLabelColumn + kTrailingName + kSpacing;
}

/// The cell under row-local x (points) in a row of count cells: clamped to
/// the first and last cell; nothing for an empty row or a value that is no number.
[[nodiscard]] std::optional<qsizetype> cellIndex(double x, qsizetype count);

/// The centre of cell i along the row.
[[nodiscard]] constexpr double cellCentre(qsizetype i)
{
    return double(i) * kPitch + (kPitch - kCell) / 2 + kCell / 2;
}

} // namespace MatrixGeometry
