/*
 * Runs the ChargerSSC calls against a FakeSSCDevice and checks both the decoded result and what
 * reached the device. Each test creates its own device, fills in values by path, and passes the
 * device's endpoint to the call under test. QCoro::waitFor runs an event loop until the coroutine
 * ends, so the assertions after it see a finished result. The profile is renewed around every
 * test, so nothing carries over between them.
 */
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

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // A whole read over loopback: the MAC stands in for a missing serial,
    // a dummy panel gives no bays even with bay values, modules 2 and 4 are silent.
    void fetch()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Rack");
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/network/ether/macs"), JSONValue::array({"0a:1b:2c:3d:4e:5f"}));
        // The mode is given as the string "1" rather than a boolean, and must still be read as
        // true.
        device.setValue(QStringLiteral("device/storage_mode"), "1");
        device.setValue(QStringLiteral("slot1/type"), 1);
        device.setValue(QStringLiteral("slot1/subslot1/accu_detection"), true);
        device.setValue(QStringLiteral("slot1/subslot1/accu_parameter"), JSONValue::array({41.5, 8250}));
        // This bay has only a led value and no accu_detection, so it must be listed but not count
        // as present.
        device.setValue(QStringLiteral("slot1/subslot2/led"), "OFF");
        device.setValue(QStringLiteral("slot3/type"), 0);
        device.setValue(QStringLiteral("slot3/subslot1/accu_detection"), true);
        const SSCFetchResult r = QCoro::waitFor(ChargerSSC::fetchCharger(device.endpoint()));
        QVERIFY(r.reachable && r.isCharger);
        QCOMPARE(r.serial, QStringLiteral("0A1B2C3D4E5F"));
        QCOMPARE(r.name, QStringLiteral("Rack"));
        QCOMPARE(r.storageMode, std::optional<bool>(true));
        // Both bays come from module 1; module 3 has type 0 and adds none, although its first bay
        // reports a detected battery.
        QCOMPARE(r.slots.size(), 2);
        QCOMPARE(r.slots.at(0).temperature, std::optional<double>(41.5));
        QVERIFY(!r.slots.at(1).present);
    }

    // Without an answer the fetch must still end by itself, with host and slots left empty.
    void fetchSilent()
    {
        FakeSSCDevice device;
        device.setMode(FakeSSCDevice::Mode::silent);
        const SSCFetchResult r = QCoro::waitFor(ChargerSSC::fetchCharger(device.endpoint()));
        QVERIFY(!r.reachable && r.host.isEmpty() && r.slots.isEmpty());
        for (const QByteArray& request : device.requests())
            QVERIFY(!request.contains("slot")); // no module is asked of a silent charger
    }

    // A name write over loopback: an echo accepts it, an error refuses it.
    void setName_data()
    {
        QTest::addColumn<bool>("refuse");
        // Stored as int, so the expected and actual results compare as plain numbers.
        QTest::addColumn<int>("result"); // a ChargerSSC::WriteResult
        QTest::newRow("accepted") << false << int(ChargerSSC::WriteResult::accepted);
        QTest::newRow("refused") << true << int(ChargerSSC::WriteResult::refused);
    }
    void setName()
    {
        QFETCH(bool, refuse);
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Old");
        if (refuse)
            device.setError(QStringLiteral("device/name"), 403, QStringLiteral("read only"));
        QTEST(int(QCoro::waitFor(ChargerSSC::setName(QStringLiteral("Stage"), device.endpoint()))), "result");
        // A refused write is judged by its result alone; an accepted one must also have changed
        // the device's stored name.
        if (!refuse)
            QCOMPARE(device.storedValue(QStringLiteral("device/name"))->stringValue(),
                     std::optional<QString>(QStringLiteral("Stage")));
    }

    // The limit is asked in the list form first and read from either.
    void nameLimit()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("osc/limits/device/name"), 12);
        QCOMPARE(QCoro::waitFor(ChargerSSC::nameLengthLimit(device.endpoint())), std::optional<qint64>(12));
        // Checks the raw text of the first request only, so it depends on both the request order
        // and JSON without spaces.
        QVERIFY(device.requests().first().contains(R"("limits":[)"));
    }
};

QTEST_MAIN(TestChargerSSC)
#include "tst_chargerssc.moc"
