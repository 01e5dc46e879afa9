#include "links/dante/network/DanteDiscovery.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

const QDateTime kSeenAt(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

DanteServiceSeen seenService(const QString& type, const QString& instance, const ServiceTxt& txt = {})
{
    return {type, instance, ServiceEndpoint{instance, type, QStringLiteral("local"), 2}, txt};
}

} // namespace

class TestDanteDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneDeviceUnderFourTypes()
    {
        using namespace DanteDiscovery;
        QList<DanteDevice> devices;
        QSet<QString> resolved;
        QList<Resolution> resolutions;
        const ServiceTxt arcTxt{
            {"server_vers", "9"}, {"id", "arc-id"}, {"arcp_vers", " 2.1 "}, {"mf", "Maker"}};
        const ServiceTxt cmcTxt{{"server_vers", "4.2"}, {"id", "0011"}, {"rate", "48000"}};
        const ServiceTxt dbcTxt{{"server_vers", "7"}, {"id", "dbc-id"}, {"latency_ns", "1000000"}};
        const QList<std::pair<QString, ServiceTxt>> steps{
            {kArcType, arcTxt}, {kCmcType, cmcTxt}, {kDbcType, dbcTxt}, {kChannelType, {}}};
        for (const auto& [type, txt] : steps) {
            const QString instance =
                type == kChannelType ? QStringLiteral("Out 1@Stagebox") : QStringLiteral("Stagebox");
            Taken taken = take(devices, resolved, type, {seenService(type, instance, txt)}, kSeenAt);
            devices = taken.devices;
            resolutions += taken.resolutions;
        }
        QCOMPARE(devices.size(), 1);
        const DanteDevice& device = devices.first();
        QCOMPARE(device.id, QString("Stagebox"));
        QCOMPARE(device.services, (QSet<QString>{kArcType, kCmcType, kDbcType, kChannelType}));
        QCOMPARE(device.manufacturer, QString("Maker"));
        QCOMPARE(device.arcVersion, QString("2.1"));
        // Only the CMC record names the server version and the device id.
        QCOMPARE(device.serverVersion, QString("4.2"));
        QCOMPARE(device.deviceId, QString("0011"));
        QCOMPARE(device.sampleRate, std::optional<qint64>(48000));
        QCOMPARE(device.latencyNs, std::optional<qint64>(1000000));
        QCOMPARE(device.txChannels, (QMap<int, QString>{{1, "Out 1"}}));
        QCOMPARE(device.lastSeen, kSeenAt);
        QCOMPARE(resolutions.size(), 3);
        QCOMPARE(std::ranges::count_if(resolutions, &Resolution::isARC), 1);
        QCOMPARE(resolutions.first().key, kArcType + QStringLiteral("|Stagebox"));
        // Reported again: nothing new to resolve.
        QVERIFY(take(devices, resolved, kArcType, {seenService(kArcType, "Stagebox")}, kSeenAt)
                    .resolutions.isEmpty());
    }

    void channelInstances()
    {
        using namespace DanteDiscovery;
        QSet<QString> resolved;
        const QList<DanteServiceSeen> found{seenService(kChannelType, "Ch1@dev", {{"id", "1"}}),
                                            seenService(kChannelType, "Ch2@dev"),
                                            seenService(kChannelType, "a@b@dev", {{"id", " 7"}}),
                                            seenService(kChannelType, "x"), seenService(kChannelType, "x@")};
        const Taken taken = take({}, resolved, kChannelType, found, kSeenAt);
        QCOMPARE(taken.devices.size(), 1);
        // An "id" with a blank is no number: the count so far plus 1.
        QCOMPARE(taken.devices.first().txChannels, (QMap<int, QString>{{1, "Ch1"}, {2, "Ch2"}, {3, "a@b"}}));
        QVERIFY(taken.resolutions.isEmpty()); // channels are never resolved
        QVERIFY(resolved.isEmpty());
    }

    void merge_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint64>>("rate");
        const std::optional<qint64> kept(44100);
        QTest::newRow("48k") << "48k" << kept;
        QTest::newRow("blanks around") << " 48000 " << std::optional<qint64>(48000);
        QTest::newRow("line break") << "96000\n" << std::optional<qint64>(96000);
        QTest::newRow("plus sign") << "+48000" << std::optional<qint64>(48000);
        QTest::newRow("zero") << "0" << kept;
        QTest::newRow("negative") << "-48000" << kept;
        QTest::newRow("blanks only") << "   " << kept;
        QTest::newRow("blank inside") << "48 000" << kept;
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << kept;
        QTest::newRow("sign alone") << "+" << kept;
    }
    void merge()
    {
        QFETCH(QString, value);
        DanteDevice device;
        device.sampleRate = 44100;
        device.model = QStringLiteral("Old");
        DanteDiscovery::merge({{"rate", value}, {"model", "  "}}, DanteDiscovery::kArcType, device);
        QTEST(device.sampleRate, "rate");
        QCOMPARE(device.model, QString("Old")); // a blank value never clears
    }

    void decimals()
    {
        using DanteDiscovery::decimal;
        QCOMPARE(decimal("9223372036854775807"), std::optional<qint64>(std::numeric_limits<qint64>::max()));
        QCOMPARE(decimal("-9223372036854775808"), std::optional<qint64>(std::numeric_limits<qint64>::min()));
        QCOMPARE(decimal("9223372036854775808"), std::nullopt);
        QCOMPARE(decimal("-0"), std::optional<qint64>(0));
        QCOMPARE(decimal(""), std::nullopt);
        QCOMPARE(decimal("١٢"), std::nullopt); // digits of another script
    }

    void devicesThatLeaveAType()
    {
        using namespace DanteDiscovery;
        QSet<QString> resolved;
        QList<DanteDevice> devices =
            take({}, resolved, kArcType, {seenService(kArcType, "A"), seenService(kArcType, "B")}, kSeenAt)
                .devices;
        devices = take(devices, resolved, kChannelType, {seenService(kChannelType, "1@A")}, kSeenAt).devices;

        // The channel browser's set without A's channels.
        devices = take(devices, resolved, kChannelType, {}, kSeenAt).devices;
        QCOMPARE(devices.first().services, QSet<QString>{kArcType});
        QVERIFY(devices.first().txChannels.isEmpty());

        // B leaves the ARC results: listed still, without services, resolved again once back.
        devices = take(devices, resolved, kArcType, {seenService(kArcType, "A")}, kSeenAt).devices;
        QCOMPARE(devices.size(), 2);
        QVERIFY(devices.at(1).services.isEmpty());
        QCOMPARE(resolved, QSet<QString>{kArcType + QStringLiteral("|A")});
        const Taken back = take(devices, resolved, kArcType,
                                {seenService(kArcType, "A"), seenService(kArcType, "B")}, kSeenAt);
        QCOMPARE(back.resolutions.size(), 1);
        QCOMPARE(back.resolutions.first().deviceName, QString("B"));
    }

    void deviceOrder()
    {
        QList<DanteDevice> devices;
        for (const char* name : {"dev10", "Dev2", "dev1", "Amp"}) {
            DanteDevice device;
            device.id = QString::fromLatin1(name);
            devices.append(device);
        }
        DanteDiscovery::sortDevices(devices);
        QStringList ids;
        for (const DanteDevice& device : devices)
            ids.append(device.id);
        QCOMPARE(ids, (QStringList{"Amp", "dev1", "Dev2", "dev10"}));
    }

    void resolvedAddresses()
    {
        DanteDevice device;
        QVERIFY(DanteDiscovery::applyResolved(device, "10.0.0.10", 8800, false));
        QCOMPARE(device.arcPort, std::nullopt); // only the ARC service gives the port
        QVERIFY(!DanteDiscovery::applyResolved(device, "10.0.0.10", 8800, false)); // stored once
        QVERIFY(DanteDiscovery::applyResolved(device, "fe80::1", 0, true));
        QCOMPARE(device.arcPort, std::nullopt); // port 0 is none
        QVERIFY(DanteDiscovery::applyResolved(device, "10.0.0.9", 4440, true));
        QCOMPARE(device.ips, (QStringList{"10.0.0.9", "10.0.0.10", "fe80::1"}));
        QCOMPARE(device.arcPort, std::optional(4440));

        QCOMPARE(DanteDiscovery::hostPort({"fe80::1%en0", 4440}), (std::pair<QString, int>{"fe80::1", 4440}));
        QCOMPARE(DanteDiscovery::hostPort({"10.0.0.9", 0}), (std::pair<QString, int>{"10.0.0.9", 0}));
        QCOMPARE(DanteDiscovery::hostPort({"", 4440}), std::nullopt);
        QCOMPARE(DanteDiscovery::hostPort({"%", 4440}), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestDanteDiscovery)
#include "tst_dantediscovery.moc"
