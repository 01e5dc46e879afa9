// The group header's rules: its summary and tips, the collapse-all text,
// which drops name devices, and the one-by-one identify and LED writes
// recorded by an offline station.

#include "devices/DeviceGroupSections.h"
#include "foundation/kit/KeyNames.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/devices/GroupHeaderRules.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QTest>
#include <QUuid>

using namespace StoreTestData;

namespace {

QList<MobileDevice> headerRecords(const QByteArray& array)
{
    QList<MobileDevice> list;
    qint64 id = 1;
    const JSONValue::Array items = *parsed(array).arrayValue();
    for (const JSONValue& json : items)
        list.append(MobileDevice{id++, json});
    return list;
}

DeviceGroup headerGroup(const QString& uuid)
{
    return DeviceGroup{QUuid(uuid), QStringLiteral("G"), QStringLiteral("blue"), {}};
}

} // namespace

class TestGroupHeaderRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    void summary_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("connectedTip");
        QTest::newRow("battery text counts, off devices take no part")
            << QByteArray(R"([{"state":"Connected","batteryFillLevel":80},
                              {"state":"Syncing","batteryFillLevel":"55"},
                              {"state":"Off","batteryFillLevel":5}])")
            << "3 devices · 2 conn. · 55 %"
            << "2 / 3 connected – 1 are off or out of range";
        QTest::newRow("empty group") << QByteArray("[]") << "0 devices · 0 conn."
                                     << "All devices in the group are connected";
        QTest::newRow("one device, no singular")
            << QByteArray(R"([{"state":"Updating"}])") << "1 devices · 1 conn."
            << "All devices in the group are connected";
        QTest::newRow("only disconnected devices report a level")
            << QByteArray(R"([{"state":"Connected"},{"state":"Searching","batteryFillLevel":20},{}])")
            << "3 devices · 1 conn."
            << "1 / 3 connected – 2 are off or out of range";
        QTest::newRow("a level that is no number is skipped")
            << QByteArray(R"([{"state":"Connected","batteryFillLevel":"x"},
                              {"state":"Connected","batteryFillLevel":70}])")
            << "2 devices · 2 conn. · 70 %"
            << "All devices in the group are connected";
    }
    void summary()
    {
        QFETCH(QByteArray, devices);
        QFETCH(QString, summary);
        QFETCH(QString, connectedTip);
        const QList<MobileDevice> list = headerRecords(devices);
        QCOMPARE(GroupHeaderRules::summaryText(list), summary);
        QCOMPARE(GroupHeaderRules::connectedTip(GroupHeaderRules::connectedCount(list), list.size()),
                 connectedTip);
    }

    void titlesAndTips()
    {
        QCOMPARE(GroupHeaderRules::title(std::nullopt, std::nullopt), QStringLiteral("Ungrouped"));
        QCOMPARE(GroupHeaderRules::title(std::nullopt, QStringLiteral("Edit all")),
                 QStringLiteral("Edit all"));
        QCOMPARE(GroupHeaderRules::title(headerGroup("{00000000-0000-0000-0000-000000000001}"),
                                         QStringLiteral("X")),
                 QStringLiteral("G"));
        QCOMPARE(
            GroupHeaderRules::headerTip(false, true, false, true, 2),
            QStringLiteral("Drag a device here to add it to the group · double-click to expand/collapse"));
        QCOMPARE(GroupHeaderRules::headerTip(false, true, false, false, 2),
                 QStringLiteral("Drag a device here to add it to the group"));
        QVERIFY(
            GroupHeaderRules::headerTip(true, false, true, true, 4).contains(QStringLiteral("at once (4).")));
        QVERIFY(GroupHeaderRules::headerTip(false, false, true, true, 4)
                    .startsWith(QStringLiteral("All devices")));
        QVERIFY(GroupHeaderRules::headerTip(false, false, false, true, 4)
                    .startsWith(QStringLiteral("Devices not")));
        QCOMPARE(
            GroupHeaderRules::disclosureTip(true, true),
            QStringLiteral("Group is collapsed – click to expand · %1-click expands/collapses all groups")
                .arg(KeyNames::alt()));
        QCOMPARE(GroupHeaderRules::disclosureTip(false, false),
                 QStringLiteral("Click to collapse the group"));
        // At or below the red threshold (10) the tip advises a new battery.
        QCOMPARE(GroupHeaderRules::batteryTip(10),
                 QStringLiteral("Lowest battery in the group is 10 % – replace it soon"));
        QCOMPARE(GroupHeaderRules::batteryTip(11),
                 QStringLiteral("Lowest battery in the group is 11 % (connected devices)"));
        setTestLanguage("et");
        QCOMPARE(
            GroupHeaderRules::summaryText(headerRecords(R"([{"state":"Connected","batteryFillLevel":9}])")),
            QStringLiteral("1 seadet · 1 ühend. · 9 %"));
        QCOMPARE(GroupHeaderRules::connectedText(2), QStringLiteral("2 ühendatud"));
        QCOMPARE(GroupHeaderRules::batteryMinText(55), QStringLiteral("aku min 55 %"));
        QCOMPARE(GroupHeaderRules::title(std::nullopt, std::nullopt), QStringLiteral("Grupita"));
    }

    void collapseAll()
    {
        const QList<DeviceGroup> groups{headerGroup("{b0000000-0000-0000-0000-00000000000a}"),
                                        headerGroup("{a0000000-0000-0000-0000-00000000000b}")};
        // Collapsing writes every group in upper case and "ungrouped", sorted.
        QCOMPARE(GroupHeaderRules::toggledAll(false, groups),
                 QStringLiteral(
                     "A0000000-0000-0000-0000-00000000000B,B0000000-0000-0000-0000-00000000000A,ungrouped"));
        QCOMPARE(GroupHeaderRules::toggledAll(false, {}), QStringLiteral("ungrouped"));
        QCOMPARE(GroupHeaderRules::toggledAll(true, groups), QString());
        QCOMPARE(CollapsedGroups::set(GroupHeaderRules::toggledAll(false, groups)).size(), 3);
    }

    void droppedIds_data()
    {
        QTest::addColumn<QList<qint64>>("dragging");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("a paired id") << QList<qint64>{} << QStringList{"12"} << QList<qint64>{12};
        QTest::newRow("no number") << QList<qint64>{} << QStringList{"abc", "12a", " 12", ""}
                                   << QList<qint64>{};
        QTest::newRow("signs, unpaired left out, order kept")
            << QList<qint64>{} << QStringList{"+7", "99", "12", "-3"} << QList<qint64>{7, 12};
        QTest::newRow("beyond 64 bits")
            << QList<qint64>{} << QStringList{"99999999999999999999"} << QList<qint64>{};
        QTest::newRow("a running drag wins over the text")
            << QList<qint64>{7, 12} << QStringList{"12"} << QList<qint64>{7, 12};
    }
    void droppedIds()
    {
        QFETCH(QList<qint64>, dragging);
        QFETCH(QStringList, texts);
        QFETCH(QList<qint64>, ids);
        const auto paired = [](qint64 id) { return id == 7 || id == 12; };
        QCOMPARE(GroupHeaderRules::droppedIds(dragging, texts, paired), ids);
    }

    void identifyAllAsksEveryDeviceInOrder()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SEK", "B");
        const QList<MobileDevice> devices{*StationLookups::device(kit.store, b),
                                          *StationLookups::device(kit.store, a)};
        kit.mark();
        QCoro::waitFor(GroupHeaderRules::identifyAll(&TestStore::writes(kit.store), devices));
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, b), "PUT " + path(kPaired, a)}));
        QCOMPARE(kit.bodies().first()["identify"], JSONValue(true));
        kit.mark();
        QCoro::waitFor(GroupHeaderRules::identifyAll(&TestStore::writes(kit.store), {}));
        QVERIFY(kit.writes().isEmpty());
    }

    void ledColorSkipsDevicesWithoutTheField()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SEK", "B");
        const qint64 c = kit.addDevice("SKM", "C");
        QVERIFY(StationLookups::device(kit.store, a)->json["connectedStateColor"]);
        MobileDevice bare = *StationLookups::device(kit.store, b);
        JSONValue::Object record = *bare.json.objectValue();
        record.remove(QStringLiteral("connectedStateColor"));
        bare.json = JSONValue(record);
        kit.mark();
        QCoro::waitFor(GroupHeaderRules::setLEDColor(
            &TestStore::writes(kit.store),
            {*StationLookups::device(kit.store, a), bare, *StationLookups::device(kit.store, c)},
            QStringLiteral("#0A84FF")));
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, a), "PUT " + path(kPaired, c)}));
        QCOMPARE(kit.member(path(kPaired, c), "connectedStateColor"), JSONValue("#0A84FF"));
        QCOMPARE(kit.member(path(kPaired, b), "connectedStateColor") == JSONValue("#0A84FF"), false);
    }
};

QTEST_GUILESS_MAIN(TestGroupHeaderRules)
#include "tst_groupheaderrules.moc"
