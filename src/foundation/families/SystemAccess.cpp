/*
 * Gives each mode a fixed text for storage and separate words for display. Only the fixed text can
 * be read back with fromRaw(); labels and explanations change with the language and must not be
 * stored.
 */
#include "foundation/families/SystemAccess.h"

#include "foundation/settings/AppLanguage.h"

QString SystemAccess::rawValue() const
{
    // OtherSystems writes these texts to the user defaults. If one is renamed, values stored
    // earlier no longer parse and the family falls back to view only.
    switch (m_value) {
    case offline: return QStringLiteral("offline");
    case viewOnly: return QStringLiteral("viewOnly");
    case online: return QStringLiteral("online");
    }
    return {};
}

std::optional<SystemAccess> SystemAccess::fromRaw(QStringView raw)
{
    for (const SystemAccess access : allCases()) {
        // The match is exact and case-sensitive: "online" is found, while "Online" and empty text
        // give nothing.
        if (raw == access.rawValue())
            return access;
    }
    return std::nullopt;
}

QString SystemAccess::label() const
{
    switch (m_value) {
    case offline: return L("Ühenduseta", "Offline");
    case viewOnly: return L("Vaatamine", "View only");
    case online: return L("Muutmine", "Online");
    }
    return {};
}

QString SystemAccess::explanation() const
{
    switch (m_value) {
    case offline:
        return L(
            "Offline: seadmetega ei suhelda (otsing, ühendused ja tellimused on peatatud)",
            "Offline: no communication with the devices (discovery, connections and subscriptions stopped)");
    case viewOnly:
        return L("View only: näidud ja olek uuenevad, aga muudatusi seadmetesse ei saadeta",
                 "View only: readings and status update, but no changes are sent to the devices");
    case online:
        return L("Online: näidud uuenevad ja seadeid saab muuta",
                 "Online: readings update and settings can be changed");
    }
    return {};
}
