// A session when property lists cannot be written or read here: saving is
// refused with the reason rather than writing a session without its
// settings, and opening one that holds settings is refused before it clears
// the current work.

#include "platform/LateLibrary.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// One kit serves both tests, so an alert recorded by the first is still listed when the second
// starts.
class TestSessionWithoutPlist : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the kit exists, so that the tests find the library missing from the start.
        LateLibrary::pretendMissing({"libplist-2.0.so.3"});
        m_kit = std::make_unique<SessionTestKit>();
    }
    void cleanupTestCase() { m_kit.reset(); }

    void savingIsRefusedWithTheReason()
    {
        // Qt Test fails the test if this warning does not appear, so the line is a check and not
        // just a filter on the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read or written")));
        StationManager manager;
        const QString path = m_kit->path("Show.cvair");
        QVERIFY(!SessionManager::shared().write(path, manager, true, true));
        QCOMPARE(m_kit->alerts.size(), 1);
        QCOMPARE(m_kit->alerts.first().message, QStringLiteral("Saving failed"));
        QVERIFY2(m_kit->alerts.first().informative.contains(u"libplist-2.0.so.3"),
                 qPrintable(m_kit->alerts.first().informative));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(SessionManager::shared().currentPath(), std::nullopt);
    }

    void openingKeepsTheCurrentWork()
    {
        m_kit->alerts.clear();
        StationManager manager;
        // The station and the host list stand for the current work; both are compared again after
        // the refused opening.
        manager.addOffline(OfflineStation::create("Side stage", "green", false, false), std::nullopt);
        UserDefaults::standard().set(QStringLiteral("ewdx.hosts"), QVariantList{"10.0.0.3"});
        const QString path = m_kit->path("Festival.cvair");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // All entries of the file that could hold content are empty except prefs, so the settings
        // are what the opening fails on.
        file.write(R"({"format": "CorvanethAirSession", "version": 1, "app": "Corvaneth Air",
            "name": "Festival", "savedAt": "2026-05-02T10:00:00Z", "user": "Mari",
            "prefs": "YnBsaXN0MDA=", "enabled": {}, "access": {}, "devices": {},
            "stations": [], "offlineStations": []})");
        file.close();
        // The scripted answer is to discard the current work. That work surviving below is
        // therefore due to the refusal, not to a cancelled prompt.
        m_kit->answers = {SessionPrompts::Answer::discard};
        SessionManager::shared().open(path, manager);
        QCOMPARE(m_kit->alerts.size(), 1);
        QCOMPARE(m_kit->alerts.first().message, QStringLiteral("Reading the file failed"));
        QVERIFY(m_kit->alerts.first().informative.contains(u"libplist-2.0.so.3"));
        QCOMPARE(manager.listedStations().size(), 1);
        QCOMPARE(UserDefaults::standard().object(QStringLiteral("ewdx.hosts")),
                 QVariant(QVariantList{"10.0.0.3"}));
        // The refused file must not become the current one either, or a later save could go to its
        // path.
        QCOMPARE(SessionManager::shared().currentPath(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSessionWithoutPlist)
#include "tst_sessionwithoutplist.moc"
