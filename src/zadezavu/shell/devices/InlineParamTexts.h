#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamSpec.h"
#include "records/zadezavu/MobileDevice.h"

#include <QString>
#include <optional>

/// The rules of the device table's inline settings cells and name cell:
/// what a cell shows for a raw value, which values stand out, the
/// tooltips and the cleaning of a typed name. Widget-free; the current
/// language on every call.
namespace InlineParamTexts {

/// The low-cut value that means off: 60 for an SKM, 20 for every other device.
[[nodiscard]] qint64 lowCutOffValue(const MobileDevice& device);
/// The whole-number low cut of a value and whether it is the off value.
struct LowCut
{
    std::optional<qint64> hz;
    bool off = false;
};
[[nodiscard]] LowCut lowCut(const MobileDevice& device, const std::optional<JSONValue>& value);

/// A number, or a text that reads as one; 0 for anything else.
[[nodiscard]] double number(const std::optional<JSONValue>& value);
/// A slider's number with " dB" when the unit is exactly "dB" (the balance
/// has its own text, FaderStyle::balanceText).
[[nodiscard]] QString numberText(double value, const QString& unit);
/// Where a fader starts: the number (or numeric text), else the range minimum.
[[nodiscard]] double faderStart(const std::optional<JSONValue>& value, double minimum);
/// On exactly when the value is the boolean true.
[[nodiscard]] bool toggleOn(const std::optional<JSONValue>& value);

/// The cell text of a choice: "OFF", "Mom.", "Latch." for the command
/// button and the cable emulation's "Off"; the label itself otherwise.
[[nodiscard]] QString shortLabel(const QString& key, const QString& label,
                                 const std::optional<JSONValue>& value);
/// Whether the value is drawn in the accent colour.
[[nodiscard]] bool isUnusual(const QString& key, const std::optional<JSONValue>& value);

/// " — can’t be changed: " and the reason, else " — click to change".
[[nodiscard]] QString changeEnding(const std::optional<QString>& readOnlyReason);
[[nodiscard]] QString choiceTip(const ParamSpec& spec, const MobileDevice& device,
                                const std::optional<JSONValue>& value,
                                const std::optional<QString>& readOnlyReason);
[[nodiscard]] QString sliderTip(const ParamSpec& spec, const QString& text);
[[nodiscard]] QString toggleTip(const ParamSpec& spec, bool on);

/// A typed name as it is saved: device-name characters only, cut to 16,
/// then without spaces at both ends.
[[nodiscard]] QString cleanedName(const QString& text);
/// The text a name field opens with: the raw "name" (else the display name),
/// device-name characters only, cut to 16.
[[nodiscard]] QString editText(const MobileDevice& device);
/// The name to send for an entered text; nothing when it is empty after
/// cleaning or equal to the device's "name".
[[nodiscard]] std::optional<QString> nameToSend(const MobileDevice& device, const QString& text);
[[nodiscard]] QString nameTip(const MobileDevice& device, const std::optional<QString>& readOnlyReason);

} // namespace InlineParamTexts
