#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

/// A label of plain text (a device's name is never read as markup) at a size
/// relative to the body text that follows the interface scale, in the
/// secondary colour when asked.
///
///     column->addWidget(PlainLabel::make(channel.name, row, UIScale::kCallout, true));
namespace PlainLabel {
[[nodiscard]] QLabel* make(const QString& text, QWidget* parent, double relative = 1.0,
                           bool secondary = false, QFont::Weight weight = QFont::Normal);
} // namespace PlainLabel
