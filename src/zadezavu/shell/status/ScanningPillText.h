#pragma once

#include <QString>
#include <QStringList>

/// The texts of the scanning pill of a station page, for the antennas that
/// run a frequency scan (and so carry no audio). GUI thread.
namespace ScanningPillText {

/// "Scanning " + the upper-case ids; empty when none scans.
[[nodiscard]] QString label(const QStringList& antennas);
[[nodiscard]] QString tip(const QStringList& antennas);
/// The user default naming the antenna the Frequency Scan page opens on.
inline constexpr auto kScanAntennaKey = "scanAntenna";

} // namespace ScanningPillText
