#pragma once

#include "foundation/data/JSONValue.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QDateTime;
class ZadezavuStore;

/// Who may write to a base-station tab's station: the user's own view-only
/// lock, and for a station other users share its usage mark (who controls
/// it) and the application's own claim on it. Handed to what follows or
/// changes them where it is made, or taken from a tab's handle through
/// of(); the rules are UsageMark's, the changes are told as
/// StationRead::controlChanged and userLockChanged. GUI thread.
class StationUsage
{
public:
    /// A tab's handle seen as this face, nullptr for none.
    [[nodiscard]] static StationUsage* of(const std::shared_ptr<ZadezavuStore>& store);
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
    friend class ZadezavuStore;
    explicit StationUsage(ZadezavuStore& store)
        : m_store(store)
    {
    }
    [[nodiscard]] ZadezavuStore& store() { return m_store; }
    [[nodiscard]] const ZadezavuStore& store() const { return m_store; }

    ZadezavuStore& m_store;
};
