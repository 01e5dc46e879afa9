/*
 * Drives SessionManager's plan through its whole life: offline devices are added, channels get
 * values, a plan is bound to a live device, live values are adopted and devices are removed. A
 * change can show in three places, and the tests look at each where it matters: the manager's own
 * lists, the lists published to the family's fake link, and the bytes stored in UserDefaults.
 * Offline devices are also announced to the link and dropped from it, while real ones belong to
 * the link itself. The manager is shared, so each test starts with a new kit.
 */
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The keys come in stored order, so comparing the list checks the sorting of the channels as well.
QStringList plannedKeysOf(const SessionDevice& device)
{
    QStringList keys;
    for (const SessionChannel& channel : device.channels)
        keys.append(channel.key);
    return keys;
}

// A family without a plan gives an empty list, since value() returns a default for a missing key.
// The ids keep the order in which the manager holds the devices.
QStringList plannedIdsOf(OtherSystemKind kind)
{
    QStringList ids;
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue()))
        ids.append(device.id);
    return ids;
}

/// A UUID whose text begins with the given eight hex digits.
QUuid uuidStartingWith(const QString& eight)
{
    // The fixed rest completes the text to a form QUuid can parse. Parsing accepts upper case and
    // QUuid writes lower case, so "AAAAAAAA" comes back as "aaaaaaaa".
    return QUuid::fromString(eight + QStringLiteral("-0000-4000-8000-000000000000"));
}

} // namespace

class TestPlannedDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // The suffixes show how a family builds its keys: d6000 writes "rx" before the number and the
    // others the bare number, and EW-DX starts at 0 where the rest start at 1.
    void offlineDeviceKeysAndIds_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("suffixes");
        QTest::addColumn<QList<qint64>>("indexes");
        QTest::newRow("Digital 6000 from rx1")
            << int(OtherSystemKind::d6000) << 2 << QStringList{"/rx1", "/rx2"} << QList<qint64>{1, 2};
        QTest::newRow("EW-DX from 0")
            << int(OtherSystemKind::ewdx) << 2 << QStringList{"/0", "/1"} << QList<qint64>{0, 1};
        QTest::newRow("PSM 1000 from 1")
            << int(OtherSystemKind::psm1000) << 1 << QStringList{"/1"} << QList<qint64>{1};
        // A count of 0 is allowed and gives a device with no channels, to be filled later through
        // setPlanned.
        QTest::newRow("no channels") << int(OtherSystemKind::axient) << 0 << QStringList{} << QList<qint64>{};
    }
    void offlineDeviceKeysAndIds()
    {
        QFETCH(int, family);
        QFETCH(int, count);
        QFETCH(QStringList, suffixes);
        QFETCH(QList<qint64>, indexes);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        SessionManager& sessions = SessionManager::shared();

        const QString id =
            sessions.addOfflineDevice(kind, QStringLiteral("Stage"), QStringLiteral("EM"), count);
        QVERIFY(QRegularExpression(QStringLiteral("^offline-[0-9a-f]{8}$")).match(id).hasMatch());
        const std::optional<SessionDevice> device = sessions.plannedDevice(kind, id);
        QVERIFY(device);
        // An offline device has no address, so its id stands in as host.
        QCOMPARE(device->host, id);
        QCOMPARE(device->name, QStringLiteral("Stage"));
        QCOMPARE(device->product, QStringLiteral("EM"));
        QStringList keys;
        QList<qint64> gotIndexes;
        for (const SessionChannel& channel : device->channels) {
            // The id is random, so it is cut off and just the rest of the key is compared, e.g.
            // "/rx1".
            keys.append(channel.key.mid(id.size()));
            gotIndexes.append(channel.index);
            // New channels start without name and frequency.
            QVERIFY(channel.name.isEmpty());
            QVERIFY(!channel.frequencyKHz);
        }
        QCOMPARE(keys, suffixes);
        QCOMPARE(gotIndexes, indexes);

        // The link lists it and was handed the plan that holds it; the plan is stored.
        FakeFamily& link = m_kit->link(kind);
        QCOMPARE(link.offlineAdded, QStringList{id});
        QVERIFY(!link.published.isEmpty());
        // New devices go to the end of the family's list, so the last entry of the last list
        // handed over has to be this one.
        QCOMPARE(link.published.last().last().id, id);
        QVERIFY(UserDefaults::standard().data(SessionManager::plannedKey)->contains(id.toUtf8()));
    }

    void familiesWithoutLinkKeepThePlanOnly()
    {
        // These three kinds have no link to tell, yet the device is planned and stored like in
        // other families.
        for (const OtherSystemKind kind :
             {OtherSystemKind::l6000, OtherSystemKind::sbc, OtherSystemKind::dante}) {
            const QString id =
                SessionManager::shared().addOfflineDevice(kind, QStringLiteral("C"), QString(), 1);
            QCOMPARE(plannedIdsOf(kind), QStringList{id});
            QVERIFY(UserDefaults::standard().data(SessionManager::plannedKey)->contains(id.toUtf8()));
        }
        // None of the five links may hear of these devices. A call here would mean that a plan had
        // gone to the wrong family.
        for (const OtherSystemKind kind :
             {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx,
              OtherSystemKind::axient, OtherSystemKind::ulxd}) {
            QVERIFY(m_kit->link(kind).offlineAdded.isEmpty());
            QVERIFY(m_kit->link(kind).published.isEmpty());
        }
    }

    void newIdIsDrawnAgainWhenTaken()
    {
        SessionManager& sessions = SessionManager::shared();
        // This takes "offline-aaaaaaaa" in another family than the one that gets the new device,
        // so the check for a free id has to cross families.
        sessions.setPlanned(OtherSystemKind::ulxd, QStringLiteral("offline-aaaaaaaa"), QStringLiteral("h"),
                            QString(), QStringLiteral("offline-aaaaaaaa/1"), 1, std::nullopt, std::nullopt,
                            std::nullopt);
        // The id of this live device is harmless and its host is the one that collides, so hosts
        // reported by the links count as taken too.
        FamilyDevice live;
        live.id = QStringLiteral("rx-7");
        live.host = QStringLiteral("offline-bbbbbbbb");
        m_kit->link(OtherSystemKind::ewdx).held = {live};
        // The first draw gives offline-aaaaaaaa, which is planned, the second offline-bbbbbbbb,
        // which is a live host, and the third is free.
        QList<QUuid> draws{uuidStartingWith(QStringLiteral("AAAAAAAA")),
                           uuidStartingWith(QStringLiteral("bbbbbbbb")),
                           uuidStartingWith(QStringLiteral("cccccccc"))};
        // The source takes from the local list by reference, and takeFirst needs an entry to take,
        // so exactly these three draws are available.
        sessions.setUuidSource([&draws] { return draws.takeFirst(); });

        const QString id = sessions.addOfflineDevice(OtherSystemKind::psm1000, QString(), QString(), 1);
        QCOMPARE(id, QStringLiteral("offline-cccccccc"));
        // An empty list proves that all three were drawn, so neither taken id was skipped by
        // chance.
        QVERIFY(draws.isEmpty());
    }

    void setPlannedCreatesAtTheEndAndKeepsWhatIsKnown()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        sessions.setPlanned(kind, QStringLiteral("a"), QStringLiteral("10.0.0.1"), QStringLiteral("P10T"),
                            QStringLiteral("a/2"), 2, QStringLiteral("Two"), 600000, QStringLiteral("Left"));
        sessions.setPlanned(kind, QStringLiteral("b"), QStringLiteral("10.0.0.2"), QStringLiteral("P10T"),
                            QStringLiteral("b/1"), 1, std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(plannedIdsOf(kind), (QStringList{"a", "b"}));

        // Host, product and the channel's index never change; a lower new index sorts first.
        sessions.setPlanned(kind, QStringLiteral("a"), QStringLiteral("other"), QStringLiteral("other"),
                            QStringLiteral("a/2"), 9, std::nullopt, 610000, std::nullopt);
        sessions.setPlanned(kind, QStringLiteral("a"), QString(), QString(), QStringLiteral("a/1"), 1,
                            QStringLiteral("One"), std::nullopt, std::nullopt);
        // This channel has the same index as a/1 and must stay behind it: equal indexes keep the
        // order in which they arrived.
        sessions.setPlanned(kind, QStringLiteral("a"), QString(), QString(), QStringLiteral("a/1b"), 1,
                            std::nullopt, std::nullopt, std::nullopt);
        const SessionDevice a = *sessions.plannedDevice(kind, QStringLiteral("a"));
        QCOMPARE(a.host, QStringLiteral("10.0.0.1"));
        QCOMPARE(a.product, QStringLiteral("P10T"));
        QCOMPARE(a.name, QStringLiteral("Left"));
        QCOMPARE(plannedKeysOf(a), (QStringList{"a/1", "a/1b", "a/2"}));
        // The second call passed index 9 for a/2, but the channel was known by then and keeps 2.
        QCOMPARE(a.channels.at(2).index, 2);
        // The name was passed as nullopt in that call and so stays, while the frequency went from
        // 600000 to 610000.
        QCOMPARE(a.channels.at(2).name, QStringLiteral("Two"));
        QCOMPARE(a.channels.at(2).frequencyKHz, 610000);
        // Later writes to "a" don't move it behind "b".
        QCOMPARE(plannedIdsOf(kind), (QStringList{"a", "b"}));

        // Neither name nor frequency: nothing changes, but the plan is stored and handed over again.
        const qsizetype handed = m_kit->link(kind).published.size();
        sessions.setPlanned(kind, QStringLiteral("a"), QString(), QString(), QStringLiteral("a/2"), 2,
                            std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(*sessions.plannedDevice(kind, QStringLiteral("a")), a);
        QCOMPARE(m_kit->link(kind).published.size(), handed + 1);
    }

    // A write to a device is noted just where a plan for it exists. Without this rule each change
    // made on live hardware would plan that device.
    void deviceWriteWithoutPlanStoresNothing()
    {
        SessionManager::shared().noteDeviceWrite(OtherSystemKind::ewdx, QStringLiteral("10.0.0.9"),
                                                 QStringLiteral("10.0.0.9/0"), QStringLiteral("Vox"), 500000);
        QVERIFY(SessionManager::shared().planned().value(QStringLiteral("ewdx")).isEmpty());
        // The key must be absent altogether, so not even an empty plan is written.
        QVERIFY(!UserDefaults::standard().contains(SessionManager::plannedKey));
        QVERIFY(m_kit->link(OtherSystemKind::ewdx).published.isEmpty());
    }

    void bindMovesThePlanOntoTheLiveDevice()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::d6000;
        // The live device has a plan of its own before the bind, with a named first channel, to
        // show which of the two plans wins.
        sessions.setPlanned(kind, QStringLiteral("rx-9"), QStringLiteral("10.0.0.9"),
                            QStringLiteral("EM 6000"), QStringLiteral("rx-9/rx1"), 1, QStringLiteral("Old"),
                            std::nullopt, std::nullopt);
        const QString offline =
            sessions.addOfflineDevice(kind, QStringLiteral("Band"), QStringLiteral("EM 6000"), 2);
        sessions.setPlanned(kind, offline, QString(), QString(), offline + QStringLiteral("/rx2"), 2,
                            QStringLiteral("Vox"), 556125, std::nullopt);
        // A third device stands behind the offline one, so the test can see where the bound plan
        // ends up and that an uninvolved device is kept.
        sessions.addOfflineDevice(kind, QStringLiteral("Other"), QString(), 0);

        // The plan of the offline device replaces that of rx-9 as a whole; the two are not merged
        // channel by channel.
        sessions.bind(kind, offline, QStringLiteral("rx-9"), QStringLiteral("10.0.0.9"),
                      SessionManager::BindIntent::adopt);
        sessions.bind(kind, QStringLiteral("offline-00000000"), QStringLiteral("rx-9"), QString(),
                      SessionManager::BindIntent::send); // unknown offline id: nothing at all
        QList<SessionDevice> list = sessions.planned().value(kind.rawValue());
        // Three devices were planned. The old rx-9 and the offline one give way to a single entry
        // at the end, behind "Other", which leaves two.
        QCOMPARE(list.size(), 2);
        const SessionDevice bound = list.last();
        QCOMPARE(bound.id, QStringLiteral("rx-9"));
        QCOMPARE(bound.host, QStringLiteral("10.0.0.9"));
        QCOMPARE(bound.name, QStringLiteral("Band"));
        // The keys are built anew on the live id, so the offline device's "/rx2" becomes
        // "rx-9/rx2". Writes from the live device couldn't be matched to the old keys.
        QCOMPARE(plannedKeysOf(bound), (QStringList{"rx-9/rx1", "rx-9/rx2"}));
        QCOMPARE(bound.channels.at(0).name, QString()); // the old plan of rx-9 is gone
        QCOMPARE(bound.channels.at(1).name, QStringLiteral("Vox"));
        QCOMPARE(bound.channels.at(1).frequencyKHz, 556125);
        QCOMPARE(m_kit->link(kind).offlineDropped, QStringList{offline});
        // One intent is left after two calls, and it is still adopt: the bind with the unknown id
        // asked for send and would have replaced it.
        QCOMPARE(sessions.bindIntents().size(), 1);
        // Intents are kept under the family's raw value and the live id, joined by a bar, so equal
        // ids in two families don't clash.
        QCOMPARE(sessions.bindIntents().value(QStringLiteral("d6000|rx-9")),
                 SessionManager::BindIntent::adopt);

        // A later bind to the same device keeps only its own intent; without one, none is added.
        const QString second = sessions.addOfflineDevice(kind, QStringLiteral("B2"), QString(), 1);
        sessions.bind(kind, second, QStringLiteral("rx-9"), QStringLiteral("10.0.0.9"),
                      SessionManager::BindIntent::send);
        QCOMPARE(sessions.bindIntents().value(QStringLiteral("d6000|rx-9")),
                 SessionManager::BindIntent::send);
        const QString third = sessions.addOfflineDevice(kind, QStringLiteral("B3"), QString(), 1);
        // rx-10 had no plan before, so a bind also works for a live device the session hasn't
        // seen. With no intent given, the entry for rx-9 remains the single one.
        sessions.bind(kind, third, QStringLiteral("rx-10"), QStringLiteral("10.0.0.10"), std::nullopt);
        QCOMPARE(sessions.bindIntents().size(), 1);

        // Writes to the live device now flow into its plan.
        sessions.noteDeviceWrite(kind, QStringLiteral("rx-10"), QStringLiteral("rx-10/rx1"),
                                 QStringLiteral("Gtr"), std::nullopt);
        // The channel rx-10/rx1 came from the one-channel offline device through the bind, which
        // is why noteDeviceWrite finds a plan to write to.
        QCOMPARE(sessions.plannedChannel(kind, QStringLiteral("rx-10"), QStringLiteral("rx-10/rx1"))->name,
                 QStringLiteral("Gtr"));
    }

    void removeRenameAndAdopt()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::ulxd;
        const QString offline =
            sessions.addOfflineDevice(kind, QStringLiteral("U"), QStringLiteral("ULXD4D"), 2);
        // Channel 2 is planned before channel 1 and sorted behind it, so "B" is found at position
        // 1 below.
        sessions.setPlanned(kind, QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.5"), QString(),
                            QStringLiteral("10.0.0.5/2"), 2, QStringLiteral("B"), 500000, std::nullopt);
        sessions.setPlanned(kind, QStringLiteral("10.0.0.5"), QString(), QString(),
                            QStringLiteral("10.0.0.5/1"), 1, QStringLiteral("A"), std::nullopt, std::nullopt);

        // An empty name is a value and replaces "U"; it isn't taken as "leave unchanged".
        sessions.renamePlannedDevice(kind, offline, QString());
        QCOMPARE(sessions.plannedDevice(kind, offline)->name, QString());

        // In place, not re-sorted; an absent value stays.
        sessions.adoptLive(kind, QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.5/2"), std::nullopt,
                           510000);
        // adoptLive changes channels that are planned and adds none, so the unknown key leaves the
        // count at 2.
        sessions.adoptLive(kind, QStringLiteral("10.0.0.5"), QStringLiteral("missing"), QStringLiteral("X"),
                           1);
        const SessionDevice live = *sessions.plannedDevice(kind, QStringLiteral("10.0.0.5"));
        QCOMPARE(live.channels.at(1).name, QStringLiteral("B"));
        QCOMPARE(live.channels.at(1).frequencyKHz, 510000);
        QCOMPARE(live.channels.size(), 2);

        FakeFamily& link = m_kit->link(kind);
        sessions.removePlanned(kind, QStringLiteral("10.0.0.5"));
        QVERIFY(link.offlineDropped.isEmpty()); // a real device stays with its link
        // The link lists offline devices because the manager told it to, so it has to be told when
        // one goes.
        sessions.removePlanned(kind, offline);
        QCOMPARE(link.offlineDropped, QStringList{offline});
        QVERIFY(plannedIdsOf(kind).isEmpty());
        const qsizetype handed = link.published.size();
        sessions.removePlanned(kind, QStringLiteral("nothing"));
        // Removing an unknown id changes no device, but the plan is still handed over once.
        QCOMPARE(link.published.size(), handed + 1);
    }

    void removalByIdPlannedOrReal()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString offline = sessions.addOfflineDevice(kind, QString(), QString(), 1);
        sessions.setPlanned(kind, QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.3"), QString(),
                            QStringLiteral("10.0.0.3/1"), 1, QStringLiteral("A"), std::nullopt, std::nullopt);
        // One call takes both sorts of device and splits them by id: the offline one leaves
        // through the plan, and the link is asked to remove the real one.
        OtherDeviceRemoval::perform(kind, {offline, QStringLiteral("10.0.0.3")});
        FakeFamily& link = m_kit->link(kind);
        QCOMPARE(link.offlineDropped, QStringList{offline});
        QCOMPARE(link.removed, QStringList{"10.0.0.3"});
        // The real device's planned values leave the session with it.
        QCOMPARE(plannedIdsOf(kind), QStringList{});
        // A family without a link has nobody to ask, so the call has to return without doing
        // anything.
        OtherDeviceRemoval::perform(OtherSystemKind::l6000, {QStringLiteral("10.0.0.4")}); // no link: nothing
    }
};

QTEST_GUILESS_MAIN(TestPlannedDevices)
#include "tst_planneddevices.moc"
