#include "platform/CoreDumps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

/// A process that started as the application does and crashes holding a
/// station's password (tests/helpers/core_dump_child.cpp) leaves no core of
/// itself, whatever its soft core limit; one that asked for cores with the
/// variable leaves one, and the password is in it. Where the system hands
/// cores to a program or writes them elsewhere, only the kernel's flag is
/// seen.
class TestCoreDumps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashLeavesNoCoreUnlessAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("as the application starts") << false;
        QTest::newRow("asked for cores") << true;
    }
    void crashLeavesNoCoreUnlessAsked()
    {
        QFETCH(bool, asked);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QString::fromLatin1(CoreDumps::kAskVariable));
        if (asked)
            environment.insert(QString::fromLatin1(CoreDumps::kAskVariable), QStringLiteral("1"));
        const QString password =
            QStringLiteral("Kx7-station-%1-pass").arg(QCoreApplication::applicationPid());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(folder.path());
        child.start(QStringLiteral(CVAIR_CORE_CHILD), {password});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), SIGABRT);
        const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        const QRegularExpressionMatch report =
            QRegularExpression(QStringLiteral("^dumpable (\\d), hard core limit (\\w+), raised to (\\w+)$"))
                .match(said);
        QVERIFY2(report.hasMatch(), qPrintable(said));
        QCOMPARE(report.captured(1), asked ? QStringLiteral("1") : QStringLiteral("0"));
        if (!asked) // nothing the user runs later raises it
            QCOMPARE(report.captured(2), QStringLiteral("0"));

        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QFile patternFile(QStringLiteral("/proc/sys/kernel/core_pattern"));
        const QString pattern = patternFile.open(QIODevice::ReadOnly)
                                    ? QString::fromUtf8(patternFile.readAll()).trimmed()
                                    : QString();
        if (pattern.isEmpty() || pattern.startsWith(u'|') || pattern.contains(u'/'))
            QSKIP(qPrintable(
                QStringLiteral("cores do not land in the crashed process's folder here (%1)").arg(pattern)));
        if (!asked) {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
            return;
        }
        if (report.captured(3) == QStringLiteral("0"))
            QSKIP("the hard core limit here is 0: no process of this user writes a core");
        QCOMPARE(left.size(), 1);
        QFile core(folder.filePath(left.first()));
        QVERIFY(core.open(QIODevice::ReadOnly));
        const QByteArray bytes = core.readAll();
        QVERIFY(bytes.startsWith(QByteArray::fromHex("7f454c46"))); // an ELF file
        // The registered text, as Qt holds it.
        QVERIFY(bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()),
                                          password.size() * qsizetype(sizeof(char16_t)))));
    }
};

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "tst_coredumps.moc"
