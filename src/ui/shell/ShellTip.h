#pragma once

#include <QString>

class QWidget;

/// Attaches an ordinary hover text: the text while the tooltip setting is
/// on, none while it is off (warning tips are attached elsewhere and always
/// show). The window is rebuilt when the setting changes. The kit's tips
/// (KitLook::setTip()) under the shell's name.
namespace ShellTip {

/// Plain text, shown as it is (KitLook::setTip()).
void set(QWidget* widget, const QString& text);
/// The text as a tooltip shows it verbatim, even when it looks like markup,
/// cut as every tip is (KitLook::plainTip()).
[[nodiscard]] QString plain(const QString& text);

} // namespace ShellTip
