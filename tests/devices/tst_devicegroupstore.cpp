// The application's device groups: their exchange form in setup files, the
// stored form that survives a restart, and the changes that keep a device
// in at most one group of a station.

#include "devices/DeviceGroupStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

JSONValue parsed(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

/// The id of the i-th group a test lays out.
QUuid dgsId(int index)
{
    return QUuid(0x6000 + uint(index), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

/// Groups written as "name:colour:member,member|…", ids by position from
/// the first one given.
QList<DeviceGroup> dgsGroups(const QString& text, int firstId = 0)
{
    QList<DeviceGroup> groups;
    if (text.isEmpty())
        return groups;
    for (const QString& part : text.split(u'|')) {
        const QStringList fields = part.split(u':');
        groups.append({dgsId(firstId + int(groups.size())), fields.at(0), fields.at(1),
                       fields.at(2).isEmpty() ? QStringList() : fields.at(2).split(u',')});
    }
    return groups;
}

/// The same text form, without the ids.
QString dgsText(const QList<DeviceGroup>& groups)
{
    QStringList parts;
    for (const DeviceGroup& group : groups)
        parts.append(group.name + u':' + group.colorName + u':' + group.members.join(u','));
    return parts.join(u'|');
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

    void storedFormLoadsWhatItCan_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("loaded"); // "key:name,name;key:name"
        QTest::addColumn<bool>("keptAside");
        const QByteArray good = R"({"id":"6A2F0C4E-1B7D-4E8A-9C3B-2D5E6F708192","name":"Band",)"
                                R"("colorName":"teal","members":["S1"]})";
        const QByteArray other = R"({"id":"7B3E1D5F-2C8E-4F9B-8D4C-3E6F70819203","name":"Vocals",)"
                                 R"("colorName":"red","members":["S2"]})";
        QTest::newRow("all readable")
            << QByteArray("{\"A\":[" + good + "],\"B\":[" + other + "]}") << "A:Band;B:Vocals" << false;
        QTest::newRow("a group without an id")
            << QByteArray(R"({"A":[{"name":"X","colorName":"blue","members":[]},)" + good + "],\"B\":[" +
                          other + "]}")
            << "A:Band;B:Vocals" << true;
        QTest::newRow("a bad id and a member that is no text")
            << QByteArray(R"({"A":[{"id":"nope","name":"X","colorName":"blue","members":[]}],"B":[)"
                          R"({"id":"8C4F2E60-3D9F-4A0C-9E5D-4F7081920314","name":"Y","colorName":"blue",)"
                          R"("members":[5]},)" +
                          other + "]}")
            << "B:Vocals" << true;
        QTest::newRow("a station entry that is no list")
            << QByteArray("{\"A\":5,\"B\":[" + other + "]}") << "B:Vocals" << true;
        QTest::newRow("not JSON") << QByteArray("{\"A\":[") << "" << true;
        QTest::newRow("not an object") << QByteArray("[]") << "" << true;
    }
    void storedFormLoadsWhatItCan()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, loaded);
        QFETCH(bool, keptAside);
        UserDefaults::standard().set(DeviceGroupStore::kDefaultsKey, stored);
        DeviceGroupStore& store = DeviceGroupStore::shared();
        QStringList parts;
        for (auto it = store.groups().cbegin(); it != store.groups().cend(); ++it) {
            QStringList names;
            for (const DeviceGroup& group : *it)
                names << group.name;
            parts << it.key() + u':' + names.join(u',');
        }
        QCOMPARE(parts.join(u';'), loaded);
        const auto aside = [] { return UserDefaults::standard().data(DeviceGroupStore::kUnreadableKey); };
        QCOMPARE(aside().has_value(), keptAside);

        // The next save writes what was read and leaves the kept value alone.
        store.create("New", "blue", {"S7"}, "C");
        SharedInstance<DeviceGroupStore>::reset();
        QCOMPARE(DeviceGroupStore::shared().groups("C").size(), 1);
        if (keptAside)
            QCOMPARE(aside(), std::optional<QByteArray>(stored));
        else
            QVERIFY(!aside());
    }

    void changes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("change"); // operation|argument|argument; "x" is an unknown group
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("saved");
        QTest::newRow("create trims a blank name to Group, drops repeats and empties")
            << "A:blue:S1"
            << "create|   |green|S2,S2,,"
            << "A:blue:S1|Group:green:S2" << true;
        QTest::newRow("create takes members from other groups, which stay when empty")
            << "A:blue:S1|B:red:S2,S3"
            << "create|New|teal|S1,S3"
            << "A:blue:|B:red:S2|New:teal:S1,S3" << true;
        QTest::newRow("create keeps a colour outside the palette") << ""
                                                                   << "create|Band|magenta|S1"
                                                                   << "Band:magenta:S1" << true;
        QTest::newRow("add gathers members from several groups, appending only new ones")
            << "A:blue:S1,S2|B:red:S3|C:pink:S4"
            << "add|1|S1,S3,S4,S5,S5"
            << "A:blue:S2|B:red:S3,S1,S4,S5|C:pink:" << true;
        QTest::newRow("add to the group they are in changes nothing") << "A:blue:S1,S2"
                                                                      << "add|0|S2,S1"
                                                                      << "A:blue:S1,S2" << true;
        QTest::newRow("add to an unknown group saves nothing") << "A:blue:S1"
                                                               << "add|x|S2"
                                                               << "A:blue:S1" << false;
        QTest::newRow("remove ungroups across groups, groups stay") << "A:blue:S1,S2|B:red:S3"
                                                                    << "remove|S1,S3,S9"
                                                                    << "A:blue:S2|B:red:" << true;
        QTest::newRow("remove of members no group holds still saves") << "A:blue:S1"
                                                                      << "remove|S9"
                                                                      << "A:blue:S1" << true;
        QTest::newRow("rename trims spaces and tabs") << "A:blue:S1|B:red:"
                                                      << "rename|1| \tBand  "
                                                      << "A:blue:S1|Band:red:" << true;
        QTest::newRow("rename to spaces keeps the name") << "A:blue:S1"
                                                         << "rename|0|  \t "
                                                         << "A:blue:S1" << false;
        QTest::newRow("rename of an unknown group") << "A:blue:S1"
                                                    << "rename|x|B"
                                                    << "A:blue:S1" << false;
        QTest::newRow("recolor keeps any name") << "A:blue:S1"
                                                << "recolor|0|magenta"
                                                << "A:magenta:S1" << true;
        QTest::newRow("recolor of an unknown group") << "A:blue:S1"
                                                     << "recolor|x|red"
                                                     << "A:blue:S1" << false;
        QTest::newRow("delete leaves the other groups") << "A:blue:S1|B:red:S2"
                                                        << "delete|0"
                                                        << "B:red:S2" << true;
        QTest::newRow("delete of the last group removes the key") << "A:blue:S1"
                                                                  << "delete|0"
                                                                  << "" << true;
        QTest::newRow("delete of an unknown group still saves") << "A:blue:S1"
                                                                << "delete|x"
                                                                << "A:blue:S1" << true;
    }
    void changes()
    {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(bool, saved);
        setTestLanguage("en");
        change.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        DeviceGroupStore& store = DeviceGroupStore::shared();
        store.setGroups("K", dgsGroups(before));
        // The same member keys under another station are never touched.
        const QList<DeviceGroup> other = dgsGroups("O:red:S1,S2,S3");
        store.setGroups("L", other);
        const QByteArray sentinel("unchanged");
        UserDefaults::standard().set(DeviceGroupStore::kDefaultsKey, sentinel);

        const QStringList args = change.split(u'|');
        const QUuid id = args.value(1) == "x" ? QUuid::createUuid() : dgsId(args.value(1).toInt());
        const QString& op = args.at(0);
        if (op == "create") {
            const DeviceGroup made = store.create(args.at(1), args.at(2), args.at(3).split(u','), "K");
            QCOMPARE(store.groups("K").last(), made);
        } else if (op == "add") {
            store.add(args.at(2).split(u','), id, "K");
        } else if (op == "remove") {
            store.remove(args.at(1).split(u','), "K");
        } else if (op == "rename") {
            store.rename(id, args.at(2), "K");
        } else if (op == "recolor") {
            store.recolor(id, args.at(2), "K");
        } else if (op == "delete") {
            store.deleteGroup(id, "K");
        }

        QCOMPARE(dgsText(store.groups("K")), after);
        QCOMPARE(store.groups().contains("K"), !after.isEmpty());
        QCOMPARE(store.groups("L"), other);
        // Groups that were there keep their ids and places.
        QList<QUuid> ids;
        for (const DeviceGroup& group : store.groups("K"))
            ids.append(group.id);
        QList<QUuid> kept;
        for (const DeviceGroup& group : dgsGroups(before))
            if (!(op == "delete" && group.id == id))
                kept.append(group.id);
        QCOMPARE(ids.mid(0, kept.size()), kept);
        QCOMPARE(UserDefaults::standard().data(DeviceGroupStore::kDefaultsKey) != sentinel, saved);
        if (saved) {
            SharedInstance<DeviceGroupStore>::reset();
            QCOMPARE(dgsText(DeviceGroupStore::shared().groups("K")), after);
            QCOMPARE(DeviceGroupStore::shared().groups("L"), other);
        }
    }

    // A station's groups following it to another key: to its serial when it
    // arrives (move), to a new station opened from saved work (copy).
    void groupsGoToAnotherKey_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // its ids come after those of from
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("saved");
        QTest::newRow("copy to a key without groups") << false << "A:red:S1|B:teal:S2,S3"
                                                      << ""
                                                      << "A:red:S1|B:teal:S2,S3" << true;
        QTest::newRow("copy after the groups there, members placed once")
            << false << "A:red:S1,S2|B:teal:S3"
            << "C:pink:S2"
            << "C:pink:S2|A:red:S1|B:teal:S3" << true;
        QTest::newRow("copy of a key without groups") << false << ""
                                                      << "C:pink:S2"
                                                      << "C:pink:S2" << false;
        QTest::newRow("move to a key without groups") << true << "A:red:S1|B:teal:S2"
                                                      << ""
                                                      << "A:red:S1|B:teal:S2" << true;
        QTest::newRow("move after the groups there") << true << "A:red:S1"
                                                     << "C:pink:S1,S4"
                                                     << "C:pink:S1,S4|A:red:" << true;
    }
    void groupsGoToAnotherKey()
    {
        QFETCH(bool, move);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, after);
        QFETCH(bool, saved);
        DeviceGroupStore& store = DeviceGroupStore::shared();
        store.setGroups("F", dgsGroups(from));
        store.setGroups("T", dgsGroups(to, 10));
        const QList<DeviceGroup> other = dgsGroups("O:red:S1,S2,S3", 20);
        store.setGroups("L", other);
        const QByteArray sentinel("unchanged");
        UserDefaults::standard().set(DeviceGroupStore::kDefaultsKey, sentinel);
        QSignalSpy told(&store, &DeviceGroupStore::groupsChanged);

        if (move)
            store.moveGroups("F", "T");
        else
            store.copyGroups("F", "T");

        QCOMPARE(dgsText(store.groups("T")), after);
        // Every group keeps its id where it goes.
        QList<QUuid> ids;
        QList<QUuid> expected;
        for (const DeviceGroup& group : store.groups("T"))
            ids.append(group.id);
        for (const DeviceGroup& group : dgsGroups(to, 10) + dgsGroups(from))
            expected.append(group.id);
        QCOMPARE(ids, expected);
        QCOMPARE(store.groups("F"), move ? QList<DeviceGroup>() : dgsGroups(from));
        QCOMPARE(store.groups("L"), other);
        QCOMPARE(told.size(), saved ? 1 : 0);
        QCOMPARE(UserDefaults::standard().data(DeviceGroupStore::kDefaultsKey) != sentinel, saved);
        // The same key both ways changes nothing.
        store.copyGroups("T", "T");
        store.moveGroups("T", "T");
        QCOMPARE(dgsText(store.groups("T")), after);
        QCOMPARE(told.size(), saved ? 1 : 0);
        if (saved) {
            SharedInstance<DeviceGroupStore>::reset();
            QCOMPARE(dgsText(DeviceGroupStore::shared().groups("T")), after);
            QCOMPARE(DeviceGroupStore::shared().groups().contains("F"), !move && !from.isEmpty());
        }
    }

    void removingKeysSavesOnceOrNotAtAll()
    {
        DeviceGroupStore& store = DeviceGroupStore::shared();
        store.setGroups("A", dgsGroups("A:red:S1"));
        store.setGroups("B", dgsGroups("B:teal:S2"));
        store.setGroups("C", dgsGroups("C:pink:S3"));
        const QByteArray sentinel("unchanged");
        UserDefaults::standard().set(DeviceGroupStore::kDefaultsKey, sentinel);
        QSignalSpy told(&store, &DeviceGroupStore::groupsChanged);

        store.removeKeys({"X", "Y"});
        QCOMPARE(told.size(), 0);
        QCOMPARE(UserDefaults::standard().data(DeviceGroupStore::kDefaultsKey), sentinel);

        store.removeKeys({"A", "X", "C"});
        QCOMPARE(told.size(), 1);
        QCOMPARE(store.groups().keys(), QStringList{"B"});
        SharedInstance<DeviceGroupStore>::reset();
        QCOMPARE(DeviceGroupStore::shared().groups().keys(), QStringList{"B"});
    }

    void blankNamesAndColourLabelsFollowTheLanguage()
    {
        setTestLanguage("et");
        DeviceGroupStore& store = DeviceGroupStore::shared();
        QCOMPARE(store.create(" ", "teal", {}, "K").name, QStringLiteral("Grupp"));
        QCOMPARE(DeviceGroup::colorLabel("teal"), QStringLiteral("Türkiis"));
        QCOMPARE(DeviceGroup::colorLabel("Red"), QStringLiteral("Sinine")); // names are exact
        setTestLanguage("en");
        QCOMPARE(DeviceGroup::colorLabel("orange"), QStringLiteral("Orange"));
        QCOMPARE(DeviceGroup::colorLabel(""), QStringLiteral("Blue"));
        // Line breaks are no blanks to trim.
        QCOMPARE(DeviceGroupStore::trimmedName(" \tA b\n\t"), QStringLiteral("A b\n"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceGroupStore)
#include "tst_devicegroupstore.moc"
