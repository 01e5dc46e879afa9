/*
 * Converts a start-up choice to and from its stored text, and to the mode it stands for. The three
 * plain modes borrow their text from SystemAccess, so a change of the words there changes what is
 * stored here too.
 */
#include "foundation/families/StartupAccess.h"

#include "foundation/settings/AppLanguage.h"

QString StartupAccess::rawValue() const
{
    // Has to come first: access() is empty for last, and dereferencing it below would be
    // undefined.
    if (m_value == last)
        return QStringLiteral("last");
    return access()->rawValue();
}

std::optional<StartupAccess> StartupAccess::fromRaw(QStringView raw)
{
    for (const StartupAccess startup : allCases()) {
        if (raw == startup.rawValue())
            return startup;
    }
    return std::nullopt;
}

std::optional<SystemAccess> StartupAccess::access() const
{
    switch (m_value) {
    case offline: return SystemAccess::offline;
    case viewOnly: return SystemAccess::viewOnly;
    case online: return SystemAccess::online;
    case last: return std::nullopt;
    }
    return std::nullopt;
}

QString StartupAccess::label() const
{
    switch (m_value) {
    case offline: return QStringLiteral("Offline");
    case viewOnly: return QStringLiteral("View only");
    case online: return QStringLiteral("Online");
    case last: return L("Viimati kasutatud", "Last used");
    }
    return {};
}
