#include "links/shure/axient/AXParse.h"
#include "support/TestLanguage.h"

#include <QTest>

class TestAXParse : public QObject
{
    Q_OBJECT

    static inline const QDateTime kNow = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

    template<class T> static QString shown(const std::optional<T>& value)
    {
        if (!value)
            return QStringLiteral("none");
        if constexpr (std::is_same_v<T, QString>)
            return *value;
        else if constexpr (std::is_same_v<T, bool>)
            return *value ? QStringLiteral("true") : QStringLiteral("false");
        else
            return QString::number(*value);
    }

    /// One field of a channel as text ("none" for absent), by name.
    static QString field(const AXChannel& c, const QString& name)
    {
        const AXSlot slot = c.slots.value(2);
        const QMap<QString, QString> fields{
            {"name", c.name},
            {"frequencyKHz", shown(c.frequencyKHz)},
            {"frequency2KHz", shown(c.frequency2KHz)},
            {"groupChannel", shown(c.groupChannel)},
            {"gainDb", shown(c.gainDb)},
            {"mute", shown(c.mute)},
            {"encryptionError", shown(std::optional(c.encryptionError))},
            {"interference2", shown(std::optional(c.interference2))},
            {"meterRateMs", shown(c.meterRateMs)},
            {"audioPeak", shown(c.audioPeak)},
            {"quality", shown(c.quality)},
            {"rssi",
             [&] {
                 QStringList parts;
                 for (const std::optional<double>& r : c.rssi)
                     parts.append(shown(r));
                 return parts.join(u',');
             }()},
            {"meterAt", c.meterAt ? QStringLiteral("set") : QStringLiteral("none")},
            {"tx.batteryMinutes", shown(c.tx.batteryMinutes)},
            {"tx.batteryCycles", shown(c.tx.batteryCycles)},
            {"tx.batteryBars", shown(c.tx.batteryBars)},
            {"tx.batteryType", shown(c.tx.batteryType)},
            {"tx.temperatureC", shown(c.tx.temperatureC)},
            {"tx.offsetDb", shown(c.tx.offsetDb)},
            {"tx.lock", shown(c.tx.lock)},
            {"tx.name", c.tx.name},
            {"slots", QString::number(c.slots.size())},
            {"slot2.status", slot.status},
            {"slot2.name", slot.name},
            {"slot2.offset", shown(slot.offset)},
            {"slot2.model", shown(slot.model)},
        };
        return fields.value(name, QStringLiteral("?"));
    }

private Q_SLOTS:
    void init() { setTestLanguage("en"); }

