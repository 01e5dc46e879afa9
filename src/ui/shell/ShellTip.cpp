#include "ui/shell/ShellTip.h"

#include "ui/kit/scale/KitLook.h"

namespace ShellTip {

QString plain(const QString& text)
{
    return KitLook::plainTip(text);
}

void set(QWidget* widget, const QString& text)
{
    KitLook::setTip(widget, text);
}

} // namespace ShellTip
