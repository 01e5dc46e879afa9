#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

/// The desktop services of the machine the tests run on, as the tests of the
/// application's real platform parts use them: scripts/run-tests.sh starts a
/// DNS-SD daemon on loopback and an unlocked Secret Service beside the tests
/// (scripts/test-services.sh). A test that needs one skips, saying why, where
/// it is not there:
///
///     if (const std::optional<QString> missing = SystemServices::dnsSdMissing())
///         QSKIP(qPrintable(*missing));
///     PublishedService station(SystemServices::uniqueName("Stage"), "_https._tcp", port);
///     QVERIFY2(station.waitEstablished(), qPrintable(station.error()));
namespace SystemServices {

/// Why the system's DNS-SD daemon (or avahi-publish) cannot be used here;
/// nothing when it can.
[[nodiscard]] std::optional<QString> dnsSdMissing();
/// Why no Secret Service answers on the session bus; nothing when one does.
[[nodiscard]] std::optional<QString> keyringMissing();
/// Why nothing can be stored in the session's keyring: no Secret Service, or
/// a login keyring this run cannot unlock (one made outside the test
/// services, with another password); nothing when a store goes through.
[[nodiscard]] std::optional<QString> keyringUnwritable();
/// A service instance name that no test running beside this one uses.
[[nodiscard]] QString uniqueName(const QString& base);
/// Unlocks the test keyring again after a test locked it, with the password
/// it was started with; false (with the reason logged) when it cannot.
bool unlockTestKeyring();
/// Locks the keyring's default collection, as the desktop does after a
/// while; false (with the reason logged) when it cannot.
bool lockKeyring();

} // namespace SystemServices

typedef struct _GDBusConnection GDBusConnection;

/// Counts the unlock prompts the Secret Service is asked to show (each call
/// of a prompt object's Prompt, which libsecret makes for every prompt the
/// daemon hands it) for as long as it lives, by a monitor of the session bus
/// on a connection of its own. The test keyring has no prompter, so a prompt
/// there ends at once as a dismissed one; the watch still sees it asked.
///
///     SecretPromptWatch prompts;
///     QVERIFY2(prompts.watching(), qPrintable(prompts.error()));
///     …
///     QCOMPARE(prompts.count(), 0);
class SecretPromptWatch
{
public:
    SecretPromptWatch();
    ~SecretPromptWatch();
    SecretPromptWatch(const SecretPromptWatch&) = delete;
    SecretPromptWatch& operator=(const SecretPromptWatch&) = delete;

    [[nodiscard]] bool watching() const { return m_connection != nullptr; }
    /// Why it does not watch.
    [[nodiscard]] const QString& error() const { return m_error; }
    /// The prompts asked for so far, once the bus has passed on to the watch
    /// every call this process made before (a mark sent behind them).
    [[nodiscard]] int count();

    /// What the monitor counts, on GDBus's worker thread.
    struct Counts
    {
        std::atomic<int> prompts{0};
        std::atomic<int> marks{0};
    };

private:
    Counts m_counts;
    GDBusConnection* m_connection = nullptr;
    QString m_error;
};

/// One service announced through the system's DNS-SD daemon for as long as
/// the object lives (an avahi-publish process, ended with it). It points at
/// this machine's host name, which the loopback-only daemon resolves to
/// 127.0.0.1.
class PublishedService
{
public:
    PublishedService(QString name, const QString& type, quint16 port, const QStringList& txt = {});
    ~PublishedService();
    PublishedService(const PublishedService&) = delete;
    PublishedService& operator=(const PublishedService&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }
    /// Waits until the daemon announces the service under its name.
    [[nodiscard]] bool waitEstablished(int timeoutMs = 5000);
    /// Withdraws the service now.
    void withdraw();
    /// What avahi-publish said, for a failure's message.
    [[nodiscard]] QString error() const { return m_output; }

private:
    QString m_name;
    QProcess m_process;
    QString m_output;
};
