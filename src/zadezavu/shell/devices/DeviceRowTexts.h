#pragma once

#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QString>
#include <optional>

class StationRead;

/// The texts and values of one row of the mobile devices table, read from
/// the store's mirror (widget-free, so the rules are tested without a window).
namespace DeviceRowTexts {

/// The outputs the MIC plays, one-based and comma-joined ("1,4"); "–" for none.
[[nodiscard]] QString outputsText(const StationRead& store, const MobileDevice& device);
[[nodiscard]] QString outputsTip(const StationRead& store, const MobileDevice& device);
/// "IN n" of the input feeding the IEM; "–" for none.
[[nodiscard]] QString inputText(const StationRead& store, const MobileDevice& device);
[[nodiscard]] QString inputTip(const StationRead& store, const MobileDevice& device);
/// The IEM part of a device without one: "SKM: no IEM" for an SKM, "—" for
/// an unknown type; nothing for an SEK.
[[nodiscard]] std::optional<QString> noIEMText(const MobileDevice& device);
[[nodiscard]] QString noIEMTip();

/// MIC link quality, only while the device is reachable.
[[nodiscard]] std::optional<qint64> micLqiValue(const MobileDevice& device);
/// IEM link quality, only with an IEM link and while reachable.
[[nodiscard]] std::optional<qint64> iemLqiValue(const MobileDevice& device);

/// "identify" is the boolean true.
[[nodiscard]] bool identifying(const MobileDevice& device);
[[nodiscard]] QString identifyTip(bool on);
[[nodiscard]] QString expandTip(bool expanded);

[[nodiscard]] QString micLevelTip(const StationRead& store, const MobileDevice& device);
[[nodiscard]] QString iemLevelTip(const StationRead& store, const MobileDevice& device);

/// What the IEM level cell reads: the input, its "inputSource" and whether
/// the link is stereo, with the cell's tooltip.
struct IEMMeter
{
    std::optional<AudioPort> input;
    std::optional<QString> source;
    std::optional<LinkMode> mode;
    bool stereo = false;
    QString tip;
};
[[nodiscard]] IEMMeter iemMeter(const StationRead& store, const MobileDevice& device);

} // namespace DeviceRowTexts
