/*
 * Words shared row texts: "offline-3" shortens to "offline", other ids pass unchanged, and counts
 * get a two-language channel label.
 */
#include "links/family/FamilyTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRecords.h"

namespace FamilyTexts {

QString hostPart(const QString& id)
{
    return isPlannedDeviceId(id) ? QStringLiteral("offline") : id;
}

QString channels(int count)
{
    return QString::number(count) + L(" kanalit", " channels");
}

} // namespace FamilyTexts
