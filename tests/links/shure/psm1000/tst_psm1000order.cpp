/*
 * Checks how the user's channel order, the groups and the page sections act on each other for two
 * saved hosts with two channels each. The order list decides who comes first, group membership
 * decides the section, and within a section the channels follow the order list. Tests that need
 * channels get the shared manager through manager(), which prepares the defaults first. Edits are
 * then checked twice, in the manager's lists and in what it wrote back to the defaults.
 */
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Two transmitters, channels A, B (first) and C, D (second).
const QString kPSMOrderA = QStringLiteral("10.0.0.1/1");
// The ids are host, slash and channel number. They must agree with the hosts that manager() saves,
// or the orders below would name no channel.
const QString kPSMOrderB = QStringLiteral("10.0.0.1/2");
const QString kPSMOrderC = QStringLiteral("10.0.0.2/1");
const QString kPSMOrderD = QStringLiteral("10.0.0.2/2");

// Keeps the order and any repeated id, so a comparison fails on a wrong place as well as on a
// duplicate.
QStringList psmOrderIds(const QList<PSMChannel>& channels)
{
    QStringList ids;
    for (const PSMChannel& c : channels)
        ids.append(c.id);
    return ids;
}

/// Each section as "<group name or ungrouped>: ids".
QStringList psmOrderSections(const PSM1000Manager& m)
{
    QStringList out;
    for (const PSMStripSection& s : m.channelGroups().sections())
        out.append((s.group ? s.group->name : s.id) + QStringLiteral(": ") +
                   psmOrderIds(s.channels).join(u' '));
    return out;
}

} // namespace

