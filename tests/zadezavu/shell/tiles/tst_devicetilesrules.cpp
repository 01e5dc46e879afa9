// The tile page's rules: connection count, dropped ids, drops between
// groups, the rename chain and the collapse state of the groups.

#include "devices/DeviceGroupSections.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/shell/tiles/DeviceTilesRules.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

#include <QTest>

class TestDeviceTilesRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<DeviceGroupStore>::reset();
    }
    void cleanup()
    {
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void droppedId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::newRow("digits") << "12" << std::optional<qint64>(12);
        QTest::newRow("plus") << "+7" << std::optional<qint64>(7);
        QTest::newRow("minus") << "-3" << std::optional<qint64>(-3);
        QTest::newRow("letter after") << "12a" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("sign only") << "-" << std::optional<qint64>();
        QTest::newRow("space") << " 12" << std::optional<qint64>();
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << std::optional<qint64>();
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("١٢") << std::optional<qint64>();
    }
    void droppedId()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, id);
        QCOMPARE(DeviceTilesRules::droppedId(text), id);
    }

    void countAndWidths()
    {
        const QList<MobileDevice> devices{
            {1, *JSONValue::parse(QByteArray(R"({"state":"Connected"})"))},
            {2, *JSONValue::parse(QByteArray(R"({"state":"Syncing"})"))},
            {3, *JSONValue::parse(QByteArray(R"({"state":"Offline"})"))},
            {4, JSONValue()},
        };
        QCOMPARE(DeviceTilesRules::connectionCount(devices), "2 / 4 connected");
        QCOMPARE(DeviceTilesRules::tileWidth(-5), 170.0);
        QCOMPARE(DeviceTilesRules::tileWidth(1), 215.0);
        QCOMPARE(DeviceTilesRules::tileWidth(9), 275.0);
    }

    void renameChain()
    {
        const QList<qint64> order{4, 8, 15};
        QCOMPARE(DeviceTilesRules::renameStep(order, 4, 1), std::optional<qint64>(8));
        QCOMPARE(DeviceTilesRules::renameStep(order, 8, -1), std::optional<qint64>(4));
        QCOMPARE(DeviceTilesRules::renameStep(order, 15, 1), std::optional<qint64>()); // no wrap
        QCOMPARE(DeviceTilesRules::renameStep(order, 4, -1), std::optional<qint64>());
        QCOMPARE(DeviceTilesRules::renameStep(order, 16, 1), std::optional<qint64>()); // not shown
    }

    void collapseState()
    {
        DeviceGroup a{
            QUuid::fromString(QStringLiteral("{bbbbbbbb-0000-4000-8000-000000000000}")), "A", "red", {}};
        DeviceGroup b{
            QUuid::fromString(QStringLiteral("{aaaaaaaa-0000-4000-8000-000000000000}")), "B", "blue", {}};
        const QString all = DeviceTilesRules::allGroups({a, b}, true);
        QCOMPARE(all, "AAAAAAAA-0000-4000-8000-000000000000,BBBBBBBB-0000-4000-8000-000000000000,ungrouped");
        QCOMPARE(CollapsedGroups::set(all).contains(DeviceGroupSection{a, {}}.key()), true);
        QCOMPARE(DeviceTilesRules::allGroups({a, b}, false), QString());
        // Two or more keys at once: the tile sections follow; one alone does nothing.
        QCOMPARE(DeviceTilesRules::sectionsFollow(QString(), all), std::optional<bool>(true));
        QCOMPARE(DeviceTilesRules::sectionsFollow(all, QString()), std::optional<bool>(false));
        QCOMPARE(DeviceTilesRules::sectionsFollow(QString(), "ungrouped"), std::optional<bool>());
        QCOMPARE(DeviceTilesRules::sectionsFollow("x,y", "x,z"), std::optional<bool>(true));
    }

    void dropMovesBetweenGroups()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        const qint64 two = kit.addDevice("SEK", "Two");
        const qint64 three = kit.addDevice("SKM", "Three");
        const auto memberOf = [&kit](qint64 id) {
            return groupMemberKey(*StationLookups::device(kit.store, id));
        };
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        const QString key = StationIdentity::groupsKey(kit.store);
        DeviceGroup g{QUuid::createUuid(), "Band", "green", {memberOf(one)}};
        groups.setGroups(key, {g});

        // Ungrouped onto a grouped device: joins that group, moves to its place.
        DeviceTilesRules::dropDevice(TestStore::writes(kit.store), groups, three, one);
        QCOMPARE(groups.groups(key).first().members, (QStringList{memberOf(one), memberOf(three)}));
        QTRY_COMPARE(kit.store.devices().first().id, three);
        // Grouped onto an ungrouped device: leaves every group.
        DeviceTilesRules::dropDevice(TestStore::writes(kit.store), groups, one, two);
        QCOMPARE(groups.groups(key).first().members, QStringList{memberOf(three)});
    }
};

QTEST_MAIN(TestDeviceTilesRules)
#include "tst_devicetilesrules.moc"
