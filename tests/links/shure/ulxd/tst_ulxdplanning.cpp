/*
 * Checks receivers that exist in a plan before, or instead of, a link, and the order in which
 * channels are shown. Plans reach the manager either straight through planning() or by way of
 * SessionManager, and are then read back from devices(). A real receiver gives up the planned
 * values once it has connected, while a purely planned one keeps them. The order tests share two
 * offline receivers of two channels each and compare the order shown, the order stored and the
 * number of change signals.
 */
#include "foundation/families/OtherSystems.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "support/ULXDTestKit.h"

#include <QSignalSpy>
#include <QTest>

class TestULXDPlanning : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kPlanned = QStringLiteral("offline-1a2b3c4d");

    /// Receivers "A" and "B" of two channels each, never connected.
    static ULXDManager& twoReceivers()
    {
        // The models have to be stored before the start: without one, each receiver would come up
        // with four channels instead of two.
        UserDefaults::standard().set(ULXDManager::kModelsKey,
                                     QVariantMap{{"offline-A", "ULXD4D"}, {"offline-B", "ULXD4D"}});
        return ULXDTestKit::start({QStringLiteral("offline-A"), QStringLiteral("offline-B")},
                                  SystemAccess::offline);
    }

    // Shortens the shown order to the last letter of the device id and the channel index, so
    // offline-B/2 reads as B2. The id must not be empty, as back() needs a last character.
    static QStringList display(const ULXDManager& m)
    {
        QStringList out;
        for (const ULXChannel& c : m.orderedChannels())
            out.append(c.deviceId.back() + QString::number(c.index));
        return out;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void plannedReceiverShowsThePlan()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::online);
        m.planning().addOfflineDevice(kPlanned, QStringLiteral("Stage left"), QStringLiteral("ULXD4Q"));
        // The same id a second time changes nothing: one host remains, with the model and name of
        // the first call.
        m.planning().addOfflineDevice(kPlanned, QStringLiteral("Other"), QStringLiteral("ULXD4D"));
        QCOMPARE(m.hosts(), QStringList{kPlanned});
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kModelsKey).value(kPlanned),
                 QStringLiteral("ULXD4Q"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kNamesKey).value(kPlanned),
                 QStringLiteral("Stage left"));
        ULXDevice rx = m.devices().value(0);
        QCOMPARE(rx.channels.size(), 4);
        QCOMPARE(rx.channels.first().id, kPlanned + QStringLiteral("/1"));
        QCOMPARE(rx.channels.last().id, kPlanned + QStringLiteral("/4"));
        QVERIFY(!rx.error); // not planned by the work yet
        // The plan names channels 2 and 3 alone. The receiver still has its four channels, and
        // channel 3 comes without a frequency, which must stay unset rather than turn into 0.
        m.planning().publishPlanned(
            {{kPlanned,
              kPlanned,
              QStringLiteral("Plan name"),
              QStringLiteral("ULXD4Q"),
              {{kPlanned + QStringLiteral("/2"), 2, QStringLiteral("Keys"), 606000},
               {kPlanned + QStringLiteral("/3"), 3, QStringLiteral("Bass"), std::nullopt}}}});
        // The test clock is moved on before the records are read again, so the values compared are
        // those that stand after time has passed with access online.
        m_kit->clock().advance(3000);
        rx = m.devices().value(0);
        QCOMPARE(rx.deviceName, QStringLiteral("Stage left")); // its own name stays
        QCOMPARE(rx.channels[1].name, QStringLiteral("Keys"));
        QCOMPARE(rx.channels[1].frequencyKHz, std::optional(606000));
        QCOMPARE(rx.error, std::optional<QString>(QStringLiteral("Offline device (planned)")));
        QCOMPARE(rx.channels[2].name, QStringLiteral("Bass"));
        QVERIFY(!rx.channels[2].frequencyKHz);
        // Generation 0 shows that no link was begun for the planned id, although access is online.
        QCOMPARE(m.linkGeneration(kPlanned), 0u);
        QCOMPARE(m.familyDevices().value(0).model, QStringLiteral("ULXD4Q"));
    }

    void sessionPlansAReceiver()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::online);
        // Here the session makes the id and hands the plan to the manager itself; the test
        // publishes nothing. The error text is therefore there from the first read, unlike after a
        // bare addOfflineDevice on planning().
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::ulxd, QStringLiteral("Rack"), QStringLiteral("ULXD4D"), 2);
        QCOMPARE(m.devices().value(0).channels.size(), 2);
        QCOMPARE(m.devices().value(0).channels[1].id, id + QStringLiteral("/2"));
        QCOMPARE(m.devices().value(0).error,
                 std::optional<QString>(QStringLiteral("Offline device (planned)")));
        // Taking the receiver out of the plan also takes its host out of the manager's list.
        SessionManager::shared().removePlanned(OtherSystemKind::ulxd, id);
        QVERIFY(m.hosts().isEmpty());
    }

    void unconnectedReceiverWearsThePlanUntilItConnects()
    {
        ULXDManager& m = ULXDTestKit::start({ULXDTestKit::kSim1}, SystemAccess::offline);
        const QString key = ULXDTestKit::kSim1 + QStringLiteral("/1");
        // This host is no offline device but one that can connect, so it borrows name and
        // frequency from the plan without the error text that marks a planned receiver.
        m.planning().publishPlanned({{ULXDTestKit::kSim1,
                                      ULXDTestKit::kSim1,
                                      QStringLiteral("Planned"),
                                      QStringLiteral("ULXD4Q"),
                                      {{key, 1, QStringLiteral("Vox"), 534000}}}});
        QCOMPARE(m.devices().value(0).deviceName, QStringLiteral("Planned"));
        QCOMPARE(m.devices().value(0).channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(m.devices().value(0).channels[0].frequencyKHz, std::optional(534000));
        QVERIFY(!m.devices().value(0).error);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
        QTRY_VERIFY(ULXDTestKit::settled(m, ULXDTestKit::kSim1));
        // Being settled is not enough for this check: the clock is moved past kFlushMs first, and
        // then the records are compared with what the simulator reported.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        QCOMPARE(m.devices().value(0).channels[0].name, QStringLiteral("ULX1-1"));
        QCOMPARE(m.devices().value(0).deviceName, QStringLiteral("ULX 1"));
    }

    // Each row pairs a stored order with the one shown. Stored ids come first, ids without a
    // channel are skipped, a repeated id counts at its first place, and channels not stored follow
    // in host order. So x/9, B/2, A/1 shows B2, A1 and then the missing A2, B1.
    void displayOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList{} << QStringList{"A1", "A2", "B1", "B2"};
        QTest::newRow("third first") << QStringList{"offline-B/1"} << QStringList{"B1", "A1", "A2", "B2"};
        QTest::newRow("gone ids") << QStringList{"x/9", "offline-B/2", "offline-A/1"}
                                  << QStringList{"B2", "A1", "A2", "B1"};
        QTest::newRow("repeated") << QStringList{"offline-B/1", "offline-A/2", "offline-B/1"}
                                  << QStringList{"B1", "A2", "A1", "B2"};
    }
    void displayOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        // The order is stored before twoReceivers() is called, as that call starts the manager
        // which reads it.
        UserDefaults::standard().set(ULXDManager::kOrderKey, QVariantList(stored.cbegin(), stored.cend()));
        QCOMPARE(display(twoReceivers()), shown);
    }

    void moves()
    {
        // A, B, C, D: A onto C gives B, C, A, D; then D onto B gives D, B, C, A.
        ULXDManager& m = twoReceivers();
        QSignalSpy published(&m, &ULXDManager::changed);
        // The moved channel takes the place its target had. A1 goes from place 0 to place 2, so
        // moving down it lands behind B1; B2 below goes from place 3 to place 0, so moving up it
        // lands ahead of A2.
        m.move(QStringLiteral("offline-A/1"), QStringLiteral("offline-B/1"));
        QCOMPARE(display(m), (QStringList{"A2", "B1", "A1", "B2"}));
        // The views hear of a new order at once.
        QCOMPARE(published.size(), 1);
        m.move(QStringLiteral("offline-B/2"), QStringLiteral("offline-A/2"));
        QCOMPARE(display(m), (QStringList{"B2", "A2", "B1", "A1"}));
        // A move stores the full order, all four channels, although nothing was stored before the
        // first one.
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kOrderKey),
                 (QStringList{"offline-B/2", "offline-A/2", "offline-B/1", "offline-A/1"}));
        published.clear();
        // A channel moved onto itself and one that does not exist both leave the order alone, and
        // no signal goes out that would make the views redraw for nothing.
        m.move(QStringLiteral("offline-A/1"), QStringLiteral("offline-A/1"));
        m.move(QStringLiteral("offline-C/1"), QStringLiteral("offline-A/1"));
        QCOMPARE(display(m), (QStringList{"B2", "A2", "B1", "A1"}));
        QCOMPARE(published.size(), 0);
    }

    void setChannelOrderPutsGivenFirst()
    {
        ULXDManager& m = twoReceivers();
        QSignalSpy changes(&m, &ULXDManager::changed);
        m.setChannelOrder({QStringLiteral("offline-B/1"), QStringLiteral("nowhere/1")});
        QCOMPARE(display(m), (QStringList{"B1", "A1", "A2", "B2"}));
        // The views follow a new order at once.
        QCOMPARE(changes.count(), 1);
        // An id without a channel is not shown but keeps its place in the stored order.
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kOrderKey).value(1), QStringLiteral("nowhere/1"));
        // Removing a host drops the entries of that host and no others. From B/1, nowhere/1, A/1,
        // A/2, B/2 both A entries go, and the unknown id stays.
        m.removeHost(QStringLiteral("offline-A"));
        QCOMPARE(m.order(), (QStringList{"offline-B/1", "nowhere/1", "offline-B/2"}));
    }
};

QTEST_GUILESS_MAIN(TestULXDPlanning)
#include "tst_ulxdplanning.moc"
