#pragma once

#include "platform/SecretStore.h"

#include <QElapsedTimer>
#include <QMutex>

typedef struct _GError GError;

/// SecretStore over the desktop's Secret Service (GNOME Keyring, KWallet's
/// bridge, KeePassXC) through libsecret. Each item carries the attributes
/// "service" and "account" under this application's own schema and lives in
/// the default collection.
///
/// Every call is a synchronous D-Bus round trip to the keyring daemon. The
/// asynchronous libsecret calls need a running GLib main context, which a Qt
/// event loop only iterates when Qt happens to use the GLib dispatcher, so
/// the synchronous ones are used; they are safe on any thread, and the bulk
/// users (the settings export and import) call them from a worker thread.
///
/// A locked keyring is asked nothing that would make the daemon prompt (a
/// prompt holds the calling thread until the user answers): reads search
/// without unlocking and take only unlocked items (libsecret's lookup would
/// unlock a locked one it finds), stores and deletes first ask whether the
/// default collection is locked, and a read that found nothing readable asks
/// it afterwards, so locked() tells a locked keyring from an empty one. Only
/// unlock() prompts.
class LibsecretStore final : public SecretStore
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

    /// After a failure, reads give nothing for this long without asking the
    /// daemon again (a missing bus may take a while to say so each time);
    /// stores and deletes always try.
    static constexpr qint64 kRetryMs = 30'000;

    /// True when the session bus has, or can start, a Secret Service.
    [[nodiscard]] static bool serviceAvailable();

private:
    /// Takes ownership of the error; records the outcome of a call (the
    /// messages name the operation and the account, never a secret).
    bool failed(GError* error, const char* what, const QString& account);
    [[nodiscard]] bool skip();
    /// Asks whether the default collection is locked and records it; false
    /// when it is not, when there is none, or when the service cannot say.
    bool checkLocked();

    QMutex m_mutex;
    std::optional<QString> m_unavailable;
    bool m_locked = false;
    QElapsedTimer m_failedAt;
};
