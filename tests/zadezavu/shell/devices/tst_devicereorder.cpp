// The reorder rules without widgets: how dropped rows change the groups
// (a move inside a group leaves it as it was) and which device rows
// dropped at the end of a section go after.

#include "devices/DeviceGroupSections.h"
#include "records/zadezavu/MobileDevice.h"
#include "support/OptionalMetaTypes.h"
#include "zadezavu/shell/devices/DeviceReorder.h"

#include <QTest>

namespace {

const QUuid kReorderBand = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid kReorderHorns = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
const QUuid kReorderEmpty = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000c}"));

/// A group of reorderGroups() by name; none for an empty name.
std::optional<QUuid> reorderGroupId(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (name == QLatin1String("unknown"))
        return QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000ff}"));
    return name == QLatin1String("Band")    ? kReorderBand
           : name == QLatin1String("Horns") ? kReorderHorns
                                            : kReorderEmpty;
}

/// Band lists 1, 2, 3 in joining order, Horns 4 and 5, Empty nothing; 6 and 7 are in none.
QList<DeviceGroup> reorderGroups(QStringList band = {"S1", "S2", "S3"}, QStringList horns = {"S4", "S5"},
                                 QStringList empty = {})
{
    return {DeviceGroup{kReorderBand, QStringLiteral("Band"), QStringLiteral("red"), band},
            DeviceGroup{kReorderHorns, QStringLiteral("Horns"), QStringLiteral("blue"), horns},
            DeviceGroup{kReorderEmpty, QStringLiteral("Empty"), QStringLiteral("green"), empty}};
}

QList<MobileDevice> reorderDevices(const QList<qint64>& order)
{
    QList<MobileDevice> devices;
    for (qint64 id : order)
        devices.append(MobileDevice{
            id, JSONValue::object({{QStringLiteral("serial"), JSONValue(QStringLiteral("S%1").arg(id))}})});
    return devices;
}

} // namespace

class TestDeviceReorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regrouped_data()
    {
        // The members of Band, Horns and Empty afterwards.
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QStringList>("band");
        QTest::addColumn<QStringList>("horns");
        QTest::addColumn<QStringList>("empty");
        const QStringList band{"S1", "S2", "S3"};
        const QStringList horns{"S4", "S5"};
        QTest::newRow("inside its group: unchanged")
            << QStringList{"S3", "S1"} << "Band" << band << horns << QStringList();
        QTest::newRow("a newcomer joins at the end")
            << QStringList{"S4"} << "Band" << QStringList{"S1", "S2", "S3", "S4"} << QStringList{"S5"}
            << QStringList();
        QTest::newRow("members and newcomers together")
            << QStringList{"S6", "S2"} << "Band" << QStringList{"S1", "S2", "S3", "S6"} << horns
            << QStringList();
        QTest::newRow("into an empty group") << QStringList{"S5", "S1"} << "Empty" << QStringList{"S2", "S3"}
                                             << QStringList{"S4"} << QStringList{"S5", "S1"};
        QTest::newRow("out of every group")
            << QStringList{"S2", "S4"} << "" << QStringList{"S1", "S3"} << QStringList{"S5"} << QStringList();
        QTest::newRow("in no group and staying so")
            << QStringList{"S7"} << "" << band << horns << QStringList();
    }
    void regrouped()
    {
        QFETCH(QStringList, members);
        QFETCH(QString, into);
        QFETCH(QStringList, band);
        QFETCH(QStringList, horns);
        QFETCH(QStringList, empty);
        QCOMPARE(DeviceReorder::regrouped(reorderGroups(), members, reorderGroupId(into)),
                 reorderGroups(band, horns, empty));
    }

    void aDeviceListedTwiceEndsInTheTargetOnly()
    {
        // Shown in Band (the first that lists it), dropped into Horns.
        const QList<DeviceGroup> twice = reorderGroups({"S1", "S4"}, {"S4", "S5"});
        QCOMPARE(DeviceReorder::regrouped(twice, {"S4"}, kReorderHorns), reorderGroups({"S1"}, {"S4", "S5"}));
    }

    void groupEndAnchor_data()
    {
        QTest::addColumn<QList<qint64>>("dragged");
        QTest::addColumn<QString>("group");
        QTest::addColumn<std::optional<qint64>>("anchor");
        QTest::newRow("last of the group in device order")
            << QList<qint64>{6} << "Band" << std::optional<qint64>(3);
        QTest::newRow("the last is dragged: the one before it")
            << QList<qint64>{3, 7} << "Band" << std::optional<qint64>(2);
        QTest::newRow("ungrouped section") << QList<qint64>{1} << "" << std::optional<qint64>(7);
        QTest::newRow("empty group") << QList<qint64>{1} << "Empty" << std::optional<qint64>();
        QTest::newRow("only dragged devices in it")
            << QList<qint64>{5, 4} << "Horns" << std::optional<qint64>();
        QTest::newRow("unknown group") << QList<qint64>{1} << "unknown" << std::optional<qint64>();
    }
    void groupEndAnchor()
    {
        QFETCH(QList<qint64>, dragged);
        QFETCH(QString, group);
        QFETCH(std::optional<qint64>, anchor);
        QCOMPARE(DeviceReorder::groupEndAnchor(reorderDevices({1, 6, 4, 2, 7, 3, 5}), reorderGroups(),
                                               dragged, reorderGroupId(group)),
                 anchor);
    }
};

QTEST_MAIN(TestDeviceReorder)
#include "tst_devicereorder.moc"
