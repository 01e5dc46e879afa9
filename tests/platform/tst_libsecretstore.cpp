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
};

QTEST_GUILESS_MAIN(TestLibsecretStore)
#include "tst_libsecretstore.moc"
