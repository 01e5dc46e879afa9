#include "foundation/families/OtherSystemKind.h"

#include "foundation/families/StartupAccess.h"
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

QList<StartupAccess> OtherSystemKind::startupChoices() const
{
    if (m_value == dante)
        return {StartupAccess::offline, StartupAccess::viewOnly, StartupAccess::last};
    return StartupAccess::allCases();
}

QString OtherSystemKind::welcomeHint() const
{
    switch (m_value) {
    case d6000: return L("EM 6000 vastuvõtjad", "EM 6000 receivers");
    case psm1000: return L("P10T saatjad (in-ear)", "P10T transmitters (in-ear)");
    case ewdx: return L("EW-DX vastuvõtjad", "EW-DX receivers");
    case l6000: return L("L 6000 laadijad ja akud", "L 6000 chargers and batteries");
    case axient:
        return L("Shure AD4D / AD4Q vastuvõtjad, AD/ADX saatjad",
                 "Shure AD4D / AD4Q receivers, AD/ADX transmitters");
    case ulxd: return L("Shure ULXD4 / 4D / 4Q vastuvõtjad", "Shure ULXD4 / 4D / 4Q receivers");
    case sbc:
        return L("SBRC, SBC840, SBC220/240 võrgulaadijad", "SBRC, SBC840, SBC220/240 networked chargers");
    case dante: return L("Dante võrgu seadmed (ainult vaatamine)", "Dante network devices (view only)");
    }
    return {};
}
