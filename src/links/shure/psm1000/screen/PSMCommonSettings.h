#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/screen/PSMRequests.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class PSM1000Manager;

/// The common settings sheet's rules: its texts, the power entries, the
/// two RF questions and the writes, each sent only to the channels whose
/// value differs. The channels are read afresh from the manager at the
/// moment of writing. GUI thread; texts in the current language.
namespace PSMCommonSettings {

inline constexpr int kMinLevel = -67;
inline constexpr int kMaxLevel = 0;

/// "Settings – <name>" for one channel, else "Common settings – <n> channels".
[[nodiscard]] QString title(const QList<PSMChannel>& channels);
/// "Stage CH1 IEM 1, P10T 10.0.0.5 CH2 CH 2".
[[nodiscard]] QString names(const PSM1000Manager& manager, const QList<PSMChannel>& channels);
/// The allowed powers with the common one (even where no band allows it), ascending, once each.
[[nodiscard]] QList<int> powerEntries(std::optional<int> common, const QList<int>& allowed);
/// "Aux −10 dBV", "Line +4 dBu", else the number.
[[nodiscard]] QString lineLevelLabel(int level);

/// "Change RF power (<n> channels)?": confirming sets the power where it differs.
[[nodiscard]] PSMConfirm powerConfirm(const QSet<QString>& ids, int mW);
/// "Mute RF (<n> channels)?" / "Unmute RF (<n> channels)?": confirming sends
/// RF_MUTE 1 or 0 where it differs, each followed by its read-back.
[[nodiscard]] PSMConfirm muteConfirm(const QSet<QString>& ids, bool mute);

void applyTxMode(PSM1000Manager& manager, const QSet<QString>& ids, int mode);
void applyLineLevel(PSM1000Manager& manager, const QSet<QString>& ids, int level);
void applyInputLevel(PSM1000Manager& manager, const QSet<QString>& ids, int dB);
/// A typed level: absolute, or relative to each channel's own (channels
/// without one are skipped), kept within -67…0. True when a target was
/// limited (the toast). A value that is not finite or beyond an integer
/// sends nothing.
bool applyLevel(PSM1000Manager& manager, const QSet<QString>& ids, double value, bool relative);
/// "Some values were limited to the allowed range".
[[nodiscard]] QString limitedToast();

} // namespace PSMCommonSettings
