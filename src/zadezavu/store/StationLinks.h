#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/AudioLink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;

/// The lookups over a tab's mirror that tie devices, ports and links
/// together. Free functions over the read face, so that a view that reads
/// them compiles against this header. GUI thread.
namespace StationLinks {

/// A link member of a record: nothing when the record is no object, the
/// member is missing, not a number (or numeric text), or negative.
[[nodiscard]] std::optional<qint64> linkReference(const JSONValue& record, const QString& key);
/// The MIC link an output plays.
[[nodiscard]] std::optional<qint64> outputLink(const AudioPort& output);
/// The IEM link an input feeds.
[[nodiscard]] std::optional<qint64> inputLink(const AudioPort& input);
/// The devices naming the link as their IEM link, in device order.
[[nodiscard]] QList<MobileDevice> devicesOnIEMLink(const StationRead& station, qint64 link);
/// The devices whose MIC link the output plays, in device order.
[[nodiscard]] QList<MobileDevice> devicesOnOutput(const StationRead& station, const AudioPort& output);
/// The devices listening to the IEM link the input feeds, in device order.
[[nodiscard]] QList<MobileDevice> devicesOnInput(const StationRead& station, const AudioPort& input);
/// The device's IEM link when no other device listens to it.
[[nodiscard]] std::optional<qint64> releasableIEMLink(const StationRead& station, const MobileDevice& device);
/// "Input n" and "Output n" (one-based) of the ports carrying the link, inputs first.
[[nodiscard]] QStringList ports(const StationRead& station, qint64 linkId);
/// Free time slots of the RF channel (0 to 128), the given link not counted.
[[nodiscard]] qint64 freeSlots(const StationRead& station, qint64 rfChannelId,
                               std::optional<qint64> excludingLinkId = std::nullopt);
/// "No room on RF2: needs 12, 10 free" in both languages.
[[nodiscard]] QString capacityText(qint64 rf, qint64 need, qint64 free);
/// The part of a failure's text worth repeating in another message: the
/// station's short answer text of a failed request, else the whole
/// trimmed text; nothing for nothing or blanks.
[[nodiscard]] std::optional<QString> shortReason(const std::optional<QString>& message);
/// The output number a device sorts by under DeviceSort::output.
[[nodiscard]] qint64 outputSortKey(const StationRead& station, const MobileDevice& device);
[[nodiscard]] std::optional<LinkMode> linkMode(const AudioLink& link);
[[nodiscard]] std::optional<qint64> linkRf(const AudioLink& link);
[[nodiscard]] QString linkModeLabel(const AudioLink& link);

} // namespace StationLinks
