#pragma once

#include "platform/SecretStore.h"

#include <QHash>
#include <QMutex>
#include <QSet>

/// A SecretStore in memory, for tests and self-checks. Accounts can be made
/// to fail so that callers' handling of a refusing keyring can be checked.
class MemorySecretStore final : public SecretStore
{
public:
    bool store(const QString& service, const QString& account, const QByteArray& secret) override;
    [[nodiscard]] std::optional<QByteArray> lookup(const QString& service, const QString& account) override;
    [[nodiscard]] bool contains(const QString& service, const QString& account) override;
    bool remove(const QString& service, const QString& account) override;
    [[nodiscard]] QStringList accounts(const QString& service) override;

    [[nodiscard]] std::optional<QString> unavailable() override;
    [[nodiscard]] bool locked() override;
    bool unlock() override;

    /// Every later store() for the account fails (and changes nothing).
    void failStores(const QString& account, bool fail = true);
    /// As a desktop without a keyring daemon: every call fails and
    /// unavailable() says why, until switched back.
    void setAvailable(bool available);
    /// As a locked keyring: every call gives and takes nothing and locked()
    /// says so; unlock() unlocks it only when `unlockable` (else the user
    /// dismissed the prompt).
    void setLocked(bool locked, bool unlockable = true);
    /// The number of items under all services.
    [[nodiscard]] qsizetype size() const;

private:
    using Key = std::pair<QString, QString>;
    mutable QMutex m_mutex;
    QHash<Key, QByteArray> m_items;
    QSet<QString> m_failingAccounts;
    bool m_available = true;
    bool m_locked = false;
    bool m_unlockable = true;
};
