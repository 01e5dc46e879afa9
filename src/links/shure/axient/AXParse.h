#pragma once

#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/ShureReplies.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// What one batch of an Axient Digital receiver's messages told besides
/// the record it changed.
using AXBatch = ShureReplies::Batch;

/// The Axient Digital receiver's replies read into its records. Pure
/// functions: values of another shape leave a field absent or change
/// nothing; nothing here fails. Values that stand for none (255, 65535,
/// "UNKNOWN", "UNKN", "--,--") leave the field absent; levels travel as the
/// level plus 120.
///
///     AXDevice rx(u"10.0.0.5"_s, 4);
///     const AXBatch batch = AXParse::read({u" REP 1 CHAN_NAME {VOX} "_s}, rx, now);
///     // rx.channels[0].name == "VOX", batch.logged == {"< REP 1 CHAN_NAME {VOX} >"}
namespace AXParse {

/// The eight keys whose replies never reach the log.
[[nodiscard]] const QSet<QString>& meterKeys();

/// One channel-level reply (key upper-cased, value as it came) onto the channel.
void applyChannel(const QString& key, const QString& value, AXChannel& channel, const QDateTime& now);
/// A "SLOT_…" reply whose value is the slot number (1…8), a blank and the
/// slot value (one pair of enclosing braces removed); creates the slot
/// (status "EMPTY") for any slot key. Another shape changes nothing.
void applySlot(const QString& key, const QString& value, AXChannel& channel);
/// The value of a "SAMPLE n ALL" message: quality, audio peak and RMS,
/// antenna status and one RF level per antenna; fewer than 5 fields change nothing.
void applySample(const QString& value, AXChannel& channel, const QDateTime& now);

/// Reads a batch of message texts (the untrimmed insides of "< … >", in
/// arrival order) into the receiver's record: `lastSeen` = now; receiver
/// keys for no channel or one below 1 (a new MODEL fits the channel list:
/// 2 for "AD4D", else 4, keeping the channels that stay); channel keys for
/// a channel the record has; samples; refusals. Texts that do not parse
/// are skipped.
[[nodiscard]] AXBatch read(const QStringList& lines, AXDevice& record, const QDateTime& now);

} // namespace AXParse
