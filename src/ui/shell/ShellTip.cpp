#include "ui/shell/ShellTip.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitLook.h"

#include <QTextDocument>
#include <QWidget>

namespace ShellTip {

QString plain(const QString& text)
{
    // Names from devices land in these texts; Qt would take a tag in them as markup.
    const QString shown = KitLook::tipText(text);
    if (!Qt::mightBeRichText(shown))
        return shown;
    return QStringLiteral("<p style='white-space:pre'>") + shown.toHtmlEscaped() + QStringLiteral("</p>");
}

void set(QWidget* widget, const QString& text)
{
    widget->setToolTip(AppSettings::tooltipsOn() ? plain(text) : QString());
}

} // namespace ShellTip
