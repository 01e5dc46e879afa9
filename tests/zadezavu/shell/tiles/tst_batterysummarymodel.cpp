// How the batteries of a station's connected devices are counted, classed
// and listed, and the summary's texts.

#include "platform/UserDefaults.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/tiles/BatterySummaryModel.h"

#include <QTest>

namespace {

/// Devices from "state:battery" pairs ("Connected:37.5", "Offline:5",
/// "Connected:" for none); ids count from 1, names are "D" + id.
QList<MobileDevice> batteryDevices(const QStringList& specs)
{
    QList<MobileDevice> list;
    qint64 id = 0;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u':');
        JSONValue::Object o;
        o.insert(QStringLiteral("name"), QStringLiteral("D%1").arg(++id));
        o.insert(QStringLiteral("state"), parts[0]);
        if (parts.size() > 1 && !parts[1].isEmpty()) {
            bool number = false;
            const double v = parts[1].toDouble(&number);
            // "t" before the value: the value as a text.
            if (parts[1].startsWith(u't'))
                o.insert(QStringLiteral("batteryFillLevel"), parts[1].mid(1));
            else if (number)
                o.insert(QStringLiteral("batteryFillLevel"), v);
        }
        if (parts.size() > 2)
            o.insert(QStringLiteral("batteryRuntime"), parts[2].toDouble());
        list.append({id, JSONValue(o)});
    }
    return list;
}

QList<qint64> batteryIds(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    for (const MobileDevice& d : devices)
        ids.append(d.id);
    return ids;
}

} // namespace

class TestBatterySummaryModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void classes_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QList<int>>("counts"); // good, medium, low
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("caption");
        QTest::newRow("thresholds") << QStringList{"Connected:10", "Connected:11", "Connected:50",
                                                   "Connected:51"}
                                    << QList<int>{1, 2, 1} << int(BatteryLevel::low) << "· lowest 10 %";
        QTest::newRow("37.5 as text is 38") << QStringList{"Syncing:t37.5"} << QList<int>{0, 1, 0}
                                            << int(BatteryLevel::mid) << "· lowest 38 %";
        QTest::newRow("text not a number is left out")
            << QStringList{"Connected:tfull", "Updating:80"} << QList<int>{1, 0, 0} << int(BatteryLevel::good)
            << "· lowest 80 %";
        QTest::newRow("other states are not counted")
            << QStringList{"Offline:5", ":5", "connected:5", "Connected:"} << QList<int>{0, 0, 0}
            << int(BatteryLevel::unknown) << "";
        QTest::newRow("out of range is unknown but can be lowest")
            << QStringList{"Connected:150", "Connected:-5", "Connected:60"} << QList<int>{1, 0, 0}
            << int(BatteryLevel::good) << "· lowest -5 %";
        QTest::newRow("only unknown") << QStringList{"Connected:150"} << QList<int>{0, 0, 0}
                                      << int(BatteryLevel::unknown) << "· lowest 150 %";
        QTest::newRow("runtime") << QStringList{"Connected:40:65", "Connected:90:300"} << QList<int>{1, 1, 0}
                                 << int(BatteryLevel::mid) << "· lowest 40 % · 1 h 05 min";
    }
    void classes()
    {
        QFETCH(QStringList, devices);
        QFETCH(QList<int>, counts);
        QFETCH(int, overall);
        QFETCH(QString, caption);
        const BatterySummaryModel m = BatterySummaryModel::of(batteryDevices(devices));
        QCOMPARE(
            (QList<int>{m.count(BatteryLevel::good), m.count(BatteryLevel::mid), m.count(BatteryLevel::low)}),
            counts);
        QCOMPARE(int(m.overall), overall);
        QCOMPARE(m.caption(), caption);
    }

    void thresholdsComeFromTheSettings()
    {
        UserDefaults::standard().set(QStringLiteral("set.batRed"), 30);
        const BatterySummaryModel m = BatterySummaryModel::of(batteryDevices({"Connected:25"}));
        QCOMPARE(int(m.overall), int(BatteryLevel::low));
    }

    void tips()
    {
        QCOMPARE(BatterySummaryModel::of({}).tip(), "No connected devices – battery state unknown");
        QCOMPARE(
            BatterySummaryModel::of(batteryDevices({"Connected:5", "Connected:8", "Connected:70"})).tip(),
            "Batteries: 1 good, 0 medium, 2 low – replace the low batteries. Hover to list the lowest.");
        QCOMPARE(BatterySummaryModel::of(batteryDevices({"Connected:70", "Connected:150"})).tip(),
                 "Batteries: 1 good, 0 medium, 0 low. Hover to list the lowest.");
        setTestLanguage("et");
        QCOMPARE(
            BatterySummaryModel::of(batteryDevices({"Connected:5"})).tip(),
            "Akud: 0 head, 0 keskmist, 1 tühjenemas – vaheta tühjenevad akud. Hiir peal näitab tühjimaid.");
        QCOMPARE(BatterySummaryModel::of({}).tip(), "Ühtegi ühendatud seadet pole – aku olekut pole teada");
        QCOMPARE(BatterySummaryModel::listHeading(20), "Akud alla 20 %");
    }

    void listLowestFirstInDeviceOrder()
    {
        const BatterySummaryModel m = BatterySummaryModel::of(batteryDevices(
            {"Connected:19", "Connected:20", "Connected:7", "Offline:1", "Connected:7", "Connected:-5"}));
        QCOMPARE(batteryIds(m.listed(20)), (QList<qint64>{6, 3, 5, 1}));
        QCOMPARE(m.lowest->id, qint64(6));
        QCOMPARE(BatterySummaryModel::of(batteryDevices({"Connected:7", "Connected:7"})).lowest->id,
                 qint64(1));
        QVERIFY(BatterySummaryModel::of({}).listed(20).isEmpty());
        QCOMPARE(BatterySummaryModel::listHeading(20), "Batteries below 20 %");
        QCOMPARE(BatterySummaryModel::allAboveText(20), "All batteries above 20 %");
        QCOMPARE(BatterySummaryModel::openTip(QStringLiteral("Vox")), "Opens Vox in Mobile Devices");
    }
};

QTEST_GUILESS_MAIN(TestBatterySummaryModel)
#include "tst_batterysummarymodel.moc"
