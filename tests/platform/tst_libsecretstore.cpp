#include "platform/LibsecretStore.h"
#include "support/SystemServices.h"

#include <QScopeGuard>
#include <QTest>
#include <QUuid>

#include <libsecret/secret.h>

namespace {

/// Locks the default collection as the desktop does after a while or at
/// the user's word; true when it is locked.
bool lockDefaultCollection()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        g_clear_error(&error);
        return false;
    }
    SecretCollection* collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                    SECRET_COLLECTION_NONE, nullptr, &error);
    bool locked = false;
    if (collection) {
        GList* objects = g_list_append(nullptr, collection);
        locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error) > 0;
        g_list_free(objects);
        g_object_unref(collection);
    }
    g_clear_error(&error);
    g_object_unref(service);
    return locked;
}

/// A service name of this run's own, so that real items are never touched.
QString testService()
{
    return QStringLiteral("CorvanethAir.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

/// Why the keyring may not be locked here: only the test keyring of
/// scripts/run-tests.sh may, which the test can unlock again.
std::optional<QString> lockableKeyringMissing()
{
    if (std::optional<QString> unwritable = SystemServices::keyringUnwritable())
        return unwritable;
    if (qEnvironmentVariableIsEmpty("CVAIR_TEST_KEYRING_PASSWORD"))
        return QStringLiteral(
            "locks only the test keyring of scripts/run-tests.sh, which it can unlock again");
    return std::nullopt;
}

} // namespace

// Talks to the Secret Service on the session bus (the test keyring that
// scripts/run-tests.sh starts, or the desktop's) under a service name of its
// own, so real items are never touched; skipped where no such service runs.
class TestLibsecretStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: GLib keeps the session bus it once reached for the process.
    void noSessionBusMakesItUnavailable()
    {
        // No bus at all (and no autolaunch of one), so the case holds where a
        // Secret Service runs.
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/cvair-test-bus");
        const auto restore = qScopeGuard([&bus] {
            if (bus.isNull())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        });
        QVERIFY(!LibsecretStore::serviceAvailable());
        LibsecretStore store;
        const QString service = QStringLiteral("CorvanethAir.test.nobus");
        QCOMPARE(store.unavailable(), std::nullopt);
        QVERIFY(!store.store(service, QStringLiteral("sn:X"), "pw"));
        QVERIFY(store.unavailable().has_value());
        // The reads a form makes per keystroke give nothing and keep the reason.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(store.lookup(service, QStringLiteral("sn:X")), std::nullopt);
            QVERIFY(!store.contains(service, QStringLiteral("sn:X")));
        }
        QVERIFY(store.accounts(service).isEmpty());
        QVERIFY(store.unavailable().has_value());
    }

    void roundTrip()
    {
        if (const std::optional<QString> unwritable = SystemServices::keyringUnwritable())
            QSKIP(qPrintable(*unwritable));
        LibsecretStore store;
        const QString service = testService();
        const QString account = QStringLiteral("sn:TEST1");
        QVERIFY(store.store(service, account, "first"));

        QVERIFY(store.store(service, account, QStringLiteral("sälasõna").toUtf8()));
        QCOMPARE(store.lookup(service, account), QStringLiteral("sälasõna").toUtf8());
        QVERIFY(store.contains(service, account));
        QVERIFY(store.store(service, QStringLiteral("__shared__"), "x"));
        QStringList accounts = store.accounts(service);
        accounts.sort();
        QCOMPARE(accounts, QStringList({QStringLiteral("__shared__"), account}));

        QVERIFY(store.remove(service, account));
        QVERIFY(store.remove(service, QStringLiteral("__shared__")));
        QVERIFY(!store.contains(service, account));
        QCOMPARE(store.lookup(service, account), std::nullopt);
        QVERIFY(store.accounts(service).isEmpty());
    }

    /// A locked keyring reads as locked, not as empty or unreachable; a store
    /// is refused at once instead of waiting for the unlock prompt, and a
    /// prompt nobody answers (no prompter here) leaves it locked.
    void lockedKeyringIsReportedLocked()
    {
        if (const std::optional<QString> missing = lockableKeyringMissing())
            QSKIP(qPrintable(*missing));
        LibsecretStore store;
        const QString service = testService();
        const QString account = QStringLiteral("sn:LOCKED1");
        QVERIFY(store.store(service, account, "kept"));
        QVERIFY(!store.locked());
        const auto cleanup = qScopeGuard([&] {
            SystemServices::unlockTestKeyring();
            store.remove(service, account);
        });
        QVERIFY(lockDefaultCollection());
        SecretPromptWatch prompts;
        QVERIFY2(prompts.watching(), qPrintable(prompts.error()));

        QCOMPARE(store.lookup(service, account), std::nullopt);
        QVERIFY(store.locked());
        QCOMPARE(store.unavailable(), std::nullopt);
        QVERIFY(store.contains(service, account)); // there, only not readable
        QVERIFY(store.accounts(service).isEmpty());
        QVERIFY(store.locked());
        QVERIFY(!store.store(service, account, "new"));
        QVERIFY(!store.remove(service, account));
        QVERIFY(store.locked());
        QCOMPARE(prompts.count(), 0); // refused at once, not left to the unlock prompt

        QVERIFY(!store.unlock());
        QCOMPARE(prompts.count(), 1);
        QVERIFY(store.locked());
        QCOMPARE(store.unavailable(), std::nullopt);

        // Unlocked (as by the user): the item is there, unchanged.
        QVERIFY(SystemServices::unlockTestKeyring());
        QCOMPARE(store.lookup(service, account), QByteArray("kept"));
        QVERIFY(!store.locked());
    }

    /// Reads of a locked keyring ask it to prompt for nothing: a prompt holds
    /// the calling thread until the user answers, and the reads come on the
    /// GUI thread. Only unlock() asks, once a call.
    void lockedKeyringReadsNeverPrompt()
    {
        if (const std::optional<QString> missing = lockableKeyringMissing())
            QSKIP(qPrintable(*missing));
        LibsecretStore store;
        const QString service = testService();
        const QString account = QStringLiteral("sn:LOCKED2");
        QVERIFY(store.store(service, account, "kept"));
        const auto cleanup = qScopeGuard([&] {
            SystemServices::unlockTestKeyring();
            store.remove(service, account);
        });
        QVERIFY(SystemServices::lockKeyring());
        SecretPromptWatch prompts;
        QVERIFY2(prompts.watching(), qPrintable(prompts.error()));

        for (int i = 0; i < 3; ++i) {
            QCOMPARE(store.lookup(service, account), std::nullopt);
            QVERIFY(store.locked());
            QVERIFY(store.accounts(service).isEmpty());
            (void)store.contains(service, account);
            QVERIFY(!store.store(service, account, "new"));
        }
        QCOMPARE(prompts.count(), 0);

        QVERIFY(!store.unlock()); // no prompter here: dismissed
        QCOMPARE(prompts.count(), 1);
        QVERIFY(store.locked());
    }
};

QTEST_GUILESS_MAIN(TestLibsecretStore)
#include "tst_libsecretstore.moc"
