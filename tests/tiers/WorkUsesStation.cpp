// Linked as the work's tier links: the station is below it, so this links.
#include "zadezavu/rules/OfflineDeviceNaming.h"

QString probeName()
{
    return OfflineDeviceNaming::compose(QStringLiteral("vox"), 1);
}
