// Linked as the lowest core tier links: the station's code is not among
// what it may take symbols from, so this library does not link.
#include "zadezavu/rules/OfflineDeviceNaming.h"

QString probeName()
{
    return OfflineDeviceNaming::compose(QStringLiteral("vox"), 1);
}
