#pragma once

#include <QString>

class QGridLayout;
class QLabel;

/// One label–value row of a two-column grid: the label in the secondary
/// colour aligned to the trailing edge, the value as selectable plain text.
namespace InfoRow {
/// Appends the row to grid; returns the value label.
QLabel* add(QGridLayout* grid, const QString& label, const QString& value);
} // namespace InfoRow
