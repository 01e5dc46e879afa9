/*
 * Runs settings export and import end to end and checks what lands in the three places an import
 * writes to: the defaults, the files below m_support and the keychain. Qt Test calls init() and
 * cleanup() around each test, so every test starts with a blank profile and an in-memory secret
 * store. The usual path is fillProfile(), an export, newComputer(), then apply() on the exported
 * bytes and a comparison of the stores. Other tests build the JSON by hand to show which input is
 * refused or skipped, and that a refused import leaves the earlier state as it was. One test runs
 * imports in a child process and kills it at random moments.
 */
#include "foundation/data/PropertyList.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QCoroTask>

using SettingsTransfer::TransferError;

namespace {

const QString kService = QStringLiteral("Tellarion");
// The last letter is not ASCII, so opening a box also depends on how the password is turned into
// bytes. wrongPasswordChangesNothing() tries the same text with a plain "o".
const QString kFilePassword = QStringLiteral("parool õ");

// Written by another platform's property-list writer (binary, version 1.0):
// {big: 2^40, blob: <00 01 ff>, neg: -5, pw.hostSerial: {10.0.0.1: ABC},
//  set.sharedPassword: true, set.uiScale: 1.25, set.userName: "Märt",
//  stations: [10.0.0.1, 10.0.0.2], when: 2024-03-01T12:30:15Z}
const char kForeignSettings[] = "YnBsaXN0MDDZAQIDBAUGBwgJCgsMDRAREhMVU2JpZ1RibG9iU25lZ11wdy5ob3N0U2VyaWFsXxAS"
                                "c2V0LnNoYXJlZFBhc3N3b3JkW3NldC51aVNj"
                                "YWxlXHNldC51c2VyTmFtZVhzdGF0aW9uc1R3aGVuEwAAAQAAAAAAQwAB/xP/////////"
                                "+9EOD1gxMC4wLjAuMVNBQkMJIz/0AAAAAAAAZABNAOQA"
                                "cgB0og4UWDEwLjAuMC4yM0HFyQDrgAAACBsfJCg2S1dkbXJ7f4iLlJiZoquutwAAAAAAAAEBAAAA"
                                "AAAAABYAAAAAAAAAAAAAAAAAAADA";
// Sealed by another implementation with "parool õ", 200000 rounds:
// {"sn:ABC":"s3cret-ä","__shared__":"shared1"}
const char kForeignSalt[] = "AAECAwQFBgcICQoLDA0ODw==";
const char kForeignData[] = "ZGVmZ2hpamtsbW5vQ6SQYbYJMW5pxUCjG4eflLIdEgnMiektJVcAZ9cAgnscgpZjyWz5I9BgG5Ki+EW/"
                            "AdRw/N1+jKM8t1aShbUIe7c=";

// Bytes that are not JSON, or JSON whose top level is not an object, give an empty object here. A
// broken export therefore shows up as missing keys in the checks that follow.
QJsonObject object(const QByteArray& file)
{
    return QJsonDocument::fromJson(file).object();
}

// The inverse of object(): tests take an export apart, change one member and put it back together
// with this before calling apply().
QByteArray fileWith(const QJsonObject& root)
{
    return QJsonDocument(root).toJson();
}

// Has to return void because QVERIFY expands to a bare return. If the file can't be opened the
// running test is marked failed, but only this helper is left and the caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    // QFile doesn't create folders, so the parent is made first; "/scans/1111.json" in a fresh
    // profile would otherwise fail to open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that is missing and one that is empty both read as an empty array, so an empty result
    // alone doesn't prove that a file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives paths relative to the folder with "/" between the parts, such as "scans/1111.json". Empty
// folders leave no entry, so comparing this list proves which files exist, not which folders.
QStringList filesBelow(const QString& folder)
{
    QStringList list;
    QDir root(folder);
    // Hidden entries are asked for so that ".hidden" and any leftover dot file are listed. Links
    // to folders are not filtered out, so a file written through such a link would appear in the
    // list too.
    const auto entries = root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : entries) {
        if (info.isDir())
            for (const QString& sub : filesBelow(info.absoluteFilePath()))
                list.append(info.fileName() + u'/' + sub);
        else
            list.append(info.fileName());
    }
    // Subfolder entries are appended as they are met, so the complete relative paths are sorted
    // once more. The expected lists in the tests are written in that order, with ".hidden" ahead
    // of the letters.
    list.sort();
    return list;
}

} // namespace

