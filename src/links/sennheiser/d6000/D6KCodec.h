#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// What a reply tells beyond the receiver's record, told by D6KCodec::read
/// as it meets it, in the order of the reply's members (a datagram's
/// members come in key order: audio, device, mm, osc, rx1, rx2, sys). The
/// values given point into the reply: valid during the call only. Every
/// member does nothing unless overridden.
class D6KReplySink
{
public:
    virtual ~D6KReplySink();

    /// device/name, a text.
    virtual void nameReported(const QString& name);
    /// osc/error, the error envelope as it came (SSCErrors reads it).
    virtual void errorsReported(const JSONValue& envelope);
    /// osc/limits, the answer as it came (SSCLimits reads it).
    virtual void limitsReported(const JSONValue& answer);
    /// An answered meter subscription named this "min" (ms) in its "#".
    virtual void meterIntervalGranted(qint64 ms);
    /// An "mm" array was read: the meter fields of the first `rows` channels
    /// are new (none when the rows were unreadable; it is a meter message all the same).
    virtual void metersRead(qsizetype rows);
    /// A change counter "wsm_master_cnt": `branch` 0 for sys, else the channel.
    virtual void counterReported(int branch, qint64 value);
    /// rx<channel>/freq, an object of banks.
    virtual void banksReported(int channel, const JSONValue& banks);
    /// The channel's status list changed after its first: a sync ended, in these words.
    virtual void syncEnded(int channel, const QString& text);
    /// rx<channel>/scan.
    virtual void scanReported(int channel, const JSONValue& scan);
    /// rx<channel>/walktest.
    virtual void walkTestReported(int channel, const JSONValue& walkTest);
};

