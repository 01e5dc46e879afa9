#pragma once

#include "links/family/Family.h"

#include <QStringList>
#include <optional>

/// The diagnostics of a Shure receiver family, for its manager
/// (ShureReceiverManager): the family's name, its last message and, where
/// the family shows it, the command log. Owned by the manager. GUI thread.
template<class Manager>
class ShureReceiverDiagnostics final : public FamilyRolePart, public FamilyDiagnosticsRole
{
public:
    explicit ShureReceiverDiagnostics(const Manager& receivers)
        : m_receivers(receivers)
    {
    }

    [[nodiscard]] QString diagnosticsName() const override { return m_receivers.rules().diagnosticsName; }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override
    {
        return m_receivers.lastMessage();
    }
    [[nodiscard]] QStringList diagnosticsLog() const override
    {
        return m_receivers.rules().diagnosticsShowLog ? m_receivers.log() : QStringList();
    }

private:
    const Manager& m_receivers;
};
