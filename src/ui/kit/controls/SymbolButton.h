#pragma once

#include <QString>

class QAbstractButton;

/// A kit symbol on a button, beside its text (or alone when it has none).
namespace SymbolButton {

/// Gives the button the symbol, `points` high, in the button's text colour:
/// redrawn when the interface scale changes and when the palette switches
/// between light and dark. A name the kit does not draw leaves the button
/// without an icon.
void set(QAbstractButton* button, const QString& symbol, double points = 13);

} // namespace SymbolButton
