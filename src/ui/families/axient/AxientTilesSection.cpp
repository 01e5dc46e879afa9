#include "ui/families/axient/AxientTilesSection.h"

#include "foundation/settings/AppLanguage.h"

AxientTilesSection::AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent)
    : ShureFamilyTiles(
          manager, tileSize, OtherSystemKind::axient,
          L("Topeltklõps avab Axient Digitali vaate", "Double-click opens the Axient Digital view"),
          QStringLiteral("axientTiles"), parent)
{
}
