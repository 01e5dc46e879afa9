#pragma once

class QLabel;
class QWidget;

/// The column widths shared by the header and every row, in points.
namespace DeviceTableColumns {
inline constexpr double kSpacing = 8;
inline constexpr double kMinTableWidth = 1500;
/// The MIC settings column, unless a row's cells need more.
inline constexpr double kMicSettingsWidth = 280;

/// A table text at `sizePt` points and the scale of `scaleOf`.
void sizeText(QLabel* label, const QWidget* scaleOf, double sizePt);
/// A table text; its owner sizes it where it sets its sizes again at every scale change.
[[nodiscard]] QLabel* text(QWidget* parent, bool secondary = true);

} // namespace DeviceTableColumns
