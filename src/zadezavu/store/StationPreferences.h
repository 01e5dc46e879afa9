#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class StationRead;

/// What the application keeps of a station in the user defaults, beside the
/// station's own values (the write face's PreferenceWrites keeps them).
namespace StationPreferences {

/// The user's order of the devices (mt UIDs).
[[nodiscard]] QList<qint64> deviceOrder(const StationRead& station);
/// Where new IEM links take their input from, and the outputs new MIC links play on.
[[nodiscard]] QString defaultInputSource(const StationRead& station);
[[nodiscard]] QSet<QString> defaultOutputInterfaces(const StationRead& station);

/// The planned MIC and IEM modes of a device without such a link, kept by
/// serial; nothing for an empty serial.
[[nodiscard]] std::optional<qint64> plannedMode(const QString& serial);
[[nodiscard]] std::optional<qint64> plannedIEMMode(const QString& serial);
/// When this application started the antenna's scan (kept per host); nothing
/// when never marked.
[[nodiscard]] std::optional<QDateTime> scanStarted(const StationRead& station, const QString& antennaId);
/// "scanRestore." + host + "." + antenna id: the bindings to restore when a scan ends.
[[nodiscard]] QString scanRestoreKey(const StationRead& station, const QString& antennaId);

} // namespace StationPreferences
