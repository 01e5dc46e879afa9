#include "fakes/FakeSSCDevice.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QCoroTask>
#include <QTest>

class TestChargerSSC : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    static std::optional<JSONValue> json(const char* text)
    {
        if (!text)
            return std::nullopt;
        return JSONValue::parse(QByteArray(text));
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void bay_data()
    {
        QTest::addColumn<QString>("detection");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("led");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<std::optional<qint64>>("percent");
        QTest::addColumn<std::optional<double>>("voltage");
        QTest::addColumn<std::optional<qint64>>("toFull");
        using P = std::optional<qint64>;
        using V = std::optional<double>;
        // An empty text stands for a value not given.
        QTest::newRow("detected false, flashing") << "false"
                                                  << ""
                                                  << "YELLOW_FLASHING" << false << false << P() << V() << P();
        QTest::newRow("no detection, green_red lower case")
            << ""
            << ""
            << "green_red_blink" << false << false << P() << V() << P();
        QTest::newRow("no detection, green") << ""
                                             << ""
                                             << "GREEN" << true << false << P() << V() << P();
        QTest::newRow("millivolts in an object") << "true"
                                                 << R"({"voltage":8250})"
                                                 << "" << true << false << P() << V(8.25) << P();
        QTest::newRow("volts in an object") << "1"
                                            << R"({"voltage":8.25})"
                                            << "" << true << false << P() << V(8.25) << P();
        QTest::newRow("array") << "true"
                               << "[30,8250,0,0,0,0,0,99,0,0,1]"
                               << "" << true << false << P(99) << V(8.25) << P(60);
        QTest::newRow("full at 100 with current") << "true"
                                                  << R"({"soc":100,"current":50})"
                                                  << "" << true << false << P(100) << V() << P();
        QTest::newRow("99 with current charges") << "true"
                                                 << R"({"soc":99,"current":50})"
                                                 << "" << true << true << P(99) << V() << P();
        QTest::newRow("101 is no percent, still charging") << "true"
                                                           << R"({"soc":101,"current":50})"
                                                           << "" << true << true << P() << V() << P();
        QTest::newRow("time to full 100 h is none") << "true"
                                                    << "[0,0,0,0,0,0,0,0,0,0,100,5]"
                                                    << "" << true << false << P(0) << V(0) << P();
        QTest::newRow("time to full -1 is none") << "true"
                                                 << "[0,0,0,0,0,0,0,0,0,0,-1]"
                                                 << "" << true << false << P(0) << V(0) << P();
        QTest::newRow("detection no number falls to LED") << "\"x\""
                                                          << ""
                                                          << "OFF" << false << false << P() << V() << P();
    }
    void bay()
    {
        QFETCH(QString, detection);
        QFETCH(QString, param);
        QFETCH(QString, led);
        const auto d = detection.isEmpty() ? std::nullopt : JSONValue::parse(detection);
        const auto p = param.isEmpty() ? std::nullopt : JSONValue::parse(param);
        const ChargerSlot slot =
            ChargerSSC::makeSlot(2, 1, 1, d, p, led.isEmpty() ? std::nullopt : std::optional<QString>(led));
        QCOMPARE(slot.id, QStringLiteral("2-1"));
        QTEST(slot.present, "present");
        QTEST(slot.charging, "charging");
        QTEST(slot.percent, "percent");
        QTEST(slot.voltage, "voltage");
        QTEST(slot.timeToFullMin, "toFull");
        QCOMPARE(slot.type, std::optional<QString>(QStringLiteral("LM 6060 (BA 60/BA 61)")));
        if (!slot.present)
            QVERIFY(!slot.temperature && !slot.currentMA && !slot.cycles);
    }

    void texts()
    {
        QCOMPARE(ChargerSSC::warningsText(*json(R"("")")), std::nullopt);
        QCOMPARE(ChargerSSC::warningsText(*json(R"("–")")), std::nullopt);
        QCOMPARE(ChargerSSC::warningsText(*json("[]")), std::nullopt);
        QCOMPARE(ChargerSSC::warningsText(*json("{}")), std::nullopt);
        QCOMPARE(ChargerSSC::warningsText(*json("true")), std::optional<QString>(QStringLiteral("jah")));
        QCOMPARE(ChargerSSC::warningsText(*json("3.0")), std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(ChargerSSC::warningsText(*json("2.5")), std::optional<QString>(QStringLiteral("2.5")));
        setTestLanguage("et");
        QCOMPARE(ChargerSSC::moduleTypeName(3), std::optional<QString>(QStringLiteral("Tundmatu / viga")));
    }

    void products()
    {
        QVERIFY(!ChargerSSC::isChargerProduct(QStringLiteral("EM 6000"), true));
        QVERIFY(ChargerSSC::isChargerProduct(QStringLiteral("L 6000"), false));
        QVERIFY(ChargerSSC::isChargerProduct(QStringLiteral("Battery charger"), false));
        QVERIFY(ChargerSSC::isChargerProduct(QStringLiteral("X"), true));
        QVERIFY(!ChargerSSC::isChargerProduct(QStringLiteral("X"), false));
    }

    // A whole read over loopback: the MAC stands in for a missing serial,
    // a dummy panel gives no bays even with bay values, modules 2 and 4 are silent.
    void fetch()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Rack");
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/network/ether/macs"), JSONValue::array({"0a:1b:2c:3d:4e:5f"}));
        device.setValue(QStringLiteral("device/storage_mode"), "1");
        device.setValue(QStringLiteral("slot1/type"), 1);
        device.setValue(QStringLiteral("slot1/subslot1/accu_detection"), true);
        device.setValue(QStringLiteral("slot1/subslot1/accu_parameter"), JSONValue::array({41.5, 8250}));
        device.setValue(QStringLiteral("slot1/subslot2/led"), "OFF");
        device.setValue(QStringLiteral("slot3/type"), 0);
        device.setValue(QStringLiteral("slot3/subslot1/accu_detection"), true);
        const SSCFetchResult r = QCoro::waitFor(ChargerSSC::fetchCharger(device.endpoint()));
        QVERIFY(r.reachable && r.isCharger);
        QCOMPARE(r.serial, QStringLiteral("0A1B2C3D4E5F"));
        QCOMPARE(r.name, QStringLiteral("Rack"));
        QCOMPARE(r.storageMode, std::optional<bool>(true));
        QCOMPARE(r.slots.size(), 2);
        QCOMPARE(r.slots.at(0).temperature, std::optional<double>(41.5));
        QVERIFY(!r.slots.at(1).present);
    }

    void fetchSilent()
    {
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        const SSCFetchResult r = QCoro::waitFor(ChargerSSC::fetchCharger(device.endpoint()));
        QVERIFY(!r.reachable && r.host.isEmpty() && r.slots.isEmpty());
        for (const QByteArray& request : device.requests())
            QVERIFY(!request.contains("slot")); // no module is asked of a silent charger
    }
};

QTEST_MAIN(TestChargerSSC)
#include "tst_chargerssc.moc"
