#include "platform/AppLauncher.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

class TestAppLauncher : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    QString writeFile(const QString& path, QFileDevice::Permissions permissions)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(permissions);
        return QFileInfo(path).absoluteFilePath();
    }

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void find()
    {
        AppLauncher launcher;
        const auto exec = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QString tool = writeFile(m_profile->path() + "/bin/controller", exec);
        const QString plain = writeFile(m_profile->path() + "/bin/notes", QFileDevice::ReadOwner);
        const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        const QString entry = writeFile(apps + "/controller.desktop", QFileDevice::ReadOwner);

        QCOMPARE(launcher.find(tool), std::optional(tool));
        QCOMPARE(launcher.find("  " + tool + " "), std::optional(tool));
        QCOMPARE(launcher.find("controller.desktop"), std::optional(entry));
        QVERIFY(launcher.find("sh").has_value());
        // Nothing there, nothing runnable, or a desktop id that tries to be a path.
        QVERIFY(!launcher.find(""));
        QVERIFY(!launcher.find("   "));
        QVERIFY(!launcher.find(plain));
        QVERIFY(!launcher.find(m_profile->path() + "/bin/missing"));
        QVERIFY(!launcher.find("missing.desktop"));
        QVERIFY(!launcher.find("../applications/controller.desktop"));
        QVERIFY(!launcher.find("no-such-program-here"));
    }
};

QTEST_GUILESS_MAIN(TestAppLauncher)
#include "tst_applauncher.moc"
