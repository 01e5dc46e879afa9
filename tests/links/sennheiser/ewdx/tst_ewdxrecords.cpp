/*
 * Checks the EW-DX records on their own, with no manager and no receiver: names and channel counts
 * derived from the product code, the comparison of a channel with its transmitter, and firmware
 * versions with the advice drawn from them. Records are filled by hand or from short JSON texts
 * and then asked for their derived values. Labels and advice depend on the language, so init()
 * sets English before each case, and the two Estonian cases switch it themselves.
 */
#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestEWDXRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Setting the language every time keeps a case in Estonian from changing the texts expected by
    // the next one.
    void init()
    {
        m_profile.emplace();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // The digit before "CH" gives the number in the model name and a "D" after it adds "Dante"; a
    // final "S" makes no difference. The match is case sensitive, and a code that is not
    // recognised is shown as it came.
    void model_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("model");
        QTest::newRow("empty") << ""
                               << "EW-DX";
        QTest::newRow("2ch") << "EWDX2CH"
                             << "EW-DX EM 2";
        QTest::newRow("2chs") << "EWDX2CHS"
                              << "EW-DX EM 2";
        QTest::newRow("2ch dante") << "EWDX2CHD"
                                   << "EW-DX EM 2 Dante";
        QTest::newRow("2ch dante s") << "EWDX2CHDS"
                                     << "EW-DX EM 2 Dante";
        QTest::newRow("4ch dante") << "EWDX4CHDS"
                                   << "EW-DX EM 4 Dante";
        QTest::newRow("lower case kept") << "ewdx2chs"
                                         << "ewdx2chs";
        QTest::newRow("other") << "SKM-X"
                               << "SKM-X";
    }
    void model()
    {
        QFETCH(QString, product);
        QFETCH(QString, model);
        EWDXDevice device;
        device.product = product;
        QCOMPARE(device.model(), model);
        // Only "4CH" in the code gives four channels. Anything else counts as two, unknown
        // products such as "SKM-X" included.
        QCOMPARE(device.channelCount(), product.contains(QLatin1String("4CH")) ? 4 : 2);
    }

    void freshChannelAndDisplayName()
    {
        // Channel numbers start at 0 inside the id but at 1 on screen: number 1 has the id ending
        // in "/1" and is shown as "CH 2" until it gets a name.
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("192.168.1.20"), 1);
        QCOMPARE(channel.id, QStringLiteral("192.168.1.20/1"));
        QCOMPARE(channel.deviceId, QStringLiteral("192.168.1.20"));
        QCOMPARE(channel.presetType, QStringLiteral("None"));
        QVERIFY(!channel.frequencyKHz && !channel.tx && channel.sync.isEmpty());
        QCOMPARE(channel.displayName(), QStringLiteral("CH 2"));
        channel.name = QStringLiteral("Vox");
        QCOMPARE(channel.displayName(), QStringLiteral("Vox"));
    }

    // "sync" holds the values set at the receiver, "tx" those the transmitter reports, and
    // "ignore" the keys the user does not want compared.
    void syncMismatches_data()
    {
        QTest::addColumn<QString>("sync");
        QTest::addColumn<QString>("tx"); // "" = no transmitter
        QTest::addColumn<QString>("ignore");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no transmitter") << R"({"trim":1})"
                                        << ""
                                        << "{}"
                                        << "A" << QStringList{};
        // The labels come in a fixed order, not in that of the JSON keys. Names are compared with
        // case, so "VOX" and "Vox" differ.
        QTest::newRow("order: trim, led, name") << R"({"led":true,"trim":1})"
                                                << R"({"led":false,"trim":2,"name":"Vox"})"
                                                << "{}"
                                                << "VOX" << QStringList{"Trim", "LED", "Name"};
        // Numbers are compared by value, not by how they are written.
        QTest::newRow("120 equals 120.0") << R"({"lowcut":120})"
                                          << R"({"lowcut":120.0})"
                                          << "{}"
                                          << "" << QStringList{};
        QTest::newRow("all five") << R"({"trim":1,"lowcut":1,"cableEmulation":1,"lock":1,"led":1})"
                                  << R"({"trim":2,"lowcut":2,"cableEmulation":2,"lock":2,"led":2})"
                                  << "{}"
                                  << "" << QStringList{"Trim", "Low cut", "Cable emulation", "Lock", "LED"};
        // A key counts only if both sides have it. Here each side has a different one, so nothing
        // can differ.
        QTest::newRow("one side only") << R"({"trim":1})"
                                       << R"({"lock":1})"
                                       << "{}"
                                       << "" << QStringList{};
        QTest::newRow("ignored trim") << R"({"trim":1,"led":1})"
                                      << R"({"trim":2,"led":2})"
                                      << R"({"trim":true})"
                                      << "" << QStringList{"LED"};
        // The value in "ignore" decides, not the presence of the key: false means the trim is
        // still compared.
        QTest::newRow("ignore false counts") << R"({"trim":1})"
                                             << R"({"trim":2})"
                                             << R"({"trim":false})"
                                             << "" << QStringList{"Trim"};
        QTest::newRow("empty tx name") << "{}"
                                       << R"({"name":""})"
                                       << "{}"
                                       << "A" << QStringList{};
        // A transmitter name that is not text cannot be compared, so it gives no mismatch and no
        // error.
        QTest::newRow("tx name not text") << "{}"
                                          << R"({"name":5})"
                                          << "{}"
                                          << "A" << QStringList{};
        QTest::newRow("same name") << "{}"
                                   << R"({"name":"Vox"})"
                                   << "{}"
                                   << "Vox" << QStringList{};
        QTest::newRow("ignored name") << "{}"
                                      << R"({"name":"Vox"})"
                                      << R"({"name":true})"
                                      << "A" << QStringList{};
    }
    void syncMismatches()
    {
        QFETCH(QString, sync);
        QFETCH(QString, tx);
        QFETCH(QString, ignore);
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("h"), 0);
        channel.name = name;
        channel.sync = *JSONValue::parse(sync)->objectValue();
        // Without transmitter text channel.tx keeps no value at all, which is not the same as an
        // empty object.
        if (!tx.isEmpty())
            channel.tx = JSONValue::parse(tx)->objectValue();
        for (const auto& [key, value] : JSONValue::parse(ignore)->objectValue()->asKeyValueRange())
            channel.syncIgnore.insert(key, *value.boolValue());
        QCOMPARE(channel.syncMismatches(), labels);
    }

    void nameMismatchInEstonian()
    {
        setTestLanguage("et");
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("h"), 0);
        // The fresh channel has not been given a name, so the transmitter's "B" differs from it.
        // One label is enough to show that it follows the language.
        channel.tx = JSONObject{{QStringLiteral("name"), JSONValue("B")}};
        QCOMPARE(channel.syncMismatches(), QStringList{QStringLiteral("Nimi")});
    }

    // The result is 1 if a is newer, -1 if it is older and 0 if both are equal.
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("missing counts 0") << "4.1"
                                          << "4.1.0" << 0;
        // Parts are compared as numbers: 10 is above 9, though as text "10" would sort before "9".
        QTest::newRow("numeric not text") << "4.10.0"
                                          << "4.9.9" << 1;
        QTest::newRow("lower major") << "3.11"
                                     << "4.0.0" << -1;
        // The suffix counts as a fourth part: 4, 1, 1, 2 against 4, 1, 1 and an assumed 0, so the
        // first is newer.
        QTest::newRow("build suffix") << "4.1.1-2"
                                      << "4.1.1" << 1;
        // Whatever is not a digit only separates, so "v4b2" is read as 4 and 2.
        QTest::newRow("letters separate") << "v4b2"
                                          << "4.2" << 0;
        // A run of digits too long for a number is left out instead of counting as 0. What remains
        // is 1, equal to the other side; a 0 in front would make it older.
        QTest::newRow("too long run dropped") << "99999999999999999999999.1"
                                              << "1" << 0;
        QTest::newRow("empty") << ""
                               << "0.0" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(EWDXFirmware::compare(a, b), result);
        // Swapping the sides must turn the sign, which also covers the opposite of each row
        // without listing it.
        QCOMPARE(EWDXFirmware::compare(b, a), -result);
    }

    // Old firmware such as 3.11.2 gets the advice about the protocol, 4.0.8 the shorter notice
    // about an update. From 4.1.1 on there is none, and a version above it, like 4.2, is not told
    // to go back.
    void firmwareAdvice_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("advice"); // "" = none
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("sscv1")
            << "3.11.2"
            << "Firmware 3.11.2 uses the old unsecured SSCv1 protocol. Updating to 4.1.1 is recommended "
               "(secure SSCv2, encrypted connection) – with Control Cockpit, Smart Assist or Firmware "
               "Updater. After the update enable “3rd Party Access → Secure” in Control Cockpit.";
        QTest::newRow("newer available")
            << "4.0.8"
            << "Firmware 4.1.1 available (now 4.0.8) – update with Control Cockpit, Smart Assist or Firmware "
               "Updater.";
        QTest::newRow("newest") << "4.1.1"
                                << "";
        QTest::newRow("above") << "4.2"
                               << "";
    }
    void firmwareAdvice()
    {
        QFETCH(QString, firmware);
        QFETCH(QString, advice);
        EWDXDevice device;
        device.firmware = firmware;
        // No advice is an optional without a value; value_or() turns it into an empty text so that
        // one column can hold both outcomes.
        QCOMPARE(EWDXFirmware::advice(device).value_or(QString()), advice);
    }

    void firmwareAdviceInEstonian()
    {
        setTestLanguage("et");
        EWDXDevice device;
        // The same version as in the English table, so only the wording differs and not the kind
        // of advice.
        device.firmware = QStringLiteral("4.0.8");
        QCOMPARE(
            EWDXFirmware::advice(device).value_or(QString()),
            QStringLiteral("Saadaval püsivara 4.1.1 (praegu 4.0.8) – uuenda Control Cockpiti, Smart Assisti "
                           "või Firmware Updateriga."));
    }

private:
    // Lives from init() to cleanup(), so each case and each row has a profile of its own.
    std::optional<TestProfile> m_profile;
};

QTEST_MAIN(TestEWDXRecords)
#include "tst_ewdxrecords.moc"
