/*
 * Checks the hub's page list and the single station store behind it. Pages are compared by order,
 * raw value and translated title. The hub is a shared instance whose tab and store() lead to the
 * same store object, and it starts without a connection.
 */
#include "coordination/hub/FrequencyHub.h"
#include "foundation/families/AppSection.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "zadezavu/store/LiveScanReader.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QTest>

class TestFrequencyHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup()
    {
        // Order matters: the hub is reset, the event loop runs once so the deferred deletion
        // happens, and then the profile goes. Otherwise the store could outlive the profile or
        // leak into the next test.
        SharedInstance<FrequencyHub>::reset();
        QTest::qWait(1); // the store goes with deleteLater
        m_profile.reset();
    }

    void pagesInOrderWithTheirTitles()
    {
        QCOMPARE(FreqPage::allCases(), (QList<FreqPage>{FreqPage::spectrum, FreqPage::coordination}));
        // Raw values must survive the way out and back. Matching is exact, so the capitalised
        // "Spectrum" below finds no page.
        for (const FreqPage page : FreqPage::allCases())
            QCOMPARE(FreqPage::fromRaw(page.rawValue()), std::optional(page));
        QCOMPARE(FreqPage::fromRaw(u"Spectrum"), std::nullopt);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(FreqPage(FreqPage::coordination).title(), QStringLiteral("Coordination wizard"));
        // Titles are looked up on each call, so a language change shows without rebuilding the
        // page.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(FreqPage(FreqPage::coordination).title(), QStringLiteral("Koordineerimise viisard"));
    }

    void oneHubWithOneUnconnectedStore()
    {
        FrequencyHub& hub = FrequencyHub::shared();
        // Compares addresses, because an equal copy would not prove that there is one hub and one
        // store.
        QCOMPARE(&FrequencyHub::shared(), &hub);
        QCOMPARE(&FrequencyHub::shared().store(), &hub.store());
        QCOMPARE(hub.tab().read.get(), &hub.store());
        QCOMPARE(hub.tab().connection->state().kind(), StationState::ConnectionState::disconnected);
        QVERIFY(StationIdentity::host(hub.store()).isEmpty());
        // Having no connection is not the same as being offline: the host is empty and the offline
        // flag stays false.
        QVERIFY(!StationIdentity::isOffline(hub.store()));
        QVERIFY(!hub.tab().connection->liveScans());
    }
};

QTEST_GUILESS_MAIN(TestFrequencyHub)
#include "tst_frequencyhub.moc"
