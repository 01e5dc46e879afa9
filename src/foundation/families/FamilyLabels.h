#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemAccess.h"

#include <QList>
#include <QString>

/// How the main window names and groups the device families besides
/// Zadezavu: the Sennheiser and Shure groups of the sidebar, the titles of
/// the rows and of the turn-on menu, and the short access labels. Texts in
/// the current language at every call.
namespace FamilyLabels {

/// The Sennheiser families in sidebar order: Digital 6000, EW-DX, L 6000.
[[nodiscard]] QList<OtherSystemKind> wsm();
/// The Shure families in sidebar order: PSM 1000, Axient, ULX-D, chargers.
[[nodiscard]] QList<OtherSystemKind> shure();
[[nodiscard]] bool isWSM(OtherSystemKind kind);
[[nodiscard]] bool isShure(OtherSystemKind kind);
/// The row title of a Shure family ("PSM 1000", "Chargers").
[[nodiscard]] QString sidebarTitle(OtherSystemKind kind);
/// Maker and product ("Sennheiser Digital 6000"), for the turn-on menu.
[[nodiscard]] QString fullTitle(OtherSystemKind kind);
/// The row's symbol name.
[[nodiscard]] QString icon(OtherSystemKind kind);
/// "Offline", "View only", "Editing allowed".
[[nodiscard]] QString shortLabel(SystemAccess access);

} // namespace FamilyLabels
