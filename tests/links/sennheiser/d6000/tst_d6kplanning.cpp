/*
 * Drives a D6000Manager from the test kit through replies, a hand-moved clock and a log of sent
 * messages, and checks planned receivers, strip order, locks and frequency coordination. A reply
 * goes in through handle, the clock is then moved by the flush delay so that the republished list
 * can be read, and outgoing text is taken from the log. Selection, order, locks and the session
 * plan are also read back from shared stores, so the tests cover what is saved as well as what the
 * manager holds. A deploy returns a task, and its probe shows whether the task has finished and
 * with which result.
 */
#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/D6000TestKit.h"
#include "support/TaskProbe.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The text has to be valid JSON, because the parse result is dereferenced without a check.
JSONValue d6kPlanReply(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

// Keeps the order of the items, so a comparison with the result checks the sequence and not just
// which strips exist.
QStringList d6kStripIds(const QList<D6KStripItem>& items)
{
    QStringList ids;
    for (const D6KStripItem& item : items)
        ids.append(item.id());
    return ids;
}

} // namespace

// Qt Test calls init and cleanup around each data row, so each row gets a kit of its own and no
// selection, link or clock time carries over inside it.
class TestD6KPlanning : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    // Asked of the kit on each call instead of being stored, because deployEndsWithTheManager
    // resets the shared manager while the kit is still there.
    D6000Manager& manager() { return m_kit->manager(); }
    /// The receiver answers (seen now) and the list is republished.
    void answer(const QString& id, const char* reply)
    {
        manager().handle(d6kPlanReply(reply), id);
        // The advance publishes the change but also ages the receiver: when answer returns, it was
        // last seen kFlushDelayMs ago. Tests that measure silence have to allow for that.
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
    }
    /// R1 "EM A" and R2 "EM B", both linked and answering; R1 tunes 606.125 and 610 MHz.
    void twoLiveReceivers()
    {
        m_kit->select({QStringLiteral("R1"), QStringLiteral("R2")});
        m_kit->link(QStringLiteral("R1"));
        m_kit->link(QStringLiteral("R2"));
        // The second name holds nothing but blanks and a tab, which makes coordination fall back
        // to "Ch 2" in its label.
        answer(
            QStringLiteral("R1"),
            R"({"device":{"name":"EM A"},"rx1":{"carrier":606125,"name":"Vox"},"rx2":{"carrier":610000,"name":" \t "}})");
        // R2 reports its own name and nothing about its channels, so they have neither a name nor
        // a carrier. The coordination test relies on both gaps.
        answer(QStringLiteral("R2"), R"({"device":{"name":"EM B"}})");
        // Drops what the setup sent, so that a test finds only messages caused by its own calls.
        m_kit->log->sent.clear();
    }
    QString plannedReceiver()
    {
        // The returned id serves in the manager too: plannedEditsGoToThePlan finds it among the
        // selected ids and builds its channel ids from it.
        return SessionManager::shared().addOfflineDevice(OtherSystemKind::d6000, QStringLiteral("Plan EM"),
                                                         QStringLiteral("EM 6000"), 0);
    }
    // The id may be given with or without the "d6000/" prefix; the tests pass both "d6000/R1/rx1"
    // and "R1/rx1". The probe's value is there to read once done is true.
    std::shared_ptr<TaskProbe<FamilyCoordinationRole::DeployResult>> deploy(const QString& id, qint64 kHz)
    {
        return probeTask(manager().coordination().deployFrequency(id, kHz));
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    // ---- planned receivers ----------------------------------------------------------------

    void plannedEditsGoToThePlan()
    {
        const QString id = plannedReceiver();
        QVERIFY(manager().selectedIds().contains(id));
        // These are copies taken before any edit. They identify the channel for later writes but
        // do not follow its name or carrier.
        const D6KChannel first = manager().channel(id + QStringLiteral("/rx1")).value();
        const D6KChannel second = manager().channel(id + QStringLiteral("/rx2")).value();
        // The second channel first: the plan still keeps them in order 1, 2.
        manager().writes().setName(second, QStringLiteral(" Gtr "));
        manager().writes().setCarrier(first, 606125);
        // Read again, because the copy in first dates from before the carrier was written.
        manager().writes().setName(manager().channel(first.id).value(), QStringLiteral("Vox"));
        const SessionDevice plan = SessionManager::shared().plannedDevice(OtherSystemKind::d6000, id).value();
        QCOMPARE(plan.channels.size(), 2);
        QCOMPARE(plan.channels.at(0).key, first.id);
        QCOMPARE(plan.channels.at(0).index, 1);
        QCOMPARE(plan.channels.at(0).name, QStringLiteral("Vox"));
        QCOMPARE(plan.channels.at(0).frequencyKHz, std::optional<qint64>(606125)); // the rename kept it
        // The blanks around " Gtr " were trimmed on the way into the plan.
        QCOMPARE(plan.channels.at(1).name, QStringLiteral("Gtr"));
        QCOMPARE(plan.channels.at(1).frequencyKHz, std::nullopt);
        // The republished receiver shows the plan; nothing went to a link.
        QCOMPARE(manager().channel(first.id)->carrierKHz, std::optional<qint64>(606125));
        QCOMPARE(manager().channel(first.id)->name, QStringLiteral("Vox"));
        QVERIFY(m_kit->log->sent.isEmpty());
        // An invalid frequency is refused before the plan.
        manager().writes().setCarrier(second, 606110);
        // 606110 lies 136010 kHz above the default lower limit of 470100, which is no multiple of
        // the 25 kHz step, so the second channel still has no planned frequency.
        QCOMPARE(
            SessionManager::shared().plannedDevice(OtherSystemKind::d6000, id)->channels.at(1).frequencyKHz,
            std::nullopt);

        // Live (linked, seen within 10 s): the edit goes to the receiver.
        m_kit->link(id);
        // The link alone is not enough: the receiver must also have been seen, which this reply
        // provides.
        answer(id, R"({"device":{"name":"Plan EM"}})");
        // setPlanned returns false once the receiver is live, and setName below then puts the edit
        // on the link.
        QVERIFY(!manager().planning().setPlanned(second, QStringLiteral("X"), std::nullopt));
        manager().writes().setName(second, QStringLiteral("Keys"));
        QCOMPARE(m_kit->sentTexts(id), QStringList{R"({"rx2":{"name":"Keys"}})"});
        // The planned copy follows the device.
        QCOMPARE(SessionManager::shared().plannedDevice(OtherSystemKind::d6000, id)->channels.at(1).name,
                 QStringLiteral("Keys"));
        // A receiver the plan does not hold is no planned receiver.
        m_kit->select({QStringLiteral("R1"), id});
        QVERIFY(!manager().planning().setPlanned(manager().channel(QStringLiteral("R1/rx1")).value(),
                                                 QStringLiteral("X"), std::nullopt));
    }

    // Adding the same id twice must act once: one signal, one entry. The selection is saved in the
    // order held in memory, and the receiver can be looked up without moving the clock.
    void addOfflineReceiverOnce()
    {
        m_kit->select({QStringLiteral("R1")});
        QSignalSpy selected(&manager(), &D6000Manager::selectedIdsChanged);
        manager().planning().addOfflineReceiver(QStringLiteral("offline-11111111"));
        manager().planning().addOfflineReceiver(QStringLiteral("offline-11111111"));
        QCOMPARE(selected.size(), 1);
        QCOMPARE(manager().selectedIds(), (QStringList{"R1", "offline-11111111"}));
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kSelectedKey),
                 std::optional(QVariantList{"R1", "offline-11111111"}));
        QVERIFY(manager().receiver(QStringLiteral("offline-11111111")).has_value());
    }

    // ---- strips, order and locks ----------------------------------------------------------

    void stripOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("strips");
        QTest::newRow("empty order: receiver order")
            << QStringList{} << QStringList{"R1/rx1", "R1/rx2", "R2/rx1", "R2/rx2"};
        QTest::newRow("second receiver named first")
            << QStringList{"R2/rx2", "R2/rx1"} << QStringList{"R2/rx2", "R2/rx1", "R1/rx1", "R1/rx2"};
        // R1/rx2 stands first and last, and the last place wins, so it follows R2/rx1. gone/rx1
        // gives no strip, and the unnamed R1/rx1 and R2/rx2 come after in receiver order.
        QTest::newRow("absent ids ignored, a repeat counts last")
            << QStringList{"R1/rx2", "gone/rx1", "R2/rx1", "R1/rx2"}
            << QStringList{"R2/rx1", "R1/rx2", "R1/rx1", "R2/rx2"};
    }
    void stripOrder()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, strips);
        // The stored order is read at load; channels it does not name are appended.
        UserDefaults::standard().set(D6000Manager::kOrderKey, QVariantList(order.cbegin(), order.cend()));
        // Selected as R2, R1 although the row with an empty order expects R1 first, so the strips
        // cannot simply be following the order of selection. The stored order has to be in place
        // before this call.
        m_kit->select({QStringLiteral("R2"), QStringLiteral("R1")});
        // The stored order stays at the head word for word, with its absent id and its repeat;
        // those are sorted out only when the strip items are built.
        QCOMPARE(manager().strips().channelOrder().mid(0, order.size()), order);
        QCOMPARE(d6kStripIds(manager().strips().stripItems()), strips);
    }

    // The steps build on each other: each expected list starts from the order the step before it
    // left, so moving one step changes those after it.
    void orderChanges()
    {
        m_kit->select({QStringLiteral("R1"), QStringLiteral("R2")});
        // New channels are taken in at the end, once.
        QCOMPARE(manager().strips().channelOrder(), (QStringList{"R1/rx1", "R1/rx2", "R2/rx1", "R2/rx2"}));

        manager().strips().setChannelOrder({"R2/rx2", "gone/rx1"});
        // setChannelOrder keeps the absent gone/rx1 where it was put and appends the three
        // channels it was not given, in receiver order. The stored copy must match.
        QCOMPARE(manager().strips().channelOrder(),
                 (QStringList{"R2/rx2", "gone/rx1", "R1/rx1", "R1/rx2", "R2/rx1"}));
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kOrderKey),
                 std::optional(QVariantList{"R2/rx2", "gone/rx1", "R1/rx1", "R1/rx2", "R2/rx1"}));

        // Dragged down it lands below the target, dragged up above it; absent ids drop out.
        manager().strips().moveChannel(QStringLiteral("R2/rx2"), QStringLiteral("R1/rx2"));
        // Traced without gone/rx1: R2/rx2 leaves place 0 of R2/rx2, R1/rx1, R1/rx2, R2/rx1 and
        // lands just after its target R1/rx2.
        QCOMPARE(manager().strips().channelOrder(), (QStringList{"R1/rx1", "R1/rx2", "R2/rx2", "R2/rx1"}));
        manager().strips().moveChannel(QStringLiteral("R2/rx1"), QStringLiteral("R1/rx1"));
        // The opposite direction: R2/rx1 goes from the last place to just before its target
        // R1/rx1.
        QCOMPARE(manager().strips().channelOrder(), (QStringList{"R2/rx1", "R1/rx1", "R1/rx2", "R2/rx2"}));

        // Onto itself or with an unknown id: nothing, not even a write.
        const QVariantList marker{QStringLiteral("marker")};
        // A write by one of the three moves below would replace this marker, so finding it
        // afterwards proves that none took place.
        UserDefaults::standard().set(D6000Manager::kOrderKey, marker);
        manager().strips().moveChannel(QStringLiteral("R1/rx1"), QStringLiteral("R1/rx1"));
        manager().strips().moveChannel(QStringLiteral("gone/rx1"), QStringLiteral("R1/rx1"));
        manager().strips().moveChannel(QStringLiteral("R1/rx1"), QStringLiteral("gone/rx1"));
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kOrderKey), std::optional(marker));
        const QStringList kept = manager().strips().channelOrder();
        // Puts the real order back in place of the marker, so that the stored order and the one in
        // memory agree before the selection changes.
        UserDefaults::standard().set(D6000Manager::kOrderKey, QVariantList(kept.cbegin(), kept.cend()));

        // A channel that comes back after a move is appended at the end.
        m_kit->select({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        QCOMPARE(manager().strips().channelOrder(),
                 (QStringList{"R2/rx1", "R1/rx1", "R1/rx2", "R2/rx2", "R3/rx1", "R3/rx2"}));
    }

    void locksSavedSorted()
    {
        QSignalSpy changed(&manager(), &D6000Manager::lockedIdsChanged);
        manager().strips().setLocked(QStringLiteral("R2"), true);
        manager().strips().setLocked(QStringLiteral("R10"), true);
        manager().strips().setLocked(QStringLiteral("R1"), true);
        // Sorted as text, not by number: R10 comes before R2 because "1" sorts before "2".
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kLockedKey),
                 std::optional(QVariantList{"R1", "R10", "R2"}));
        // Locking again writes the same set again.
        UserDefaults::standard().remove(D6000Manager::kLockedKey);
        // The saved value was just removed, so finding it again shows that this call wrote
        // although the set did not change.
        manager().strips().setLocked(QStringLiteral("R1"), true);
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kLockedKey),
                 std::optional(QVariantList{"R1", "R10", "R2"}));
        manager().strips().setLocked(QStringLiteral("R10"), false);
        QCOMPARE(UserDefaults::standard().array(D6000Manager::kLockedKey),
                 std::optional(QVariantList{"R1", "R2"}));
        // Five calls but four signals: three first locks and one unlock. The repeated lock of R1
        // saves without announcing a change.
        QCOMPARE(changed.size(), 4);
        QCOMPARE(manager().writes().writeBlockReason(QStringLiteral("R2")),
                 std::optional(QStringLiteral("This receiver is locked (view only)")));
    }

    // ---- coordination ---------------------------------------------------------------------

    void coordinationChannelsAndCarriers()
    {
        twoLiveReceivers();
        const QList<CoordChannel> channels = manager().coordination().coordinationChannels();
        QStringList ids;
        QStringList names;
        for (const CoordChannel& c : channels) {
            ids.append(c.id);
            names.append(c.name);
        }
        // A coordination id is the channel id with "d6000/" in front, which keeps it apart from
        // ids of other systems.
        QCOMPARE(ids, (QStringList{"d6000/R1/rx1", "d6000/R1/rx2", "d6000/R2/rx1", "d6000/R2/rx2"}));
        // A label is the receiver's name and the channel's name, or "Ch" and the index when the
        // channel's name is missing or blank.
        QCOMPARE(names, (QStringList{"EM A Vox", "EM A Ch 2", "EM B Ch 1", "EM B Ch 2"}));
        const CoordChannel& first = channels.first();
        QCOMPARE(first.system, OtherSystemKind::d6000);
        QCOMPARE(first.technology, CoordTechnology::digital);
        QCOMPARE(first.currentKHz, std::optional<qint64>(606125));
        // R1 has reported no limits here, so these are the defaults, the same values the rejected
        // rows of bogusLimitsKeepTheDefaults fall back to.
        QCOMPARE(first.tuningMinKHz, 470100);
        QCOMPARE(first.tuningMaxKHz, 713900);
        QCOMPARE(first.stepKHz, 25);
        QCOMPARE(first.rule, D6KCoordination::coordinationRule());
        // Index 2 is R2/rx1, which is listed even without a carrier; foreignCarriers below leaves
        // such channels out.
        QCOMPARE(channels.at(2).currentKHz, std::nullopt);

        QList<ForeignCarrier> carriers = manager().coordination().foreignCarriers();
        QCOMPARE(carriers.size(), 2); // EM B has no carrier yet
        QCOMPARE(carriers.at(1), (ForeignCarrier{QStringLiteral("d6000/R1/rx2"), OtherSystemKind::d6000,
                                                 QStringLiteral("EM A Ch 2"), 610000, std::nullopt}));
    }

    void writableWhileSeenWithinTenSeconds_data()
    {
        QTest::addColumn<qint64>("silentMs");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("writable");
        QTest::newRow("seen 9.9 s ago") << qint64(9900) << int(SystemAccess::online) << true;
        // The limit itself is already too old: 9900 ms of silence still counts as live, 10000 ms
        // does not.
        QTest::newRow("seen 10 s ago") << qint64(10000) << int(SystemAccess::online) << false;
        QTest::newRow("view only") << qint64(0) << int(SystemAccess::viewOnly) << false;
    }
    void writableWhileSeenWithinTenSeconds()
    {
        QFETCH(qint64, silentMs);
        QFETCH(int, access);
        QFETCH(bool, writable);
        twoLiveReceivers();
        // An empty reply still counts as being seen. It sets the silence back to zero, which the
        // setup had already let grow by its flush delays.
        manager().handle(d6kPlanReply("{}"), QStringLiteral("R1"));
        // With no silence wanted, the clock still moves by one flush delay so that the list is
        // published. The other rows move by exactly silentMs, since an added delay would shift the
        // 9.9 s and 10 s cases.
        m_kit->clock().advance(silentMs + D6000Manager::kFlushDelayMs * (silentMs == 0 ? 1 : 0));
        D6000TestKit::setFamily(true, SystemAccess::Value(access));
        QCOMPARE(manager().coordination().coordinationChannels().first().writable, writable);
        // In the first row the channel was writable until here, so there the lock alone takes that
        // away.
        manager().strips().setLocked(QStringLiteral("R1"), true);
        QVERIFY(!manager().coordination().coordinationChannels().first().writable);
    }

    void bogusLimitsKeepTheDefaults_data()
    {
        QTest::addColumn<QString>("limits");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("step");
        QTest::newRow("sane") << R"({"min":470200,"max":550000,"inc":50})" << qint64(470200) << qint64(550000)
                              << qint64(50);
        // One bad value rejects the whole set: the maximum goes back to 713900 although 550000
        // would be acceptable by itself.
        QTest::newRow("below 30 MHz")
            << R"({"min":1,"max":550000,"inc":25})" << qint64(470100) << qint64(713900) << qint64(25);
        // The values are in kHz, so 6 GHz is 6000000; 9000000000 is far above that and does not
        // fit into 32 bits either.
        QTest::newRow("above 6 GHz") << R"({"min":470100,"max":9000000000,"inc":25})" << qint64(470100)
                                     << qint64(713900) << qint64(25);
        // Both ends are the defaults, but a 1 kHz step makes 243800 steps between them, against
        // 9752 with the default of 25.
        QTest::newRow("too many candidates")
            << R"({"min":470100,"max":713900,"inc":1})" << qint64(470100) << qint64(713900) << qint64(25);
    }
    void bogusLimitsKeepTheDefaults()
    {
        QFETCH(QString, limits);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(qint64, step);
        twoLiveReceivers();
        // The row supplies just the innermost object; the text around it nests that under osc,
        // limits, rx1 and carrier. The byte array is a temporary that lives until the call ends,
        // so the pointer stays valid while answer uses it.
        answer(QStringLiteral("R1"), (QStringLiteral(R"({"osc":{"limits":[{"rx1":{"carrier":[)") + limits +
                                      QStringLiteral("]}}]}}"))
                                         .toUtf8()
                                         .constData());
        const CoordChannel c = manager().coordination().coordinationChannels().first();
        QCOMPARE(c.tuningMinKHz, min);
        QCOMPARE(c.tuningMaxKHz, max);
        QCOMPARE(c.stepKHz, step);
    }

    void deployRefusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<QString>("failure");
        const int online = int(SystemAccess::online);
        QTest::newRow("unknown channel") << "d6000/R9/rx1" << online << false << false << qint64(606500)
                                         << "Digital 6000 channel not found";
        // This row is also locked, yet the access message is expected, so access is checked before
        // the lock.
        QTest::newRow("view only, before the write guard")
            << "d6000/R1/rx1" << int(SystemAccess::viewOnly) << true << false << qint64(606500)
            << "Digital 6000 is not online";
        QTest::newRow("locked") << "d6000/R1/rx1" << online << true << false << qint64(606500)
                                << "This receiver is locked (view only)";
        QTest::newRow("scanning") << "R1/rx1" << online << false << true << qint64(606500)
                                  << "The receiver is scanning – wait until it finishes";
        // 606510 is 136410 kHz above 470100, or 5456.4 steps of 25; the 606500 of the other rows
        // is exactly 5456 steps.
        QTest::newRow("between two steps") << "R1/rx1" << online << false << false << qint64(606510)
                                           << "Frequency is outside the allowed range or step";
        // An empty failure text stands for success: deploying the frequency already in use is
        // confirmed without a message to the receiver.
        QTest::newRow("current frequency")
            << "d6000/R1/rx1" << online << false << false << qint64(606125) << "";
    }
    void deployRefusals()
    {
        QFETCH(QString, id);
        QFETCH(int, access);
        QFETCH(bool, locked);
        QFETCH(bool, scanning);
        QFETCH(qint64, kHz);
        QFETCH(QString, failure);
        twoLiveReceivers();
        if (scanning) {
            manager().scans().start(QStringLiteral("R1"), 600000, 610000, 2);
            QCOMPARE(manager().scans().receiverId(), std::optional(QStringLiteral("R1")));
        }
        // Cleared after the scan has started, so that whatever the start sent does not count
        // against the check that the deploy sent nothing.
        m_kit->log->sent.clear();
        D6000TestKit::setFamily(true, SystemAccess::Value(access));
        manager().strips().setLocked(QStringLiteral("R1"), locked);
        const auto probe = deploy(id, kHz);
        // The clock has not moved since the deploy, so these outcomes must be settled at once,
        // without a read-back.
        QVERIFY(probe->done);
        QCOMPARE(*probe->value, failure.isEmpty()
                                    ? FamilyCoordinationRole::DeployResult(kHz)
                                    : FamilyCoordinationRole::DeployResult(std::unexpected(failure)));
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void deployReadsBack()
    {
        twoLiveReceivers();
        // Counts the polls sent to R1 so far, recognised by the "clock":null they contain.
        const auto polls = [this] {
            return m_kit->sentTexts(QStringLiteral("R1")).filter(QStringLiteral("\"clock\":null")).size();
        };
        // The receiver keeps 606.125 MHz: after 5 s the failure names it.
        const auto stuck = deploy(QStringLiteral("d6000/R1/rx1"), 606500);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).first(),
                 QStringLiteral(R"({"rx1":{"carrier":606500}})"));
        // One millisecond short of the eighth look. Eight looks in 2000 ms put them 250 ms apart.
        m_kit->clock().advance(1999);
        QCOMPARE(polls(), 1);      // the write's own read-back
        m_kit->clock().advance(1); // the eighth look asks for a poll
        QCOMPARE(polls(), 2);
        // Starts at 8 because that many looks have already passed, and stops early once the task
        // is done.
        for (int i = 8; i < D6KCoordination::kReadBackLooks && !stuck->done; ++i)
            m_kit->clock().advance(D6KCoordination::kReadBackMs);
        QVERIFY(stuck->done);
        QCOMPARE(*stuck->value, FamilyCoordinationRole::DeployResult(
                                    std::unexpected(QStringLiteral("The device reports 606.125 MHz"))));

        // The receiver takes it: the next look confirms.
        const auto confirmed = deploy(QStringLiteral("R1/rx1"), 606500);
        // The manager takes in the new carrier at once, but the deploy does not end on the reply
        // itself; it ends when its next look reads the matching value.
        manager().handle(d6kPlanReply(R"({"rx1":{"carrier":606500}})"), QStringLiteral("R1"));
        QVERIFY(!confirmed->done);
        m_kit->clock().advance(D6KCoordination::kReadBackMs);
        QVERIFY(confirmed->done);
        QCOMPARE(*confirmed->value, FamilyCoordinationRole::DeployResult(606500));
    }

    void deployToAPlannedChannel()
    {
        const QString id = plannedReceiver();
        // A planned channel is not offered as writable, yet the deploy below succeeds, because it
        // goes into the plan instead of over a link.
        QVERIFY(!manager().coordination().coordinationChannels().first().writable);
        const auto probe = deploy(QStringLiteral("d6000/") + id + QStringLiteral("/rx2"), 556125);
        m_kit->clock().advance(D6KCoordination::kReadBackMs);
        QVERIFY(probe->done);
        QCOMPARE(*probe->value, FamilyCoordinationRole::DeployResult(556125));
        // The first planned entry is rx2 here: the plan holds just the channels that were edited,
        // and rx1 was not.
        QCOMPARE(
            SessionManager::shared().plannedDevice(OtherSystemKind::d6000, id)->channels.first().frequencyKHz,
            std::optional<qint64>(556125));
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    // A deploy still waiting for its read-back must finish with a failure when the manager goes
    // away, so that whoever waits on the task is not left hanging.
    void deployEndsWithTheManager()
    {
        twoLiveReceivers();
        const auto probe = deploy(QStringLiteral("R1/rx1"), 606500);
        SharedInstance<D6000Manager>::reset();
        // Waits with the event loop running, as the task may finish only after the reset has
        // returned.
        QTRY_VERIFY(probe->done);
        QCOMPARE(*probe->value, FamilyCoordinationRole::DeployResult(std::unexpected(
                                    QStringLiteral("The device did not confirm the frequency"))));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestD6KPlanning)
#include "tst_d6kplanning.moc"