    void channelReplies_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("name") << " REP 2 CHAN_NAME {Lead Vox    } "
                              << "name"
                              << "Lead Vox";
        QTest::newRow("frequency") << "REP 2 FREQUENCY 0606000"
                                   << "frequencyKHz"
                                   << "606000";
        QTest::newRow("frequency no digits") << "REP 2 FREQUENCY ---"
                                             << "frequencyKHz"
                                             << "none";
        QTest::newRow("frequency 2") << "REP 2 FREQUENCY2 0606000"
                                     << "frequency2KHz"
                                     << "606000";
        QTest::newRow("group none") << "REP 2 GROUP_CHANNEL {--,--     }"
                                    << "groupChannel"
                                    << "none";
        QTest::newRow("group") << "REP 2 GROUP_CHANNEL {01,05}"
                               << "groupChannel"
                               << "01,05";
        QTest::newRow("gain") << "REP 2 AUDIO_GAIN 018"
                              << "gainDb"
                              << "0";
        QTest::newRow("gain nonsense") << "REP 2 AUDIO_GAIN x"
                                       << "gainDb"
                                       << "none";
        QTest::newRow("mute") << "REP 2 AUDIO_MUTE ON"
                              << "mute"
                              << "true";
        QTest::newRow("encryption error") << "REP 2 ENCRYPTION_STATUS error"
                                          << "encryptionError"
                                          << "true";
        QTest::newRow("interference 2") << "REP 2 INTERFERENCE_STATUS2 DETECTED"
                                        << "interference2"
                                        << "true";
        QTest::newRow("meter rate") << "REP 2 METER_RATE 00200"
                                    << "meterRateMs"
                                    << "200";
        QTest::newRow("peak") << "REP 2 AUDIO_LEVEL_PEAK +100"
                              << "audioPeak"
                              << "-20";
        QTest::newRow("peak sets the time") << "REP 2 AUDIO_LEVEL_PEAK +100"
                                            << "meterAt"
                                            << "set";
        QTest::newRow("peak nan") << "REP 2 AUDIO_LEVEL_PEAK nan"
                                  << "audioPeak"
                                  << "none";
        QTest::newRow("quality none") << "REP 2 CHAN_QUALITY 255"
                                      << "quality"
                                      << "none";
        QTest::newRow("rssi antenna 3") << "REP 2 RSSI 3 075"
                                        << "rssi"
                                        << "none,none,-45";
        QTest::newRow("rssi antenna 5") << "REP 2 RSSI 5 075"
                                        << "rssi"
                                        << "";
        QTest::newRow("rssi three parts") << "REP 2 RSSI 1 075 1"
                                          << "rssi"
                                          << "";
        QTest::newRow("minutes calculating") << "REP 2 TX_BATT_MINS 65534"
                                             << "tx.batteryMinutes"
                                             << "-2";
        QTest::newRow("minutes warning") << "REP 2 TX_BATT_MINS 65533"
                                         << "tx.batteryMinutes"
                                         << "-1";
        QTest::newRow("minutes none") << "REP 2 TX_BATT_MINS 65535"
                                      << "tx.batteryMinutes"
                                      << "none";
        QTest::newRow("minutes") << "REP 2 TX_BATT_MINS 125"
                                 << "tx.batteryMinutes"
                                 << "125";
        QTest::newRow("cycles 255 kept") << "REP 2 TX_BATT_CYCLE_COUNT 255"
                                         << "tx.batteryCycles"
                                         << "255";
        QTest::newRow("cycles none") << "REP 2 TX_BATT_CYCLE_COUNT 65535"
                                     << "tx.batteryCycles"
                                     << "none";
        QTest::newRow("bars none") << "REP 2 TX_BATT_BARS 255"
                                   << "tx.batteryBars"
                                   << "none";
        QTest::newRow("battery type none") << "REP 2 TX_BATT_TYPE UNKN"
                                           << "tx.batteryType"
                                           << "none";
        QTest::newRow("temperature") << "REP 2 TX_BATT_TEMP_C 065"
                                     << "tx.temperatureC"
                                     << "25";
        QTest::newRow("offset") << "REP 2 TX_OFFSET 010"
                                << "tx.offsetDb"
                                << "-2";
        QTest::newRow("offset of the lowest int") << "REP 2 TX_OFFSET -2147483648"
                                                  << "tx.offsetDb"
                                                  << "none";
        QTest::newRow("lock none") << "REP 2 TX_LOCK UNKNOWN"
                                   << "tx.lock"
                                   << "none";
        QTest::newRow("tx name") << "REP 2 TX_DEVICE_ID {Vox  }"
                                 << "tx.name"
                                 << "Vox";
        QTest::newRow("report type") << "REPORT 2 CHAN_NAME {Keys}"
                                     << "name"
                                     << "Keys";
        QTest::newRow("other type") << "NOTE 2 CHAN_NAME {Keys}"
                                    << "name"
                                    << "";
        QTest::newRow("slot name") << "REP 2 SLOT_TX_DEVICE_ID 2 {Lead Vox}"
                                   << "slot2.name"
                                   << "Lead Vox";
        QTest::newRow("slot made empty") << "REP 2 SLOT_TX_DEVICE_ID 2 {Lead Vox}"
                                         << "slot2.status"
                                         << "EMPTY";
        QTest::newRow("slot 9") << "REP 2 SLOT_STATUS 9 LINKED.ACTIVE"
                                << "slots"
                                << "0";
        QTest::newRow("slot unknown key") << "REP 2 SLOT_WHATEVER 2 x"
                                          << "slots"
                                          << "1";
        QTest::newRow("slot offset") << "REP 2 SLOT_OFFSET 2 010"
                                     << "slot2.offset"
                                     << "-2";
        QTest::newRow("slot model none") << "REP 2 SLOT_TX_MODEL 2 UNKNOWN"
                                         << "slot2.model"
                                         << "none";
        QTest::newRow("slot without number") << "REP 2 SLOT_STATUS LINKED"
                                             << "slots"
                                             << "0";
    }
    void channelReplies()
    {
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, value);
        AXDevice rx(QStringLiteral("h"), 4);
        (void)AXParse::read({message}, rx, kNow);
        QCOMPARE(TestAXParse::field(rx.channels[1], field), value);
        // Only the addressed channel changes.
        QCOMPARE(rx.channels[0], AXDevice(QStringLiteral("h"), 4).channels[0]);
    }

    void sample()
    {
        AXDevice rx(QStringLiteral("h"), 4);
        const AXBatch batch =
            AXParse::read({QStringLiteral(" SAMPLE 2 ALL 255 031 090 080 AB 31 070 31 065 ")}, rx, kNow);
        const AXChannel& c = rx.channels[1];
        QVERIFY(!c.quality);
        QCOMPARE(c.audioPeak, std::optional(-30.0));
        QCOMPARE(c.audioRms, std::optional(-40.0));
        QCOMPARE(c.antennas, QStringLiteral("AB"));
        QCOMPARE(c.rssi, (QList<std::optional<double>>{-50.0, -55.0}));
        QCOMPARE(c.meterAt, std::optional(kNow));
        QVERIFY(batch.logged.isEmpty());

        AXChannel fewer;
        AXParse::applySample(QStringLiteral("005 031 090 080 ABCD 31 070 31 065"), fewer, kNow);
        QCOMPARE(fewer.rssi.size(), 2);
        AXChannel short3;
        AXParse::applySample(QStringLiteral("3 31 090 080"), short3, kNow);
        QVERIFY(!short3.meterAt);
    }

    void receiverReplies()
    {
        AXDevice rx(QStringLiteral("h"), 4);
        rx.channels[1].name = QStringLiteral("Keep");
        AXBatch batch = AXParse::read(
            {QStringLiteral(" REP MODEL {AD4D-A  } "), QStringLiteral("REP DEVICE_ID {Rack}"),
             QStringLiteral("REP RF_BAND {G56     }"), QStringLiteral("REP 0 QUADVERSITY_MODE ON")},
            rx, kNow);
        QCOMPARE(rx.channels.size(), 2);
        QCOMPARE(rx.channels[1].name, QStringLiteral("Keep"));
        QCOMPARE(rx.model, QStringLiteral("AD4D-A"));
        QCOMPARE(rx.band, std::optional<QString>(QStringLiteral("G56")));
        QCOMPARE(rx.quadversity, std::optional(true));
        QCOMPARE(batch.model, std::optional<QString>(QStringLiteral("AD4D-A")));
        QCOMPARE(batch.deviceName, std::optional<QString>(QStringLiteral("Rack")));
        QCOMPARE(rx.lastSeen, std::optional(kNow));
        QCOMPARE(batch.logged.first(), QStringLiteral("< REP MODEL {AD4D-A  } >"));
        // The same model again changes and reports nothing.
        batch = AXParse::read({QStringLiteral("REP MODEL {AD4D-A}")}, rx, kNow);
        QVERIFY(!batch.model);
        // Back to four: new channels are fresh.
        (void)AXParse::read({QStringLiteral("REP MODEL AD4Q")}, rx, kNow);
        QCOMPARE(rx.channels.size(), 4);
        QCOMPARE(rx.channels[3], AXDevice::makeChannel(QStringLiteral("h"), 4));
    }

    void refusalsAndLog()
    {
        AXDevice rx(QStringLiteral("h"), 4);
        const AXBatch batch = AXParse::read({QStringLiteral(" REP ERR "), QStringLiteral("REP 1 RSSI 1 070"),
                                             QStringLiteral("garbage"), QStringLiteral("REP 7 CHAN_NAME {x}"),
                                             QStringLiteral("REP 1 FREQUENCY 0472500")},
                                            rx, kNow);
        QVERIFY(batch.refused);
        QCOMPARE(batch.logged,
                 (QStringList{"< REP ERR >", "<REP 7 CHAN_NAME {x}>", "<REP 1 FREQUENCY 0472500>"}));
        QCOMPARE(batch.frequencyReports, QStringList{"h/1"});
        QCOMPARE(AXParse::meterKeys().size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestAXParse)
#include "tst_axparse.moc"
