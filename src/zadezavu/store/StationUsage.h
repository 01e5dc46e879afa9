#pragma once

#include "foundation/data/JSONValue.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QDateTime;
class StationConnection;
class StationNotifier;
class StationRead;
class StoreNotices;
class UsageMark;
class WriteGate;

/// Who may write to a base-station tab's station: the user's own view-only
/// lock, and for a station other users share its usage mark (who controls
/// it) and the application's own claim on it. A face of one tab's store,
/// owning the mark's rules (UsageMark); handed to what follows or changes
/// them where it is made (WriteTab). The changes are told as
/// StationRead::controlChanged and userLockChanged.
/// GUI thread.
class StationUsage
{
public:
    /// Made by the tab's store over its parts; `mark` is its own from now on.
    StationUsage(std::unique_ptr<UsageMark> mark, const StationRead& read, StationConnection& connection,
                 WriteGate& gate, StationNotifier& notifier, const StoreNotices& notices);
    ~StationUsage();
    StationUsage(const StationUsage&) = delete;
    StationUsage& operator=(const StationUsage&) = delete;

    static constexpr qint64 kClaimRenewMs = 20'000;
    static constexpr int kClaimTimer = 30;
    static constexpr int kUsageNameMaxChars = 40;

    /// The user's own view-only lock.
    [[nodiscard]] bool userLock() const;
    void setUserLock(bool on);

    [[nodiscard]] bool isOwnTag(const QString& text) const;
    [[nodiscard]] std::optional<JSONValue> usagemark() const;
    /// The name in another user's live mark; nothing when free, own, released or stale.
    [[nodiscard]] std::optional<QString> otherUser() const;
    [[nodiscard]] std::optional<QDateTime> usagemarkTimestamp() const;
    [[nodiscard]] std::optional<QDateTime> otherUserSince() const;
    [[nodiscard]] bool holdingControl() const;
    [[nodiscard]] bool overrideUsagemark() const;
    [[nodiscard]] std::optional<QString> controlTakenBy() const;
    /// The user closed the notice: forgets who took control, nothing else.
    void clearControlTakenBy();
    [[nodiscard]] QDateTime usagemarkChangedAt() const;
    [[nodiscard]] bool otherMarkStale() const;
    [[nodiscard]] QDateTime lastWriteAt() const;
    [[nodiscard]] QDateTime lastUsageClaim() const;
    void noteUsagemark(const JSONValue& value);
    void updateStale();
    QCoro::Task<bool> claimUsage(bool force);
    QCoro::Task<> takeControl();
    QCoro::Task<> releaseControl();
    QCoro::Task<> controlTick();
    void resetControlState();

private:
    std::unique_ptr<UsageMark> m_mark;
    const StationRead& m_read;
    StationConnection& m_connection;
    WriteGate& m_gate;
    StationNotifier& m_notifier;
    const StoreNotices& m_notices;
};
