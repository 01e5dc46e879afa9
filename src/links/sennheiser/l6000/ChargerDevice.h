#pragma once

#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceUnit.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QDateTime>
#include <QList>
#include <optional>

/// What a charger takes writes of.
enum class ChargerField : quint8 { name };

/// The steps of one charger's routine.
enum class ChargerStep : quint8 {
    fullRead, ///< a full read while its subscription keeps it current
    renew,    ///< the next subscribe batch
};

/// One L 6000 charger as its manager reaches it through one target: the
/// record its views read, the name limit it reported and its rename in
/// flight, a pending name write, and its subscription: a standing SSC link
/// to where its last read answered, on which batches renew every 8 s and
/// whose notifications keep the bays current between full reads.
///
///     device.subscribe(factory).start();          // fresh state; the next tick subscribes
///     device.subscriptionTick(now);               // every 2 s: renewal, going quiet
///     device.heard(ChargerCodec::readSubscriptionDatagram(json), now);
///     device.subscriptionActive(now);             // confirmed, no pause, answered < 20 s ago
///
/// The record keeps the name the charger reports until the charger
/// confirmed the newest write (its echo or the read-back), then shows that
/// one. GUI thread.
class ChargerDevice final : public DeviceUnit<ChargerInfo, ChargerStep, ChargerField, QString>
{
public:
    /// A subscribed charger is read in full this often.
    static constexpr qint64 kFullReadMs = 30000;
    static constexpr qint64 kRenewMs = 8000;
    /// A batch unanswered this long leaves the subscription unconfirmed.
    static constexpr qint64 kUnansweredMs = 6000;
    /// A subscription is active while its last confirming answer is younger.
    static constexpr qint64 kActiveMs = 20000;
    static constexpr qint64 kRefusalPauseMs = 60000;

    /// A charger first heard of through `target`; its record is `record`.
    ChargerDevice(DeviceTarget target, ChargerInfo record);

    /// The record of a read through `target` that answered as a charger at
    /// `now`: its serial, else its host, else the target's key as its id;
    /// the name it reported (empty when it told none).
    [[nodiscard]] static ChargerInfo readInfo(const SSCFetchResult& result, const DeviceTarget& target,
                                              const QDateTime& now);
    /// The record of a typed address that never answered.
    [[nodiscard]] static ChargerInfo silentInfo(const DeviceTarget& target);

    /// A read answered at `endpoint`: the record becomes `info`.
    void answered(ChargerInfo info, const SSCEndpoint& endpoint, const QDateTime& now);
    /// A read went unanswered or the target left the browse: the record
    /// stays, marked with the reason.
    void unanswered(const QString& error);
    /// Where the last good read answered; no host before one.
    [[nodiscard]] const SSCEndpoint& endpoint() const { return m_endpoint; }
    /// A subscribed charger's full read is due (30 s after the last, or asked for).
    [[nodiscard]] bool fullReadDue(const QDateTime& now) const
    {
        return schedule().due(ChargerStep::fullRead, now);
    }
    /// The next pass reads it in full, subscribed or not.
    void askFullRead() { schedule().makeDue(ChargerStep::fullRead); }

    // ---- the subscription ----------------------------------------------------------------------
    /// A new subscription link (not started: the caller connects to it and
    /// starts it) with a fresh state; its first batch goes at the next tick.
    DeviceLink& subscribe(DeviceLink::TransportFactory factory);
    [[nodiscard]] bool subscribed() const { return m_sub.has_value(); }
    [[nodiscard]] const std::optional<ChargerSubState>& subState() const { return m_sub; }
    [[nodiscard]] bool subscriptionActive(const QDateTime& now) const;
    /// One tick: a pause that ran out ends, an unanswered batch makes the
    /// subscription unconfirmed, a due renewal sends the batch.
    void subscriptionTick(const QDateTime& now);
    /// What a datagram of the link did.
    struct Heard
    {
        /// It refused the subscription (the pause began).
        bool refused = false;
        /// The record changed (values, or only when it was heard).
        bool changed = false;
        /// Only a full read can rebuild the bays it named.
        bool needsFullRead = false;
    };
    Heard heard(const ChargerCodec::SubscriptionDatagram& datagram, const QDateTime& now);
    /// Sends the cancels and forgets the state; the link stays until
    /// closeUnsubscribed() with the number returned.
    quint64 unsubscribe();
    /// Closes the link an unsubscribe() left, unless a new subscription took its place.
    void closeUnsubscribed(quint64 subscription);

    // ---- the name ------------------------------------------------------------------------------
    /// The name limit the charger reported; nothing before it was asked.
    [[nodiscard]] const std::optional<qint64>& nameLimit() const { return m_nameLimit; }
    void setNameLimit(qint64 limit) { m_nameLimit = limit; }

    /// A rename of the charger was asked (the name as typed); its write id.
    quint64 renameAsked(const QString& name);
    /// The name goes out cut to the charger's limit: a newer write of it,
    /// which wins (ids as renameAsked()); the same id when nothing was cut.
    quint64 renameCut(quint64 id, const QString& written);
    /// The rename of write `id` ended: accepted, the charger's name is
    /// `written` now; otherwise every name write of this rename goes.
    void renameEnded(quint64 id, ChargerNameWrite result, const QString& written);
    /// The charger took `name` through another of its targets.
    void nameTaken(const QString& name);
    /// A rename is in flight.
    [[nodiscard]] bool renaming() const { return writes().has(ChargerField::name); }

private:
    void send(const QList<JSONValue>& messages);

    std::optional<qint64> m_nameLimit;
    SSCEndpoint m_endpoint{QString(), SSCEndpoint::kDefaultPort, std::nullopt};
    std::optional<ChargerSubState> m_sub;
    quint64 m_subscription = 0;
};
