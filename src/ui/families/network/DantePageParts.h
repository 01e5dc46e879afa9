#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QWidget;

/// Small pieces the Dante page's tabs share.
namespace DantePageParts {

/// A message in place of content: callout size, secondary colour, lines
/// centred, at most maxWidthPt wide, 30 pt around it, near the top.
[[nodiscard]] QWidget* message(const QString& text, double maxWidthPt, QWidget* parent);
/// A thin horizontal line across the page.
[[nodiscard]] QFrame* divider(QWidget* parent);
/// Sets the layout's margins (horizontal, vertical) and spacing, in points
/// of `owner`, now and again after every scale change; a negative spacing
/// leaves it alone.
void insets(QWidget* owner, QLayout* layout, double horizontal, double vertical, double spacing = -1);
/// Plain text at the caption size in the secondary colour (bold on request).
[[nodiscard]] QLabel* caption(const QString& text, bool bold, QWidget* parent);

} // namespace DantePageParts