// Slots under Q_SLOTS are run by Qt Test, apart from init() and cleanup(), which it calls around
// them. A slot ending in _data supplies rows to the slot of the same name, which then runs once
// per row. The private methods are plain helpers and are not run as tests.
class TestSettingsTransfer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProfile> m_profile;
    // Shared with Keychain while a test runs. The test keeps its own reference to count the stored
    // items and to make a chosen account fail.
    std::shared_ptr<MemorySecretStore> m_store;
    // Only a path: init() doesn't create the folder. wrongPasswordChangesNothing() relies on that
    // to show that a refused import didn't even make it.
    QString m_support;

    /// A profile with settings, files (an offline station among them) and
    /// three keychain items.
    void fillProfile()
    {
        // One value of each kind goes in: text, bool, double, list, map and bytes. These six keys
        // are the settingsCount of 6 expected elsewhere, so another set() here means changing
        // those checks as well.
        UserDefaults& d = UserDefaults::standard();
        d.set(QStringLiteral("set.userName"), QStringLiteral("Mari"));
        d.set(QStringLiteral("set.sharedPassword"), true);
        d.set(QStringLiteral("set.uiScale"), 1.1);
        d.set(QStringLiteral("deviceOrder.10.0.0.1"), QVariantList{3, -1, 2});
        d.set(QStringLiteral("pw.hostSerial"),
              QVariantMap{{QStringLiteral("10.0.0.1"), QStringLiteral("ABC")}});
        d.set(QStringLiteral("certPin.10.0.0.1"), QByteArray("\x01\x02\xff", 3));
        writeBytes(m_support + QStringLiteral("/device-memory.json"), "{\"a\":1}");
        writeBytes(m_support + QStringLiteral("/scans/1111.json"), "scan");
        writeBytes(m_support + QStringLiteral("/offline/2222.json"), "offline");
        // A dot file, so that an export which skipped hidden files would be noticed.
        writeBytes(m_support + QStringLiteral("/.hidden"), "h");
        // The secret comes first and the account second. Swapping them would still compile, as
        // both are strings.
        QVERIFY(Keychain::save(QStringLiteral("station-pw"), QStringLiteral("sn:ABC")));
        QVERIFY(Keychain::save(QStringLiteral("shared-pw"), QStringLiteral("__shared__")));
        QVERIFY(Keychain::save(QStringLiteral("ewdx-pw"), QStringLiteral("ewdx.10.0.0.5")));
    }

    /// Moves to a fresh profile and keychain, as on another computer.
    void newComputer()
    {
        // cleanup() has to come first. init() alone would construct the new profile while the old
        // one is still alive, because the assignment destroys the old object only afterwards.
        // Exported bytes survive the move since the tests hold them in local variables.
        cleanup();
        init();
    }

