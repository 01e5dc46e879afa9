#pragma once

#include <QString>
#include <optional>

/// The values and lines of what the Axient page asks of a receiver and of
/// the ShowLink transmitter linked to a channel; AxientManager sends them.
///
///     AXWriteLines::slotLine(2, 1, AXSlotSetting::rfOutput, AXWriteLines::rfOutputValue(true))
///     // "SET 2 SLOT_RF_OUTPUT 1 RF_MUTE"
namespace AXWriteLines {

/// The ShowLink offset the page offers, in dB.
inline constexpr int kMinOffsetDb = -12;
inline constexpr int kMaxOffsetDb = 21;

/// The ShowLink transmitter's settings a channel's slot carries.
enum class Slot : quint8 { offset, rfOutput, powerMode, inputPad, polarity, txName };

/// "SET n key slot value".
[[nodiscard]] QString slotLine(int index, int slot, Slot setting, const QString& value);
/// The offset's value for an offset in dB: limited to −12…21, plus 12.
[[nodiscard]] QString offsetValue(int dB);
/// "RF_MUTE" when muted, "RF_ON" otherwise.
[[nodiscard]] QString rfOutputValue(bool mute);
/// "0" with the −12 dB pad in, "12" without.
[[nodiscard]] QString padValue(bool on);
/// "NEGATIVE" when inverted, "POSITIVE" otherwise.
[[nodiscard]] QString polarityValue(bool inverted);
/// A transmitter name cleaned and braced; none when nothing is left.
[[nodiscard]] std::optional<QString> txNameValue(const QString& name);
/// "SET DEVICE_ID {name}" of the name cleaned; none when nothing is left.
[[nodiscard]] std::optional<QString> receiverNameLine(const QString& name);

} // namespace AXWriteLines
