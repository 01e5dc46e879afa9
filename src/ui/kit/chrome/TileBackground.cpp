/*
 * Asks whether the tone is present, not what it is, so a stored 0 is used rather than replaced by
 * 0.6.
 */
#include "ui/kit/chrome/TileBackground.h"

#include "foundation/settings/Theme.h"
#include "platform/UserDefaults.h"

QColor TileBackground::resolve()
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QStringLiteral("set.lightTone");
    return Theme::card(Theme::currentScheme(), d.contains(key) ? d.doubleValue(key) : 0.6);
}
