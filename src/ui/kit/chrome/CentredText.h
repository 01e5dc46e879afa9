#pragma once

class QBoxLayout;
class QLabel;

/// A wrapped text centred in a column, at most `maxPoints` wide (following
/// the interface scale). A layout that aligns an item hands it its size
/// hint instead of the column's width, so a wrapped label added with an
/// alignment keeps the height of one line and cuts the rest; between two
/// stretches it gets its height for the width it really has.
///
///     CentredText::add(column, hint, 440);
namespace CentredText {
void add(QBoxLayout* column, QLabel* label, double maxPoints);
} // namespace CentredText
