#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/d6000/D6KCodec.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class D6000Manager;

/// What the Digital 6000 family writes to its receivers: the gate every
/// write passes (planned receivers, the family's mode, locks, the link),
/// the channel setters and receiver settings, the value limits each
/// receiver reported (which the setters and the coordination read), and
/// what follows a write: the read-back poll 0.4 s later, the notice that
/// another computer changed a receiver, the notice that a transmitter
/// setting waits for its IR sync.
///
///     D6KWrites& writes = D6000Manager::shared().writes();
///     if (auto why = writes.writeBlockReason(id)) showRefusal(*why);
///     writes.setMute(channel, true);     // one datagram, read back 0.4 s later
///
/// Writes go through the receiver's device (D6KDevice::write): in the order
/// made, each kept until it is read back, so an older value never lands
/// after a newer one. Owned by the manager; reads the receivers through it.
/// GUI thread.
class D6KWrites final
{
public:
    /// A write, and a changed counter, are read back this much later.
    static constexpr qint64 kRepollDelayMs = 400;
    static constexpr qint64 kForeignNoticeMs = 5000;
    /// The transmitter-sync notice is shown once per burst of this length.
    static constexpr qint64 kSyncNoticeMs = 4000;

    using Limits = QMap<QString, QMap<QString, D6KLimit>>;

    explicit D6KWrites(D6000Manager& manager);

    // ---- the gate --------------------------------------------------------------------------
    /// Why nothing may be written to the receiver now (interface language);
    /// nothing when writing is allowed.
    [[nodiscard]] std::optional<QString> writeBlockReason(const QString& receiverId) const;
    /// The write gate: a planned-only receiver gets the planning toast, a
    /// blocked one its reason (lastMessage and toast); otherwise the tree goes
    /// out as one datagram and the receiver is polled 0.4 s later. True when
    /// the datagram went out.
    bool write(const QString& receiverId, const JSONValue& message);
    /// Sends a walk-test tree past the gate's poll; nothing when the receiver
    /// is blocked (writes) or unreachable, whose reason is returned.
    std::optional<QString> sendWalkTest(const QString& receiverId, const JSONValue& message, bool isWrite);
    /// Polls the receiver now; nothing without a link.
    void requestPoll(const QString& receiverId);
    /// Notes a write of this application to the receiver now: a refusal in
    /// the next 3 s is told, a changed counter in the next 5 s is its own.
    void noteOwnWrite(const QString& receiverId);

    // ---- channel writes --------------------------------------------------------------------
    /// Trims the name and cuts it to the receiver's length limit; a planned
    /// receiver keeps it in the plan, otherwise it is written (and a planned
    /// copy of the channel follows it).
    void setName(const D6KChannel& channel, const QString& name);
    /// Refuses a frequency off the channel's range or step (lastMessage only);
    /// a planned receiver keeps it in the plan, otherwise it is written.
    /// These three say whether a datagram went out.
    bool setCarrier(const D6KChannel& channel, qint64 kHz);
    bool setBankChannel(const D6KChannel& channel, const QString& bank, qint64 bankChannel);
    bool setMute(const D6KChannel& channel, bool on);
    void setEncryption(const D6KChannel& channel, bool on);
    void setAFOut(const D6KChannel& channel, qint64 dB);
    /// Stores the transmitter gain for the next IR sync (and stops ignoring it).
    void setSyncGain(const D6KChannel& channel, qint64 dB);
    /// Stores the transmitter low-cut index for the next IR sync (and stops ignoring it).
    void setSyncLowCut(const D6KChannel& channel, qint64 index);
    /// Stores another sync setting ("display", "cable_emulation", "auto_lock")
    /// for the next IR sync, its ignore flag left as it is.
    void setSyncSetting(const D6KChannel& channel, const QString& key, qint64 value);
    /// Marks a sync setting "no sync" (key "gain", "display", …) or takes the mark off.
    void setSyncIgnored(const D6KChannel& channel, const QString& key, bool ignored);
    /// Asks the receiver to show itself; past the write gate, also in View only.
    void identify(const D6KChannel& channel);
    /// Applies each present value to every listed channel that differs.
    void applyCommon(const D6KCommonValues& values, const QSet<QString>& ids);

    // ---- receiver settings -----------------------------------------------------------------
    /// Writes the trimmed name; a blank name does nothing.
    void setDeviceName(const QString& receiverId, const QString& name);
    /// Only while the family is online; otherwise one message and nothing sent.
    void setClock(const QStringList& receiverIds, qint64 value);
    /// Mode 0 automatic, 1 static with mDNS, 2 static; says how to find the
    /// receiver again when the settings went out.
    void setNetwork(const QString& receiverId, int mode, const QString& ip, const QString& mask,
                    const QString& gateway);
    void setDanteNetwork(const QString& receiverId, bool automatic, const QString& ip, const QString& mask,
                         const QString& gateway);
    void setBooster(const QStringList& receiverIds, bool on);
    /// The percentage clamped to 0…100.
    void setBrightness(const QStringList& receiverIds, qint64 percent);
    /// The clock choices the receiver describes, else the four usual ones.
    [[nodiscard]] QList<D6KCodec::ClockOption> clockOptions(const QString& receiverId) const;

    // ---- limits ----------------------------------------------------------------------------
    /// Receiver id → "/"-joined path → what the receiver reported of it.
    [[nodiscard]] const Limits& limits() const { return m_limits; }
    /// A receiver's answer to a limits question.
    void limitsReported(const QString& receiverId, const JSONValue& answer);
    /// Forgets every receiver's limits (a work session was opened).
    void clearLimits();
    /// The receiver's description of the path; rx2 falls back on rx1's.
    [[nodiscard]] std::optional<D6KLimit> limit(const QString& receiverId, const QString& path) const;
    /// Whether the frequency lies within the channel's carrier limits (ends
    /// included, the reported order kept) and on its step counted from 0 kHz.
    [[nodiscard]] bool validCarrier(const D6KChannel& channel, qint64 kHz) const;
    /// A channel's carrier limits (kHz) from the receiver's "<node>/carrier"
    /// limit, 470100–713900 and 25 where it reported none; low ≤ high, a
    /// step below 2 counts as 1.
    [[nodiscard]] D6KCodec::CarrierRange carrierRange(const QString& receiverId, const QString& node) const;

    // ---- after a write ---------------------------------------------------------------------
    /// Polls the receiver 0.4 s from now, when it still has a link.
    void repoll(const QString& receiverId);
    /// Another computer changed the receiver: a toast with its name, at most
    /// once per 5 s per receiver (kept across reloads).
    void noteForeignChange(const QString& receiverId);
    /// A transmitter setting was stored on the receiver for its next IR
    /// sync: one notice per 4 s, none when the write was refused.
    void syncStaged(const QString& receiverId);

private:
    /// Writes one value under the channel's node ("rx1"/"rx2").
    bool writeChannel(const D6KChannel& channel, const QStringList& path, const JSONValue& value);
    /// The receiver's limits, or none.
    [[nodiscard]] const D6KCodec::Limits& limitsOf(const QString& receiverId) const;

    D6000Manager& m_manager;
    Limits m_limits;
    QMap<QString, QDateTime> m_lastForeignNotice;
    std::optional<QDateTime> m_lastSyncNotice;
};

/// The one-line notice after a transmitter setting was stored on a receiver
/// for its next IR sync: at most one per 4 s, none when the write was refused.
class D6KSyncNotice
{
public:
    static void staged(const QString& receiverId);
};
