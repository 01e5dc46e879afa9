#pragma once

#include <QString>
#include <optional>

/// Which base stations this computer has connected to before, by address
/// and by serial, kept in the user defaults ("knownStationHosts",
/// "knownStationSerials"). GUI thread.
namespace NewStationTracker {

/// The serial (trimmed, upper case) or the trimmed address is known, or the
/// address is in the saved station list "stations".
[[nodiscard]] bool isKnown(const QString& host, const std::optional<QString>& serial);
/// Records the trimmed address (not an offline station's) and the serial,
/// each unless empty or already there.
void markKnown(const QString& host, const QString& serial);

} // namespace NewStationTracker
