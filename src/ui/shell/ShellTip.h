#pragma once

#include <QString>

class QWidget;

/// Attaches an ordinary hover text: the text while the tooltip setting is
/// on, none while it is off (warning tips are attached elsewhere and always
/// show). The window is rebuilt when the setting changes.
namespace ShellTip {

void set(QWidget* widget, const QString& text);
/// The text as a tooltip shows it verbatim, even when it looks like markup,
/// cut as every tip is (KitLook::tipText()).
[[nodiscard]] QString plain(const QString& text);

} // namespace ShellTip
