// The application's device groups: their exchange form in setup files and
// the stored form that survives a restart.

#include "devices/DeviceGroupStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

JSONValue parsed(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

} // namespace

class TestDeviceGroupStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        SharedInstance<DeviceGroupStore>::reset();
    }
    void cleanup()
    {
        SharedInstance<DeviceGroupStore>::reset();
        m_profile.reset();
    }

    void importTranslatesAndDeduplicates()
    {
        DeviceGroupStore& store = DeviceGroupStore::shared();
        store.importJSON(parsed(R"([
            {"name":"Band","color":"teal","members":["S1","S2",7,"","S1"]},
            {"name":5,"members":["S3"]},
            {},
            {"name":"","color":"magenta","members":["S2","S3"]},
            {"name":"Rest","color":"red"}])"),
                         "K", {{"S1", "T1"}, {"S3", ""}});
        const QList<DeviceGroup> groups = store.groups("K");
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).name, QStringLiteral("Band"));
        QCOMPARE(groups.at(0).colorName, QStringLiteral("teal"));
        QCOMPARE(groups.at(0).members, (QStringList{"T1", "S2"}));
        QCOMPARE(groups.at(1).colorName, QStringLiteral("blue")); // not in the palette
        QCOMPARE(groups.at(1).members, QStringList());            // S2 is taken, S3 maps to nothing
        QVERIFY(groups.at(0).id != groups.at(1).id && !groups.at(2).id.isNull());
        QCOMPARE(store.exportJSON("K"), parsed(R"([
            {"name":"Band","color":"teal","members":["T1","S2"]},
            {"name":"","color":"blue","members":[]},
            {"name":"Rest","color":"red","members":[]}])"));
        QCOMPARE(store.exportJSON("other"), JSONValue(JSONValue::Array{}));

        // Kept across a restart; another key is not touched by an import.
        store.importJSON(parsed(R"([{"name":"X","members":["A"]}])"), "L", {});
        SharedInstance<DeviceGroupStore>::reset();
        QCOMPARE(DeviceGroupStore::shared().groups("K"), groups);
        QCOMPARE(DeviceGroupStore::shared().groups("L").size(), 1);

        // No group results: the key goes. Not an array: nothing changes.
        DeviceGroupStore::shared().importJSON(parsed(R"([{"members":["A"]}])"), "L", {});
        DeviceGroupStore::shared().importJSON(parsed(R"({"name":"X"})"), "K", {});
        QVERIFY(!DeviceGroupStore::shared().groups().contains("L"));
        QCOMPARE(DeviceGroupStore::shared().groups("K"), groups);
    }

    void unreadableStoredFormGivesNoGroups()
    {
        UserDefaults::standard().set(
            DeviceGroupStore::kDefaultsKey,
            QByteArray(R"({"K":[{"id":"nope","name":"A","colorName":"blue","members":[]}]})"));
        QVERIFY(DeviceGroupStore::shared().groups().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceGroupStore)
#include "tst_devicegroupstore.moc"
