#pragma once

#include <QString>

/// The lines of the receiver settings the ULX-D page switches and picks;
/// ULXDManager sends them.
///
///     ULXWriteLines::switchLine(ULXWriteLines::Switch::scanLock, true) // "SET SCAN_LOCK ON"
namespace ULXWriteLines {

enum class Switch : quint8 { highDensity, scanLock, syncLock };
enum class Mode : quint8 { frequencyDiversity, audioSumming };

/// "SET key ON" or "… OFF".
[[nodiscard]] QString switchLine(Switch which, bool on);
/// "SET key mode", the mode one of the page's choices ("OFF", "1+2", …).
[[nodiscard]] QString modeLine(Mode which, const QString& mode);

} // namespace ULXWriteLines
