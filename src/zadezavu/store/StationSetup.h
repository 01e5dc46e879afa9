#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>

class StationRead;

/// The setup file of a station: its configuration as a tab's mirror holds it.
/// Free functions over the read face, so that a view that reads them compiles
/// against this header. GUI thread.
namespace StationSetup {

/// The station's whole configuration as the bytes of a setup file, read
/// from the mirror alone (nothing is sent or written), or why it cannot
/// be encoded. Secrets are masked.
[[nodiscard]] std::expected<QByteArray, QString> exportSetup(const StationRead& read);
/// The device members a setup keeps (see SetupFile::deviceKeys).
[[nodiscard]] const QStringList& setupDeviceKeys();
/// The clock output paths a setup keeps (see SetupFile::clockPaths).
[[nodiscard]] const QStringList& setupClockPaths();

} // namespace StationSetup
