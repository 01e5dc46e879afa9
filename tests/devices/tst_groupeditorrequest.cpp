// The proposal a new group starts from: a numbered name in the language of
// the moment and the first palette colour no group of the station uses.

#include "devices/GroupEditorRequest.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestGroupEditorRequest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void proposal_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("existing"); // one colour name per group, with its name
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::newRow("no groups") << "en" << QStringList() << "Group 1"
                                   << "blue";
        QTest::newRow("no groups, Estonian") << "et" << QStringList() << "Grupp 1"
                                             << "blue";
        QTest::newRow("first unused colour") << "en" << QStringList{"blue", "green", "pink"} << "Group 4"
                                             << "orange";
        QTest::newRow("colours compared exactly") << "en" << QStringList{"Blue", "magenta"} << "Group 3"
                                                  << "blue";
        QTest::newRow("all eight in use") << "en" << DeviceGroup::colorNames() << "Group 9"
                                          << "blue";
        QTest::newRow("nine groups") << "et" << (QStringList(DeviceGroup::colorNames()) << "red")
                                     << "Grupp 10"
                                     << "blue";
    }
    void proposal()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, color);
        setTestLanguage(language.toLatin1().constData());
        QList<DeviceGroup> groups;
        for (const QString& colorName : existing)
            groups.append({QUuid::createUuid(), QStringLiteral("Group 1"), colorName, {}});
        const QStringList serials{"S1", "S1", "", "uid:4"};
        const GroupEditorRequest request = GroupEditorRequest::newGroup(serials, groups);
        QCOMPARE(request.name, name); // repeats an existing name: not compared
        QCOMPARE(request.colorName, color);
        QVERIFY(!request.groupId);
        QCOMPARE(request.serials, serials); // the store cleans them when saving
        QVERIFY(!request.id.isNull());
        QVERIFY(GroupEditorRequest::newGroup(serials, groups).id != request.id);
    }
};

QTEST_GUILESS_MAIN(TestGroupEditorRequest)
#include "tst_groupeditorrequest.moc"
