#include "links/sennheiser/d6000/D6KDiagnostics.h"

#include "links/sennheiser/d6000/D6000Manager.h"

D6KDiagnostics::D6KDiagnostics(const D6000Manager& manager)
    : m_manager(manager)
{
}

std::optional<QString> D6KDiagnostics::diagnosticsMessage() const
{
    return m_manager.lastMessage();
}
