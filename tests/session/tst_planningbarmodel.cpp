/*
 * Checks what the planning bar shows for one family, by filling the plan in SessionManager and the
 * lists of a fake link and then asking a PlanningBarModel. The plan gives the number of offline
 * devices, the link's found list the devices waiting on the network, and its rack list the
 * receivers online. The model also holds a share of the link's search while it lives, so its
 * construction and destruction are part of the behaviour tested.
 */
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/SessionManager.h"
#include "session/planning/PlanningBarModel.h"
#include "support/SessionTestKit.h"

#include <QSignalSpy>
#include <QTest>

// Lets the enum travel through a test data column and QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(PlanningBarModel::Waiting)

namespace {

SessionDevice barPlanned(const QString& id)
{
    SessionDevice device;
    device.id = id;
    device.host = id;
    return device;
}

FamilyFound barFound(const QString& host, bool held = false)
{
    FamilyFound found;
    found.id = host;
    found.host = host;
    found.address = host;
    found.held = held;
    return found;
}

// The age is taken off the time of the shared Clock and not the system time, so it stays right
// when the kit controls that clock.
FamilyDevice barReceiver(const QString& id, qint64 ageMs)
{
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.lastSeen = Clock::shared().now().addMSecs(-ageMs);
    return device;
}

} // namespace

class TestPlanningBarModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void barOnlyForPlannableFamiliesSwitchedOn_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("bar");
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            // Three families can't be planned and get no bar even when switched on.
            const bool plans = kind != OtherSystemKind::l6000 && kind != OtherSystemKind::sbc &&
                               kind != OtherSystemKind::dante;
            QTest::newRow(qPrintable(kind.rawValue() + QStringLiteral(" on"))) << int(kind) << true << plans;
            QTest::newRow(qPrintable(kind.rawValue() + QStringLiteral(" off")))
                << int(kind) << false << false;
        }
    }
    void barOnlyForPlannableFamiliesSwitchedOn()
    {
        QFETCH(int, family);
        QFETCH(bool, enabled);
        QFETCH(bool, bar);
        const auto kind = OtherSystemKind(OtherSystemKind::Value(family));
        OtherSystems::shared().setEnabled(enabled, kind);
        // The access level has no say: for each of the three the answer depends on the family and
        // its switch alone.
        for (const SystemAccess access :
             {SystemAccess::offline, SystemAccess::viewOnly, SystemAccess::online}) {
            OtherSystems::shared().setAccess(access, kind);
            QCOMPARE(PlanningBarModel::planningKind(kind).has_value(), bar);
        }
        if (bar)
            QCOMPARE(*PlanningBarModel::planningKind(kind), kind);
    }

    void chipAndWaitingElement_data()
    {
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("chip");
        QTest::addColumn<PlanningBarModel::Waiting>("waiting");
        QTest::addColumn<QString>("waitingText");
        const QString bind = QStringLiteral("Bind to real devices…");
        QTest::newRow("nothing") << QStringList{} << 0 << 0 << PlanningBarModel::Waiting::hidden << bind;
        QTest::newRow("real devices' plans only")
            << QStringList{"10.0.0.1", "rx-7"} << 0 << 0 << PlanningBarModel::Waiting::hidden << bind;
        // Two of the three planned ids are offline ones, so the chip says 2. With nothing waiting,
        // the element offers the bind instead.
        QTest::newRow("offline, nothing waiting") << QStringList{"offline-a", "10.0.0.1", "offline-b"} << 0
                                                  << 2 << PlanningBarModel::Waiting::bind << bind;
        QTest::newRow("3 waiting, nothing planned")
            << QStringList{} << 3 << 0 << PlanningBarModel::Waiting::waiting
            << QStringLiteral("3 waiting on the network");
        // Waiting devices come before the bind: the one offline device alone would show the bind
        // button.
        QTest::newRow("1 waiting, 1 offline")
            << QStringList{"offline-a"} << 1 << 1 << PlanningBarModel::Waiting::waiting
            << QStringLiteral("1 waiting on the network");
    }
    void chipAndWaitingElement()
    {
        QFETCH(QStringList, planned);
        QFETCH(int, found);
        QFETCH(int, chip);
        QFETCH(PlanningBarModel::Waiting, waiting);
        QFETCH(QString, waitingText);
        const OtherSystemKind kind = OtherSystemKind::axient;
        QList<SessionDevice> devices;
        for (const QString& id : planned)
            devices.append(barPlanned(id));
        SessionManager::shared().setPlannedDevices({{kind.rawValue(), devices}});
        FakeFamily& link = m_kit->link(kind);
        for (int i = 0; i < found; ++i)
            link.found.append(barFound(QStringLiteral("10.0.1.%1").arg(i + 1)));
        // A device the link already holds is found too but isn't waiting. With 3 found the list
        // has 4 entries and the count must still be 3.
        link.found.append(barFound(QStringLiteral("10.0.2.1"), true));

        const PlanningBarModel bar(kind);
        QCOMPARE(bar.offlineCount(), chip);
        QCOMPARE(bar.chipText(), QString::number(chip) + QStringLiteral(" offline devices"));
        QCOMPARE(bar.waitingCount(), found);
        QCOMPARE(bar.waiting(), waiting);
        QCOMPARE(bar.waitingText(), waitingText);
    }

    void followsTheFamilysPlanOnly()
    {
        const PlanningBarModel bar(OtherSystemKind::ewdx);
        // The spy is connected before any change, so a signal caused by the other family would be
        // caught.
        QSignalSpy changed(&bar, &PlanningBarModel::changed);
        SessionManager::shared().addOfflineDevice(OtherSystemKind::d6000, QStringLiteral("A"),
                                                  QStringLiteral("EM 6000"), 2);
        QCOMPARE(changed.size(), 0);
        SessionManager::shared().addOfflineDevice(OtherSystemKind::ewdx, QStringLiteral("B"),
                                                  QStringLiteral("EM 4"), 4);
        // At least one signal is asked for, not exactly one, because how often the model reports a
        // single change is left open.
        QVERIFY(changed.size() >= 1);
        QCOMPARE(bar.offlineCount(), 1);
    }

    void rackNeedsTwoReceiversOnline_data()
    {
        QTest::addColumn<QList<qint64>>("ages");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << QList<qint64>{} << false;
        QTest::newRow("one") << QList<qint64>{0} << false;
        // Ten seconds without a sign counts as silent while nine is still online, so these two
        // rows fix the limit between them.
        QTest::newRow("two, one of them silent") << QList<qint64>{0, 10'000} << false;
        QTest::newRow("two") << QList<qint64>{0, 9'000} << true;
    }
    void rackNeedsTwoReceiversOnline()
    {
        QFETCH(QList<qint64>, ages);
        QFETCH(bool, enabled);
        FakeFamily& link = m_kit->link(OtherSystemKind::d6000);
        for (qsizetype i = 0; i < ages.size(); ++i)
            link.rack.append(barReceiver(QStringLiteral("rx%1").arg(i), ages.at(i)));
        // A planned receiver never counts.
        link.rack.append(barReceiver(QStringLiteral("offline-1"), 0));
        const PlanningBarModel bar(OtherSystemKind::d6000);
        QVERIFY(bar.hasRack());
        // In the row "one" the rack holds two fresh entries, rx0 and offline-1, and the button
        // still has to stay disabled.
        QCOMPARE(bar.rackEnabled(), enabled);
    }

    void searchShareGivenBackOnlyWhenTaken_data()
    {
        QTest::addColumn<bool>("counted");
        QTest::addColumn<int>("ends");
        QTest::newRow("counted") << true << 1;
        QTest::newRow("not counted") << false << 0;
    }
    void searchShareGivenBackOnlyWhenTaken()
    {
        QFETCH(bool, counted);
        QFETCH(int, ends);
        FakeFamily& link = m_kit->link(OtherSystemKind::psm1000);
        // This is the link's answer when the model asks for a share of the search. If the share
        // wasn't counted, giving it back would take away somebody else's.
        link.waitingCounted = counted;
        {
            // The inner block ends the model's life before the last check, because the share is
            // given back on destruction.
            const PlanningBarModel bar(OtherSystemKind::psm1000);
            QCOMPARE(link.waitingBegins, 1);
            // While the bar exists the share must be kept, or the search could stop under a bar
            // that is still shown.
            QCOMPARE(link.waitingEnds, 0);
        }
        QCOMPARE(link.waitingEnds, ends);
    }
};

QTEST_GUILESS_MAIN(TestPlanningBarModel)
#include "tst_planningbarmodel.moc"
