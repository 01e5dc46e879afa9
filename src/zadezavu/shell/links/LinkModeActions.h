#pragma once

#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;
class StationWrites;

/// The decisions of the link-mode dots of a device row: which link a side
/// uses, whether a mode may be chosen now, which modes are offered, what a
/// choice does (change the live link, turn an IEM link stereo or mono, or
/// store a plan when the side has no link) and the descriptions. iem: the
/// IEM side, else the MIC side. GUI thread; the current language.
namespace LinkModeActions {

/// The side's link id: a whole number of 0 or more.
[[nodiscard]] std::optional<qint64> linkId(const MobileDevice& device, bool iem);
/// The side's live link mode, when its link and the mode are known.
[[nodiscard]] std::optional<LinkMode> liveMode(const StationRead& store, const MobileDevice& device,
                                               bool iem);
/// The planned mode of the device's serial for the side.
[[nodiscard]] std::optional<LinkMode> plannedMode(const MobileDevice& device, bool iem);
/// Why no mode may be chosen now; nothing when one may.
[[nodiscard]] std::optional<QString> lockReason(const StationRead& store, const MobileDevice& device,
                                                bool iem);
/// Other devices on the device's IEM link.
[[nodiscard]] qsizetype sharedIEMCount(const StationRead& store, const MobileDevice& device);
/// The modes to offer, in table order: a shared IEM link, or one no input
/// feeds, keeps its channel count.
[[nodiscard]] QList<LinkMode> modes(const StationRead& store, const MobileDevice& device, bool iem);
/// Carries out a choice; returns at once, the store's work runs on.
void select(StationWrites& writes, const MobileDevice& device, bool iem, qint64 modeId);

/// The short label of a mode, without a mono or stereo mark ("LIVE LL").
[[nodiscard]] QString compactName(const LinkMode& mode);
/// "LIVE stereo · 1.6 ms · VuDIV · Extended · 6 % RF1".
[[nodiscard]] QString infoText(const LinkMode& mode, std::optional<qint64> rfChannelId);
/// The dot's tooltip.
[[nodiscard]] QString dotTip(const StationRead& store, const MobileDevice& device, bool iem);
/// Whether a mode fits the free slots (always without a live mode or a count).
[[nodiscard]] bool fits(const LinkMode& mode, std::optional<qint64> freeSlots, bool hasLiveMode);
[[nodiscard]] QString rowTip(const LinkMode& mode, bool fitting, std::optional<qint64> freeSlots,
                             bool hasLiveMode);
/// "RF1: 100 / 128 free".
[[nodiscard]] QString freeSlotsText(qint64 rfChannelId, qint64 freeSlots);
/// The side's free slots on the device's RF channel without its own link.
[[nodiscard]] std::optional<qint64> freeSlots(const StationRead& store, const MobileDevice& device, bool iem);

} // namespace LinkModeActions
