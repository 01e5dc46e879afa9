#include "ui/shell/ShellTip.h"

#include "foundation/settings/AppSettings.h"

#include <QTextDocument>
#include <QWidget>

namespace ShellTip {

QString plain(const QString& text)
{
    // Names from devices land in these texts; Qt would take a tag in them as markup.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void set(QWidget* widget, const QString& text)
{
    widget->setToolTip(AppSettings::tooltipsOn() ? plain(text) : QString());
}

} // namespace ShellTip
