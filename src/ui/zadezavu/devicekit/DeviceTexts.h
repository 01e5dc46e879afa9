#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/InterferenceInfo.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

/// A device's interference as the station store summarises it
/// (StationRead::interferenceInfo): level 1, 2 or 3 for low, medium and
/// high, 0 for none, and a ready-made (possibly multi-line) description
/// shown unchanged. The widgets take the store's value as it is.
using InterferenceSummary = InterferenceInfo;

/// The texts about mobile devices that tables, tiles and popovers share:
/// kind, capsule, RF level and link quality, connection, main antenna and
/// interference. Every text is built in the current language on each call.
namespace DeviceTexts {

/// "Connected", "Updating" or "Syncing".
[[nodiscard]] bool hasRadioContact(const MobileDevice& device);

/// Hover text of an RF level in dBm; nothing means not reported.
[[nodiscard]] QString deviceRSSITip(std::optional<qint64> rssi);
/// Hover text of a link quality on the scale 0…maxValue; link is "MIC" or "IEM".
[[nodiscard]] QString deviceLQITip(const QString& link, std::optional<qint64> lqi, qint64 maxValue);

/// "SKM – handheld microphone …", "SEK – bodypack …" or "Unknown device type: X".
[[nodiscard]] QString kindDescription(const MobileDevice& device);
/// The first non-null of "micModule", "capsule", "micCapsule", "capsuleType",
/// "module" of a non-empty object record.
[[nodiscard]] std::optional<JSONValue> capsuleModule(const MobileDevice& device);
/// "Capsule: …" for the module; nothing when there is none or it is empty.
[[nodiscard]] std::optional<QString> capsuleSummary(const MobileDevice& device);
/// "Capsule: name · pattern · pad x" of a capsule object.
[[nodiscard]] QString capsuleText(const JSONValue& capsule);

/// "Antenna B" / "Antenna –": the main antenna's label.
[[nodiscard]] QString antennaLabel(const MobileDevice& device);
/// The device's reported main antenna, lower-cased; empty when none.
[[nodiscard]] QString dominantAntenna(const MobileDevice& device);
/// The first antenna whose id matches the dominant name, case-insensitively.
[[nodiscard]] std::optional<Antenna> matchedAntenna(const MobileDevice& device,
                                                    const QList<Antenna>& antennas);
/// "Working · RF 1": an antenna's state and its binding's label.
[[nodiscard]] QString antennaStateLine(const Antenna& antenna);
/// Hover text of the antenna line.
[[nodiscard]] QString antennaTip(const MobileDevice& device, const std::optional<Antenna>& antenna);
/// "Interference: low", "No interference", "Interference: –", …
[[nodiscard]] QString interferenceLevelText(const std::optional<InterferenceSummary>& info);
/// Hover text of the interference line.
[[nodiscard]] QString interferenceTip(const std::optional<InterferenceSummary>& info);

} // namespace DeviceTexts

/// The colours of the two device kinds.
namespace DeviceKindPalette {
[[nodiscard]] QColor sek(); ///< blue, bodypack
[[nodiscard]] QColor skm(); ///< orange, handheld
} // namespace DeviceKindPalette