private Q_SLOTS:
    void init()
    {
        // The profile is made first because m_support is derived from its data root.
        m_profile = std::make_unique<TestProfile>();
        m_store = std::make_shared<MemorySecretStore>();
        Keychain::installSecretStore(m_store);
        m_support = m_profile->dataRoot() + QStringLiteral("/CorvanethAir");
    }
    void cleanup()
    {
        // Undoes init() in reverse order, with the profile going last. It runs after every test
        // and also in the middle of those that call newComputer().
        Keychain::installSecretStore(nullptr);
        m_store.reset();
        m_profile.reset();
    }

    void exportWithoutPassword()
    {
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(false, QString(), m_support);
        QVERIFY(file);
        const QJsonObject root = object(*file);
        // QJsonObject returns its keys sorted, hence the alphabetical list. The exact match also
        // proves that "passwords" is absent when no file password is given, although the keychain
        // holds three items.
        QCOMPARE(root.keys(), QStringList({"exportedAt", "files", "format", "settings", "settingsCount",
                                           "user", "version"}));
        QCOMPARE(root.value("format").toString(), QStringLiteral("TellarionSettings"));
        QCOMPARE(root.value("version").toInt(), 1);
        QCOMPARE(root.value("user").toString(), QStringLiteral("Mari"));
        QVERIFY(QDateTime::fromString(root.value("exportedAt").toString(), Qt::ISODate).isValid());
        // The trailing Z marks the time as UTC, so the stamp doesn't depend on the time zone of
        // the exporting computer.
        QVERIFY(root.value("exportedAt").toString().endsWith(u'Z'));
        QCOMPARE(root.value("settingsCount").toInt(), 6);

        const QByteArray plist = QByteArray::fromBase64(root.value("settings").toString().toLatin1());
        // "bplist00" is the signature of a binary property list. The settings travel as such a
        // list in Base64 because JSON has no type for bytes or dates.
        QVERIFY(plist.startsWith("bplist00"));
        QCOMPARE(PropertyList::parse(plist)->toMap(), UserDefaults::standard().dictionaryRepresentation());

        const QJsonObject files = root.value("files").toObject();
        // "offline/2222.json" was written by fillProfile() but is missing here, because the first
        // argument of the export was false.
        QCOMPARE(files.keys(), QStringList({".hidden", "device-memory.json", "scans/1111.json"}));
        QCOMPARE(QByteArray::fromBase64(files.value("scans/1111.json").toString().toLatin1()),
                 QByteArray("scan"));
        // No secret travels in the clear.
        QVERIFY(!file->contains("station-pw"));
    }

    void offlineStationsOnRequest_data()
    {
        // The one column is both the argument handed to the export and the expected answer to
        // whether the offline file is in the result.
        QTest::addColumn<bool>("includeOffline");
        QTest::newRow("without") << false;
        QTest::newRow("with") << true;
    }
    void offlineStationsOnRequest()
    {
        QFETCH(bool, includeOffline);
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(includeOffline, QString(), m_support);
        QVERIFY(file);
        QCOMPARE(object(*file).value("files").toObject().contains("offline/2222.json"), includeOffline);
    }

    void emptyProfile()
    {
        // With nothing to export, "files" is still there as an empty object, while "settings" and
        // "settingsCount" are left out altogether. A reader has to cope with both forms.
        const auto file = SettingsTransfer::exportSettings(true, QString(), m_support);
        QVERIFY(file);
        const QJsonObject root = object(*file);
        QVERIFY(root.value("files").isObject());
        QVERIFY(root.value("files").toObject().isEmpty());
        QVERIFY(!root.contains("settings"));
        QVERIFY(!root.contains("settingsCount"));
    }

    void twoExportsSealDifferently()
    {
        fillProfile();
        // Both exports use the same password and the same keychain items, so any difference in
        // salt or data comes from the sealing itself.
        const QJsonObject a = object(*SettingsTransfer::exportSettings(false, kFilePassword, m_support));
        const QJsonObject b = object(*SettingsTransfer::exportSettings(false, kFilePassword, m_support));
        const QJsonObject pa = a.value("passwords").toObject();
        const QJsonObject pb = b.value("passwords").toObject();
        QCOMPARE(pa.keys(), QStringList({"data", "salt"}));
        // The size is checked after decoding; 16 bytes take 24 characters as Base64 text.
        QCOMPARE(QByteArray::fromBase64(pa.value("salt").toString().toLatin1()).size(), 16);
        QVERIFY(pa.value("salt") != pb.value("salt"));
        QVERIFY(pa.value("data") != pb.value("data"));
    }

    void roundTripWithPassword()
    {
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(true, kFilePassword, m_support);
        QVERIFY(file);
        // Taken before newComputer(), which drops the profile these values live in.
        const QVariantMap settings = UserDefaults::standard().dictionaryRepresentation();

        newComputer();
        // The new computer gets a setting and a file that the export lacks, and an account that it
        // does hold. Together they show that an import merges: what is only local stays, and what
        // is in both is replaced.
        UserDefaults::standard().set(QStringLiteral("local.only"), 7);
        writeBytes(m_support + QStringLiteral("/scans/local.json"), "mine");
        QVERIFY(Keychain::save(QStringLiteral("old"), QStringLiteral("sn:ABC")));
        QVERIFY(SettingsTransfer::apply(*file, kFilePassword, m_support));

        QVariantMap expected = settings;
        // Stored as the int 7 above and expected back as a 64-bit integer.
        expected.insert(QStringLiteral("local.only"), qint64(7));
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), expected);
        QCOMPARE(filesBelow(m_support), QStringList({".hidden", "device-memory.json", "offline/2222.json",
                                                     "scans/1111.json", "scans/local.json"}));
        QCOMPARE(readBytes(m_support + QStringLiteral("/offline/2222.json")), QByteArray("offline"));
        // Three accounts and not four: the imported "sn:ABC" replaced the one saved as "old",
        // which the load below confirms.
        QCOMPARE(Keychain::accounts(), QStringList({"__shared__", "ewdx.10.0.0.5", "sn:ABC"}));
        QCOMPARE(Keychain::load(QStringLiteral("sn:ABC")), QStringLiteral("station-pw"));
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.10.0.0.5")), QStringLiteral("ewdx-pw"));
    }

    void wrongPasswordChangesNothing()
    {
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(true, kFilePassword, m_support);
        QVERIFY(file);

        newComputer();
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Jaan"));
        QVERIFY(Keychain::save(QStringLiteral("old"), QStringLiteral("sn:ABC")));
        const QVariantMap before = UserDefaults::standard().dictionaryRepresentation();

        // Differs from the real password in its last letter alone. The settings and files are not
        // sealed and could be read without it, yet nothing may be written until the passwords have
        // been opened.
        const auto result = SettingsTransfer::apply(*file, QStringLiteral("parool o"), m_support);
        QCOMPARE(result.error(), TransferError::wrongPassword);
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), before);
        // The folder wasn't there before the import, so its absence shows that no file was written
        // or staged.
        QVERIFY(!QFileInfo::exists(m_support));
        QCOMPARE(Keychain::accounts(), QStringList({"sn:ABC"}));
        QCOMPARE(Keychain::load(QStringLiteral("sn:ABC")), QStringLiteral("old"));
    }

    void passwordsSkippedWithoutError_data()
    {
        // The rows cover sealed passwords that can't be tried at all, either because no file
        // password is given or because the salt is unusable. That is a different outcome from a
        // password that was tried and failed.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonValue>("salt");
        QTest::newRow("no file password") << QString() << QJsonValue();
        QTest::newRow("salt not base64") << kFilePassword << QJsonValue(QStringLiteral("not*base64!"));
        QTest::newRow("salt not a text") << kFilePassword << QJsonValue(5);
    }
    void passwordsSkippedWithoutError()
    {
        QFETCH(QString, password);
        QFETCH(QJsonValue, salt);
        fillProfile();
        QJsonObject root = object(*SettingsTransfer::exportSettings(false, kFilePassword, m_support));
        if (!salt.isUndefined()) {
            QJsonObject sealed = root.value("passwords").toObject();
            sealed.insert("salt", salt);
            root.insert("passwords", sealed);
        }

        newComputer();
        // The import counts as a success: settings and files arrive, and only the keychain stays
        // empty.
        QVERIFY(SettingsTransfer::apply(fileWith(root), password, m_support));
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.userName")), QStringLiteral("Mari"));
        QCOMPARE(readBytes(m_support + QStringLiteral("/device-memory.json")), QByteArray("{\"a\":1}"));
        QCOMPARE(m_store->size(), 0);
    }

    void tamperedBoxIsWrongPassword()
    {
        fillProfile();
        QJsonObject root = object(*SettingsTransfer::exportSettings(false, kFilePassword, m_support));
        QJsonObject sealed = root.value("passwords").toObject();
        QByteArray box = QByteArray::fromBase64(sealed.value("data").toString().toLatin1());
        // Flips the lowest bit of the last byte, leaving length and encoding valid. Even a change
        // this small has to keep the box from opening.
        box[box.size() - 1] = char(box[box.size() - 1] ^ 1);
        sealed.insert("data", QString::fromLatin1(box.toBase64()));
        root.insert("passwords", sealed);
        QCOMPARE(SettingsTransfer::apply(fileWith(root), kFilePassword, m_support).error(),
                 TransferError::wrongPassword);
        // A box is 28 bytes longer than its text, as box() checks, so 27 bytes is one too short
        // even for empty text. It has to give the same error as a damaged box and not be read
        // beyond its end.
        sealed.insert("data", QString::fromLatin1(box.left(27).toBase64()));
        root.insert("passwords", sealed);
        QCOMPARE(SettingsTransfer::apply(fileWith(root), kFilePassword, m_support).error(),
                 TransferError::wrongPassword);
    }

    // The box under a key already derived: what opens, and that a key of
    // another size is refused rather than read past its end.
    void box_data()
    {
        // "openKey" is the key used for opening; sealing uses the fixed key in box(). "passwords"
        // is compared only when the box opens, so the rows that fail leave it empty.
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("openKey");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QVariantMap>("passwords");
        // Must stay equal to the key in box(), otherwise the rows that are meant to open would
        // fail.
        const QByteArray key(32, '\x5A');
        // JSON escapes in a password: a quote, a backslash, a non-ASCII letter.
        const QByteArray texts("{\"sn:ABC\":\"pa\\\"ss\\\\w\\u00f6rd\",\"ewdx.10.0.0.5\":\"\"}");
        // The second account has an empty password. It has to come back as an entry with empty
        // text and not be dropped.
        QTest::newRow("object of texts")
            << texts << key << true
            << QVariantMap{{"sn:ABC", QStringLiteral("pa\"ss\\wörd")}, {"ewdx.10.0.0.5", QString()}};
        QTest::newRow("empty object") << QByteArray("{}") << key << true << QVariantMap{};
        // One value that isn't text spoils the whole box; "a" is not handed out by itself.
        QTest::newRow("a value no text") << QByteArray(R"({"a":"x","b":1})") << key << false << QVariantMap{};
        QTest::newRow("array") << QByteArray(R"(["x"])") << key << false << QVariantMap{};
        QTest::newRow("another key") << texts << QByteArray(32, '\x5B') << false << QVariantMap{};
        QTest::newRow("short key") << texts << key.left(16) << false << QVariantMap{};
    }
    void box()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, openKey);
        QFETCH(bool, opens);
        QFETCH(QVariantMap, passwords);
        const QByteArray key(32, '\x5A');
        // Sealing refuses a 31-byte key with no result, so both directions insist on the full 32
        // bytes.
        QCOMPARE(SettingsTransfer::sealBox(plain, key.left(31)), std::nullopt);
        const std::optional<QByteArray> box = SettingsTransfer::sealBox(plain, key);
        QVERIFY(box);
        // The overhead is constant: "{}" of 2 bytes seals to 30.
        QCOMPARE(box->size(), plain.size() + 28);
        const std::optional<QMap<QString, QString>> opened = SettingsTransfer::openBox(*box, openKey);
        QCOMPARE(opened.has_value(), opens);
        if (opened) {
            // Copied entry by entry because openBox() returns a map of strings while the test
            // column holds a QVariantMap.
            QVariantMap read;
            for (auto it = opened->cbegin(); it != opened->cend(); ++it)
                read.insert(it.key(), it.value());
            QCOMPARE(read, passwords);
        }
    }

    void readsAnotherPlatformsFile()
    {
        // Version 2 is accepted although exports write 1, and "user" and "exportedAt" may be
        // missing. "format" is the member whose value foreignFiles() shows to be decisive.
        const QJsonObject root{
            {"format", "TellarionSettings"},
            {"version", 2},
            {"settings", QString::fromLatin1(kForeignSettings)},
            {"settingsCount", 9},
            {"files", QJsonObject{}},
            {"passwords", QJsonObject{{"salt", kForeignSalt}, {"data", kForeignData}}},
        };
        QVERIFY(SettingsTransfer::apply(fileWith(root), kFilePassword, m_support));
        UserDefaults& d = UserDefaults::standard();
        // 2^40 is 1099511627776, far beyond 32 bits, so a reader that narrowed integers would fail
        // here.
        QCOMPARE(d.object("big"), QVariant(qint64(1) << 40));
        QCOMPARE(d.object("neg"), QVariant(qint64(-5)));
        QCOMPARE(d.object("set.sharedPassword"), QVariant(true));
        QCOMPARE(d.object("set.uiScale"), QVariant(1.25));
        QCOMPARE(d.object("set.userName"), QVariant(QStringLiteral("Märt")));
        // The length is given because the first byte is NUL; without it the literal would become
        // an empty array.
        QCOMPARE(d.object("blob"), QVariant(QByteArray("\x00\x01\xff", 3)));
        QCOMPARE(d.object("stations"),
                 QVariant(QVariantList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}));
        QCOMPARE(d.object("pw.hostSerial"),
                 QVariant(QVariantMap{{QStringLiteral("10.0.0.1"), QStringLiteral("ABC")}}));
        // Property lists keep dates as points in time, so the expected value is given in UTC and
        // the check holds in any time zone.
        QCOMPARE(d.object("when").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15), Qt::UTC));
        // Opening this box needs the same key derivation, the same box layout and the same
        // encoding of the password as the other writer used.
        QCOMPARE(Keychain::load(QStringLiteral("sn:ABC")), QStringLiteral("s3cret-ä"));
        QCOMPARE(Keychain::load(QStringLiteral("__shared__")), QStringLiteral("shared1"));
    }

    void filesStayInsideTheFolder()
    {
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        QDir().mkpath(m_support);
        // A link inside the folder that leads out of it. Names such as "linked/through-link.txt"
        // contain no "..", so checking the text of a name alone wouldn't catch them.
        QVERIFY(QFile::link(outside.path(), m_support + QStringLiteral("/linked")));
        const QString absolute = outside.path() + QStringLiteral("/absolute.txt");
        const QByteArray bytes = QByteArrayLiteral("x").toBase64();
        // Only the last entry may land. "name..json" wouldn't leave the folder, yet it is skipped
        // as well, as is the name with a backslash.
        const QJsonObject files{
            {"../escape.txt", QString::fromLatin1(bytes)},
            {"scans/../../escape2.txt", QString::fromLatin1(bytes)},
            {"name..json", QString::fromLatin1(bytes)},
            {absolute, QString::fromLatin1(bytes)},
            {"sub\\win.txt", QString::fromLatin1(bytes)},
            {"linked/through-link.txt", QString::fromLatin1(bytes)},
            {"linked/new/deeper.txt", QString::fromLatin1(bytes)},
            {"bad-base64.txt", "***"},
            {"a/b/c/ok.txt", QString::fromLatin1(bytes)},
        };
        // Bad names don't fail the import; they are skipped one at a time and the rest is written.
        // This file also has neither settings nor version, so both are optional.
        QVERIFY(SettingsTransfer::apply(fileWith({{"format", "TellarionSettings"}, {"files", files}}),
                                        QString(), m_support));
        // filesBelow() follows the link, so a file written through it would appear here as well as
        // in the check of the outside folder.
        QCOMPARE(filesBelow(m_support), QStringList({"a/b/c/ok.txt"}));
        QCOMPARE(readBytes(m_support + QStringLiteral("/a/b/c/ok.txt")), QByteArray("x"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // "../escape.txt" would resolve to the parent of m_support, so that is where it is looked
        // for.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_support).absolutePath() + QStringLiteral("/escape.txt")));
    }

    void hostileSettingsRefuseTheImport_data()
    {
        // The first row is a binary list of 8 header bytes, 8 bytes of objects, three 8-byte
        // offsets and a 32-byte trailer, 72 in all. The objects start at 8, 11 and 13 and the
        // offset table at 16, so changing the length of one object means moving the later offsets.
        // The length is passed explicitly because the data is full of NUL bytes.
        QTest::addColumn<QByteArray>("settings");
        // Each made the property-list library abort or overflow its stack.
        QTest::newRow("NUL in a UTF-16 text")
            << QByteArray("bplist00\xD1\x01\x02\x51k\x61\x00\x00"
                          "\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x0B"
                          "\x00\x00\x00\x00\x00\x00\x00\x0D"
                          "\x00\x00\x00\x00\x00\x00\x08\x01\x00\x00\x00\x00\x00\x00\x00\x03"
                          "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x10",
                          8 + 8 + 24 + 32);
        // The 48 covers the NUL inside the key. Without a length the array would end after "a", at
        // 19 bytes, and the row would test a cut-off list instead.
        QTest::newRow("NUL in an XML key")
            << QByteArray("<plist><dict><key>a\0</key><true/></dict></plist>", 48);
        // About 3 MB of text: 200 000 opening tags of 7 bytes, as many closing tags of 8, and the
        // outer element. A parser that recurses once per level would need 200 000 stack frames.
        QTest::newRow("200 000 nested XML arrays") << "<plist>" + QByteArray("<array>").repeated(200'000) +
                                                          QByteArray("</array>").repeated(200'000) +
                                                          "</plist>";
        QTest::newRow("not a property list") << QByteArray("hello");
    }
    void hostileSettingsRefuseTheImport()
    {
        QFETCH(QByteArray, settings);
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Mari"));
        const QVariantMap before = UserDefaults::standard().dictionaryRepresentation();
        // "ok.txt" is a valid entry on purpose. It must not be written either, so the settings
        // have to be judged before the first file is put in place.
        const QByteArray file =
            fileWith({{"format", "TellarionSettings"},
                      {"settings", QString::fromLatin1(settings.toBase64())},
                      {"files", QJsonObject{{"ok.txt", QString::fromLatin1(QByteArray("x").toBase64())}}}});
        QCOMPARE(SettingsTransfer::apply(file, QString(), m_support).error(), TransferError::unreadable);
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), before);
        QVERIFY(!QFileInfo::exists(m_support + QStringLiteral("/ok.txt")));
    }

    void importThatCannotWriteChangesNothing()
    {
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Mari"));
        // An earlier file under a name the import also carries, so the check can tell whether it
        // was replaced before the failure.
        writeBytes(m_support + QStringLiteral("/device-memory.json"), "old");
        const QVariantMap before = UserDefaults::standard().dictionaryRepresentation();
        const QString x = QString::fromLatin1(QByteArray("x").toBase64());
        // A name the target may have but its temporary file beside it cannot
        // (longer than a file name may be), so staging fails after the first.
        const QByteArray file = fileWith(
            {{"format", "TellarionSettings"},
             {"settings",
              QString::fromLatin1(PropertyList::binary({{"set.userName", "Jaan"}, {"new", 1}})->toBase64())},
             {"files", QJsonObject{{"device-memory.json", x}, {QString(250, u'n'), x}}}});
        // The JSON keys are sorted, so "device-memory.json" comes before the name of 250 n's. With
        // an ending like ".import-k3x9", 12 characters, that name reaches 262, over the usual
        // limit of 255. The settings in the file are valid and still must not be applied.
        QCOMPARE(SettingsTransfer::apply(file, QString(), m_support).error(), TransferError::notWritten);
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), before);
        QCOMPARE(readBytes(m_support + QStringLiteral("/device-memory.json")), QByteArray("old"));
        // Shows that the staged copy of the first file was removed as well.
        QCOMPARE(filesBelow(m_support), QStringList{"device-memory.json"});
        // The asynchronous call reports the error in an optional, where an empty one means
        // success. It has to undo its work just like the direct call.
        QCOMPARE(QCoro::waitFor(SettingsTransfer::applyAsync(file, QString(), m_support)),
                 std::optional(TransferError::notWritten));
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), before);
        QCOMPARE(filesBelow(m_support), QStringList{"device-memory.json"});
    }

    // What an import that never committed staged goes at the next start and
    // never travels in an export; a committed one's files land there.
    void interruptedImportsAtTheNextStart()
    {
        fillProfile();
        // A staged file has the name of its target followed by ".import-" and the id of its
        // import. The two here carry different ids, as if left by two imports.
        writeBytes(m_support + QStringLiteral("/device-memory.json.import-k3x9"), "staged");
        writeBytes(m_support + QStringLiteral("/scans/1111.json.import-0a1b"), "staged");
        const auto file = SettingsTransfer::exportSettings(true, QString(), m_support);
        QCOMPARE(SettingsTransfer::summary(*file)->files,
                 QStringList({".hidden", "device-memory.json", "offline/2222.json", "scans/1111.json"}));
        // No pending mark is set at this point, so neither import counts as committed and both
        // staged files are deleted, leaving the targets as they were.
        SettingsTransfer::finishInterruptedImport(m_support);
        QCOMPARE(filesBelow(m_support),
                 QStringList({".hidden", "device-memory.json", "offline/2222.json", "scans/1111.json"}));
        QCOMPARE(readBytes(m_support + QStringLiteral("/device-memory.json")), QByteArray("{\"a\":1}"));

        // Settings written with the mark: the files of that import go in place, others go.
        writeBytes(m_support + QStringLiteral("/device-memory.json.import-k3x9"), "new");
        writeBytes(m_support + QStringLiteral("/scans/1111.json.import-0a1b"), "older import");
        // The mark holds only the id. "k3x9" matches the ending of the first staged file, which
        // replaces its target; "0a1b" doesn't match and is deleted.
        UserDefaults::standard().set(SettingsTransfer::kPendingImportKey, QStringLiteral("k3x9"));
        SettingsTransfer::finishInterruptedImport(m_support);
        QCOMPARE(readBytes(m_support + QStringLiteral("/device-memory.json")), QByteArray("new"));
        QCOMPARE(readBytes(m_support + QStringLiteral("/scans/1111.json")), QByteArray("scan"));
        QCOMPARE(filesBelow(m_support),
                 QStringList({".hidden", "device-memory.json", "offline/2222.json", "scans/1111.json"}));
        // The mark has to go once the files are in place, otherwise each later start would take
        // that import for unfinished.
        QVERIFY(!UserDefaults::standard().contains(SettingsTransfer::kPendingImportKey));

        // A settings file never names a staged file, nor does an import leave one or its mark.
        const QString x = QString::fromLatin1(QByteArray("x").toBase64());
        // Names containing ".import-" are skipped even where it is part of a folder, as in
        // "d.import-abc". Such a file could otherwise be mistaken for a staged one at the next
        // start.
        QVERIFY(SettingsTransfer::apply(fileWith({{"format", "TellarionSettings"},
                                                  {"files", QJsonObject{{"a.json.import-zz9", x},
                                                                        {"c.json.import-a:c", x},
                                                                        {"d.import-abc/e.json", x},
                                                                        {"b.json", x}}}}),
                                        QString(), m_support));
        QVERIFY(!QFileInfo::exists(m_support + QStringLiteral("/a.json.import-zz9")));
        QCOMPARE(readBytes(m_support + QStringLiteral("/b.json")), QByteArray("x"));
        QVERIFY(!UserDefaults::standard().contains(SettingsTransfer::kPendingImportKey));
        QVERIFY(!filesBelow(m_support).join(u' ').contains(QStringLiteral(".import-")));
    }

    // An import killed at any moment leaves, once the next start has run, the
    // old settings with the old files or the new ones with the new files, and
    // nothing staged.
    void killedImportIsOldOrNew()
    {
        const QString config = m_profile->configRoot();
        // The child works on this same defaults file, so the test reads and restores it as bytes
        // and doesn't go through its own UserDefaults.
        const QString defaultsPath = UserDefaults::standard().filePath();
        constexpr int kFiles = 24;
        // Every third file goes into a subfolder: 0 gives "scans/f0.bin", 1 gives "f1.bin". The
        // import therefore has to replace files in more than one folder.
        const auto fileName = [](int i) -> QString {
            return (i % 3 == 0 ? QStringLiteral("scans/") : QString()) + QStringLiteral("f%1.bin").arg(i);
        };
        // Era and index come first, so a file that holds another file's content is noticed too.
        // content("new", 3) is "new3" followed by 131072 times "n", 131076 bytes in all.
        const auto content = [](const char* era, int i) -> QByteArray {
            return QByteArray(era) + QByteArray::number(i) + QByteArray(128 * 1024, era[0]);
        };
        // The old state, kept to be put back before each round.
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Old"));
        // The defaults must be on disk before the file is read below, or the state put back in
        // each round could lack the old name.
        QVERIFY(UserDefaults::standard().flush());
        const QByteArray oldDefaults = readBytes(defaultsPath);
        QJsonObject newFiles;
        for (int i = 0; i < kFiles; ++i)
            newFiles.insert(fileName(i), QString::fromLatin1(content("new", i).toBase64()));
        const QString importFile = m_profile->path() + QStringLiteral("/import.tellarion-settings");
        writeBytes(importFile,
                   fileWith({{"format", "TellarionSettings"},
                             {"settings", QString::fromLatin1(
                                              PropertyList::binary({{"set.userName", "New"}})->toBase64())},
                             {"files", newFiles}}));
        // Removes the whole folder first, so leftovers of one round can't influence the next.
        // Defaults and files are both put back, as a round may have ended with the new state.
        const auto resetToOld = [&] {
            QDir(m_support).removeRecursively();
            for (int i = 0; i < kFiles; ++i)
                writeBytes(m_support + u'/' + fileName(i), content("old", i));
            writeBytes(defaultsPath, oldDefaults);
        };
        // The child's exit code, 9 when killed; importMs: from the file read to the end.
        const auto run = [&](const QStringList& args, std::optional<int> killAfterMs,
                             qint64* importMs = nullptr) {
            QProcess child;
            child.start(QStringLiteral(CVAIR_IMPORT_CHILD), args);
            // The -1 is neither 0 nor 9, so a child that can't start fails the comparisons with 0
            // and isn't counted as interrupted.
            if (!child.waitForStarted())
                return -1;
            QElapsedTimer timer;
            if (args.first() == QLatin1String("import")) {
                // Waits for the child's first output and only then starts the timer. Otherwise the
                // time it takes to start the process would count, and many kills would land before
                // the import had begun.
                if (!child.waitForReadyRead(TestRegistry::kTryGuardMs))
                    return -1;
                timer.start();
            }
            if (killAfterMs) {
                QThread::msleep(*killAfterMs);
                child.kill();
            }
            // Also needed after kill(): the process must be gone before the next child opens the
            // same files.
            child.waitForFinished(TestRegistry::kHangGuardMs);
            if (importMs)
                *importMs = timer.elapsed();
            // A kill that comes too late finds a finished process, so the normal exit code is
            // returned and the round isn't counted as interrupted.
            return child.exitStatus() == QProcess::CrashExit ? 9 : child.exitCode();
        };

        // One whole import first: how long it runs is where the kills land.
        resetToOld();
        qint64 wholeMs = 0;
        QCOMPARE(run({"import", config, m_support, importFile}, std::nullopt, &wholeMs), 0);
        // Keeps the upper bound of the random delay well above zero even if the whole import took
        // less than a millisecond.
        wholeMs = std::max<qint64>(wholeMs, 20);
        int interrupted = 0;
        int endedNew = 0;
        for (int round = 0; round < 40; ++round) {
            resetToOld();
            // The bound itself is excluded, so a measured 35 ms gives delays from 0 to 34 ms.
            const int delay = int(QRandomGenerator::global()->bounded(wholeMs));
            interrupted += run({"import", config, m_support, importFile}, delay) == 9 ? 1 : 0;
            // The second child does what the next start of the program would do. It is never
            // killed and must end with 0 before the state is judged.
            QCOMPARE(run({"start", config, m_support}, std::nullopt), 0);

            // Parsed straight from the file, because the defaults held in this process know
            // nothing of what the child wrote.
            const std::optional<QVariantMap> defaults = UserDefaults::read(readBytes(defaultsPath));
            QVERIFY(defaults);
            QVERIFY(!defaults->contains(SettingsTransfer::kPendingImportKey));
            const QString user = defaults->value(QStringLiteral("set.userName")).toString();
            QVERIFY2(user == QLatin1String("Old") || user == QLatin1String("New"), qPrintable(user));
            // The stored name decides which content every file must have. Old settings beside even
            // one new file fail the round, as does the reverse.
            const char* era = user == QLatin1String("New") ? "new" : "old";
            endedNew += user == QLatin1String("New") ? 1 : 0;
            QStringList expected;
            for (int i = 0; i < kFiles; ++i) {
                expected << fileName(i);
                QVERIFY2(
                    readBytes(m_support + u'/' + fileName(i)) == content(era, i),
                    qPrintable(QStringLiteral("round %1, %2 is not %3").arg(round).arg(fileName(i), era)));
            }
            expected.sort();
            // An exact match, so a staged file left behind fails the round just as a missing file
            // does.
            QCOMPARE(filesBelow(m_support), expected);
        }
        qInfo("%d of 40 imports killed part-way, %d ended with the new state", interrupted, endedNew);
        // If every kill came too late, the rounds would prove nothing about interruption. The
        // number that ended new is only printed, since it depends on timing.
        QVERIFY(interrupted > 0);
    }

    void summary()
    {
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(false, kFilePassword, m_support);
        const auto s = SettingsTransfer::summary(*file);
        QVERIFY(s);
        QCOMPARE(s->settingsCount, 6);
        QCOMPARE(s->files, QStringList({".hidden", "device-memory.json", "scans/1111.json"}));
        QVERIFY(s->hasPasswords);
        QCOMPARE(s->user, QStringLiteral("Mari"));
        QCOMPARE(s->exportedAt, object(*file).value("exportedAt").toString());

        // A count given as text is read as 0 and not as 3, and members that are missing come back
        // empty. Only the format has to be right for a summary.
        const auto bare = SettingsTransfer::summary(R"({"format":"TellarionSettings","settingsCount":"3"})");
        QCOMPARE(bare->settingsCount, 0);
        QVERIFY(bare->files.isEmpty());
        QVERIFY(!bare->hasPasswords);
    }

    void foreignFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        // "preview" is the error expected from summary(), which separates bytes that are no JSON
        // object from an object of another format. apply() answers notSettings for all these rows,
        // so it needs no column of its own.
        QTest::addColumn<TransferError>("preview");
        QTest::newRow("text") << QByteArray("hello, not json") << TransferError::unreadable;
        QTest::newRow("array") << QByteArray("[1,2]") << TransferError::unreadable;
        QTest::newRow("empty") << QByteArray() << TransferError::unreadable;
        QTest::newRow("other format")
            << QByteArray(R"({"format":"TellarionSetup","version":1})") << TransferError::notSettings;
        QTest::newRow("no format") << QByteArray(R"({"settings":"","files":{}})")
                                   << TransferError::notSettings;
        QTest::newRow("format not text") << QByteArray(R"({"format":1})") << TransferError::notSettings;
    }
    void foreignFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(TransferError, preview);
        QCOMPARE(SettingsTransfer::summary(file).error(), preview);
        QCOMPARE(SettingsTransfer::apply(file, kFilePassword, m_support).error(), TransferError::notSettings);
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(), QVariantMap());
    }

    void errorTexts()
    {
        // The text follows the "language" setting at the time of the call, so the test switches it
        // between calls without restarting anything.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(SettingsTransfer::errorText(TransferError::notSettings),
                 QStringLiteral("This is not a Corvaneth Air settings file."));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(SettingsTransfer::errorText(TransferError::wrongPassword),
                 QStringLiteral("Vale salasõna – paroole ei saanud lahti krüpteerida."));
        QCOMPARE(SettingsTransfer::errorText(TransferError::unreadable),
                 QStringLiteral("Faili ei saanud lugeda."));
        QCOMPARE(SettingsTransfer::errorText(TransferError::notWritten),
                 QStringLiteral("Seadeid ei saanud kirjutada – midagi ei muudetud."));
    }

    void asyncRoundTrip()
    {
        fillProfile();
        const auto file =
            QCoro::waitFor(SettingsTransfer::exportSettingsAsync(false, kFilePassword, m_support)).file;
        QVERIFY(file);
        QVERIFY(object(*file).contains("passwords"));

        newComputer();
        // The wrong password is tried first on the same profile that then takes the right one, so
        // a failed attempt must not hinder a later one.
        QCOMPARE(QCoro::waitFor(SettingsTransfer::applyAsync(*file, QStringLiteral("wrong"), m_support)),
                 TransferError::wrongPassword);
        QCOMPARE(m_store->size(), 0);
        QCOMPARE(QCoro::waitFor(SettingsTransfer::applyAsync(*file, kFilePassword, m_support)), std::nullopt);
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.userName")), QStringLiteral("Mari"));
        QCOMPARE(readBytes(m_support + QStringLiteral("/scans/1111.json")), QByteArray("scan"));
        QCOMPARE(Keychain::load(QStringLiteral("__shared__")), QStringLiteral("shared-pw"));
    }

    void noPasswordInLogs()
    {
        // Static because the handler is a plain function pointer, and a lambda used as one can't
        // capture anything. It outlives the test, hence the clear() below.
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
        // Turns on all levels of the cvair categories, so that debug messages, which may be off by
        // default, are searched as well.
        QLoggingCategory::setFilterRules(QStringLiteral("cvair.*=true"));
        fillProfile();
        const auto file = SettingsTransfer::exportSettings(true, kFilePassword, m_support);
        newComputer();
        // Set after newComputer(), which installs a new store and would lose the setting. Saving
        // this account then fails, the import must still succeed, and a message about the refusal
        // is logged.
        m_store->failStores(QStringLiteral("sn:ABC"));
        const auto wrong = SettingsTransfer::apply(*file, QStringLiteral("wrong"), m_support);
        QVERIFY(SettingsTransfer::apply(*file, kFilePassword, m_support));
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // Proves that messages really were captured; with an empty list the checks below would
        // pass without testing anything.
        QVERIFY(messages.join(u'\n').contains(u"refused"));
        // The mistyped password is on the list too, as it may be close to the real one. The text
        // shown for the error is checked along with the log.
        for (const QString& secret : {QStringLiteral("station-pw"), QStringLiteral("shared-pw"),
                                      QStringLiteral("ewdx-pw"), kFilePassword, QStringLiteral("wrong")}) {
            QVERIFY2(!messages.join(u'\n').contains(secret), qPrintable(secret));
            QVERIFY(!SettingsTransfer::errorText(wrong.error()).contains(secret));
        }
    }
};

// Runs without a GUI application object, so no display is needed. The include below brings in the
// generated code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsTransfer)
#include "tst_settingstransfer.moc"
