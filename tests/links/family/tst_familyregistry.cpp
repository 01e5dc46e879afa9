/*
 * Checks the shared FamilyRegistry from two sides: the orders and descriptors it holds for the
 * registered kinds, and what happens when the provider of a kind is replaced. A scoped provider
 * puts a fake in place of a family, and the consumers are then asked for their own results, so the
 * fake's data has to travel through the registry to reach them. The registry and the managers are
 * shared objects, so each test must leave the registry's providers as it found them, while
 * cleanup() resets the other shared state.
 */
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>

namespace {

// Keeps the order of the kinds, which is what the rows compare.
QStringList registryWords(const QList<OtherSystemKind>& kinds)
{
    QStringList out;
    for (const OtherSystemKind kind : kinds)
        out.append(kind.rawValue());
    return out;
}

} // namespace

/// The families as the application registers them, and a stand-in family
/// reaching coordination, the spectrum page and the session through the
/// registry alone.
class TestFamilyRegistry : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // Runs before every test function and every data row, so no row sees what another one stored.
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // The shared objects are dropped while the environment they were made in still exists;
        // m_env goes last.
        SharedInstance<SessionManager>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<PSM1000Manager>::reset();
        m_env.reset();
    }

    // Being registered does not put a kind into these orders: l6000 and dante have descriptors but
    // stand in none of the four rows.
    void orders_data()
    {
        // The order travels as an int and is cast back to FamilyOrder in orders().
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("coordination")
            << int(FamilyOrder::coordination) << QStringList{"psm1000", "d6000", "ewdx", "axient", "ulxd"};
        QTest::newRow("live feed") << int(FamilyOrder::liveFeed)
                                   << QStringList{"d6000", "ewdx", "ulxd", "axient", "psm1000"};
        QTest::newRow("backups") << int(FamilyOrder::backups)
                                 << QStringList{"psm1000", "ewdx", "d6000", "axient", "ulxd"};
        QTest::newRow("planning") << int(FamilyOrder::planning)
                                  << QStringList{"d6000", "psm1000", "ewdx", "axient", "ulxd"};
    }
    void orders()
    {
        QFETCH(int, order);
        QFETCH(QStringList, kinds);
        QCOMPARE(registryWords(FamilyRegistry::shared().ordered(FamilyOrder(order))), kinds);
    }

    void everyKindIsRegisteredUnderItsOwnDescriptor()
    {
        const FamilyRegistry& families = FamilyRegistry::shared();
        QCOMPARE(families.kinds(), OtherSystemKind::allCases());
        QStringList hearing;
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            // Guards against a descriptor filed under the wrong kind, which the comparison of the
            // kind lists above would not notice.
            QCOMPARE(families.descriptor(kind)->kind(), kind);
            if (families.descriptor(kind)->hearsAccessChanges())
                hearing.append(kind.rawValue());
        }
        // Only these follow a switch or mode change before it is announced.
        QCOMPARE(hearing, (QStringList{"d6000", "ewdx", "l6000", "dante"}));
    }

    void anAccessChangeCreatesNoFamilyThatDoesNotHearIt()
    {
        // An instance left from earlier would make exists() true whatever the two changes below
        // do.
        SharedInstance<PSM1000Manager>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        QVERIFY(!SharedInstance<PSM1000Manager>::exists());
    }

    void aStandInKeepsTheFamilysDescriptor()
    {
        FamilyRegistry& families = FamilyRegistry::shared();
        Family* own = families.family(OtherSystemKind::ulxd);
        FakeFamily fake;
        {
            ScopedFamilyProvider standIn(OtherSystemKind::ulxd, fake);
            QCOMPARE(families.family(OtherSystemKind::ulxd), &fake);
            // QCOMPARE wants both sides of one type, so the fake is cast to the role it is looked
            // up by.
            QCOMPARE(families.role<FamilyCoordinationRole>(OtherSystemKind::ulxd),
                     static_cast<FamilyCoordinationRole*>(&fake));
            QCOMPARE(families.descriptor(OtherSystemKind::ulxd)->chipName(), QStringLiteral("ULX-D"));
            // A role the stand-in does not take is absent, not the family's own.
            QCOMPARE(families.role<FamilyAccessRole>(OtherSystemKind::ulxd), nullptr);
        }
        QCOMPARE(families.family(OtherSystemKind::ulxd), own);

        // An empty provider takes away the family but not its descriptor. This change has no scope
        // to undo it, so restoreProvider() must follow or later users of the registry would find
        // no ulxd.
        families.setProvider(OtherSystemKind::ulxd, {});
        QCOMPARE(families.family(OtherSystemKind::ulxd), nullptr);
        QVERIFY(families.descriptor(OtherSystemKind::ulxd));
        families.restoreProvider(OtherSystemKind::ulxd);
        QCOMPARE(families.family(OtherSystemKind::ulxd), own);
    }

    void aStandInReachesCoordinationTheSpectrumPageAndTheSession()
    {
        FakeFamily fake;
        CoordChannel channel;
        channel.id = QStringLiteral("psm1000/fake-tx/1");
        channel.system = OtherSystemKind::psm1000;
        channel.name = QStringLiteral("Fake IEM");
        channel.currentKHz = 606000;
        // The channel feeds coordination and the list of shown channels, the carrier the spectrum
        // markers, and the devices the session. All of them must be filled before the consumers
        // below ask.
        fake.channels = {channel};
        fake.carriers = {ForeignCarrier{QStringLiteral("fake-tx/1"), OtherSystemKind::psm1000,
                                        QStringLiteral("Fake IEM"), 606000, std::nullopt}};
        fake.devices = {
            SessionDevice{QStringLiteral("fake-tx"), QString(), QStringLiteral("Fake"), QString(), {}}};
        FamilyDevice held{QStringLiteral("fake-tx"),
                          QStringLiteral("fake-tx"),
                          QStringLiteral("Fake"),
                          QStringLiteral("P10T"),
                          true,
                          std::nullopt,
                          std::nullopt,
                          {}};
        fake.held = {held};
        // Declared after the fake and before the station manager and the hub, so those two are
        // destroyed first and the provider is restored while the fake still exists.
        ScopedFamilyProvider standIn(OtherSystemKind::psm1000, fake);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);

        QVERIFY(CoordInputBuilder::channels(true).contains(channel));

        StationManager stations;
        HubSpectrumModel hub(stations, stations.app());
        QVERIFY(hub.shownChannels().contains(channel));
        const QList<ScanCarrierMarker> carriers = hub.carriers();
        // The marker carries the system as PSM1000, while the channel id and the session key spell
        // it psm1000.
        QVERIFY(std::ranges::any_of(carriers, [](const ScanCarrierMarker& m) {
            return m.name == QLatin1String("Fake IEM") && m.system == QLatin1String("PSM1000");
        }));

        // The family's own rules apply to what the stand-in reports.
        const QList<SessionDevice> live =
            SessionManager::shared().liveDevices().value(QStringLiteral("psm1000"));
        QCOMPARE(live.size(), 1);
        QCOMPARE(live.first().host, QStringLiteral("fake-tx"));
        // P10T is given only in the held device, not in the session device, so the live entry must
        // have taken its product from there.
        QCOMPARE(live.first().product, QStringLiteral("P10T"));
        QCOMPARE(SessionSync::bindCandidates(OtherSystemKind::psm1000),
                 (QList<SessionSync::Candidate>{{"fake-tx", "fake-tx", "Fake"}}));
    }
};

QTEST_MAIN(TestFamilyRegistry)
#include "tst_familyregistry.moc"
