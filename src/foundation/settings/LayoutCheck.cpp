#include "foundation/settings/LayoutCheck.h"

#include "platform/Environment.h"

namespace LayoutCheck {

std::optional<QString> outputDir()
{
    const std::optional<QString> folder = Environment::value(QStringLiteral("TELLARION_LAYOUT_CHECK"));
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace LayoutCheck
