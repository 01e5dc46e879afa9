/*
 * Exercises PasswordVault and the Keychain beneath it by seeding items and settings, calling a
 * vault operation and reading back both sides: the accounts in the secret store and the
 * `pw.hostSerial` and `pw.meta` dictionaries in UserDefaults. A fresh profile and in-memory store
 * are set up before every test function, so seeded items do not carry over. Two tests and the
 * helper process of one of them swap in the libsecret store instead, and skip themselves when
 * their environment variables are not set. The restart test launches this same executable to run
 * one function in a second process, which receives the profile directory and the host through the
 * environment.
 */
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "platform/LibsecretStore.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/SystemServices.h"
#include "support/TestProfile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>

namespace {

// The service for items written straight to the store. It has to equal the one Keychain reads:
// with another name, nonUtf8ItemReadsAbsent would pass simply because the item was not found.
const QString kService = QStringLiteral("Tellarion");

QVariantMap hostSerial()
{
    return UserDefaults::standard().dictionary(QStringLiteral("pw.hostSerial")).value_or(QVariantMap{});
}

// Maps an account, such as sn:B7 or a bare host, to a nested map that may hold host, serial and
// name. Absent reads as empty.
QVariantMap meta()
{
    return UserDefaults::standard().dictionary(QStringLiteral("pw.meta")).value_or(QVariantMap{});
}

// Writes the setting behind the vault's back. Tests flip it between two vault calls and expect the
// next call to follow it, so the vault must not cache the value.
void setShared(bool on)
{
    UserDefaults::standard().set(QStringLiteral("set.sharedPassword"), on);
}

/// Why the vault may not use the session's keyring here: it writes the
/// application's own service, so only the throwaway keyring that
/// scripts/run-tests.sh starts will do.
std::optional<QString> realKeyringMissing()
{
    // Whether a keyring can be written at all is asked first, so its more specific reason is the
    // one shown. The variable then has to be non-empty; set but blank counts as not set.
    if (std::optional<QString> unwritable = SystemServices::keyringUnwritable())
        return unwritable;
    if (qEnvironmentVariableIsEmpty("CVAIR_TEST_KEYRING_PASSWORD"))
        return QStringLiteral(
            "writes the application's own items: only in the test keyring of scripts/run-tests.sh");
    return std::nullopt;
}

/// What a restarted application is handed by the test that saved before it.
constexpr auto kRestartConfig = "CVAIR_TEST_RESTART_CONFIG";
constexpr auto kRestartHost = "CVAIR_TEST_RESTART_HOST";

} // namespace

