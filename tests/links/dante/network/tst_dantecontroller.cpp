#include "foundation/kit/ToastCenter.h"
#include "links/dante/network/DanteController.h"
#include "links/dante/network/DanteManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/RecordingAppLauncher.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestDanteController : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    RecordingUrlOpener* m_opener = nullptr;
    RecordingAppLauncher* m_launcher = nullptr;

    static QString toast() { return ToastCenter::shared().message().value_or(QString()); }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_opener = &RecordingUrlOpener::install();
        m_launcher = &RecordingAppLauncher::install();
        SharedInstance<ToastCenter>::reset();
    }
    void cleanup()
    {
        SharedInstance<DanteManager>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<UrlOpener>::reset();
        SharedInstance<AppLauncher>::reset();
        m_profile.reset();
    }

    // Nothing installed: every press opens the download page and says so.
    void notInstalledOpensTheDownloadPage()
    {
        QVERIFY(!DanteManager::danteControllerURL());
        QVERIFY(!DanteManager::shared().danteControllerInstalled());
        for (int press = 0; press < 2; ++press)
            QCOMPARE(DanteController::open(), DanteController::Opened::downloadPage);
        QCOMPARE(m_opener->opened,
                 (QList<QUrl>{QUrl(DanteController::kDownloadPage), QUrl(DanteController::kDownloadPage)}));
        QCOMPARE(toast(), QString("Dante Controller is not installed – opened the Audinate download page"));
        QVERIFY(m_launcher->started.isEmpty());
    }

    void configuredPageOpens()
    {
        UserDefaults::standard().set(DanteController::kDownloadPageKey, "https://example.test/dante");
        DanteManager::openDanteController();
        QCOMPARE(m_opener->opened, (QList<QUrl>{QUrl("https://example.test/dante")}));
    }

    // A page that did not open is never reported as opened.
    void failedOpenSaysSo_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<int>("opens");
        QTest::newRow("the desktop cannot open it") << QString(DanteController::kDownloadPage) << false << 1;
        QTest::newRow("not an address") << "no address" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
    }
    void failedOpenSaysSo()
    {
        QFETCH(QString, page);
        QFETCH(bool, desktopOpens);
        UserDefaults::standard().set(DanteController::kDownloadPageKey, page);
        m_opener->answer = desktopOpens;
        setTestLanguage("et");
        QCOMPARE(DanteController::open(), DanteController::Opened::failed);
        QTEST(int(m_opener->opened.size()), "opens");
        QCOMPARE(
            toast(),
            QString("Dante Controller pole paigaldatud ja Audinate'i allalaadimislehte ei õnnestunud avada"));
    }

    void installedProgramStarts()
    {
        m_launcher->installed.insert("dante-controller.desktop", "/apps/dante-controller.desktop");
        UserDefaults::standard().set(DanteController::kProgramKey, "dante-controller.desktop");
        QVERIFY(DanteManager::shared().danteControllerInstalled());
        QCOMPARE(DanteController::open(), DanteController::Opened::application);
        QCOMPARE(m_launcher->started, QStringList{"/apps/dante-controller.desktop"});
        QVERIFY(m_opener->opened.isEmpty());
        QVERIFY(!ToastCenter::shared().message());
        // Looked up on every read: gone from the system, gone here.
        m_launcher->installed.clear();
        QVERIFY(!DanteManager::shared().danteControllerInstalled());
    }
};

QTEST_GUILESS_MAIN(TestDanteController)
#include "tst_dantecontroller.moc"
