#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>

class StationRead;

/// What the reset page counts before a reset, from the live mirror.
struct BaseStationResetSummary
{
    qsizetype linkCount = 0;
    qsizetype outputsWithLink = 0;
    qsizetype inputsWithLink = 0;
    qsizetype inputsToChange = 0;
    qsizetype outputsToChange = 0;
    qsizetype antennasToChange = 0;
    qsizetype rfChannelCount = 0;
    qsizetype deviceCount = 0;
    friend bool operator==(const BaseStationResetSummary&, const BaseStationResetSummary&) = default;
};

/// The defaults a base-station reset writes, the backups it makes first and
/// the names they get. No state; the bodies read the records they are given
/// and accept any JSON (a value of an unexpected kind is treated as absent).
///
///     const auto file = BaseStationReset::writeBackup(store);   // Documents/Corvaneth Air/Backups/…
///     const JSONValue::Object changes = BaseStationReset::inputValues(input);
namespace BaseStationReset {

/// The six switches that turn an output on for each interface, with and without Command.
[[nodiscard]] const QStringList& outputFlagKeys();

/// "Documents/Corvaneth Air/Backups" (not created here); the folder of the
/// program's former name is taken over once when this one does not exist.
[[nodiscard]] QString backupDirectory();
/// "<safe station name>-yyyy-MM-dd_HHmmss.json" for the local time given.
[[nodiscard]] QString backupFileName(const QString& stationName, const QDateTime& at);
/// Writes exactly the store's setup export to a new backup file, atomically;
/// its path, or why it could not be written.
[[nodiscard]] std::expected<QString, QString> writeBackup(const StationRead& store);

/// The changes that bring an input to its default (source AoIp, no name).
[[nodiscard]] JSONValue::Object inputValues(const AudioPort& input);
/// The changes that bring an output to its default (every interface on, no name).
[[nodiscard]] JSONValue::Object outputValues(const AudioPort& output);
/// The whole PUT body binding the antenna to its default RF channel (the
/// first half of the antennas to the first channel, the rest to the
/// second); empty when nothing changes or there is no RF channel.
[[nodiscard]] JSONValue::Object antennaBody(const StationRead& store, const Antenna& antenna);
/// The device's settings that differ from a new device's, and the first RF
/// channel when it is on another one.
[[nodiscard]] JSONValue::Object deviceDefaults(const MobileDevice& device, std::optional<qint64> firstRF);
[[nodiscard]] BaseStationResetSummary summary(const StationRead& store);
/// A station name as a file name: the ten characters files may not hold
/// become "-", blanks trimmed, at most 60 characters, "Base Station" when empty.
[[nodiscard]] QString safeFileName(const QString& name);

} // namespace BaseStationReset
