/*
 * Runs the settings-transfer check inside a fresh TestProfile and compares its one-line report
 * with an export made by the test itself. Before each test, init() sets up the profile, an
 * in-memory secret store behind Keychain and English as the interface language; cleanup() takes
 * them down again. The first test goes through run() and the file on disk, while the other two
 * hand a result straight to line(), so the text is judged without a report file.
 */
#include "foundation/security/Keychain.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "selfcheck/settings/SettingsTransferCheck.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// QVERIFY returns from this helper, not from its caller: a failed open is recorded as a failure,
// but the test goes on to its next line.
void writeTransferFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    // QDirIterator promises no order, so the list is sorted to make two listings comparable with
    // QCOMPARE.
    found.sort();
    return found;
}

} // namespace

/// The settings-transfer report: one line of the export read back.
class TestSettingsTransferCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::shared_ptr<MemorySecretStore> m_store;
    QString m_support;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_store = std::make_shared<MemorySecretStore>();
        // Has to come before a test saves a password, so that Keychain::save() ends up in this
        // store.
        Keychain::installSecretStore(m_store);
        m_support = m_profile->dataRoot() + QStringLiteral("/CorvanethAir");
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup()
    {
        Keychain::installSecretStore(nullptr);
        m_store.reset();
        m_profile.reset();
    }

    // The offline stations go along, the keychain's password does not, and
    // nothing but the report is written.
    void reportsTheExportReadBackWithoutAFinalLineFeed()
    {
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Mari"));
        writeTransferFile(m_support + QStringLiteral("/offline/2222.json"), "offline");
        writeTransferFile(m_support + QStringLiteral("/device-memory.json"), "{}");
        QVERIFY(Keychain::save(QStringLiteral("station-pw"), QStringLiteral("sn:ABC")));
        // Pending defaults go to disk before the listing is taken. Written later, their file could
        // appear among the new ones and break the comparison after run().
        QVERIFY(UserDefaults::standard().flush());
        const QStringList before = filesBelow(m_profile->path());

        const QString path = m_profile->path() + QStringLiteral("/settings.txt");
        int quits = 0;
        SettingsTransferCheck::run(path, m_support, [&quits] { ++quits; });
        QCOMPARE(quits, 1);
        // The report's path is appended, not sorted in, so this relies on settings.txt sorting
        // behind the profile's other files.
        QCOMPARE(filesBelow(m_profile->path()), QStringList(before) << path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        // A second export with the same folder supplies the size for bytes=, so no fixed number
        // has to be kept here. The two settings counted are language from init() and set.userName
        // from above.
        const auto exported = SettingsTransfer::exportSettings(true, QString(), m_support);
        QVERIFY(exported);
        QVERIFY(!exported->contains("station-pw"));
        QCOMPARE(report,
                 QStringLiteral("bytes=%1 settings=2 files=[\"device-memory.json\", \"offline/2222.json\"] "
                                "user=Mari passwords=false")
                     .arg(exported->size()));
    }

    // The read-back's texts are the interface language's: looked up in the test, not the row.
    void aFailureIsReportedAsAnError_data()
    {
        QTest::addColumn<bool>("exported");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error"); // a TransferError; -1: the bytes are the export's text
        QTest::newRow("export failed") << false << QByteArray("cannot seal") << -1;
        QTest::newRow("no settings file") << true << QByteArray("{\"format\":\"Other\"}")
                                          << int(SettingsTransfer::TransferError::notSettings);
        QTest::newRow("no JSON") << true << QByteArray("\x01")
                                 << int(SettingsTransfer::TransferError::unreadable);
    }
    void aFailureIsReportedAsAnError()
    {
        QFETCH(bool, exported);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        // Both branches name the full std::expected type because the conditional operator needs a
        // common one. With exported false, the row's bytes become the error message.
        const std::expected<QByteArray, QString> result =
            exported ? std::expected<QByteArray, QString>(bytes)
                     : std::expected<QByteArray, QString>(std::unexpected(QString::fromUtf8(bytes)));
        // For -1 the message must come through unchanged: "cannot seal" gives "error=cannot seal".
        // Other rows take the text from errorText(), in whatever language is active now.
        const QString text = error < 0 ? QString::fromUtf8(bytes)
                                       : SettingsTransfer::errorText(SettingsTransfer::TransferError(error));
        QCOMPARE(SettingsTransferCheck::line(result), QStringLiteral("error=") + text);
    }

    void anEmptyProfileListsNoFiles()
    {
        const QString line =
            SettingsTransferCheck::line(SettingsTransfer::exportSettings(true, QString(), m_support));
        // The blanks on both sides make sure the empty list is a whole field in the middle of the
        // line.
        QVERIFY2(line.contains(QStringLiteral(" files=[] ")), qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral(" passwords=false")), qPrintable(line));
    }
};

QTEST_MAIN(TestSettingsTransferCheck)
#include "tst_settingstransfercheck.moc"
