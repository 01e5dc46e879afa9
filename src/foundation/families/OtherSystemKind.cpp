#include "foundation/families/OtherSystemKind.h"

#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"

QString OtherSystemKind::rawValue() const
{
    switch (m_value) {
    case d6000: return QStringLiteral("d6000");
    case psm1000: return QStringLiteral("psm1000");
    case ewdx: return QStringLiteral("ewdx");
    case l6000: return QStringLiteral("l6000");
    case axient: return QStringLiteral("axient");
    case ulxd: return QStringLiteral("ulxd");
    case sbc: return QStringLiteral("sbc");
    case dante: return QStringLiteral("dante");
    }
    return {};
}

std::optional<OtherSystemKind> OtherSystemKind::fromRaw(QStringView raw)
{
    for (const OtherSystemKind kind : allCases()) {
        if (raw == kind.rawValue())
            return kind;
    }
    return std::nullopt;
}

QString OtherSystemKind::title() const
{
    switch (m_value) {
    case d6000: return QStringLiteral("Digital 6000");
    case psm1000: return QStringLiteral("Shure PSM 1000");
    case ewdx: return QStringLiteral("EW-DX");
    case l6000: return QStringLiteral("L 6000");
    case axient: return QStringLiteral("Axient Digital");
    case ulxd: return QStringLiteral("ULX-D");
    case sbc: return L("Shure laadijad", "Shure chargers");
    case dante: return QStringLiteral("Dante");
    }
    return {};
}

bool OtherSystemKind::hiddenOnOfflineStation() const
{
    switch (m_value) {
    case l6000:
    case sbc:
    case dante: return false;
    default: return true;
    }
}

QList<SystemAccess> OtherSystemKind::accessChoices() const
{
    if (m_value == dante)
        return {SystemAccess::offline, SystemAccess::viewOnly};
    return SystemAccess::allCases();
}
