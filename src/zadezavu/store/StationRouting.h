#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class StationRead;

/// What the routing of a tab's mirror allows and where it is wrong: stereo
/// pairs, input sources, links on another RF channel than their device, and
/// what moving a device to another RF channel would carry along. Free
/// functions over the read face, so that a view that reads them compiles
/// against this header. GUI thread.
namespace StationRouting {

/// Why inputs left and left + 1 cannot take a stereo link in modeId (see StereoPairs::problem).
[[nodiscard]] std::optional<QString> stereoProblem(const StationRead& station, qint64 left,
                                                   std::optional<qint64> ownLink, qint64 modeId,
                                                   std::optional<qint64> rfChannelId);
[[nodiscard]] QString inputBusyText(const StationRead& station, qint64 input, qint64 link);
/// The inputs sharing the input's stereo link, ascending; else the input alone.
[[nodiscard]] QList<qint64> stereoPartnerInputs(const StationRead& station, qint64 input);
[[nodiscard]] qint64 iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback);
[[nodiscard]] qint64 iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback);
[[nodiscard]] std::optional<StereoPairIssue> stereoPairIssue(const StationRead& station,
                                                             const MobileDevice& device);
[[nodiscard]] std::optional<RFLinkMismatch> rfLinkMismatch(const StationRead& station,
                                                           const MobileDevice& device);
/// Every device with a mismatch, in device order.
[[nodiscard]] QList<std::pair<MobileDevice, RFLinkMismatch>> rfLinkMismatches(const StationRead& station);
/// What moving the device to RF channel target would carry along, and what forbids it.
[[nodiscard]] RFChannelMovePlan rfMovePlan(const StationRead& station, qint64 mtUid, qint64 target);
/// The kinds StationRead::routingRecords() reads: what a view of the routing subscribes to.
[[nodiscard]] const QStringList& routingKinds();

} // namespace StationRouting
