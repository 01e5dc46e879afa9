#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

/// Labels of plain text in the kit's text sizes.
namespace KitText {

/// A label that shows the text as it is (never as markup), in a size
/// relative to the body text (UIScale::kCallout, …) that follows the
/// interface scale; secondary: in the lesser text colour, also after a
/// palette change.
[[nodiscard]] QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary,
                            QWidget* parent);

} // namespace KitText
