#pragma once

#include "zadezavu/setup/SetupFile.h"

#include <optional>

/// The open panels of the maintenance views: a file is read whole and
/// loaded as a setup; a file that cannot be used is shown in a warning and
/// gives nothing, as does cancelling.
namespace MaintenancePrompts {

[[nodiscard]] std::optional<SetupFile> pickBackup();
[[nodiscard]] std::optional<SetupFile> pickSetupFile();

} // namespace MaintenancePrompts
