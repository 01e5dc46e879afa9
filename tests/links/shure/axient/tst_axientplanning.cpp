/*
 * Checks what the manager shows of receivers without a live link: plan data worn by their
 * channels, and the order in which channels are displayed, moved and handed to the rack. The order
 * tests put models, and in one case an order, into UserDefaults and then start the manager, which
 * picks them up. They compare orders in a short form, where A1 is channel 1 of offline-A. Two
 * tests connect a simulated receiver, to see the plan give way to live data and a flash command go
 * out.
 */
#include "links/shure/axient/AxientManager.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/AxientTestKit.h"
#include "support/SessionTestKit.h"

#include <QSignalSpy>
#include <QTest>

class TestAxientPlanning : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    // Serves as id and host at once, and as the stem of the channel keys.
    static inline const QString kPlanned = QStringLiteral("offline-1a2b3c4d");

    // Builds two channels whatever the product. The second has no frequency, so a plan with a gap
    // is covered too.
    static SessionDevice planned(const QString& product)
    {
        return {kPlanned,
                kPlanned,
                QStringLiteral("Stage left"),
                product,
                {{kPlanned + QStringLiteral("/1"), 1, QStringLiteral("Vox"), 606000},
                 {kPlanned + QStringLiteral("/2"), 2, QStringLiteral("Keys"), std::nullopt}}};
    }

    static QStringList ids(const QList<AXChannel>& channels)
    {
        QStringList out;
        for (const AXChannel& c : channels)
            out.append(c.id.section(u'/', -1));
        return out;
    }

    /// Receivers "A" and "B" of two channels each, never connected.
    static AxientManager& twoReceivers()
    {
        // The models are stored before the start: these hosts never connect, so the stored AD4D is
        // what gives each its two channels.
        UserDefaults::standard().set(AxientManager::kModelsKey,
                                     QVariantMap{{"offline-A", "AD4D"}, {"offline-B", "AD4D"}});
        AxientManager& m = AxientTestKit::start({QStringLiteral("offline-A"), QStringLiteral("offline-B")},
                                                SystemAccess::offline);
        return m;
    }

    // Joins the last letter of the device id and the channel index, so offline-B/2 reads B2. It
    // reads orderedChannels(), which is the merged order and not the stored list.
    static QStringList display(const AxientManager& m)
    {
        QStringList out;
        for (const AXChannel& c : m.orderedChannels())
            out.append(c.deviceId.back() + QString::number(c.index));
        return out;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void plannedReceiverShowsThePlan()
    {
        AxientManager& m = AxientTestKit::start({}, SystemAccess::online);
        m.planning().addOfflineDevice(kPlanned, QStringLiteral("Stage left"), QStringLiteral("AD4D"));
        // A second call with the same id must change nothing: one host remains and its model stays
        // AD4D.
        m.planning().addOfflineDevice(kPlanned, QStringLiteral("Other"), QStringLiteral("AD4Q"));
        QCOMPARE(m.hosts(), QStringList{kPlanned});
        QCOMPARE(UserDefaults::standard().textMap(AxientManager::kModelsKey).value(kPlanned),
                 QStringLiteral("AD4D"));
        m.planning().publishPlanned({planned(QStringLiteral("AD4D"))});
        // Time passes with access online, and the link generation must still be 0: a planned
        // receiver is not connected to.
        m_kit->clock().advance(3000);
        // On an empty list value(0) gives a default device, so a missing receiver fails at the
        // size check, before the channels are indexed.
        const AXDevice rx = m.devices().value(0);
        QCOMPARE(rx.channels.size(), 2);
        QCOMPARE(rx.deviceName, QStringLiteral("Stage left"));
        QCOMPARE(rx.channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(rx.channels[0].frequencyKHz, std::optional(606000));
        QCOMPARE(rx.error, std::optional<QString>(QStringLiteral("Offline device (planned)")));
        QCOMPARE(m.linkGeneration(kPlanned), 0u);
        QVERIFY(!rx.connected);
        QCOMPARE(m.familyDevices().value(0).model, QStringLiteral("AD4D"));
    }

    void unconnectedReceiverWearsThePlanUntilItConnects()
    {
        // A simulated receiver bound to the plan under its own id.
        AxientManager& m = AxientTestKit::start({AxientTestKit::kSim1}, SystemAccess::offline);
        SessionDevice bound = planned(QStringLiteral("AD4Q"));
        bound.id = bound.host = AxientTestKit::kSim1;
        // Channel 1 needs the simulator's id in its key as well; Vox, checked below, is its name.
        bound.channels[0].key = AxientTestKit::kSim1 + QStringLiteral("/1");
        m.planning().publishPlanned({bound});
        QCOMPARE(m.devices().value(0).channels[0].name, QStringLiteral("Vox"));
        QVERIFY(!m.devices().value(0).error);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
        QTRY_VERIFY(AxientTestKit::settled(m, AxientTestKit::kSim1));
        // The link is settled by now, but devices() is read after the flush interval, when the
        // live name has replaced the planned one.
        m_kit->clock().advance(AxientManager::kFlushMs);
        QCOMPARE(m.devices().value(0).channels[0].name, QStringLiteral("SIM1-1"));
    }

    void displayOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        // Stored ids come first in their own order, and the channels not named follow by device
        // and index. With B2 and A1 stored, A2 and B1 fill the rest.
        QTest::newRow("none") << QStringList{} << QStringList{"A1", "A2", "B1", "B2"};
        QTest::newRow("B2, A1") << QStringList{"offline-B/2", "offline-A/1"}
                                << QStringList{"B2", "A1", "A2", "B1"};
        // Ids that match no channel are skipped; in the next row a repeated id counts at its first
        // place.
        QTest::newRow("gone ids") << QStringList{"x/9", "offline-B/1"} << QStringList{"B1", "A1", "A2", "B2"};
        QTest::newRow("repeated") << QStringList{"offline-B/1", "offline-A/2", "offline-B/1"}
                                  << QStringList{"B1", "A2", "A1", "B2"};
    }
    void displayOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        UserDefaults::standard().set(AxientManager::kOrderKey, QVariantList(stored.cbegin(), stored.cend()));
        QCOMPARE(display(twoReceivers()), shown);
    }

    void moves_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("published");
        // The direction decides the side: A1 moved down onto B1 lands after it, while B2 moved up
        // onto A2 lands before it.
        QTest::newRow("down") << "offline-A/1"
                              << "offline-B/1" << QStringList{"A2", "B1", "A1", "B2"} << true;
        QTest::newRow("up") << "offline-B/2"
                            << "offline-A/2" << QStringList{"A1", "B2", "A2", "B1"} << true;
        // A move onto itself or of an unknown id leaves the order alone and must not emit
        // changed().
        QTest::newRow("onto itself") << "offline-A/1"
                                     << "offline-A/1" << QStringList{"A1", "A2", "B1", "B2"} << false;
        QTest::newRow("unknown") << "offline-C/1"
                                 << "offline-A/1" << QStringList{"A1", "A2", "B1", "B2"} << false;
    }
    void moves()
    {
        QFETCH(QString, id);
        QFETCH(QString, onto);
        QFETCH(QStringList, shown);
        QFETCH(bool, published);
        AxientManager& m = twoReceivers();
        // The spy is made after the start, so signals from starting up are not counted.
        QSignalSpy changes(&m, &AxientManager::changed);
        m.move(id, onto);
        QCOMPARE(display(m), shown);
        // The views follow a new order at once.
        QCOMPARE(changes.count(), published ? 1 : 0);
    }

    void setChannelOrderPutsGivenFirst()
    {
        AxientManager& m = twoReceivers();
        QSignalSpy changes(&m, &AxientManager::changed);
        // The unknown id is stored but not displayed, and the next move() drops it from the order.
        m.setChannelOrder({QStringLiteral("offline-B/1"), QStringLiteral("nowhere/1")});
        QCOMPARE(display(m), (QStringList{"B1", "A1", "A2", "B2"}));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(SessionTestKit::storedTexts(AxientManager::kOrderKey).value(1), QStringLiteral("nowhere/1"));
        m.move(QStringLiteral("offline-A/1"), QStringLiteral("offline-B/1"));
        QVERIFY(!m.order().contains(QStringLiteral("nowhere/1")));
        // The move has made the order A1, B1, A2, B2; removing offline-A leaves B1, B2.
        m.removeHost(QStringLiteral("offline-A"));
        QCOMPARE(m.order(), (QStringList{"offline-B/1", "offline-B/2"}));
    }

    // What the rack order asks of the family: the receivers by their first
    // channel, their channels, the stored order, and a flash on the line.
    void rackOrderReachesTheReceivers()
    {
        AxientManager& m = twoReceivers();
        // With B2 stored the display is B2, A1, A2, B1, so offline-B comes first among the
        // receivers. Its own channels are still listed by index.
        m.setChannelOrder({QStringLiteral("offline-B/2")});
        const QList<FamilyDevice> receivers = m.rack().rackReceivers();
        QCOMPARE(receivers.size(), 2);
        QCOMPARE(receivers.at(0).id, QStringLiteral("offline-B"));
        QCOMPARE(receivers.at(0).model, QStringLiteral("AD4D"));
        QCOMPARE(receivers.at(1).id, QStringLiteral("offline-A"));
        QCOMPARE(m.rack().rackChannelIds(QStringLiteral("offline-B")),
                 (QStringList{"offline-B/1", "offline-B/2"}));
        QVERIFY(m.rack().rackChannelIds(QStringLiteral("nowhere")).isEmpty());
        m.rack().setRackOrder({QStringLiteral("offline-A/2")});
        QCOMPARE(SessionTestKit::storedTexts(AxientManager::kOrderKey).value(0),
                 QStringLiteral("offline-A/2"));
    }

    void rackBlinkFlashesTheConnectedReceiver()
    {
        // The flash is sent over the link, so the receiver has to be connected first.
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        m.rack().identifyReceiver(AxientTestKit::kSim1);
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("SET FLASH ON")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAxientPlanning)
#include "tst_axientplanning.moc"
