#include "foundation/families/FamilyLabels.h"

#include "foundation/settings/AppLanguage.h"

namespace FamilyLabels {

QList<OtherSystemKind> wsm()
{
    return {OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000};
}

QList<OtherSystemKind> shure()
{
    return {OtherSystemKind::psm1000, OtherSystemKind::axient, OtherSystemKind::ulxd, OtherSystemKind::sbc};
}

bool isWSM(OtherSystemKind kind)
{
    return wsm().contains(kind);
}

bool isShure(OtherSystemKind kind)
{
    return shure().contains(kind);
}

QString sidebarTitle(OtherSystemKind kind)
{
    switch (kind) {
    case OtherSystemKind::d6000: return QStringLiteral("Digital 6000");
    case OtherSystemKind::psm1000: return QStringLiteral("PSM 1000");
    case OtherSystemKind::ewdx: return QStringLiteral("EW-DX");
    case OtherSystemKind::l6000: return QStringLiteral("L 6000");
    case OtherSystemKind::axient: return QStringLiteral("Axient Digital");
    case OtherSystemKind::ulxd: return QStringLiteral("ULX-D");
    case OtherSystemKind::sbc: return L("Laadijad", "Chargers");
    case OtherSystemKind::dante: return QStringLiteral("Dante");
    }
    return {};
}

QString fullTitle(OtherSystemKind kind)
{
    switch (kind) {
    case OtherSystemKind::d6000: return QStringLiteral("Sennheiser Digital 6000");
    case OtherSystemKind::psm1000: return QStringLiteral("Shure PSM 1000");
    case OtherSystemKind::ewdx: return QStringLiteral("Sennheiser EW-DX");
    case OtherSystemKind::l6000: return QStringLiteral("Sennheiser L 6000");
    case OtherSystemKind::axient: return QStringLiteral("Shure Axient Digital");
    case OtherSystemKind::ulxd: return QStringLiteral("Shure ULX-D");
    case OtherSystemKind::sbc: return L("Shure laadijad", "Shure chargers");
    case OtherSystemKind::dante: return QStringLiteral("Dante");
    }
    return {};
}

QString icon(OtherSystemKind kind)
{
    switch (kind) {
    case OtherSystemKind::d6000: return QStringLiteral("dot.radiowaves.left.and.right");
    case OtherSystemKind::psm1000: return QStringLiteral("earbuds");
    case OtherSystemKind::ewdx: return QStringLiteral("mic.and.signal.meter");
    case OtherSystemKind::l6000: return QStringLiteral("battery.100.bolt");
    case OtherSystemKind::axient: return QStringLiteral("mic.badge.xmark");
    case OtherSystemKind::ulxd: return QStringLiteral("mic.circle");
    case OtherSystemKind::sbc: return QStringLiteral("battery.100percent.bolt");
    case OtherSystemKind::dante: return QStringLiteral("point.3.connected.trianglepath.dotted");
    }
    return {};
}

QString shortLabel(SystemAccess access)
{
    switch (access) {
    case SystemAccess::offline: return L("Ühenduseta", "Offline");
    case SystemAccess::viewOnly: return L("Ainult vaatamine", "View only");
    case SystemAccess::online: return L("Muutmine lubatud", "Editing allowed");
    }
    return {};
}

} // namespace FamilyLabels
