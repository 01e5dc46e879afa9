#include "foundation/settings/AppSettings.h"
#include "links/dante/network/DanteDeviceRules.h"
#include "links/dante/network/DanteDeviceTableModel.h"
#include "platform/SharedInstance.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

DanteDevice rulesDevice(const QString& name, const QString& model, const QStringList& ips, bool online = true)
{
    DanteDevice device;
    device.id = name;
    device.model = model;
    device.ips = ips;
    if (online)
        device.services = {"_netaudio-arc._udp"};
    return device;
}

QList<DanteDevice> rulesNetwork()
{
    DanteDevice stage = rulesDevice("Stagebox", "SB32", {"10.0.0.5"});
    stage.routerInfo = "Ultimo";
    stage.manufacturer = "Acme";
    DanteDevice desk = rulesDevice("Desk", "Mixer", {"10.0.0.9", "192.168.1.9"});
    DanteDevice amp = rulesDevice("Amp", "", {}, false);
    return {stage, desk, amp};
}

QStringList names(const QList<DanteDevice>& devices)
{
    QStringList out;
    for (const auto& d : devices)
        out << d.id;
    return out;
}

} // namespace

class TestDanteDeviceRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        SharedInstance<AppSettings>::reset();
        m_profile.reset();
    }

    void filtered_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        const QStringList all{"Stagebox", "Desk", "Amp"};
        QTest::newRow("empty") << "" << all;
        QTest::newRow("blanks only") << " \t " << all;
        QTest::newRow("name, case ignored, trimmed") << "  dESK\t" << QStringList{"Desk"};
        QTest::newRow("across the space between name and model") << "k m" << QStringList{"Desk"};
        QTest::newRow("router information") << "ultimo" << QStringList{"Stagebox"};
        QTest::newRow("maker") << "acme" << QStringList{"Stagebox"};
        QTest::newRow("a second address") << "192.168" << QStringList{"Desk"};
        QTest::newRow("part of several, order kept") << "0.0." << QStringList{"Stagebox", "Desk"};
        QTest::newRow("nothing") << "zz" << QStringList();
        QTest::newRow("a line break is not trimmed") << "desk\n" << QStringList();
    }
    void filtered()
    {
        QFETCH(QString, filter);
        QTEST(names(DanteDeviceRules::filtered(rulesNetwork(), filter)), "kept");
    }

    void countText()
    {
        auto devices = rulesNetwork();
        devices.append(rulesDevice("Wall", "", {}));
        QCOMPARE(DanteDeviceRules::countText(devices), QString("3 devices online, 1 lost"));
        devices.removeAt(2);
        QCOMPARE(DanteDeviceRules::countText(devices), QString("3 devices online"));
        setTestLanguage("et");
        QCOMPARE(DanteDeviceRules::countText(rulesNetwork()), QString("2 seadet võrgus, 1 kadunud"));
    }

    void emptyText_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("noDevices");
        QTest::addColumn<bool>("browsing");
        QTest::addColumn<std::optional<QString>>("text");
        const std::optional<QString> offline("Dante is offline – no discovery. Choose View only above.");
        QTest::newRow("offline with devices") << int(SystemAccess::offline) << false << false << offline;
        QTest::newRow("offline browsing") << int(SystemAccess::offline) << true << true << offline;
        QTest::newRow("looking")
            << int(SystemAccess::viewOnly) << true << true
            << std::optional<QString>(
                   "Looking for Dante devices… The devices must be on the same network (Dante "
                   "Primary) as this computer.");
        QTest::newRow("none found") << int(SystemAccess::viewOnly) << true << false
                                    << std::optional<QString>("No Dante devices found.");
        QTest::newRow("the table") << int(SystemAccess::viewOnly) << false << true
                                   << std::optional<QString>();
    }
    void emptyText()
    {
        QFETCH(int, access);
        QFETCH(bool, noDevices);
        QFETCH(bool, browsing);
        QTEST(DanteDeviceRules::emptyText(SystemAccess(SystemAccess::Value(access)), noDevices, browsing),
              "text");
    }

    void versionTip()
    {
        DanteDevice device = rulesDevice("Stagebox", "", {});
        device.services = {"_netaudio-cmc._udp", "_netaudio-arc._udp"};
        device.arcVersion = "2.7";
        device.serverVersion = "1.1";
        device.arcPort = 4455;
        device.lastSeen = QDateTime(QDate(2026, 5, 1), QTime(14, 5, 9));
        const QString seen = DanteDeviceRules::timeOfDay(device.lastSeen);
        QVERIFY(seen.contains("05") && seen.contains("09"));
        QCOMPARE(DanteDeviceRules::versionTip(device),
                 "Stagebox\nARC: 2.7\nCMC server: 1.1\nARC port: 4455\nServices: _netaudio-arc._udp, "
                 "_netaudio-cmc._udp\nLast seen " +
                     seen);
        // Unknown versions, port and services leave their lines out.
        DanteDevice bare = rulesDevice("Amp", "", {}, false);
        bare.lastSeen = device.lastSeen;
        QCOMPARE(DanteDeviceRules::versionTip(bare), "Amp\nLast seen " + seen);
    }

    void rates_data()
    {
        QTest::addColumn<std::optional<qint64>>("announcedA");
        QTest::addColumn<std::optional<qint64>>("readA");
        QTest::addColumn<std::optional<qint64>>("announcedB");
        QTest::addColumn<bool>("bOnline");
        QTest::addColumn<QString>("textA");
        QTest::addColumn<bool>("mixed");
        const std::optional<qint64> none;
        QTest::newRow("two rates online") << std::optional<qint64>(48000) << none
                                          << std::optional<qint64>(96000) << true << "48 kHz" << true;
        QTest::newRow("the other one lost") << std::optional<qint64>(48000) << none
                                            << std::optional<qint64>(96000) << false << "48 kHz" << false;
        QTest::newRow("the read rate wins") << std::optional<qint64>(48000) << std::optional<qint64>(96000)
                                            << std::optional<qint64>(96000) << true << "96 kHz" << false;
        QTest::newRow("fractional") << std::optional<qint64>(44100) << none << std::optional<qint64>(88200)
                                    << true << "44.1 kHz" << true;
        QTest::newRow("unknown takes no part")
            << none << none << std::optional<qint64>(96000) << true << "–" << false;
        QTest::newRow("zero takes no part")
            << std::optional<qint64>(0) << none << std::optional<qint64>(96000) << true << "–" << false;
    }
    void rates()
    {
        QFETCH(std::optional<qint64>, announcedA);
        QFETCH(std::optional<qint64>, readA);
        QFETCH(std::optional<qint64>, announcedB);
        QFETCH(bool, bOnline);
        DanteDevice a = rulesDevice("A", "", {});
        a.sampleRate = announcedA;
        DanteDevice b = rulesDevice("B", "", {}, bOnline);
        b.sampleRate = announcedB;
        QMap<QString, DanteRouting> routing;
        DanteRouting read;
        read.sampleRate = readA;
        routing.insert("A", read);
        QTEST(DanteDevice::rateText(DanteDeviceRules::rate(a, routing)), "textA");
        QTEST(DanteDeviceRules::mixedRates({a, b}, routing), "mixed");
        QVERIFY(!DanteDeviceRules::mixedRates({a}, routing));
    }

    void tableCells()
    {
        DanteDevice stage = rulesNetwork().at(0);
        stage.txChannels = {{1, "A"}, {2, "B"}};
        stage.sampleRate = 48000;
        DanteDeviceTableModel model;
        model.setRows({{stage, DanteDeviceTableModel::Badge::filled, "Stage left"},
                       {rulesNetwork().at(2), DanteDeviceTableModel::Badge::outlined, {}}});
        const auto text = [&model](int row, int column) {
            return model.index(row, column).data().toString();
        };
        QCOMPARE(model.columnCount(), 8);
        QCOMPARE(text(0, DanteDeviceTableModel::model), QString("Ultimo (SB32)"));
        QCOMPARE(text(0, DanteDeviceTableModel::sampleRate), QString("48 kHz"));
        QCOMPARE(text(0, DanteDeviceTableModel::tx), QString("2"));
        QCOMPARE(text(0, DanteDeviceTableModel::state), QString("Online"));
        // Empty fields read "–".
        for (const int column :
             {DanteDeviceTableModel::model, DanteDeviceTableModel::maker, DanteDeviceTableModel::addresses,
              DanteDeviceTableModel::sampleRate, DanteDeviceTableModel::latency, DanteDeviceTableModel::tx})
            QCOMPARE(text(1, column), QString("–"));
        QCOMPARE(text(1, DanteDeviceTableModel::state), QString("Lost"));
        QCOMPARE(model.index(1, 0).data(DanteDeviceTableModel::OnlineRole).toBool(), false);
        QCOMPARE(model.index(0, 0).data(DanteDeviceTableModel::BadgeTipRole).toString(),
                 QString("Zadezavu base station Stage left – click to open that base station"));
        QCOMPARE(model.headerData(DanteDeviceTableModel::tx, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Number of transmit channels (from mDNS _netaudio-chan services)"));
        QVERIFY(model.headerData(DanteDeviceTableModel::name, Qt::Horizontal, Qt::ToolTipRole).isNull());
        QVERIFY(model.index(0, 3).data(Qt::ToolTipRole).toString().startsWith("Stagebox\n"));
        // No tips while tooltips are off.
        AppSettings::shared().setTooltips(false);
        QVERIFY(model.index(0, 3).data(Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(model.index(0, 0).data(DanteDeviceTableModel::BadgeTipRole).toString().isEmpty());
        QVERIFY(model.headerData(DanteDeviceTableModel::tx, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDanteDeviceRules)
#include "tst_dantedevicerules.moc"