/// The user's channel order, the page sections and the app-side groups over
/// two transmitters that are never connected.
class TestPSM1000Order : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PSM1000TestKit> m_kit;

    // Call this first in a test: hosts, order and offline access are set before the shared manager
    // is asked for. An empty order leaves the key unset, which movesAndGroups() needs to see that
    // nothing was stored.
    PSM1000Manager& manager(const QStringList& order = {})
    {
        UserDefaults::standard().set(PSM1000Manager::kHostsKey, QVariantList{"10.0.0.1", "10.0.0.2"});
        if (!order.isEmpty())
            UserDefaults::standard().set(PSM1000Manager::kOrderKey,
                                         QVariantList(order.cbegin(), order.cend()));
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        return PSM1000Manager::shared();
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }

    void cleanup() { m_kit.reset(); }

    void userOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("expected");
        // Channels missing from the order follow after the ordered ones, by device and channel
        // number.
        QTest::newRow("ordered ones first") << QStringList{kPSMOrderB, kPSMOrderA}
                                            << QStringList{kPSMOrderB, kPSMOrderA, kPSMOrderC, kPSMOrderD};
        // The unknown id takes up no place: D comes first, then the rest.
        QTest::newRow("an id of no channel") << QStringList{"10.0.0.9/1", kPSMOrderD}
                                             << QStringList{kPSMOrderD, kPSMOrderA, kPSMOrderB, kPSMOrderC};
        // C stands at both ends of the list and its last place counts, so B comes first, then C,
        // then the unordered A and D.
        QTest::newRow("a repeated id keeps its last place")
            << QStringList{kPSMOrderC, kPSMOrderB, kPSMOrderC}
            << QStringList{kPSMOrderB, kPSMOrderC, kPSMOrderA, kPSMOrderD};
        // manager() does not remove an order saved earlier, so this row depends on the new kit not
        // carrying over the one from the row before.
        QTest::newRow("nothing ordered")
            << QStringList{} << QStringList{kPSMOrderA, kPSMOrderB, kPSMOrderC, kPSMOrderD};
    }
    void userOrder()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, expected);
        QCOMPARE(psmOrderIds(manager(order).channelOrder().ordered()), expected);
    }

    void sectionsFollowGroups()
    {
        PSM1000Manager& m = manager({kPSMOrderB, kPSMOrderA});
        // Without groups all channels share one section, whose id is the text "ungrouped".
        QCOMPARE(psmOrderSections(m), QStringList{"ungrouped: 10.0.0.1/2 10.0.0.1/1 10.0.0.2/1 10.0.0.2/2"});
        // Member order does not matter: the user's order does.
        const QUuid band = m.channelGroups().create(QStringLiteral("Band"), QStringLiteral("blue"),
                                                    {kPSMOrderA, kPSMOrderB});
        QCOMPARE(psmOrderSections(m),
                 (QStringList{"Band: 10.0.0.1/2 10.0.0.1/1", "ungrouped: 10.0.0.2/1 10.0.0.2/2"}));
        m.channelGroups().setGroup(band, {kPSMOrderC, kPSMOrderD});
        // setGroup() adds to the members already there. The ungrouped section disappears once it
        // has no channels left.
        QCOMPARE(psmOrderSections(m), QStringList{"Band: 10.0.0.1/2 10.0.0.1/1 10.0.0.2/1 10.0.0.2/2"});
        m.channelGroups().create(QStringLiteral("Empty"), QStringLiteral("green"), {});
        // An empty group, unlike the empty ungrouped section, keeps its place on the page.
        QCOMPARE(psmOrderSections(m),
                 (QStringList{"Band: 10.0.0.1/2 10.0.0.1/1 10.0.0.2/1 10.0.0.2/2", "Empty: "}));
        // The section id is the group's UUID without braces and in capitals; QUuid::toString()
        // writes small letters, hence toUpper().
        QCOMPARE(m.channelGroups().sections().first().id, band.toString(QUuid::WithoutBraces).toUpper());

        // Deleting the last group brings every channel back to "ungrouped".
        const QList<PSMGroup> groups = m.channelGroups().groups();
        // Runs over a copy, because remove() shortens the manager's own list during the loop.
        for (const PSMGroup& g : groups)
            m.channelGroups().remove(g.id);
        QCOMPARE(psmOrderSections(m), QStringList{"ungrouped: 10.0.0.1/2 10.0.0.1/1 10.0.0.2/1 10.0.0.2/2"});
        // Removing the last group stores an empty JSON list and does not remove the key.
        QCOMPARE(UserDefaults::standard().data(PSM1000Manager::kGroupsKey), QByteArray("[]"));
    }

    // Uses the shared manager directly, since manager() would save two hosts. The ungrouped
    // section is there even without a channel when no group exists.
    void noTransmittersOneEmptySection()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        QCOMPARE(psmOrderSections(m), QStringList{"ungrouped: "});
    }

    // The steps build on each other, so a new step in the middle changes what the later ones
    // expect. The order starts as A B C D.
    void movesAndGroups()
    {
        PSM1000Manager& m = manager();
        // Onto itself, or with an id of no channel: nothing stored.
        m.channelGroups().move(kPSMOrderA, kPSMOrderA);
        m.channelGroups().move(QStringLiteral("10.0.0.9/1"), kPSMOrderA);
        QVERIFY(!UserDefaults::standard().contains(PSM1000Manager::kOrderKey));

        const QUuid band = m.channelGroups().create(QStringLiteral("Band"), QStringLiteral("blue"),
                                                    {kPSMOrderA, kPSMOrderB});
        const QUuid drums =
            m.channelGroups().create(QStringLiteral("Drums"), QStringLiteral("red"), {kPSMOrderC});
        // Within its own group: only the order changes.
        m.channelGroups().move(kPSMOrderB, kPSMOrderA);
        // B goes in front of A. The whole order is stored, including C and D, which nobody has
        // moved.
        QCOMPARE(m.channelOrder().ids(), (QStringList{kPSMOrderB, kPSMOrderA, kPSMOrderC, kPSMOrderD}));
        QCOMPARE(m.channelGroups().group(kPSMOrderB)->id, band);
        // In front of another group's channel: joins it at the end.
        m.channelGroups().move(kPSMOrderA, kPSMOrderC);
        QCOMPARE(m.channelGroups().group(kPSMOrderA)->id, drums);
        // Member order and channel order are separate: A joins behind C in the member list but
        // stands in front of C on the page.
        QCOMPARE(m.channelGroups().group(kPSMOrderA)->members, (QStringList{kPSMOrderC, kPSMOrderA}));
        // In front of an ungrouped one: leaves its group.
        m.channelGroups().move(kPSMOrderB, kPSMOrderD);
        QVERIFY(!m.channelGroups().group(kPSMOrderB));
        // Taking B out of B A C D and putting it in front of D gives A C B D.
        QCOMPARE(UserDefaults::standard().array(PSM1000Manager::kOrderKey),
                 (QVariantList{kPSMOrderA, kPSMOrderC, kPSMOrderB, kPSMOrderD}));

        // Dropped on the ungrouped section: last of all.
        m.channelGroups().moveToGroup(kPSMOrderC, std::nullopt);
        QVERIFY(!m.channelGroups().group(kPSMOrderC));
        QCOMPARE(m.channelOrder().ids().last(), kPSMOrderC);
        // Band lost both its members in the moves above but still exists, so it can take D.
        m.channelGroups().moveToGroup(kPSMOrderD, band);
        QCOMPARE(m.channelGroups().group(kPSMOrderD)->id, band);
        // An unknown group just ungroups.
        m.channelGroups().setGroup(QUuid::createUuid(), {kPSMOrderD});
        QVERIFY(!m.channelGroups().group(kPSMOrderD));
        // A new group takes its members from the others.
        m.channelGroups().create(QStringLiteral("All"), QStringLiteral("teal"), {kPSMOrderA});
        // Index 1 is Drums, as groups stay in the order of creation. It had C and A; C was
        // ungrouped and A has just gone to "All", and the emptied group remains.
        QVERIFY(m.channelGroups().groups()[1].members.isEmpty());
    }

    void groupEditsAndColours()
    {
        PSM1000Manager& m = manager();
        QCOMPARE(m.channelGroups().nextColor(), QStringLiteral("blue"));
        const QUuid first = m.channelGroups().create(QStringLiteral("A"), QStringLiteral("blue"), {});
        m.channelGroups().create(QStringLiteral("B"), QStringLiteral("green"), {});
        m.channelGroups().create(QStringLiteral("X"), QStringLiteral("magenta"), {});
        // Blue and green are taken, so orange is proposed; the magenta of the third group does not
        // use it up.
        QCOMPARE(m.channelGroups().nextColor(), QStringLiteral("orange"));
        // With these six in use as well no free colour is left, and the proposal starts again at
        // blue.
        for (const char* color : {"orange", "pink", "purple", "red", "yellow", "teal"})
            m.channelGroups().create(QStringLiteral("n"), QString::fromLatin1(color), {});
        QCOMPARE(m.channelGroups().nextColor(), QStringLiteral("blue"));

        // The stored bytes are kept so that the update of an unknown id can be shown to write
        // nothing new.
        const QByteArray stored = *UserDefaults::standard().data(PSM1000Manager::kGroupsKey);
        // Made after the groups are created, so that their signals are not counted.
        QSignalSpy published(&m, &PSM1000Manager::changed);
        m.channelGroups().update(QUuid::createUuid(), QStringLiteral("Z"), QStringLiteral("red"));
        QCOMPARE(*UserDefaults::standard().data(PSM1000Manager::kGroupsKey), stored);
        QCOMPARE(published.size(), 0);
        m.channelGroups().update(first, QStringLiteral("Vocals"), QStringLiteral("pink"));
        QCOMPARE(m.channelGroups().groups().first().name, QStringLiteral("Vocals"));
        QCOMPARE(m.channelGroups().groups().first().colorName, QStringLiteral("pink"));
        // Name and colour change together in one signal, and the group keeps its place in the
        // list.
        QCOMPARE(published.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Order)
#include "tst_psm1000order.moc"
