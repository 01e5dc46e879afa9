#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

/// Generic secrets kept outside the application's files, one per
/// (service, account) pair: the user's Secret Service keyring in the
/// application (LibsecretStore), a map in memory in tests and self-checks
/// (MemorySecretStore).
///
/// Implementations are safe to call from any thread. Calls may block for a
/// round trip to the keyring daemon; none of them asks the user anything but
/// unlock(). A locked keyring is neither read nor written: its calls give
/// nothing and locked() says why.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    /// Stores the secret for the account, replacing an existing one in the
    /// same step. False when the store refused; the previous secret is then
    /// still in place.
    virtual bool store(const QString& service, const QString& account, const QByteArray& secret) = 0;
    /// The stored secret; nothing when there is none or the store failed.
    [[nodiscard]] virtual std::optional<QByteArray> lookup(const QString& service,
                                                           const QString& account) = 0;
    /// True when an item exists for the account, without reading its secret.
    [[nodiscard]] virtual bool contains(const QString& service, const QString& account) = 0;
    /// Deletes the account's item; true when none remains afterwards.
    virtual bool remove(const QString& service, const QString& account) = 0;
    /// The accounts holding an item under the service, in no given order.
    [[nodiscard]] virtual QStringList accounts(const QString& service) = 0;
    /// Why the store cannot be reached now (no keyring daemon, no session
    /// bus), for the log; nothing while it can. Known after a call failed.
    [[nodiscard]] virtual std::optional<QString> unavailable() { return std::nullopt; }
    /// True when the last call found the keyring locked (it is reachable,
    /// but gives and takes nothing until the user unlocks it).
    [[nodiscard]] virtual bool locked() { return false; }
    /// Asks the desktop to unlock the keyring: its own prompt, so the call
    /// blocks until the user answers and never belongs on the GUI thread.
    /// True when the keyring is unlocked afterwards; a dismissed prompt
    /// leaves it locked.
    virtual bool unlock() { return !locked(); }
};