/// The EM 6000 receiver's SSC, as pure functions: its replies read into the
/// receiver record (D6KReceiver) and the requests the link sends. A reply
/// is one JSON object per datagram naming the paths it answers, a direct
/// answer or a subscription's notification:
///
///     → {"rx1":{"carrier":null,"name":null}}
///     ← {"rx1":{"carrier":548200,"name":"Vox"}}
///     ← {"osc":{"state":{"subscribe":[{"#":{"min":150},"mm":[[175,0,…],[…]]}]}}}
///
///     D6KReceiver receiver(id, name);
///     D6KCodec::read(reply, receiver, sink);   // the record in place, the rest told to sink
///
/// Values of another shape than a member expects change nothing; no input
/// changes the record's shape (two channels, rx1 first) or fails. A meter
/// message ("mm") is read in place: neither the reply nor the record is
/// copied. No network, no clock, no settings but the interface language
/// of the sync texts; any thread.
namespace D6KCodec {

// ---- replies -------------------------------------------------------------------------------

/// Reads every known member of the reply ("device", "audio", "sys", "mm",
/// "rx1", "rx2" and "osc" with its errors, limits and subscription answers,
/// whose trees are read like a reply but for "device" and "audio") into the
/// receiver; false, and nothing read, for a reply that is no object.
bool read(const JSONValue& reply, D6KReceiver& receiver, D6KReplySink& sink);
/// One meter message ("mm"): rows of nine values per channel, nested or
/// flat (18 or more); false when it is no array.
bool readMeters(const JSONValue& mm, D6KReceiver& receiver, qsizetype& rows);
/// The banks of a channel's "freq" object into its table (bank in lower
/// case → bank channel → kHz), merged with what the table held.
void readBanks(const JSONValue& freq, QMap<QString, QMap<qint64, qint64>>& table);
/// Copies display, cable emulation, auto lock and the ignore flags of a
/// channel's "sync_settings" into the record; unreadable ones stay.
void readSyncExtras(const JSONValue& settings, D6KChannel& channel);
/// A flag as a receiver may word it: true/false, or a number (text)
/// whose nearest whole value is non-zero.
[[nodiscard]] std::optional<bool> flag(const JSONValue& value, const QString& key);
/// "<channel>: Sync OK" and the like for a status list that starts with
/// "SyncOK" or "SyncFail"; nothing otherwise. In the interface language.
[[nodiscard]] std::optional<QString> syncResultText(const QStringList& status, const QString& channelName);

// ---- limits --------------------------------------------------------------------------------

/// A receiver's limits table: "/"-joined path → what it reported.
using Limits = QMap<QString, D6KLimit>;
/// A channel's carrier limits in kHz.
struct CarrierRange
{
    qint64 lowKHz = 470100;
    qint64 highKHz = 713900;
    qint64 stepKHz = 25;
};
/// The description of the path; one of rx2 falls back on rx1's.
[[nodiscard]] std::optional<D6KLimit> limit(const Limits& limits, const QString& path);
/// The carrier limits of "<node>/carrier", the defaults where it reported
/// none; low ≤ high, a step below 2 counts as 1.
[[nodiscard]] CarrierRange carrierRange(const Limits& limits, const QString& node);
/// Whether the frequency lies within the carrier limits of the channel's
/// node (ends included, the reported order kept: swapped bounds admit
/// nothing) and on its step counted from 0 kHz.
[[nodiscard]] bool validCarrier(const Limits& limits, int channel, qint64 kHz);
/// The range offered to coordination: the receiver's own only when it lies
/// in a band a receiver can tune and gives a number of candidates the
/// coordinator can walk, else the defaults.
[[nodiscard]] CarrierRange coordinationRange(const CarrierRange& reported);
/// The channel name's length limit; nothing when none above 0 was reported.
[[nodiscard]] std::optional<qint64> nameLimit(const Limits& limits, int channel);
struct ClockOption
{
    qint64 value = 0;
    QString label;
    friend bool operator==(const ClockOption&, const ClockOption&) = default;
};
/// The clock choices the receiver describes, else the four usual ones.
[[nodiscard]] QList<ClockOption> clockOptions(const Limits& limits);

// ---- requests ------------------------------------------------------------------------------

/// The full poll, 70 paths (81 with the network settings feature on).
[[nodiscard]] QList<QStringList> pollPaths();
/// The sync settings polled beyond gain and low cut, under each channel.
[[nodiscard]] const QList<QStringList>& syncExtraLeaves();
/// The transmitter values subscribed under each channel for the sync check.
[[nodiscard]] const QList<QStringList>& syncSkxLeaves();
/// The paths as one tree with null leaves.
[[nodiscard]] JSONValue::Object leafTree(const QList<QStringList>& paths);
/// The subscription request for the tree with the options as its "#".
[[nodiscard]] JSONValue subscribeMessage(const JSONValue::Object& tree, const JSONValue& options);
/// The value subscriptions: one per channel branch that keeps a path, then
/// the system counter's, without the paths in `unsupported` ("/"-joined).
[[nodiscard]] QList<JSONValue> valueSubscriptions(const QSet<QString>& unsupported);
/// The meter subscription at the interval (ms).
[[nodiscard]] JSONValue meterSubscription(qint64 intervalMs);
/// The one-off meter read.
[[nodiscard]] JSONValue meterRead();
/// The full poll without the unsupported paths: one datagram per top-level
/// branch, or with `split` one per path.
[[nodiscard]] QList<JSONValue> poll(const QSet<QString>& unsupported, bool split);
/// The ten limits questions, one path each.
[[nodiscard]] QList<JSONValue> limitsQuestions();
/// One value under a path: {"rx1":{"name":"Vox"}}.
[[nodiscard]] JSONValue tree(const QStringList& path, const JSONValue& value);

// ---- written values read back --------------------------------------------------------------

/// The "/"-joined paths of a written tree's leaves (its values that are no
/// object), in key order.
[[nodiscard]] QStringList leafPaths(const JSONValue& tree);
/// The value the reply reports under the path, directly or in a
/// subscription's answer (the last one that holds it); nothing when none.
[[nodiscard]] std::optional<JSONValue> reported(const JSONValue& reply, const QStringList& path);
/// The reply without the paths, directly and in its subscriptions' answers.
[[nodiscard]] JSONValue without(const JSONValue& reply, const QList<QStringList>& paths);

} // namespace D6KCodec
