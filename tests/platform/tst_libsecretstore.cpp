#include "platform/LibsecretStore.h"

#include <QTest>
#include <QUuid>

// Talks to the desktop's Secret Service under a service name of its own, so
// real items are never touched; skipped where no such service runs (CI).
class TestLibsecretStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip()
    {
        if (!LibsecretStore::serviceAvailable())
            QSKIP("no Secret Service on the session bus");
        LibsecretStore store;
        const QString service =
            QStringLiteral("CorvanethAir.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString account = QStringLiteral("sn:TEST1");
        if (!store.store(service, account, "first"))
            QSKIP("the Secret Service refused to store (locked keyring?)");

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

    void noSessionBusMakesItUnavailable()
    {
        if (LibsecretStore::serviceAvailable())
            QSKIP("a Secret Service runs here");
        // No bus at all (and no autolaunch of one).
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/cvair-test-bus");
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
};

QTEST_GUILESS_MAIN(TestLibsecretStore)
#include "tst_libsecretstore.moc"
