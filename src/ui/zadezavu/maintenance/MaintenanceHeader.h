#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

/// The head of a maintenance window: a 30 pt symbol in its colour beside a bold 17 pt title and, under
/// the title, a line of the window's own (its target, its state), all following the interface scale.
namespace MaintenanceHeader {

/// Adds the head to `column`. Its widgets go in `parent`; its spacings take the scale of `owner`.
/// `color` gives the symbol's colour for the symbol's label; `line` makes the line under the title
/// (after the title). Returns the title.
QLabel* add(QVBoxLayout* column, QWidget* owner, QWidget* parent, const QString& symbol,
            std::function<QColor(const QWidget*)> color, const QString& title,
            const std::function<QLabel*()>& line);

} // namespace MaintenanceHeader
