#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

/// The maintenance windows' words, set now and again after every switch of the
/// interface language: the windows hang from the main window and outlive the
/// pages a switch makes anew, so they reword in place, keeping what is typed,
/// chosen and under way.
namespace MaintenanceWords {

using Words = std::function<QString()>;

void text(QLabel* label, Words words);
void text(QAbstractButton* button, Words words);
void title(QGroupBox* group, Words words);
void tip(QWidget* widget, Words words);

} // namespace MaintenanceWords

/// The head of a maintenance window: a 30 pt symbol in its colour beside a bold 17 pt title and, under
/// the title, a line of the window's own (its target, its state), all following the interface scale.
namespace MaintenanceHeader {

/// Adds the head to `column`. Its widgets go in `parent`; its spacings take the scale of `owner`.
/// `color` gives the symbol's colour for the symbol's label; `line` makes the line under the title
/// (after the title). The title follows the language. Returns the title.
QLabel* add(QVBoxLayout* column, QWidget* owner, QWidget* parent, const QString& symbol,
            std::function<QColor(const QWidget*)> color, MaintenanceWords::Words title,
            const std::function<QLabel*()>& line);

} // namespace MaintenanceHeader
