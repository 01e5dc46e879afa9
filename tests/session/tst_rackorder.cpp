/*
 * Checks how receivers are put into the order in which they sit in a rack: one blinks at a time,
 * the user confirms or skips it, and the confirmed sequence becomes the channel order of its
 * family. Most tests drive RackOrder against a scripted backend that records blinks and written
 * orders. start() has to come first, as it fills the list and sets off the first blink; after that
 * skip, choose, takeBlinking and undo move devices and the blink, and nothing is written before
 * apply(). The last tests call RackDevice directly and reach the fake families through the kit's
 * links.
 */
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "platform/Clock.h"
#include "session/planning/RackOrder.h"
#include "support/ManualClock.h"
#include "support/SessionTestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// Receivers A, B and C of one family, or those a test gives; records
/// every blink and every order written.
class ScriptedRack final : public RackBackend
{
public:
    // Read anew at each online() call, so a test can add a device after start() and see whether it
    // is picked up.
    QList<RackDevice> devices;
    QHash<QString, QStringList> channels;
    QStringList blinks;
    QList<std::pair<OtherSystemKind, QStringList>> orders;

    // The outer loop runs over the kinds, so the result follows the order of the families asked
    // for, and within a family the order of the devices list.
    [[nodiscard]] QList<RackDevice> online(const QList<OtherSystemKind>& kinds) const override
    {
        QList<RackDevice> out;
        for (const OtherSystemKind kind : kinds) {
            for (const RackDevice& device : devices) {
                if (device.kind == kind)
                    out.append(device);
            }
        }
        return out;
    }
    void identify(const RackDevice& device) override { blinks.append(device.id); }
    // An id without an entry gives an empty list, as QHash::value returns a default value for a
    // missing key.
    [[nodiscard]] QStringList channelIds(const RackDevice& device) const override
    {
        return channels.value(device.id);
    }
    void setChannelOrder(OtherSystemKind kind, const QStringList& ids) override
    {
        orders.append({kind, ids});
    }
};

// The name is derived from the id, "Rx A" for A, which is the text expected in the status line.
// The model is the same for each family, since the rack tests do not depend on it.
RackDevice rackDevice(OtherSystemKind kind, const QString& id)
{
    return {kind, id, QStringLiteral("Rx ") + id, QStringLiteral("EM 6000")};
}

QStringList rackIds(const QList<RackDevice>& devices)
{
    QStringList ids;
    for (const RackDevice& device : devices)
        ids.append(device.id);
    return ids;
}

/// A receiver of the rack list heard `ageMs` ago (never when negative).
FamilyDevice rackReceiver(const QString& id, bool connected, qint64 ageMs)
{
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.name = QStringLiteral("Name ") + id;
    device.model = QStringLiteral("Model");
    device.connected = connected;
    // The age is counted back from the shared clock, the same one that a test can set by hand. A
    // negative age leaves lastSeen unset.
    if (ageMs >= 0)
        device.lastSeen = Clock::shared().now().addMSecs(-ageMs);
    return device;
}

} // namespace

class TestRackOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    // Shared with the RackOrder under test, so the records can still be read after a test has
    // destroyed its order.
    std::shared_ptr<ScriptedRack> m_rack;

    // Returns an order that is already started, with A, B and C unsorted and A blinking. That
    // first blink is part of the counts in the tests.
    [[nodiscard]] std::unique_ptr<RackOrder> abc()
    {
        for (const QString& id : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            m_rack->devices.append(rackDevice(OtherSystemKind::d6000, id));
        auto order = std::make_unique<RackOrder>(QList<OtherSystemKind>{OtherSystemKind::d6000}, m_rack);
        order->start();
        return order;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        m_rack = std::make_shared<ScriptedRack>();
    }
    void cleanup()
    {
        // Released in the reverse order of init, so the kit outlives the backend.
        m_rack.reset();
        m_kit.reset();
    }

    void nothingOnlineLeavesOnlyCancel()
    {
        RackOrder order({OtherSystemKind::d6000}, m_rack);
        order.start();
        // An empty rack still counts as started, so this flag alone does not tell whether there is
        // anything to sort.
        QVERIFY(order.started());
        QVERIFY(order.remaining().isEmpty() && order.sorted().isEmpty());
        QCOMPARE(order.status(), RackOrder::Status::none);
        QCOMPARE(order.statusText(), QString());
        QVERIFY(!order.canUndo() && !order.canSkip() && !order.canConfirm() && !order.canApply());
        // With false the hint follows the state, "No devices online" here and "All are sorted"
        // once the last device is taken. With true it is the instruction to press the button.
        QCOMPARE(order.emptyHint(false), QStringLiteral("No devices online"));
        QCOMPARE(order.emptyHint(true),
                 QStringLiteral("Press “This is next” when the top device in the rack blinks"));
        QVERIFY(m_rack->blinks.isEmpty());
    }

    void oneDeviceBlinksAtOnceAndIsSortedFirst()
    {
        m_rack->devices = {rackDevice(OtherSystemKind::d6000, QStringLiteral("A"))};
        RackOrder order({OtherSystemKind::d6000}, m_rack);
        order.start();
        // start() itself asks the first device to blink, without waiting for the repeat interval.
        QCOMPARE(m_rack->blinks, QStringList{QStringLiteral("A")});
        QCOMPARE(order.statusText(), QStringLiteral("Blinking: Rx A"));
        QVERIFY(order.canConfirm());
        // With a single unsorted device there is no other one to move the blink to.
        QVERIFY(!order.canSkip());
        order.takeBlinking();
        QCOMPARE(rackIds(order.sorted()), QStringList{QStringLiteral("A")});
        // Taking the last device leaves nothing blinking, so blinking() is empty and must be
        // checked before it is dereferenced.
        QVERIFY(!order.blinking());
        QCOMPARE(order.status(), RackOrder::Status::allSorted);
        QCOMPARE(order.statusText(), QStringLiteral("All sorted"));
        QCOMPARE(order.emptyHint(false), QStringLiteral("All are sorted"));
        QVERIFY(order.canUndo() && order.canApply() && !order.canConfirm());
    }

    void startFillsTheListsOnce()
    {
        std::unique_ptr<RackOrder> order = abc();
        m_rack->devices.append(rackDevice(OtherSystemKind::d6000, QStringLiteral("D")));
        // The second start() is ignored: D, which came online in between, is not added, and A is
        // not asked to blink again.
        order->start();
        QCOMPARE(rackIds(order->remaining()), (QStringList{"A", "B", "C"}));
        QCOMPARE(m_rack->blinks, QStringList{QStringLiteral("A")});
    }

    void skipConfirmAndUndoWalkTheRack()
    {
        std::unique_ptr<RackOrder> order = abc();
        QCOMPARE(order->blinking()->id, QStringLiteral("A"));
        order->skip();
        order->skip();
        order->skip();
        // Three skips from A pass B and C and wrap round to A, with one blink request for each
        // stop.
        QCOMPARE(m_rack->blinks, (QStringList{"A", "B", "C", "A"}));
        order->skip();
        QCOMPARE(order->blinking()->id, QStringLiteral("B"));

        order->takeBlinking();
        QCOMPARE(rackIds(order->sorted()), QStringList{QStringLiteral("B")});
        QCOMPARE(rackIds(order->remaining()), (QStringList{"A", "C"}));
        // The blink moves on to the device that followed the confirmed one, so C comes after B,
        // and not A at the head of the list.
        QCOMPARE(order->blinking()->id, QStringLiteral("C"));

        order->takeBlinking();
        QCOMPARE(rackIds(order->sorted()), (QStringList{"B", "C"}));
        QCOMPARE(rackIds(order->remaining()), QStringList{QStringLiteral("A")});
        // C was the last in the list, so the search for the next device wraps to A.
        QCOMPARE(order->blinking()->id, QStringLiteral("A"));

        order->undo();
        QCOMPARE(rackIds(order->sorted()), QStringList{QStringLiteral("B")});
        // undo() puts the device back at the position it was taken from, so the list is C, A only
        // if that place is the front; the expected lists here fix the result for this walk.
        QCOMPARE(rackIds(order->remaining()), (QStringList{"C", "A"}));
        QCOMPARE(order->blinking()->id, QStringLiteral("C"));
        // The restored device gets a new blink request, so that the user sees which one has come
        // back.
        QCOMPARE(m_rack->blinks.last(), QStringLiteral("C"));
    }

    void undoWhenAllSortedBringsTheLastBack()
    {
        std::unique_ptr<RackOrder> order = abc();
        order->takeBlinking();
        order->takeBlinking();
        order->takeBlinking();
        QCOMPARE(order->status(), RackOrder::Status::allSorted);
        order->undo();
        // undo() also works from the finished state: only the last confirmed device returns, and
        // it blinks again.
        QCOMPARE(rackIds(order->remaining()), QStringList{QStringLiteral("C")});
        QCOMPARE(order->blinking()->id, QStringLiteral("C"));
        QCOMPARE(m_rack->blinks.last(), QStringLiteral("C"));
    }

    void chooseBlinksOnlyAnUnsortedDevice()
    {
        std::unique_ptr<RackOrder> order = abc();
        order->choose(rackDevice(OtherSystemKind::d6000, QStringLiteral("C")));
        QCOMPARE(order->blinking()->id, QStringLiteral("C"));
        order->takeBlinking();
        // The confirmed last one wraps to the first unsorted one.
        QCOMPARE(order->blinking()->id, QStringLiteral("A"));
        const qsizetype blinks = m_rack->blinks.size();
        // C is already sorted, so choosing it changes neither the blinking device nor the number
        // of blink requests.
        order->choose(rackDevice(OtherSystemKind::d6000, QStringLiteral("C")));
        QCOMPARE(order->blinking()->id, QStringLiteral("A"));
        QCOMPARE(m_rack->blinks.size(), blinks);
    }

    void theBlinkingDeviceIsAskedAgainEveryFourSeconds()
    {
        // The cast to a reference throws if the shared clock is not the manual one, so the test
        // cannot go on with real time by mistake.
        auto& clock = dynamic_cast<ManualClock&>(Clock::shared());
        std::unique_ptr<RackOrder> order = abc();
        // One millisecond short of the interval must not repeat the blink; the next one must.
        // Testing both sides pins the exact limit.
        clock.advance(RackOrder::kBlinkMs - 1);
        QCOMPARE(m_rack->blinks.size(), 1);
        clock.advance(1);
        QCOMPARE(m_rack->blinks, (QStringList{"A", "A"}));
        order->skip();
        clock.advance(RackOrder::kBlinkMs);
        // The skip asks B at once, and the full interval after it asks B again, which gives the
        // two entries for B.
        QCOMPARE(m_rack->blinks, (QStringList{"A", "A", "B", "B"}));
        order->takeBlinking();
        order->takeBlinking();
        order->takeBlinking();
        const qsizetype blinks = m_rack->blinks.size();
        // With all three devices sorted the repeat has to stop, so even two more intervals add no
        // request.
        clock.advance(RackOrder::kBlinkMs * 2);
        QCOMPARE(m_rack->blinks.size(), blinks);
    }

    void applyWritesOnlyFamiliesWithConfirmedDevices()
    {
        // Two families in one rack, with d1 left unconfirmed on purpose, so that one family has
        // nothing to write.
        m_rack->devices = {rackDevice(OtherSystemKind::d6000, QStringLiteral("d1")),
                           rackDevice(OtherSystemKind::ewdx, QStringLiteral("e1")),
                           rackDevice(OtherSystemKind::ewdx, QStringLiteral("e2"))};
        m_rack->channels = {{QStringLiteral("d1"), {"d1/rx1", "d1/rx2"}},
                            {QStringLiteral("e1"), {"e1/0", "e1/1"}},
                            {QStringLiteral("e2"), {"e2/0"}}};
        RackOrder order({OtherSystemKind::d6000, OtherSystemKind::ewdx}, m_rack);
        order.start();
        QCOMPARE(rackIds(order.remaining()), (QStringList{"d1", "e1", "e2"}));
        // Two skips move the blink from d1 over e1 to e2.
        order.skip();
        order.skip();
        order.takeBlinking(); // e2; d1 follows, wrapped round
        QCOMPARE(order.blinking()->id, QStringLiteral("d1"));
        order.skip();
        order.takeBlinking(); // e1
        QCOMPARE(rackIds(order.sorted()), (QStringList{"e2", "e1"}));
        order.apply();
        // d1 was not confirmed, so Digital 6000 gets no order at all, not even an empty one.
        QCOMPARE(m_rack->orders.size(), 1);
        QCOMPARE(m_rack->orders.first().first, OtherSystemKind(OtherSystemKind::ewdx));
        // Devices follow the confirmed order, e2 before e1, while the channels of one device keep
        // their own order.
        QCOMPARE(m_rack->orders.first().second, (QStringList{"e2/0", "e1/0", "e1/1"}));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Order applied: 2 devices"));
    }

    void droppedWithoutApplyWritesNothing()
    {
        std::unique_ptr<RackOrder> order = abc();
        order->takeBlinking();
        // Destroying the order with B and C unsorted and A confirmed must behave like a cancel: no
        // order written and no message shown.
        order.reset();
        QVERIFY(m_rack->orders.isEmpty());
        QCOMPARE(SessionTestKit::toast(), QString());
    }

    void offlineFamiliesAreWarnedOfAsTheyChange()
    {
        // Both families start enabled and online, so the warning is empty and each later change of
        // access can be seen by itself.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
        RackOrder order({OtherSystemKind::ewdx, OtherSystemKind::d6000}, m_rack);
        QCOMPARE(order.offlineWarning(), QString());
        QSignalSpy changed(&order, &RackOrder::changed);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        // One change of access gives exactly one signal. The order was not started, so the warning
        // does not depend on start().
        QCOMPARE(changed.size(), 1);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ewdx);
        // The kinds come in the order given to the constructor: EW-DX is first although Digital
        // 6000 went offline before it.
        QCOMPARE(order.offlineKinds(),
                 (QList<OtherSystemKind>{OtherSystemKind::ewdx, OtherSystemKind::d6000}));
        QCOMPARE(
            order.offlineWarning(),
            QStringLiteral("EW-DX, Digital 6000: offline mode – devices can't blink. Choose View only or "
                           "Online above."));
    }

    void deviceEqualityAndHashTakeEveryField()
    {
        const RackDevice a = rackDevice(OtherSystemKind::d6000, QStringLiteral("A"));
        RackDevice renamed = a;
        renamed.name = QStringLiteral("Other");
        RackDevice otherFamily = a;
        otherFamily.kind = OtherSystemKind::ewdx;
        QVERIFY(a != renamed);
        QVERIFY(a != otherFamily);
        // Compared with a separately built device, so the hash has to come from the values and not
        // from the object.
        QCOMPARE(qHash(a), qHash(rackDevice(OtherSystemKind::d6000, QStringLiteral("A"))));
        QVERIFY(qHash(a) != qHash(renamed));
    }

    // The registry's families: their strip order, their own live rule, no
    // planned receiver, a receiver once.
    void onlineTakesLiveReceiversOfTheFamiliesInOrder()
    {
        // For this family age decides and not the connected flag: 9 s while disconnected is live,
        // 10 s while connected is not. The planned offline-d1 is left out although just heard, and
        // the repeated d-new is listed once.
        m_kit->link(OtherSystemKind::d6000).rack = {
            rackReceiver(QStringLiteral("d-old"), true, 10'000),
            rackReceiver(QStringLiteral("d-new"), false, 9'000),
            rackReceiver(QStringLiteral("offline-d1"), true, 0),
            rackReceiver(QStringLiteral("d-new"), false, 0),
        };
        m_kit->link(OtherSystemKind::axient).rack = {
            rackReceiver(QStringLiteral("10.0.0.9"), false, 1'000),
            rackReceiver(QStringLiteral("10.0.0.8"), true, 29'000),
            rackReceiver(QStringLiteral("10.0.0.7"), true, 30'000),
        };
        // Axient is asked for first, so its receiver leads the result; L6000 has no receivers set
        // and adds nothing.
        const QList<RackDevice> online =
            RackDevice::online({OtherSystemKind::axient, OtherSystemKind::d6000, OtherSystemKind::l6000});
        QCOMPARE(rackIds(online), (QStringList{"10.0.0.8", "d-new"}));
        QCOMPARE(online.first(), (RackDevice{OtherSystemKind::axient, QStringLiteral("10.0.0.8"),
                                             QStringLiteral("Name 10.0.0.8"), QStringLiteral("Model")}));
    }

    void deviceOperationsReachItsFamily()
    {
        // Taken by reference, because the channels inserted here have to reach the very link that
        // the device calls go to.
        FakeFamily& ewdx = m_kit->link(OtherSystemKind::ewdx);
        ewdx.rackChannels.insert(QStringLiteral("10.0.0.5"), {"10.0.0.5/0", "10.0.0.5/1"});
        // Name and model stay empty, since finding the family and the receiver takes no more than
        // the kind and the id.
        const RackDevice device{OtherSystemKind::ewdx, QStringLiteral("10.0.0.5"), {}, {}};
        device.identify();
        QCOMPARE(ewdx.identified, QStringList{QStringLiteral("10.0.0.5")});
        QCOMPARE(device.channelIds(), (QStringList{"10.0.0.5/0", "10.0.0.5/1"}));
        // An id that the family does not know gives an empty list and no failure.
        QVERIFY((RackDevice{OtherSystemKind::ewdx, QStringLiteral("gone"), {}, {}}).channelIds().isEmpty());
        QVERIFY(m_kit->link(OtherSystemKind::d6000).identified.isEmpty());
    }
};

// These tests need an event loop but no windows, so the guiless main with a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestRackOrder)
#include "tst_rackorder.moc"
