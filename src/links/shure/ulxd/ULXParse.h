#pragma once

#include "links/shure/common/ShureReplies.h"
#include "links/shure/ulxd/ULXRecords.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// What one batch of a ULX-D receiver's messages told besides the record
/// it changed.
struct ULXBatch : ShureReplies::Batch
{
    /// The receiver reported a finished key renewal ("COMPLETED").
    bool keyRenewed = false;

    friend bool operator==(const ULXBatch&, const ULXBatch&) = default;
};

/// The ULX-D receiver's replies read into its records. Pure functions:
/// values of another shape leave a field absent or change nothing; nothing
/// here fails. The receiver's markers for "unknown" (255, 65535, "UNKN",
/// "UNKNOWN" for the power source) leave a field absent; RF levels travel
/// as dBm + 128, audio levels as dBFS + 50, gain as dB + 18.
///
///     ULXDevice rx(u"10.0.0.5"_s, 4);
///     const ULXBatch batch = ULXParse::read({u" REP 1 CHAN_NAME {VOX} "_s}, rx, now);
///     // rx.channels[0].name == "VOX", batch.logged == {"< REP 1 CHAN_NAME {VOX} >"}
namespace ULXParse {

/// The four keys whose replies never reach the log.
[[nodiscard]] const QSet<QString>& meterKeys();

/// One channel-level reply (key upper-cased, value as it came) onto the
/// channel; a key of none of the 29 channel keys changes nothing.
void applyChannel(const QString& key, const QString& value, ULXChannel& channel, const QDateTime& now);
/// The value of a "SAMPLE n ALL" message: antenna, RF level and audio
/// level; fewer than three fields change nothing.
void applySample(const QString& value, ULXChannel& channel, const QDateTime& now);

/// Reads a batch of message texts (the untrimmed insides of "< … >", in
/// arrival order) into the receiver's record: `lastSeen` = now; receiver
/// keys for no channel or one below 1 (a new MODEL fits the channel list
/// to 4, 2 or 1 channels, keeping those that stay); channel keys for a
/// channel the record has; samples; refusals. Texts that do not parse are
/// skipped.
[[nodiscard]] ULXBatch read(const QStringList& lines, ULXDevice& record, const QDateTime& now);

} // namespace ULXParse
