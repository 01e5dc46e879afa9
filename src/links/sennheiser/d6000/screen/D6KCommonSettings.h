#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class D6000Manager;

/// The common settings sheet's rules without widgets: its texts, the value
/// the channels share, and what a choice or a typed level writes. Every
/// write goes out at once through the manager; nothing is kept pending.
namespace D6KCommonSettings {

enum class Setting : quint8 { mute, afOut, syncGain, syncLowCut };

/// "Common settings – 3 channels" (the plural also for one).
[[nodiscard]] QString title(qsizetype channels);
/// "Stage RX1 Vox, Stage RX2 Keys": receiver name, the channel and its name.
[[nodiscard]] QString channelList(const D6000Manager& manager, const QList<D6KChannel>& channels);
/// "+6 dB", "0 dB", "-10 dB".
[[nodiscard]] QString afText(qint64 dB);
/// "6 dB", "-6 dB" (no plus sign).
[[nodiscard]] QString gainText(qint64 dB);
/// "30 Hz" … "120 Hz" by the stored index.
[[nodiscard]] const QStringList& lowCuts();
/// The value every channel reports alike; nothing when one differs or reports none.
[[nodiscard]] std::optional<qint64> common(Setting setting, const QList<D6KChannel>& channels);
/// The AF level limits of the channel's output as its receiver describes
/// them (whole dB), −10 and 18 where it does not.
[[nodiscard]] std::pair<qint64, qint64> afBounds(const D6000Manager& manager, const D6KChannel& channel);
/// A picker's choice: written to every channel of the ids (looked up now)
/// that reports another value or none.
void choose(D6000Manager& manager, const QSet<QString>& ids, Setting setting, qint64 value);
/// A typed level (afOut or syncGain), rounded to whole dB: an absolute one
/// as a choice; a relative one added to each shown channel that reports a
/// value, kept within its limits (AF: the receiver's, gain: −6…60), with
/// one toast when any was limited.
void applyLevel(D6000Manager& manager, const QSet<QString>& ids, Setting setting, double value, bool relative,
                const QList<D6KChannel>& shown);

} // namespace D6KCommonSettings
