#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

/// The labels the planning sheets build alike.
namespace PlanningLabels {

/// Plain text at the kit's relative size, in the secondary colour when asked.
[[nodiscard]] QLabel* text(const QString& text, double size, bool secondary, QWidget* parent = nullptr);
/// Shows the symbol on the label, `points` large in the colour, again at
/// every change of the interface scale.
void showSymbol(QLabel* label, const QString& name, const QColor& color, double points);

} // namespace PlanningLabels
