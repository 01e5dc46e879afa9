#pragma once

#include <QString>

/// The command lines of what a Shure receiver page asks of a receiver the
/// same way in every family on the line engine (Axient Digital, ULX-D):
/// the page names the intent, the family's manager sends the line.
///
///     manager.engine().send(PSMCommandKind::write, host, ShureReceiverWrites::muteLine(2, true)); // "SET 2
///     AUDIO_MUTE ON"
namespace ShureReceiverWrites {

/// "SET n AUDIO_MUTE ON" or "… OFF".
[[nodiscard]] QString muteLine(int index, bool on);
/// "SET n FLASH ON": a channel's identify.
[[nodiscard]] QString identifyLine(int index);
/// "SET FLASH ON": the whole receiver's identify.
[[nodiscard]] QString identifyReceiverLine();

} // namespace ShureReceiverWrites
