// The sections of a grouped device list and the stored collapse string.

#include "devices/DeviceGroupSections.h"

#include <QTest>

namespace {

MobileDevice sectionDevice(qint64 id, const char* serial)
{
    JSONValue::Object o;
    if (*serial)
        o.insert(QStringLiteral("serial"), JSONValue(QString::fromLatin1(serial)));
    return MobileDevice{id, JSONValue(o)};
}

DeviceGroup sectionGroup(const char* name, QStringList members)
{
    return DeviceGroup{QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("blue"),
                       std::move(members)};
}

QList<qint64> sectionIds(const DeviceGroupSection& section)
{
    QList<qint64> ids;
    for (const MobileDevice& d : section.devices)
        ids.append(d.id);
    return ids;
}

} // namespace

class TestDeviceGroupSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aDeviceSitsUnderItsFirstGroupAndTheUngroupedSectionIsLast()
    {
        const QList<MobileDevice> devices{sectionDevice(1, "A1"), sectionDevice(2, "B2"),
                                          sectionDevice(3, ""), sectionDevice(4, "D4")};
        const DeviceGroup first = sectionGroup("Band", {QStringLiteral("B2"), QStringLiteral("uid:3")});
        const DeviceGroup second = sectionGroup("Choir", {QStringLiteral("B2"), QStringLiteral("A1")});
        const DeviceGroup empty = sectionGroup("Spare", {QStringLiteral("Z9")});

        const QList<DeviceGroupSection> sections = deviceGroupSections(devices, {first, second, empty});
        QCOMPARE(sections.size(), 4);
        QCOMPARE(sectionIds(sections[0]), (QList<qint64>{2, 3}));
        QCOMPARE(sectionIds(sections[1]), (QList<qint64>{1}));
        QCOMPARE(sectionIds(sections[2]), QList<qint64>{});
        QCOMPARE(sections[2].key(), empty.id.toString(QUuid::WithoutBraces));
        QVERIFY(!sections[3].group);
        QCOMPARE(sections[3].key(), QStringLiteral("ungrouped"));
        QCOMPARE(sectionIds(sections[3]), (QList<qint64>{4}));

        // Every device grouped: the ungrouped section is still there, empty.
        const QList<DeviceGroupSection> all = deviceGroupSections({devices[1]}, {first});
        QCOMPARE(all.size(), 2);
        QVERIFY(all.last().devices.isEmpty());
    }

    void collapseString_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("result");
        QTest::newRow("add to empty") << ""
                                      << "ungrouped" << true << "ungrouped";
        QTest::newRow("add keeps others") << "a,b"
                                          << "c" << true << "a,b,c";
        QTest::newRow("add twice stays once") << "a,c"
                                              << "c" << true << "a,c";
        QTest::newRow("remove") << "a,ungrouped,b"
                                << "ungrouped" << false << "a,b";
        QTest::newRow("remove absent") << "a"
                                       << "b" << false << "a";
        QTest::newRow("stray commas dropped") << ",a,,b,"
                                              << "b" << false << "a";
    }
    void collapseString()
    {
        QFETCH(QString, raw);
        QFETCH(QString, key);
        QFETCH(bool, collapsed);
        QFETCH(QString, result);
        const QString toggled = CollapsedGroups::toggled(raw, key, collapsed);
        QCOMPARE(toggled, result);
        QCOMPARE(CollapsedGroups::set(toggled).contains(key), collapsed);
    }
};

QTEST_GUILESS_MAIN(TestDeviceGroupSections)
#include "tst_devicegroupsections.moc"
