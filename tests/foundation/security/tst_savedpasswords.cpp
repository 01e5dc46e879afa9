/*
 * Checks what SavedPasswords shows and changes on top of the vault: the entries it lists, the
 * texts it gives them, and what the shared switch and forgetting do to the stored items. Most
 * tests store their passwords first, then construct the object over the settings, act through it
 * and compare its list with the Keychain. An in-memory store stands beneath, renewed for every
 * test function together with the profile and the settings.
 */
#include "foundation/security/Keychain.h"
#include "foundation/security/SavedPasswords.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList accountsOf(const QList<SavedPasswordEntry>& entries)
{
    QStringList accounts;
    for (const SavedPasswordEntry& e : entries)
        accounts << e.account;
    return accounts;
}

const QString kSharedItem = QStringLiteral("__shared__");

} // namespace

class TestSavedPasswords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::shared_ptr<MemorySecretStore> m_store;
    // SavedPasswords is constructed on a reference to this object. Tests keep theirs as a local
    // variable, so it is gone before cleanup releases the settings.
    std::unique_ptr<AppSettings> m_settings;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_store = std::make_shared<MemorySecretStore>();
        Keychain::installSecretStore(m_store);
        m_settings = std::make_unique<AppSettings>(UserDefaults::standard());
        // The tests compare exact English texts such as "in use", which would fail under another
        // interface language.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Undoes init in reverse: the settings were built on the profile's defaults and go first,
        // the profile goes last.
        m_settings.reset();
        Keychain::installSecretStore(nullptr);
        m_store.reset();
        m_profile.reset();
    }

    void emptyKeychainListsNothing()
    {
        SavedPasswords passwords(*m_settings);
        QVERIFY(passwords.entries().isEmpty());
        // The switch is off in a new profile. An absent shared item counts as pending only while
        // the switch is on.
        QVERIFY(!passwords.sharedPending());
    }

    // Empty because locked is not empty for want of passwords: the page says which.
    void lockedKeychainListsNothingAndSaysSo()
    {
        QVERIFY(Keychain::save(QStringLiteral("pw"), QStringLiteral("sn:B7")));
        // The item is saved before locking and stays in the store, which is why one entry appears
        // after unlocking and reloading.
        m_store->setLocked(true);
        SavedPasswords passwords(*m_settings);
        QVERIFY(passwords.entries().isEmpty());
        QVERIFY(passwords.locked());
        m_store->setLocked(false);
        passwords.reload();
        QCOMPARE(passwords.entries().size(), 1);
        QVERIFY(!passwords.locked());
    }

    void sharedSwitchMovesTheActiveStationsPassword()
    {
        PasswordVault::save(QStringLiteral("s3cret"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"),
                            QStringLiteral("Stage left"));
        // Saved without a serial, so it lands under the host although the address already belongs
        // to AB12. That leaves the station with two items holding different passwords.
        PasswordVault::save(QStringLiteral("old"), QStringLiteral("10.0.0.5"));
        SavedPasswords passwords(*m_settings);
        QCOMPARE(accountsOf(passwords.entries()),
                 QStringList({QStringLiteral("10.0.0.5"), QStringLiteral("sn:AB12")}));

        // The password is picked in the vault's order, serial before host, so "s3cret" and not
        // "old" becomes the shared one. Both station items are then removed.
        passwords.setShared(true, SharedPasswordSource{QStringLiteral("10.0.0.5"), QStringLiteral("AB12"),
                                                       QStringLiteral("Stage left"), false});

        QCOMPARE(Keychain::load(kSharedItem), std::optional<QString>(QStringLiteral("s3cret")));
        QCOMPARE(accountsOf(passwords.entries()), QStringList{kSharedItem});
        QVERIFY(!passwords.sharedPending());
        QCOMPARE(passwords.detail(passwords.entries().first()), QStringLiteral("in use"));

        // Off keeps the shared item and says so.
        passwords.setShared(false, std::nullopt);
        QCOMPARE(accountsOf(passwords.entries()), QStringList{kSharedItem});
        QCOMPARE(passwords.detail(passwords.entries().first()), QStringLiteral("not in use (switch off)"));
    }

    // Each row takes away one thing that the move needs: a source, a station that is online, a
    // host, or a stored password. In the first row the host column goes unused, because no source
    // is built from it.
    void nothingIsMovedWithoutAStationToTakeItFrom_data()
    {
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("host");
        QTest::newRow("no active station") << false << false << QStringLiteral("10.0.0.5");
        QTest::newRow("offline station") << true << true << QStringLiteral("offline:1");
        QTest::newRow("empty host") << true << false << QString();
        QTest::newRow("no password stored") << true << false << QStringLiteral("10.0.0.9");
    }
    void nothingIsMovedWithoutAStationToTakeItFrom()
    {
        QFETCH(bool, hasSource);
        QFETCH(bool, offline);
        QFETCH(QString, host);
        PasswordVault::save(QStringLiteral("s3cret"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"));
        SavedPasswords passwords(*m_settings);
        std::optional<SharedPasswordSource> source;
        if (hasSource)
            source = SharedPasswordSource{host, std::nullopt, QStringLiteral("Stage"), offline};

        passwords.setShared(true, source);

        QVERIFY(!Keychain::exists(kSharedItem));
        QCOMPARE(accountsOf(passwords.entries()), QStringList{QStringLiteral("sn:AB12")});
        // The switch is on all the same, with no shared item behind it. That is the state
        // sharedPending reports, and the station's own item remains untouched.
        QVERIFY(passwords.sharedPending());
    }

    void anExistingSharedItemIsKept()
    {
        QVERIFY(Keychain::save(QStringLiteral("first"), kSharedItem));
        PasswordVault::save(QStringLiteral("s3cret"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"));
        SavedPasswords passwords(*m_settings);
        passwords.setShared(
            true, SharedPasswordSource{QStringLiteral("10.0.0.5"), QStringLiteral("AB12"), {}, false});
        // A shared password that already exists is not overwritten by the station's. As nothing
        // was moved, the station's own item is not deleted either, and the list shows both with
        // the shared one first.
        QCOMPARE(Keychain::load(kSharedItem), std::optional<QString>(QStringLiteral("first")));
        QCOMPARE(accountsOf(passwords.entries()), QStringList({kSharedItem, QStringLiteral("sn:AB12")}));
    }

    void titlesAndDetails_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // The title falls back from name to serial to host. The detail joins serial and host with
        // a dot, and leaves out an empty host together with its separator, as in the next row.
        QTest::newRow("named") << "sn:AB12"
                               << "AB12"
                               << "10.0.0.5"
                               << "Stage left"
                               << "Stage left"
                               << "SN AB12 · 10.0.0.5";
        QTest::newRow("serial only") << "sn:AB12"
                                     << "AB12"
                                     << ""
                                     << ""
                                     << "SN AB12"
                                     << "SN AB12";
        QTest::newRow("by host") << "10.0.0.7"
                                 << ""
                                 << "10.0.0.7"
                                 << ""
                                 << "10.0.0.7"
                                 << "10.0.0.7 · by IP – the serial is learned on the next connection";
        // An account that belongs to no station is worded like one stored by address, because its
        // host field simply repeats the account.
        QTest::newRow("another feature's item")
            << "plenqo.live.key"
            << ""
            << "plenqo.live.key"
            << ""
            << "plenqo.live.key"
            << "plenqo.live.key · by IP – the serial is learned on the next connection";
        // Both texts follow from the account name alone, since the other fields are empty. The
        // detail reads "not in use" because the switch is off in a new profile.
        QTest::newRow("shared") << "__shared__"
                                << ""
                                << ""
                                << ""
                                << "Shared password (all base stations)"
                                << "not in use (switch off)";
    }
    void titlesAndDetails()
    {
        QFETCH(QString, account);
        QFETCH(QString, serial);
        QFETCH(QString, host);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        SavedPasswords passwords(*m_settings);
        // Built by hand while the store is empty, so the texts can come only from the entry's
        // fields and the switch.
        const SavedPasswordEntry entry{account, serial, host, name};
        QCOMPARE(passwords.title(entry), title);
        QCOMPARE(passwords.detail(entry), detail);
    }

    void forgetAsksFirst_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("forget") << true;
        QTest::newRow("cancel") << false;
    }
    void forgetAsksFirst()
    {
        QFETCH(bool, confirmed);
        PasswordVault::save(QStringLiteral("s3cret"), QStringLiteral("10.0.0.5"), QStringLiteral("AB12"),
                            QStringLiteral("Stage left"));
        SavedPasswords passwords(*m_settings);
        QString asked;
        int reloads = 0;
        // Connected after construction, so the first filling of the list is not counted.
        connect(&passwords, &SavedPasswords::entriesChanged, this, [&] { ++reloads; });

        // The callback receives the entry's title and decides: the item is deleted only if it
        // returns true.
        passwords.forget(passwords.entries().first(), [&](const QString& title) {
            asked = title;
            return confirmed;
        });

        QCOMPARE(asked, QStringLiteral("Stage left"));
        // One change is announced for "cancel" as well, although nothing was deleted then.
        QCOMPARE(reloads, 1);
        QCOMPARE(Keychain::exists(QStringLiteral("sn:AB12")), !confirmed);
        QCOMPARE(passwords.entries().size(), confirmed ? 0 : 1);
    }

    void forgettingTheSharedItemBringsTheNoteBack()
    {
        m_settings->setSharedPassword(true);
        QVERIFY(Keychain::save(QStringLiteral("first"), kSharedItem));
        SavedPasswords passwords(*m_settings);
        QVERIFY(!passwords.sharedPending());
        // Forgetting deletes the item but leaves the switch on, so sharedPending turns from false
        // to true without a call to setShared.
        passwords.forget(passwords.entries().first(), [](const QString&) { return true; });
        QVERIFY(passwords.sharedPending());
    }
};

QTEST_GUILESS_MAIN(TestSavedPasswords)
#include "tst_savedpasswords.moc"
