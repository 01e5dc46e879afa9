#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/InterferenceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;

/// Station-wide facts read from a tab's mirror: the station's name, firmware
/// warnings, antenna scans and the interference of each device. Free
/// functions over the read face, so that a view that reads them compiles
/// against this header. GUI thread.
namespace StationFacts {

/// The name StationWrites::renameBaseStation() sends for a typed one; empty: it sends nothing.
[[nodiscard]] QString cleanedStationName(const QString& name);
/// "deviceName" of "/api/device/site"; empty when not reported.
[[nodiscard]] QString baseStationName(const StationRead& station);
/// The mirrored "/api/firmware/update/state".
[[nodiscard]] std::optional<JSONValue> firmwareState(const StationRead& station);
/// A running update ("Firmware update in progress: 50 %") or a version
/// mismatch with its hint; nothing when there is nothing to say.
[[nodiscard]] std::optional<QString> firmwareWarning(const StationRead& station, const MobileDevice& device);
/// The devices, in order, that have a firmware warning.
[[nodiscard]] QList<MobileDevice> devicesNeedingUpdate(const StationRead& station);
/// The user's words for a reason code of the station; an unknown code unchanged.
[[nodiscard]] QString updateReasonText(const QString& code);
/// Ids of the antennas bound to "Scan", in the order of antennas().
[[nodiscard]] QStringList scanningAntennas(const StationRead& station);
/// The interference level and tip of a device in radio contact; nothing
/// when it is not connected, updating or syncing.
[[nodiscard]] std::optional<InterferenceInfo> interferenceInfo(const StationRead& station,
                                                               const MobileDevice& device);
/// The RF channels only this antenna serves among the connected ports,
/// each once: what switching it to scanning would leave without antenna.
[[nodiscard]] QList<qint64> channelsLosingAllAntennas(const StationRead& station, const Antenna& antenna);
/// The text shown before an antenna is switched to scanning: what it does
/// and which channels and connected devices would lose audio.
[[nodiscard]] QString scanWarning(const StationRead& station, const Antenna& antenna);
/// The switch member of "/api/mts/pairing": the first whose name holds
/// "enable" (any case), else the first boolean, else "enable".
[[nodiscard]] QString pairingKey(const StationRead& station);
[[nodiscard]] bool pairingEnabled(const StationRead& station);

} // namespace StationFacts
