#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemAccess.h"

#include <QList>
#include <QString>

/// How the main window names and groups the device families besides
/// Zadezavu, as each family's facts say: the Sennheiser and Shure groups of
/// the sidebar, the titles of the rows and of the turn-on menu, and the
/// short access labels. Texts in the current language at every call.
namespace FamilyLabels {

/// The Sennheiser families in sidebar order (the kinds' order).
[[nodiscard]] QList<OtherSystemKind> wsm();
/// The Shure families in sidebar order (the kinds' order).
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
