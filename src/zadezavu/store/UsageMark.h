#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

/// Who controls a shared station, as its usage mark tells it, and the
/// application's own hold on it: holding control, having taken it over,
/// who took it away, when the user last wrote and when the mark was last
/// claimed, and whether another user's mark went stale.
///
/// The rules only: it sends and reads nothing. The tab's write path tells
/// it what its requests did, the intake (through the usage face) the
/// mirrored mark; each change of what views show returns true, for its
/// caller to announce. Owned by the usage face (StationUsage). GUI thread.
class UsageMark
{
public:
    UsageMark();

    /// The mark's "usedBy" text; empty when there is none.
    [[nodiscard]] static QString usedBy(const std::optional<JSONValue>& mark);
    /// What claims (a name and a timer in seconds) or clears (empty, 0) a mark.
    [[nodiscard]] static JSONValue body(const QString& usedBy, int timer);

    /// "<name> (Corvaneth Air)", the name trimmed to its first 40 characters.
    [[nodiscard]] static QString usageTag(const QString& userName);
    [[nodiscard]] static QString oldUsageTag(const QString& userName);
    [[nodiscard]] static QString legacyTag();
    /// Whether a mark's name is this application's (any of its tags, or one it claimed with).
    [[nodiscard]] bool isOwnTag(const QString& text) const;

    /// The name in another user's live mark; nothing when free, own, released or stale.
    [[nodiscard]] std::optional<QString> otherUser(const std::optional<JSONValue>& mark) const;
    /// The time the mark itself carries (several member names, numbers as
    /// seconds or milliseconds since 1970, texts only with a zone).
    [[nodiscard]] static std::optional<QDateTime> timestamp(const std::optional<JSONValue>& mark);
    /// The mark's own time, else when this application saw it change.
    [[nodiscard]] std::optional<QDateTime> otherUserSince(const std::optional<JSONValue>& mark) const;

    [[nodiscard]] bool holdingControl() const { return m_holdingControl; }
    [[nodiscard]] bool overrideUsagemark() const { return m_overrideUsagemark; }
    [[nodiscard]] std::optional<QString> controlTakenBy() const { return m_controlTakenBy; }
    [[nodiscard]] QDateTime changedAt() const { return m_changedAt; }
    [[nodiscard]] bool otherMarkStale() const { return m_otherMarkStale; }
    [[nodiscard]] QDateTime lastWriteAt() const { return m_lastWriteAt; }
    [[nodiscard]] QDateTime lastClaim() const { return m_lastClaim; }

    /// The station told a mark: a new name, or the same with a longer timer,
    /// is a change; another user's name while control was held takes it away.
    bool note(const JSONValue& mark);
    /// Another user's mark is stale once it is older than the release time.
    bool updateStale(const std::optional<JSONValue>& mark);
    /// Whether the own claim is older than the renewal period.
    [[nodiscard]] bool claimDue() const;
    /// Whether the user wrote nothing for longer than the release time.
    [[nodiscard]] bool releaseDue() const;
    /// The current user's tag, counted as own from now on (the station's
    /// echo of a claim must already be own).
    QString ownTag();
    /// A write passed the mark now.
    void wrote();
    /// The station took the own claim.
    void claimed();
    /// The user takes control over another user's mark.
    void takeOver();
    /// Control is held (after taking over, whether the station took the claim or not).
    void hold();
    /// The station took the claim now.
    void renewed();
    /// Control given up; the next write claims again.
    void release();
    /// The user closed the notice of who took control.
    bool clearControlTakenBy();
    /// As after a new connection.
    void reset();

private:
    bool m_overrideUsagemark = false;
    bool m_holdingControl = false;
    std::optional<QString> m_controlTakenBy;
    QDateTime m_changedAt;
    bool m_otherMarkStale = false;
    QDateTime m_lastWriteAt;
    QDateTime m_lastClaim;
    QString m_lastSeenUsedBy;
    std::optional<qint64> m_lastSeenTimer;
    QSet<QString> m_ownTags;
};