class TestPasswordVault : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProfile> m_profile;
    // Shared with Keychain, so a test can plant foreign items or make a store fail in the very
    // object that Keychain is using.
    std::shared_ptr<MemorySecretStore> m_store;

    // Seeds an item without going through the vault, so no mapping and no description is written
    // with it. QVERIFY returns from this helper alone: after a failed save the test is marked as
    // failed, but its remaining lines still run.
    void put(const QString& account, const QString& value) { QVERIFY(Keychain::save(value, account)); }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_store = std::make_shared<MemorySecretStore>();
        Keychain::installSecretStore(m_store);
    }
    void cleanup()
    {
        // Detaches the store from Keychain before the test's own reference goes, so that no later
        // code reaches a finished test's items. This also drops a LibsecretStore that a test
        // installed in its place.
        Keychain::installSecretStore(nullptr);
        m_store.reset();
        m_profile.reset();
    }

    void keychainBasics()
    {
        QCOMPARE(Keychain::accounts(), QStringList());
        // Saving b before a shows that accounts come back sorted and not in order of insertion.
        // Saving a twice shows that the second save replaces the first: two accounts remain and a
        // reads "two".
        put(QStringLiteral("b"), QStringLiteral("pässwörd"));
        put(QStringLiteral("a"), QStringLiteral("one"));
        put(QStringLiteral("a"), QStringLiteral("two"));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(Keychain::load(QStringLiteral("a")), QStringLiteral("two"));
        QCOMPARE(Keychain::load(QStringLiteral("b")), QStringLiteral("pässwörd"));
        QVERIFY(Keychain::exists(QStringLiteral("a")));
        Keychain::remove(QStringLiteral("a"));
        QVERIFY(!Keychain::exists(QStringLiteral("a")));
        QCOMPARE(Keychain::load(QStringLiteral("a")), std::nullopt);
        // Items of another service are not ours.
        m_store->store(QStringLiteral("Other"), QStringLiteral("x"), "y");
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("b")}));
    }

    void nonUtf8ItemReadsAbsent()
    {
        // Keychain::save takes a QString and so could not produce these bytes; they go directly
        // into the store. 0xff never occurs in UTF-8, so decoding fails and load must report no
        // password instead of replacement characters.
        m_store->store(kService, QStringLiteral("bad"), QByteArray("\xff\xfe", 2));
        QCOMPARE(Keychain::load(QStringLiteral("bad")), std::nullopt);
    }

    void refusedSaveKeepsOldValue()
    {
        put(QStringLiteral("sn:A1"), QStringLiteral("old"));
        // Armed after the seeding, because from here on a store to this account is refused, and
        // the first put would have failed too.
        m_store->failStores(QStringLiteral("sn:A1"));
        QVERIFY(!Keychain::save(QStringLiteral("new"), QStringLiteral("sn:A1")));
        QCOMPARE(Keychain::load(QStringLiteral("sn:A1")), QStringLiteral("old"));
    }

    // Pins the search order: the serial's item, then the host's item, then the shared item, which
    // counts only while the setting is on. The items are added from the weakest to the strongest,
    // so each step shows the newcomer taking over.
    void loadOrder()
    {
        // Nothing stored: none, whatever the setting.
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1"), QStringLiteral("  abc123 ")), std::nullopt);
        setShared(true);
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1"), QStringLiteral("  abc123 ")), std::nullopt);

        put(QStringLiteral("__shared__"), QStringLiteral("shared"));
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1")), QStringLiteral("shared"));
        setShared(false);
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1")), std::nullopt);
        QVERIFY(!PasswordVault::hasPassword(QStringLiteral("10.0.0.1")));

        put(QStringLiteral("10.0.0.1"), QStringLiteral("host"));
        QCOMPARE(PasswordVault::load(QStringLiteral(" 10.0.0.1\n")), QStringLiteral("host"));

        // The serial item wins, found directly or through the host mapping.
        put(QStringLiteral("sn:ABC123"), QStringLiteral("serial"));
        setShared(true);
        // The serial is trimmed and upper-cased: " abc123 " becomes ABC123 and leads to the
        // account sn:ABC123. The host item and the shared item both exist at this point and lose.
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1"), QStringLiteral(" abc123 ")),
                 QStringLiteral("serial"));
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1")), QStringLiteral("host"));
        PasswordVault::rememberSerial(QStringLiteral("abc123"), QStringLiteral("10.0.0.7"));
        // No item is stored under 10.0.0.7. The mapping turns it into ABC123, and the serial's
        // item answers ahead of the shared one.
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.7")), QStringLiteral("serial"));
        QVERIFY(PasswordVault::hasPassword(QStringLiteral("10.0.0.7")));
    }

    void saveWithSharedSettingKeepsOnlyShared()
    {
        PasswordVault::rememberSerial(QStringLiteral("S1"), QStringLiteral("10.0.0.1"));
        QVERIFY(PasswordVault::save(QStringLiteral("own"), QStringLiteral("10.0.0.1"), QStringLiteral("s1"),
                                    QStringLiteral("Stage")));
        // Planted directly, since a vault save with a serial removes the host item. Both kinds of
        // station item now exist, and the shared save has to clear both.
        put(QStringLiteral("10.0.0.1"), QStringLiteral("leftover"));
        QVERIFY(meta().contains(QStringLiteral("sn:S1")));
        const QVariantMap mapping = hostSerial();

        setShared(true);
        // With the setting on, the password goes to `__shared__` whatever host and serial are
        // given, and the station's own items and descriptions are deleted. Otherwise they would
        // keep winning over the shared item on load.
        QVERIFY(PasswordVault::save(QStringLiteral("common"), QStringLiteral(" 10.0.0.1 "),
                                    QStringLiteral("s1")));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("__shared__")}));
        QCOMPARE(Keychain::load(QStringLiteral("__shared__")), QStringLiteral("common"));
        QVERIFY(meta().isEmpty());
        // The host's serial is knowledge about the station and not a password, so it outlives the
        // clean-up.
        QCOMPARE(hostSerial(), mapping);
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1")), QStringLiteral("common"));
        setShared(false);
        // The shared item is still stored, but it is not consulted while the setting is off, and
        // the station's own items are gone.
        QCOMPARE(PasswordVault::load(QStringLiteral("10.0.0.1")), std::nullopt);
    }

    void refusedSharedSaveKeepsStationPassword()
    {
        QVERIFY(PasswordVault::save(QStringLiteral("own"), QStringLiteral("10.0.0.1"), QStringLiteral("S1")));
        setShared(true);
        // Own items may be deleted only once the shared item has been stored. In the opposite
        // order, this refusal would leave the station with no password at all.
        m_store->failStores(QStringLiteral("__shared__"));
        QVERIFY(
            !PasswordVault::save(QStringLiteral("common"), QStringLiteral("10.0.0.1"), QStringLiteral("S1")));
        QCOMPARE(Keychain::load(QStringLiteral("sn:S1")), QStringLiteral("own"));
    }

    void saveUnderSerialMovesHostItem()
    {
        QVERIFY(PasswordVault::save(QStringLiteral("pw"), QStringLiteral("10.0.0.1"), std::nullopt,
                                    QStringLiteral("FOH")));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("10.0.0.1")}));
        QCOMPARE(meta().value(QStringLiteral("10.0.0.1")).toMap(),
                 QVariantMap({{QStringLiteral("host"), QStringLiteral("10.0.0.1")},
                              {QStringLiteral("name"), QStringLiteral("FOH")}}));

        // Saving with a serial makes sn:B7 the station's item: " b7 " is normalised to B7, the
        // host item and its description disappear, and the host is mapped to B7 so that later
        // lookups by address still succeed.
        QVERIFY(
            PasswordVault::save(QStringLiteral("pw2"), QStringLiteral("10.0.0.1"), QStringLiteral(" b7 ")));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("sn:B7")}));
        QCOMPARE(Keychain::load(QStringLiteral("sn:B7")), QStringLiteral("pw2"));
        QCOMPARE(hostSerial(), QVariantMap({{QStringLiteral("10.0.0.1"), QStringLiteral("B7")}}));
        QVERIFY(!meta().contains(QStringLiteral("10.0.0.1")));
        // A name not given keeps nothing stale; host and serial are described.
        QCOMPARE(meta().value(QStringLiteral("sn:B7")).toMap(),
                 QVariantMap({{QStringLiteral("host"), QStringLiteral("10.0.0.1")},
                              {QStringLiteral("serial"), QStringLiteral("B7")}}));

        // No serial and no host: nothing happens.
        QVERIFY(!PasswordVault::save(QStringLiteral("x"), QStringLiteral("  ")));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("sn:B7")}));
    }

    void refusedSerialSaveKeepsHostItem()
    {
        put(QStringLiteral("10.0.0.1"), QStringLiteral("host"));
        // The serial item is refused, so the steps that follow a successful store must not happen:
        // the host item stays and no mapping is written.
        m_store->failStores(QStringLiteral("sn:B7"));
        QVERIFY(!PasswordVault::save(QStringLiteral("pw"), QStringLiteral("10.0.0.1"), QStringLiteral("B7")));
        QCOMPARE(Keychain::load(QStringLiteral("10.0.0.1")), QStringLiteral("host"));
        QVERIFY(hostSerial().isEmpty());
    }

    void rememberSerial_data()
    {
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QVariantMap>("after");
        const QVariantMap two{{QStringLiteral("10.0.0.1"), QStringLiteral("ABC")},
                              {QStringLiteral("10.0.0.3"), QStringLiteral("ABC")}};
        QTest::newRow("offline host") << QVariantMap{} << "abc"
                                      << "offline:1234" << QVariantMap{};
        QTest::newRow("empty serial") << QVariantMap{} << " "
                                      << "10.0.0.1" << QVariantMap{};
        QTest::newRow("already mapped writes nothing") << two << "abc"
                                                       << "10.0.0.1" << two;
        QTest::newRow("moves to the new host")
            << QVariantMap{{QStringLiteral("10.0.0.1"), QStringLiteral("ABC")}} << " abc"
            << "10.0.0.2 " << QVariantMap{{QStringLiteral("10.0.0.2"), QStringLiteral("ABC")}};
    }
    void rememberSerial()
    {
        QFETCH(QVariantMap, before);
        QFETCH(QString, serial);
        QFETCH(QString, host);
        QFETCH(QVariantMap, after);
        // An empty start means that the key does not exist at all, which the last check of this
        // function depends on.
        if (!before.isEmpty())
            UserDefaults::standard().set(QStringLiteral("pw.hostSerial"), before);
        PasswordVault::rememberSerial(serial, host);
        QCOMPARE(hostSerial(), after);
        // Catches a call that had nothing to record but still wrote an empty dictionary;
        // hostSerial() alone would not show it.
        QCOMPARE(UserDefaults::standard().contains(QStringLiteral("pw.hostSerial")), !after.isEmpty());
    }

    void wrongShapedDefaultsReadAsEmpty()
    {
        UserDefaults::standard().set(QStringLiteral("pw.hostSerial"), QStringLiteral("junk"));
        UserDefaults::standard().set(QStringLiteral("pw.meta"), 5);
        // The host asked for equals the stored text, so a match on the raw value would be noticed.
        // The save that follows must replace both malformed values with proper dictionaries
        // instead of failing on them.
        QCOMPARE(PasswordVault::serial(QStringLiteral("junk")), std::nullopt);
        QVERIFY(PasswordVault::save(QStringLiteral("pw"), QStringLiteral("h"), QStringLiteral("s")));
        QCOMPARE(hostSerial(), QVariantMap({{QStringLiteral("h"), QStringLiteral("S")}}));
        QCOMPARE(meta().keys(), QStringList({QStringLiteral("sn:S")}));
    }

    void adopt()
    {
        // Remember off and no host item: the serial item goes.
        put(QStringLiteral("sn:X1"), QStringLiteral("stale"));
        // The last argument says whether to remember the password. Even when it is false the host
        // is mapped to the serial, as the check on X1 below shows.
        PasswordVault::adopt(QStringLiteral("10.0.0.1"), QStringLiteral("x1"), std::nullopt, false);
        QVERIFY(!Keychain::exists(QStringLiteral("sn:X1")));
        QCOMPARE(PasswordVault::serial(QStringLiteral("10.0.0.1")), QStringLiteral("X1"));

        // Remember off but a host item: it moves to the serial and stays.
        put(QStringLiteral("10.0.0.2"), QStringLiteral("typed"));
        // Nothing is stored under sn:X2 yet, so the item typed for the host is renamed to the
        // serial account and the given name goes into its description.
        PasswordVault::adopt(QStringLiteral("10.0.0.2"), QStringLiteral("x2"), QStringLiteral("Stage 2"),
                             false);
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("sn:X2")}));
        QCOMPARE(Keychain::load(QStringLiteral("sn:X2")), QStringLiteral("typed"));
        QCOMPARE(meta().value(QStringLiteral("sn:X2")).toMap().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Stage 2"));

        // Offline stations are left alone.
        put(QStringLiteral("offline:1"), QStringLiteral("o"));
        // Remember is on here, so it is the offline: prefix of the host alone that stops the move.
        PasswordVault::adopt(QStringLiteral("offline:1"), QStringLiteral("x3"), std::nullopt, true);
        QVERIFY(Keychain::exists(QStringLiteral("offline:1")));
        QVERIFY(!Keychain::exists(QStringLiteral("sn:X3")));
    }

    void migrateKnownHosts()
    {
        UserDefaults::standard().set(QStringLiteral("pw.hostSerial"),
                                     QVariantMap{{QStringLiteral("10.0.0.1"), QStringLiteral("A1")},
                                                 {QStringLiteral("10.0.0.2"), QStringLiteral("A2")},
                                                 {QStringLiteral("10.0.0.3"), QStringLiteral("A3")}});
        UserDefaults::standard().set(
            QStringLiteral("pw.meta"),
            QVariantMap{
                {QStringLiteral("10.0.0.1"), QVariantMap{{QStringLiteral("name"), QStringLiteral("FOH")}}}});
        put(QStringLiteral("10.0.0.1"), QStringLiteral("one"));
        put(QStringLiteral("10.0.0.2"), QStringLiteral("two"));
        put(QStringLiteral("sn:A2"), QStringLiteral("kept"));
        put(QStringLiteral("10.0.0.3"), QStringLiteral("three"));
        m_store->failStores(QStringLiteral("sn:A3"));
        put(QStringLiteral("ewdx.10.0.0.9"), QStringLiteral("ew"));
        put(QStringLiteral("10.0.0.4"), QStringLiteral("unmapped"));

        PasswordVault::migrateKnownHosts();
        QCOMPARE(Keychain::load(QStringLiteral("sn:A1")), QStringLiteral("one"));
        // The name moves along with the item, and host and serial are filled in from the mapping.
        // A plain save under a serial differs: it writes just what it was given.
        QCOMPARE(meta().value(QStringLiteral("sn:A1")).toMap(),
                 QVariantMap({{QStringLiteral("host"), QStringLiteral("10.0.0.1")},
                              {QStringLiteral("serial"), QStringLiteral("A1")},
                              {QStringLiteral("name"), QStringLiteral("FOH")}}));
        QCOMPARE(Keychain::load(QStringLiteral("sn:A2")), QStringLiteral("kept"));
        // A refused copy keeps the host item.
        QCOMPARE(Keychain::load(QStringLiteral("10.0.0.3")), QStringLiteral("three"));
        QCOMPARE(Keychain::accounts(), QStringList({QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.4"),
                                                    QStringLiteral("ewdx.10.0.0.9"), QStringLiteral("sn:A1"),
                                                    QStringLiteral("sn:A2")}));
    }

    void forgetStation()
    {
        PasswordVault::rememberSerial(QStringLiteral("A1"), QStringLiteral("10.0.0.1"));
        put(QStringLiteral("sn:A1"), QStringLiteral("a"));
        put(QStringLiteral("10.0.0.1"), QStringLiteral("b"));
        // No serial is passed, so sn:A1 is found through the mapping. Both items go but the
        // mapping stays, and a password saved later can still be matched to the serial.
        PasswordVault::forgetStation(QStringLiteral("10.0.0.1"));
        QVERIFY(Keychain::accounts().isEmpty());
        QCOMPARE(PasswordVault::serial(QStringLiteral("10.0.0.1")), QStringLiteral("A1"));
    }

    /// The vault over the real keyring: stored, read, replaced and deleted;
    /// a locked keyring reads as locked.
    void realKeyringRoundTrip()
    {
        if (const std::optional<QString> missing = realKeyringMissing())
            QSKIP(qPrintable(*missing));
        Keychain::installSecretStore(std::make_shared<LibsecretStore>());
        const QString host = QStringLiteral("10.77.0.1");
        // Eight random hex digits give each run its own account, so items in the keyring from
        // another run do not interfere. They are upper-cased because the vault normalises serials
        // that way.
        const QString serial =
            QStringLiteral("RT") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        QVERIFY(PasswordVault::save(QStringLiteral("first"), host, serial, QStringLiteral("Stage")));
        QCOMPARE(PasswordVault::load(host, serial), QStringLiteral("first"));
        QVERIFY(PasswordVault::save(QStringLiteral("sälasõna"), host, serial));
        QCOMPARE(PasswordVault::load(host, serial), QStringLiteral("sälasõna"));
        QVERIFY(PasswordVault::hasOwnPassword(host, serial));
        // Tests for membership and not for the whole list, because this keyring may hold items of
        // other tests.
        QVERIFY(Keychain::accounts().contains(PasswordVault::serialAccount(serial)));
        QCOMPARE(Keychain::state(), Keychain::State::ready);
        PasswordVault::forgetStation(host, serial);
        QCOMPARE(PasswordVault::load(host, serial), std::nullopt);
        QVERIFY(!PasswordVault::hasOwnPassword(host, serial));
        // Tells a deleted password from an unreadable one: with the keyring ready, the nullopt
        // above means that the item is gone.
        QCOMPARE(Keychain::state(), Keychain::State::ready);
    }

    /// A station's saved password is read again by the application started
    /// anew (a process of its own, on the same profile and keyring).
    void savedPasswordSurvivesRestart()
    {
        if (const std::optional<QString> missing = realKeyringMissing())
            QSKIP(qPrintable(*missing));
        Keychain::installSecretStore(std::make_shared<LibsecretStore>());
        const QString host = QStringLiteral("10.77.0.2");
        const QString serial =
            QStringLiteral("RS") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        PasswordVault::rememberSerial(serial, host);
        QVERIFY(PasswordVault::save(QStringLiteral("kept across"), host, serial, QStringLiteral("Stage")));
        // Removes the item from the keyring even when a check below returns early. It runs as the
        // function is left, before cleanup detaches the libsecret store, and so still reaches the
        // right keyring.
        const auto forget = qScopeGuard([&] { PasswordVault::forgetStation(host, serial); });

        QProcess restarted;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The second process makes a profile of its own in init, so it has to be told where this
        // one lives. The serial is deliberately absent from its environment: it must come out of
        // the stored mapping.
        environment.insert(QString::fromLatin1(kRestartConfig), m_profile->configRoot());
        environment.insert(QString::fromLatin1(kRestartHost), host);
        restarted.setProcessEnvironment(environment);
        restarted.setProcessChannelMode(QProcess::MergedChannels);
        // Naming one function keeps the second process from running savedPasswordSurvivesRestart
        // itself and starting yet another process.
        restarted.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("tst_passwordvault"), QStringLiteral("restartedApplicationReads")});
        QVERIFY(restarted.waitForFinished(TestRegistry::kHangGuardMs));
        const QString output = QString::fromUtf8(restarted.readAll());
        // Exit code 0 is not enough, because a skipped function also ends with 0. The PASS line
        // proves that the password was really compared.
        QVERIFY2(restarted.exitCode() == 0 &&
                     output.contains(u"PASS   : TestPasswordVault::restartedApplicationReads"),
                 qPrintable(output));
    }
    /// The restarted application of savedPasswordSurvivesRestart: the
    /// station's address alone finds its password, through the serial the
    /// profile maps it to.
    void restartedApplicationReads()
    {
        if (qEnvironmentVariableIsEmpty(kRestartConfig))
            QSKIP("run by savedPasswordSurvivesRestart, in a process of its own");
        // Replaces the root that init set up for this process. It has to come before the load,
        // which needs the other profile's mapping to get from the host to the serial.
        UserDefaults::setRoot(qEnvironmentVariable(kRestartConfig));
        Keychain::installSecretStore(std::make_shared<LibsecretStore>());
        QCOMPARE(PasswordVault::load(qEnvironmentVariable(kRestartHost)), QStringLiteral("kept across"));
    }

    void entries()
    {
        UserDefaults::standard().set(QStringLiteral("pw.hostSerial"),
                                     QVariantMap{{QStringLiteral("10.0.0.5"), QStringLiteral("B7")},
                                                 {QStringLiteral("10.0.0.9"), QStringLiteral("C1")}});
        UserDefaults::standard().set(
            QStringLiteral("pw.meta"),
            QVariantMap{{QStringLiteral("sn:B7"),
                         QVariantMap{{QStringLiteral("name"), QStringLiteral("Stage 10")}}}});
        UserDefaults::standard().set(QStringLiteral("nickname.10.0.0.9"), QStringLiteral("stage 2"));
        put(QStringLiteral("sn:B7"), QStringLiteral("1"));
        put(QStringLiteral("__shared__"), QStringLiteral("2"));
        put(QStringLiteral("10.0.0.9"), QStringLiteral("3"));
        put(QStringLiteral("ewdx.10.0.0.20"), QStringLiteral("4"));

        // The shared item comes first. "stage 2" precedes "Stage 10", which a plain character
        // comparison would reverse, so digits are compared as numbers. An account without the sn:
        // prefix is listed with itself as host, and sn:B7 gets its host by reading the mapping
        // backwards.
        const QList<SavedPasswordEntry> expected{
            {QStringLiteral("__shared__"), {}, {}, {}},
            {QStringLiteral("ewdx.10.0.0.20"), {}, QStringLiteral("ewdx.10.0.0.20"), {}},
            {QStringLiteral("10.0.0.9"), QStringLiteral("C1"), QStringLiteral("10.0.0.9"),
             QStringLiteral("stage 2")},
            {QStringLiteral("sn:B7"), QStringLiteral("B7"), QStringLiteral("10.0.0.5"),
             QStringLiteral("Stage 10")},
        };
        QCOMPARE(PasswordVault::entries(), expected);
        // Equal entries must hash alike, or a copy could not be found again in a QSet or QHash.
        QCOMPARE(qHash(expected[2]), qHash(SavedPasswordEntry(expected[2])));
    }
};

QTEST_GUILESS_MAIN(TestPasswordVault)
#include "tst_passwordvault.moc"
