/*
 * Hands the shared Shure tiles the ULX-D kind, the double-click hint and an object name, adding no
 * logic.
 */
#include "ui/families/ulxd/ULXDTilesSection.h"

#include "foundation/settings/AppLanguage.h"

ULXDTilesSection::ULXDTilesSection(ULXDManager& manager, qint64 tileSize, QWidget* parent)
    : ShureFamilyTiles(manager, tileSize, OtherSystemKind::ulxd,
                       L("Topeltklõps avab ULX-D vaate", "Double-click opens the ULX-D view"),
                       QStringLiteral("ulxdTiles"), parent)
{
}
