// The sections of a grouped device list and the stored collapse string.

#include "devices/DeviceGroupSections.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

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
        QCOMPARE(sections[2].key(), empty.id.toString(QUuid::WithoutBraces).toUpper());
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
        QTest::newRow("add sorts") << "B,A"
                                   << "C" << true << "A,B,C";
        QTest::newRow("add twice stays once") << "A,C"
                                              << "C" << true << "A,C";
        QTest::newRow("remove") << "A,B"
                                << "A" << false << "B";
        QTest::newRow("remove absent sorts the rest") << "B,A"
                                                      << "C" << false << "A,B";
        QTest::newRow("stray commas dropped") << ",a,,b,"
                                              << "b" << false << "a";
        QTest::newRow("pieces are not trimmed") << " a"
                                                << "a" << false << " a";
        const QString id = QStringLiteral("6a2f0c4e-1b7d-4e8a-9c3b-2d5e6f708192");
        QTest::newRow("an id stored in lower case is the upper-case key")
            << id + ",ungrouped" << id.toUpper() << true << id.toUpper() + ",ungrouped";
        QTest::newRow("and unfolds as it") << id << id.toUpper() << false << "";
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

    void scopeNote_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("group"); // "" for none
        QTest::addColumn<bool>("allDevices");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("note");
        QTest::newRow("group, filter") << "en" << 12 << "Vocals" << false << "SKM"
                                       << "Applies to: 12 devices (group Vocals, filter SKM)";
        QTest::newRow("group, filter, et") << "et" << 12 << "Vocals" << false << "SKM"
                                           << "Kehtib: 12 seadet (grupp Vocals, filter SKM)";
        QTest::newRow("ungrouped") << "en" << 3 << "" << false << ""
                                   << "Applies to: 3 devices (ungrouped)";
        QTest::newRow("ungrouped, et") << "et" << 3 << "" << false << ""
                                       << "Kehtib: 3 seadet (grupita)";
        QTest::newRow("all devices, filter") << "en" << 7 << "" << true << "SEK"
                                             << "Applies to: 7 devices (all devices, filter SEK)";
        QTest::newRow("all devices, filter, et") << "et" << 7 << "" << true << "SEK"
                                                 << "Kehtib: 7 seadet (kõik seadmed, filter SEK)";
        QTest::newRow("a group wins over all devices") << "en" << 2 << "Band" << true << ""
                                                       << "Applies to: 2 devices (group Band)";
    }
    void scopeNote()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, group);
        QFETCH(bool, allDevices);
        QFETCH(QString, filter);
        QFETCH(QString, note);
        TestProfile profile;
        setTestLanguage(language.toLatin1().constData());
        const std::optional<DeviceGroup> g =
            group.isEmpty() ? std::nullopt
                            : std::optional<DeviceGroup>(sectionGroup(group.toLatin1().constData(), {}));
        QCOMPARE(deviceScopeNote(count, g, allDevices, filter), note);
    }
};

QTEST_GUILESS_MAIN(TestDeviceGroupSections)
#include "tst_devicegroupsections.moc"
