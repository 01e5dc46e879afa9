#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <QTest>

namespace {

/// Warnings per device id, as a store would report them.
class Facts final : public TileSummary::DeviceFacts
{
public:
    QSet<qint64> firmware;
    QHash<qint64, int> interference;
    std::optional<QString> firmwareWarning(const MobileDevice& d) const override
    {
        return firmware.contains(d.id) ? std::optional(QStringLiteral("update")) : std::nullopt;
    }
    std::optional<int> interferenceLevel(const MobileDevice& d) const override
    {
        return interference.contains(d.id) ? std::optional(interference.value(d.id)) : std::nullopt;
    }
};

MobileDevice device(qint64 id, const char* state, std::optional<JSONValue> battery = std::nullopt)
{
    JSONValue::Object o;
    if (state)
        o.insert(QStringLiteral("state"), QString::fromLatin1(state));
    if (battery)
        o.insert(QStringLiteral("batteryFillLevel"), *battery);
    return {id, JSONValue(o)};
}

Antenna antenna(const char* id, JSONValue json)
{
    return {QString::fromLatin1(id), json};
}

} // namespace

using Devices = QList<MobileDevice>;
using Antennas = QList<Antenna>;
using Temp = TileSummary::StationTemperature;
// Lists of any type are metatypes already; declaring one here would come
// after a test of the folder used it.
Q_DECLARE_METATYPE(Temp)

class TestTileSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void devices_data()
    {
        QTest::addColumn<Devices>("devices");
        QTest::addColumn<int>("batRed"); // -1: key absent
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("empty") << Devices{} << -1 << "0 devices · 0 connected · 0 warnings" << 0;
        QTest::newRow("only offline report batteries")
            << Devices{device(1, "Disconnected", 5), device(2, nullptr, 50)} << -1
            << "2 devices · 0 connected · 0 warnings" << 0;
        QTest::newRow("one online at 8 %") << Devices{device(1, "Connected", 8)} << -1
                                           << "1 devices · 1 connected · lowest battery 8 % · 1 warning" << 2;
        QTest::newRow("battery as text, halves away from zero")
            << Devices{device(1, "Syncing", "44.5"), device(2, "Updating", 70)} << -1
            << "2 devices · 2 connected · lowest battery 45 % · 0 warnings" << 0;
        QTest::newRow("stored red threshold")
            << Devices{device(1, "Connected", 15)} << 20
            << "1 devices · 1 connected · lowest battery 15 % · 1 warning" << 2;
        QTest::newRow("120 is lowest but never low")
            << Devices{device(1, "Connected", 120)} << -1
            << "1 devices · 1 connected · lowest battery 120 % · 0 warnings" << 0;
    }
    void devices()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QFETCH(int, batRed);
        if (batRed >= 0)
            UserDefaults::standard().set(QStringLiteral("set.batRed"), batRed);
        QFETCH(Devices, devices);
        const TileSummary s = TileSummary::devices(Facts{}, devices);
        QTEST(s.text, "text");
        QTEST(s.alertLevel, "level");
    }

    void deviceWarningsCountOncePerDeviceAndOfflineToo()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        Facts facts;
        facts.firmware = {1, 2};
        facts.interference = {{2, 3}, {3, 1}};
        const Devices list{device(1, "Disconnected"), device(2, "Connected"), device(3, "Connected")};
        const TileSummary s = TileSummary::devices(facts, list);
        QCOMPARE(s.text, QStringLiteral("3 seadet · 2 ühendatud · 2 hoiatust"));
        QCOMPARE(s.alertLevel, 1);
    }

    void temperatures_data()
    {
        QTest::addColumn<Temp>("station");
        QTest::addColumn<Antennas>("antennas");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("64.96 shows 65, not hot")
            << Temp{64.96, {}, false} << Antennas{} << "Base Station 65 °C" << 0;
        QTest::newRow("65.0 is hot") << Temp{65.0, {}, false} << Antennas{} << "Base Station 65 °C" << 1;
        QTest::newRow("one decimal") << Temp{41.26, {}, false} << Antennas{} << "Base Station 41.3 °C" << 0;
        QTest::newRow("state only, warning")
            << Temp{{}, QStringLiteral("Normal"), true} << Antennas{} << "Base Station Normal" << 2;
        QTest::newRow("nothing") << Temp{} << Antennas{} << "no data" << 0;
        QTest::newRow("-1000 ignored")
            << Temp{}
            << Antennas{antenna("a1", JSONValue::object({{"state", "Connected"}, {"temperature", -1000}}))}
            << "no data" << 0;
        QTest::newRow("hottest, tie keeps first, skipped states, text reading")
            << Temp{40, {}, false}
            << Antennas{antenna("a1", JSONValue::object({{"state", "Connected"}, {"temperature", 38.5}})),
                        antenna("a2",
                                JSONValue::object({{"state", "Initialized"}, {"temperature", "39.25"}})),
                        antenna("a3", JSONValue::object({{"state", "Connected"}, {"temperature", 39.25}})),
                        antenna("a4", JSONValue::object({{"state", "Error"}, {"temperature", 90}})),
                        antenna("a5", JSONValue::object({{"temperature", 95}}))}
            << "Base Station 40 °C · hottest antenna A2 39.25 °C" << 0;
        QTest::newRow("antenna warning without reading")
            << Temp{}
            << Antennas{antenna(
                   "x", JSONValue::object({{"state", "Connected"}, {"warningHighTemperature", true}}))}
            << "no data" << 2;
    }
    void temperatures()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QFETCH(Temp, station);
        QFETCH(Antennas, antennas);
        const TileSummary s = TileSummary::temperatures(station, antennas);
        QTEST(s.text, "text");
        QTEST(s.alertLevel, "level");
    }

    void familiesCountOnlineBySeenAge()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        ScopedManualClock guard;
        const QDateTime now = guard.clock.now();

        const TileSummary chargers =
            TileSummary::chargers({{{}, now.addSecs(-5), {}, {{true, false}, {true, false}, {false, false}}},
                                   {{}, now, QString(), {{true, false}}}});
        QCOMPARE(chargers.text, QStringLiteral("2 chargers · 3 batteries"));
        QCOMPARE(chargers.alertLevel, 0);
        const TileSummary chargersDown =
            TileSummary::chargers({{QStringLiteral("timeout"), now, {}, {{true, true}}},
                                   {{}, now.addSecs(-20), {}, {{true, true}}}});
        QCOMPARE(chargersDown.text, QStringLiteral("2 chargers · 0 online · 2 batteries · 2 charging"));
        QCOMPARE(chargersDown.alertLevel, 1);

        const TileSummary d6k =
            TileSummary::d6000({{now.addSecs(-12), {{true, {}}, {{}, {QStringLiteral("RF")}}}},
                                {now.addSecs(-2), {{false, {}}}}});
        QCOMPARE(d6k.text, QStringLiteral("1 / 2 receivers online · 3 channels · 1 MUTE · 1 warning"));
        QCOMPARE(d6k.alertLevel, 1);

        const TileSummary psm =
            TileSummary::psm1000({{true, now.addSecs(-19)}, {false, now}}, {{true}, {false}, {}});
        QCOMPARE(psm.text, QStringLiteral("1 / 2 transmitters online · 3 channels · 1 RF MUTE"));
        QCOMPARE(psm.alertLevel, 1);
    }
};

QTEST_GUILESS_MAIN(TestTileSummary)
#include "tst_tilesummary.moc"
