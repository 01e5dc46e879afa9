#include "coordination/external/ExternalDevices.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QCoroTask>
#include <QTest>

namespace {

CoordChannel channel(const QString& id, std::optional<qint64> current, bool writable = true)
{
    CoordChannel c;
    c.id = id;
    c.currentKHz = current;
    c.writable = writable;
    c.tuningMinKHz = 470000;
    c.tuningMaxKHz = 608000;
    return c;
}

QStringList ids(const QList<CoordChannel>& channels)
{
    QStringList out;
    for (const CoordChannel& c : channels)
        out << c.id;
    return out;
}

} // namespace

class TestCoordInputBuilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    QHash<OtherSystemKind::Value, std::shared_ptr<FakeFamily>> m_links;

    FakeFamily& fake(OtherSystemKind kind)
    {
        auto& link = m_links[kind];
        if (!link) {
            link = std::make_shared<FakeFamily>();
            FamilyRegistry::shared().setProvider(kind, [link]() -> Family& { return *link; });
        }
        return *link;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
    }
    void cleanup()
    {
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            FamilyRegistry::shared().restoreProvider(kind);
        m_links.clear();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
        m_profile.reset();
    }

    void channelsInFamilyOrder()
    {
        // Registered in another order than the families are asked.
        fake(OtherSystemKind::ulxd).channels = {channel("ulxd/r1/0", 500000)};
        fake(OtherSystemKind::ewdx).channels = {channel("ewdx/a/0", 510000), channel("ewdx/a/1", {})};
        fake(OtherSystemKind::psm1000).channels = {channel("psm1000/t/0", 520000)};
        fake(OtherSystemKind::axient).channels = {channel("axient/x/0", 530000)};
        fake(OtherSystemKind::d6000).channels = {channel("d6000/rx1/0", 540000)};
        fake(OtherSystemKind::l6000).channels = {channel("l6000/never", 550000)};
        ExternalGroup group;
        group.frequencies = {560000};
        ExternalDevices::shared().upsert(group);

        QVERIFY(CoordInputBuilder::channels(false).isEmpty());
        QCOMPARE(ids(CoordInputBuilder::channels(true)),
                 (QStringList{"psm1000/t/0", "d6000/rx1/0", "ewdx/a/0", "ewdx/a/1", "axient/x/0", "ulxd/r1/0",
                              QStringLiteral("ext/") + externalUuidText(group.id) + "/0"}));
    }

    void standardManagersOfferNothingYet()
    {
        QVERIFY(CoordInputBuilder::channels(true).isEmpty());
        QVERIFY(CoordInputBuilder::link(OtherSystemKind::d6000) != nullptr);
        QCOMPARE(CoordInputBuilder::link(OtherSystemKind::dante), nullptr);
    }

    void fixedAndPlan_data()
    {
        QTest::addColumn<CoordChannel>("channel");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("override");
        QTest::addColumn<std::optional<qint64>>("fixed");
        QTest::addColumn<std::optional<qint64>>("planned");
        const std::optional<qint64> none;
        const std::optional<qint64> current(500000);
        const std::optional<qint64> typed(555000);
        const std::optional<qint64> outcome(600000);
        QTest::newRow("free, in the outcome") << channel("c", 500000) << false << false << none << outcome;
        QTest::newRow("locked") << channel("c", 500000) << true << false << current << current;
        QTest::newRow("locked without current") << channel("c", {}) << true << false << none << none;
        QTest::newRow("not writable") << channel("c", 500000, false) << false << false << none << current;
        QTest::newRow("override beats lock") << channel("c", 500000) << true << true << typed << typed;
        QTest::newRow("override beats not writable")
            << channel("c", 500000, false) << false << true << typed << typed;
        QTest::newRow("override beats the outcome") << channel("c", {}) << false << true << typed << typed;
        QTest::newRow("missing from the outcome")
            << channel("d", 500000) << false << false << none << current;
        QTest::newRow("missing, no current") << channel("d", {}) << false << false << none << none;
    }
    void fixedAndPlan()
    {
        QFETCH(CoordChannel, channel);
        QFETCH(bool, locked);
        QFETCH(bool, override);
        QFETCH(std::optional<qint64>, fixed);
        QFETCH(std::optional<qint64>, planned);
        const QSet<QString> locks = locked ? QSet<QString>{channel.id} : QSet<QString>{};
        // An override for an id no channel has is ignored.
        CoordPlan overrides{{"unknown", 1}};
        if (override)
            overrides.insert(channel.id, 555000);
        CoordOutcome result;
        result.assignment = {{"c", 600000}, {"unknown", 2}};

        const CoordPlan fixedPlan = CoordInputBuilder::fixed({channel}, locks, overrides);
        QCOMPARE(fixedPlan.contains(channel.id) ? std::optional(fixedPlan.value(channel.id)) : std::nullopt,
                 fixed);
        QVERIFY(!fixedPlan.contains("unknown"));
        const CoordPlan plan = CoordInputBuilder::plan({channel}, locks, overrides, result);
        QCOMPARE(plan.contains(channel.id) ? std::optional(plan.value(channel.id)) : std::nullopt, planned);
        QCOMPARE(plan.size(), planned ? 1 : 0);
    }

    void planWithoutOutcome()
    {
        const QList<CoordChannel> channels{channel("a", 500000), channel("b", {}), channel("c", 520000)};
        QCOMPARE(CoordInputBuilder::plan(channels, {}, {{"c", 530000}}, std::nullopt),
                 (CoordPlan{{"a", 500000}, {"c", 530000}}));
    }

    void deployGoesToTheFamilyLink()
    {
        FakeFamily& ewdx = fake(OtherSystemKind::ewdx);
        auto ok = QCoro::waitFor(CoordInputBuilder::deploy(OtherSystemKind::ewdx, "ewdx/a/0", 566125));
        QCOMPARE(ok, FamilyCoordinationRole::DeployResult(566125));
        ewdx.answer = std::unexpected(QStringLiteral("The device did not confirm the frequency"));
        auto refused = QCoro::waitFor(CoordInputBuilder::deploy(OtherSystemKind::ewdx, "a/1", 566200));
        QCOMPARE(refused, *ewdx.answer);
        QCOMPARE(ewdx.sent, (QList<QPair<QString, qint64>>{{"ewdx/a/0", 566125}, {"a/1", 566200}}));
    }

    void deployRefusesFamiliesItCannotChange_data()
    {
        QTest::addColumn<OtherSystemKind>("kind");
        QTest::newRow("sbc") << OtherSystemKind(OtherSystemKind::sbc);
        QTest::newRow("l6000") << OtherSystemKind(OtherSystemKind::l6000);
        QTest::newRow("dante") << OtherSystemKind(OtherSystemKind::dante);
    }
    void deployRefusesFamiliesItCannotChange()
    {
        QFETCH(OtherSystemKind, kind);
        FakeFamily& registered = fake(kind); // even a registered link is never asked
        const auto result = QCoro::waitFor(CoordInputBuilder::deploy(kind, "x/0", 500000));
        QCOMPARE(result.error(), QStringLiteral("This system cannot be changed from the coordinator"));
        QVERIFY(registered.sent.isEmpty());
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(QCoro::waitFor(CoordInputBuilder::deploy(kind, "x/0", 500000)).error(),
                 QStringLiteral("Seda süsteemi ei saa koordinaatorist muuta"));
    }

    void standardManagersExplainWhyNot_data()
    {
        QTest::addColumn<OtherSystemKind>("kind");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QString>("online");
        QTest::newRow("psm1000") << OtherSystemKind(OtherSystemKind::psm1000)
                                 << "Offline – switch to Online to make changes"
                                 << "PSM 1000 channel not found";
        QTest::newRow("d6000") << OtherSystemKind(OtherSystemKind::d6000) << "Digital 6000 channel not found"
                               << "Digital 6000 channel not found";
        QTest::newRow("ewdx") << OtherSystemKind(OtherSystemKind::ewdx) << "EW-DX channel not found"
                              << "EW-DX channel not found";
        QTest::newRow("axient") << OtherSystemKind(OtherSystemKind::axient)
                                << "Offline – switch to Online to make changes"
                                << "Axient Digital channel not found";
        QTest::newRow("ulxd") << OtherSystemKind(OtherSystemKind::ulxd)
                              << "Offline – switch to Online to make changes"
                              << "ULX-D channel not found";
    }
    void standardManagersExplainWhyNot()
    {
        QFETCH(OtherSystemKind, kind);
        QFETCH(QString, off);
        QFETCH(QString, online);
        QCOMPARE(QCoro::waitFor(CoordInputBuilder::deploy(kind, "x/0", 500000)).error(), off);
        OtherSystems::shared().setEnabled(true, kind);
        OtherSystems::shared().setAccess(SystemAccess::online, kind);
        QCOMPARE(QCoro::waitFor(CoordInputBuilder::deploy(kind, "x/0", 500000)).error(), online);
    }
};

QTEST_GUILESS_MAIN(TestCoordInputBuilder)
#include "tst_coordinputbuilder.moc"
