#pragma once

#include "links/family/Family.h"

#include <QString>
#include <QStringList>
#include <optional>

class D6000Manager;

/// What a feedback message tells of the Digital 6000 family: "D6000" and
/// its last message. Owned by the manager. GUI thread.
class D6KDiagnostics final : public FamilyRolePart, public FamilyDiagnosticsRole
{
public:
    explicit D6KDiagnostics(const D6000Manager& manager);

    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("D6000"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override;

private:
    const D6000Manager& m_manager;
};
