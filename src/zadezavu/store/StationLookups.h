#pragma once

#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/AudioLink.h"

#include <QList>
#include <optional>

class StationRead;
struct RoutingRecords;

/// One record of a tab's station found by its id, and the records that go
/// with another: free functions over the read face's records, so that a
/// view that looks one up compiles against this header. GUI thread.
namespace StationLookups {

[[nodiscard]] std::optional<MobileDevice> device(const StationRead& station, qint64 mtUid);
[[nodiscard]] std::optional<AudioLink> audioLink(const StationRead& station, qint64 linkId);
[[nodiscard]] std::optional<AudioPort> audioOutput(const StationRead& station, qint64 outputId);
[[nodiscard]] std::optional<AudioPort> audioInput(const StationRead& station, qint64 inputId);
/// The outputs playing the device's MIC link, in output order.
[[nodiscard]] QList<AudioPort> outputs(const StationRead& station, const MobileDevice& device);
/// The inputs feeding the device's IEM link, lowest id first.
[[nodiscard]] QList<AudioPort> iemInputs(const StationRead& station, const MobileDevice& device);
/// The lowest of iemInputs().
[[nodiscard]] std::optional<AudioPort> input(const StationRead& station, const MobileDevice& device);
/// The mode of the link, when the link exists and its mode is known.
[[nodiscard]] std::optional<LinkMode> linkModeOf(const StationRead& station, qint64 linkId);
/// Slots the links on the RF channel take; unknown modes count 0.
[[nodiscard]] qint64 usedSlots(const StationRead& station, qint64 rfChannelId);
/// The routing records of the mirror at this moment (what StationRouting reads).
[[nodiscard]] RoutingRecords routingRecords(const StationRead& station);
/// The devices offering themselves for pairing.
[[nodiscard]] QList<MobileDevice> pairable(const StationRead& station);

} // namespace StationLookups
