#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

/// The looks of one matrix cell.
namespace MatrixCell {

enum class Style : quint8 { empty, dot, faintDot, replaceDot, disabled };
/// A bar from the cell's centre to one edge, joining the cells of a stereo pair.
enum class BarSide : quint8 { none, right, left };

} // namespace MatrixCell

/// One cell of a matrix row as its owner describes it: look, tooltip, why
/// it is blocked, and what a click and a vertical drag do. A plain value;
/// the callbacks run on the GUI thread and return at once.
struct MatrixCellSpec
{
    qint64 col = 0; ///< the channel column's id (output or input id)
    MatrixCell::Style style = MatrixCell::Style::empty;
    MatrixCell::BarSide bar = MatrixCell::BarSide::none;
    MatrixCell::BarSide previewBar = MatrixCell::BarSide::none; ///< shown only while hot, empty and unblocked
    QString help;
    std::optional<QString> blocked; ///< set: a click shows this instead of acting
    bool dim = false;
    std::function<void()> action;
    std::function<void(double)> drag; ///< vertical distance since the drag began, points, down positive
};

/// How one cell is drawn, worked out without a painter so it can be checked
/// on its own. Opacities apply to the named colour; a diameter of 0 draws no dot.
struct MatrixCellLook
{
    enum class Ink : quint8 { none, accent, orange, secondary };

    double background = 0.12; ///< of the secondary colour
    double barOpacity = 0;    ///< of the accent colour; 0 for no bar
    MatrixCell::BarSide bar = MatrixCell::BarSide::none;
    double previewOpacity = 0; ///< the hover preview's bar, accent
    MatrixCell::BarSide preview = MatrixCell::BarSide::none;
    Ink dot = Ink::none;
    double dotOpacity = 0;
    double dotDiameter = 12;
    Ink ring = Ink::none; ///< drawn only on the hot cell

    [[nodiscard]] static MatrixCellLook of(const MatrixCellSpec& spec, bool hot);
    friend bool operator==(const MatrixCellLook&, const MatrixCellLook&) = default;
};

/// The tooltip of a cell: its blocked reason whatever the setting, else its
/// help while tooltips are on.
[[nodiscard]] QString matrixCellTip(const MatrixCellSpec& spec, bool tooltipsOn);

/// Where each row's cells are on screen, for the page-scroll self-check.
/// Costs nothing while off. GUI thread.
namespace MatrixRowProbe {
[[nodiscard]] bool on();
void setOn(bool on);
/// Probe key → the row's cell strip in window coordinates; entries are
/// overwritten, never removed.
[[nodiscard]] QHash<QString, QRectF>& frames();
} // namespace MatrixRowProbe
