#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

/// The plain labels and symbols of the planning views, sized relative to
/// the body text (UIScale) and following the interface scale.
namespace PlanningText {

/// The mark of planned (offline) devices.
inline const QColor kPlannedMark{175, 82, 222};

/// Plain text (never markup) at `size` × the body size, in the secondary
/// colour when asked, wrapping when asked.
[[nodiscard]] QLabel* label(const QString& text, double size, bool secondary, QWidget* parent = nullptr,
                            bool wraps = false);
/// A symbol `points` square in a fixed colour, or in a role of the palette
/// (following a switch between light and dark).
/// Shows the symbol on an existing label, again at every change of the
/// interface scale.
void showSymbol(QLabel* label, const QString& name, const QColor& color, double points);
[[nodiscard]] QLabel* symbol(const QString& name, const QColor& color, double points,
                             QWidget* parent = nullptr);
[[nodiscard]] QLabel* symbol(const QString& name, QPalette::ColorRole role, double points,
                             QWidget* parent = nullptr);

/// The head of a planning sheet: its bold title in a 20-point margin; the
/// sheet adds what follows it to `lines`, `spacing` points apart.
struct SheetHead
{
    QWidget* box = nullptr;
    QVBoxLayout* lines = nullptr;
    QLabel* title = nullptr;
};
[[nodiscard]] SheetHead sheetHead(const QString& title, double spacing, QWidget* parent);

} // namespace PlanningText
