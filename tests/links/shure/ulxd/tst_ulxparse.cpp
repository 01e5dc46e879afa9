#include "links/shure/ulxd/ULXParse.h"

#include <QTest>

class TestULXParse : public QObject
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
    static QString field(const ULXChannel& c, const QString& name)
    {
        const ULXTransmitter& t = c.tx;
        const QMap<QString, QString> fields{
            {"name", c.name},
            {"frequencyKHz", shown(c.frequencyKHz)},
            {"groupChan", shown(c.groupChan)},
            {"gainDb", shown(c.gainDb)},
            {"mute", shown(c.mute)},
            {"encryptionWarning", shown(std::optional(c.encryptionWarning))},
            {"interference", shown(std::optional(c.interference))},
            {"meterRateMs", shown(c.meterRateMs)},
            {"danteName", c.danteName},
            {"antenna", c.antenna},
            {"rfDbm", shown(c.rfDbm)},
            {"audioDbfs", shown(c.audioDbfs)},
            {"meterAt", c.meterAt ? QStringLiteral("set") : QStringLiteral("none")},
            {"tx.type", shown(t.type)},
            {"tx.name", t.name},
            {"tx.batteryBars", shown(t.batteryBars)},
            {"tx.batteryPercent", shown(t.batteryPercent)},
            {"tx.batteryMinutes", shown(t.batteryMinutes)},
            {"tx.batteryHealth", shown(t.batteryHealth)},
            {"tx.batteryCycles", shown(t.batteryCycles)},
            {"tx.batteryType", shown(t.batteryType)},
            {"tx.temperatureC", shown(t.temperatureC)},
            {"tx.offsetDb", shown(t.offsetDb)},
            {"tx.rfPower", shown(t.rfPower)},
            {"tx.menuLock", shown(t.menuLock)},
            {"tx.powerLock", shown(t.powerLock)},
            {"tx.muted", shown(t.muted)},
            {"tx.muteButton", shown(t.muteButton)},
            {"tx.powerSource", shown(t.powerSource)},
            {"tx.firmware", t.firmware},
        };
        return fields.value(name, QStringLiteral("?"));
    }

private Q_SLOTS:
    void channelReplies_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* tag, const char* message, const char* field, const char* value) {
            QTest::newRow(tag) << QString::fromUtf8(message) << QString::fromLatin1(field)
                               << QString::fromUtf8(value);
        };
        row("name", " REP 2 CHAN_NAME {Lead    } ", "name", "Lead");
        row("frequency leading zero", "REP 2 FREQUENCY 0534000", "frequencyKHz", "534000");
        row("frequency seven digits", "REP 2 FREQUENCY 1240000", "frequencyKHz", "1240000");
        row("frequency no digits", "REP 2 FREQUENCY ------", "frequencyKHz", "none");
        row("frequency beyond int", "REP 2 FREQUENCY 99999999999", "frequencyKHz", "none");
        row("group", "REP 2 GROUP_CHAN 01,05", "groupChan", "01,05");
        row("group none kept", "REP 2 GROUP_CHAN --,--", "groupChan", "--,--");
        row("gain", "REP 2 AUDIO_GAIN 030", "gainDb", "12");
        row("gain nonsense", "REP 2 AUDIO_GAIN xx", "gainDb", "none");
        row("mute", "REP 2 AUDIO_MUTE ON", "mute", "true");
        row("mute other word", "REP 2 AUDIO_MUTE MAYBE", "mute", "none");
        row("key mismatch", "REP 2 ENCRYPTION_WARNING on", "encryptionWarning", "true");
        row("no key mismatch", "REP 2 ENCRYPTION_WARNING OFF", "encryptionWarning", "false");
        row("interference", "REP 2 RF_INT_DET critical", "interference", "true");
        row("no interference", "REP 2 RF_INT_DET NONE", "interference", "false");
        row("meter rate", "REP 2 METER_RATE 00200", "meterRateMs", "200");
        row("dante channel", "REP 2 NA_CHAN_NAME {ULXD4Q-2   }", "danteName", "ULXD4Q-2");
        row("antenna", "REP 2 RF_ANTENNA AX", "antenna", "AX");
        row("antenna keeps no time", "REP 2 RF_ANTENNA AX", "meterAt", "none");
        row("rf level", "REP 2 RX_RF_LVL +020", "rfDbm", "-108");
        row("rf level sets the time", "REP 2 RX_RF_LVL +020", "meterAt", "set");
        row("rf level nan", "REP 2 RX_RF_LVL nan", "rfDbm", "none");
        row("audio level", "REP 2 AUDIO_LVL 025", "audioDbfs", "-25");
        row("tx type unknown kept", "REP 2 TX_TYPE UNKN", "tx.type", "UNKN");
        row("tx name", "REP 2 TX_DEVICE_ID {Vox     }", "tx.name", "Vox");
        row("bars", "REP 2 BATT_BARS 003", "tx.batteryBars", "3");
        row("bars none", "REP 2 BATT_BARS 255", "tx.batteryBars", "none");
        row("charge none", "REP 2 BATT_CHARGE 255", "tx.batteryPercent", "none");
        row("minutes", "REP 2 BATT_RUN_TIME 00125", "tx.batteryMinutes", "125");
        row("minutes none", "REP 2 BATT_RUN_TIME 65535", "tx.batteryMinutes", "none");
        row("minutes calculating", "REP 2 BATT_RUN_TIME 65534", "tx.batteryMinutes", "-2");
        row("minutes warning", "REP 2 BATT_RUN_TIME 65533", "tx.batteryMinutes", "-1");
        row("health none", "REP 2 BATT_HEALTH 255", "tx.batteryHealth", "none");
        row("cycles 255 kept", "REP 2 BATT_CYCLE 255", "tx.batteryCycles", "255");
        row("cycles none", "REP 2 BATT_CYCLE 65535", "tx.batteryCycles", "none");
        row("battery type none", "REP 2 BATT_TYPE UNKN", "tx.batteryType", "none");
        row("temperature", "REP 2 BATT_TEMP_C 065", "tx.temperatureC", "25");
        row("temperature none", "REP 2 BATT_TEMP_C 255", "tx.temperatureC", "none");
        row("offset", "REP 2 TX_OFFSET 012", "tx.offsetDb", "0");
        row("offset none", "REP 2 TX_OFFSET 255", "tx.offsetDb", "none");
        row("rf power none", "REP 2 TX_RF_PWR UNKN", "tx.rfPower", "none");
        row("menu lock", "REP 2 TX_MENU_LOCK OFF", "tx.menuLock", "OFF");
        row("power lock none", "REP 2 TX_PWR_LOCK UNKN", "tx.powerLock", "none");
        row("muted", "REP 2 TX_MUTE_STATUS ON", "tx.muted", "ON");
        row("mute button none", "REP 2 TX_MUTE_BUTTON_STATUS UNKN", "tx.muteButton", "none");
        row("power source UNKN kept", "REP 2 TX_POWER_SOURCE UNKN", "tx.powerSource", "UNKN");
        row("power source none", "REP 2 TX_POWER_SOURCE UNKNOWN", "tx.powerSource", "none");
        row("tx firmware", "REP 2 TX_FW_VER {2.1.0}", "tx.firmware", "2.1.0");
        row("report like a reply", "REPORT 2 CHAN_NAME {Keys}", "name", "Keys");
        row("channel missing", "REP 5 CHAN_NAME {Keys}", "name", "");
        row("unknown key", "REP 2 NOTHING_LIKE_IT 5", "name", "");
    }
    void channelReplies()
    {
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, value);
        ULXDevice rx(QStringLiteral("h"), 4);
        const ULXDevice before = rx;
        (void)ULXParse::read({message}, rx, kNow);
        QCOMPARE(TestULXParse::field(rx.channels[1], field), value);
        for (int i : {0, 2, 3})
            QCOMPARE(rx.channels[i], before.channels[i]);
    }

    void receiverReplies()
    {
        ULXDevice rx(QStringLiteral("h"), 4);
        const ULXBatch batch = ULXParse::read(
            {" REP DEVICE_ID {Stage L } ", "REP FW_VER {2.7.6.0   }", "REP HIGH_DENSITY ON",
             "REP ENCRYPTION MANUAL", "REP 0 ENCRYPTION_REGENERATE_KEY REQUESTED",
             "REP FREQUENCY_DIVERSITY_MODE 1+2", "REP AUDIO_SUMMING_MODE OFF", "REP SCAN_LOCK OFF",
             "REP SYNC_LOCK maybe", "REP NA_DEVICE_NAME {Y001}", "REP RF_BAND {G50}", "REP SOMETHING ELSE"},
            rx, kNow);
        QCOMPARE(rx.deviceName, QStringLiteral("Stage L"));
        QCOMPARE(batch.deviceName, std::optional<QString>(QStringLiteral("Stage L")));
        QCOMPARE(rx.firmware, QStringLiteral("2.7.6.0"));
        QCOMPARE(rx.highDensity, std::optional(true));
        QCOMPARE(rx.encryption, std::optional<QString>(QStringLiteral("MANUAL")));
        QCOMPARE(rx.regenerate, std::optional<QString>(QStringLiteral("REQUESTED")));
        QVERIFY(!batch.keyRenewed);
        QCOMPARE(rx.fdMode, std::optional<QString>(QStringLiteral("1+2")));
        QCOMPARE(rx.summing, std::optional<QString>(QStringLiteral("OFF")));
        QCOMPARE(rx.scanLock, std::optional(false));
        QVERIFY(!rx.syncLock);
        QCOMPARE(rx.danteName, QStringLiteral("Y001"));
        QCOMPARE(rx.band, std::optional<QString>(QStringLiteral("G50")));
        QCOMPARE(rx.lastSeen, std::optional(kNow));
        QCOMPARE(batch.logged.size(), 12);
        QCOMPARE(batch.logged.first(), QStringLiteral("< REP DEVICE_ID {Stage L } >"));
        QVERIFY(ULXParse::read({"REP ENCRYPTION_REGENERATE_KEY COMPLETED"}, rx, kNow).keyRenewed);
        QVERIFY(!ULXParse::read({"REP ENCRYPTION_REGENERATE_KEY completed"}, rx, kNow).keyRenewed);
    }

    void modelFitsTheChannels()
    {
        ULXDevice rx(QStringLiteral("h"), 4);
        rx.channels[0].name = QStringLiteral("Vox");
        rx.channels[1].frequencyKHz = 470000;
        ULXBatch batch = ULXParse::read({"REP MODEL {ULXD4D                          }",
                                         "REP 3 CHAN_NAME {Gone}", "REP 2 FREQUENCY 500000"},
                                        rx, kNow);
        QCOMPARE(batch.model, std::optional<QString>(QStringLiteral("ULXD4D")));
        QCOMPARE(rx.channels.size(), 2);
        QCOMPARE(rx.channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(rx.channels[1].frequencyKHz, std::optional(500000));
        QCOMPARE(batch.frequencyReports, QStringList{"h/2"});
        // The same model again changes nothing.
        QVERIFY(!ULXParse::read({"REP MODEL {ULXD4D}"}, rx, kNow).model);
        (void)ULXParse::read({"REP MODEL {ULXD4Q}"}, rx, kNow);
        QCOMPARE(rx.channels.size(), 4);
        QCOMPARE(rx.channels[3], ULXDevice::makeChannel(QStringLiteral("h"), 4));
        QCOMPARE(rx.channels[0].name, QStringLiteral("Vox"));
        (void)ULXParse::read({"REP MODEL {ULXD4}"}, rx, kNow);
        QCOMPARE(rx.channels.size(), 1);
    }

    void samples_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("antenna");
        QTest::addColumn<QString>("rf");
        QTest::addColumn<QString>("audio");
        QTest::newRow("sample") << "SAMPLE 1 ALL AX 068 025"
                                << "AX"
                                << "-60"
                                << "-25";
        QTest::newRow("more pieces") << "SAMPLE 1 ALL XB 070 030 9"
                                     << "XB"
                                     << "-58"
                                     << "-20";
        QTest::newRow("not a number") << "SAMPLE 1 ALL XX 0x1 zz"
                                      << "XX"
                                      << "none"
                                      << "none";
        QTest::newRow("two pieces") << "SAMPLE 1 ALL AX 068"
                                    << ""
                                    << "none"
                                    << "none";
        QTest::newRow("other key") << "SAMPLE 1 RF AX 068 025"
                                   << ""
                                   << "none"
                                   << "none";
        QTest::newRow("missing channel") << "SAMPLE 7 ALL AX 068 025"
                                         << ""
                                         << "none"
                                         << "none";
    }
    void samples()
    {
        QFETCH(QString, message);
        QFETCH(QString, antenna);
        QFETCH(QString, rf);
        QFETCH(QString, audio);
        ULXDevice rx(QStringLiteral("h"), 4);
        const ULXBatch batch = ULXParse::read({message}, rx, kNow);
        QVERIFY(batch.logged.isEmpty());
        QCOMPARE(rx.channels[0].antenna, antenna);
        QCOMPARE(field(rx.channels[0], "rfDbm"), rf);
        QCOMPARE(field(rx.channels[0], "audioDbfs"), audio);
        QCOMPARE(rx.channels[0].meterAt.has_value(), !antenna.isEmpty());
    }

    void batchLogAndRefusal()
    {
        ULXDevice rx(QStringLiteral("h"), 4);
        const ULXBatch batch = ULXParse::read(
            {"REP 1 RX_RF_LVL +020", "REP 1 AUDIO_LVL 020", "REP 1 RF_ANTENNA AX", "REP 1 METER_RATE 00200",
             "SAMPLE 1 ALL AX 068 025", " REP ERR ", "", "X", "NOTE 1 CHAN_NAME {x}", "REP 1 FREQUENCY none"},
            rx, kNow);
        QVERIFY(batch.refused);
        QCOMPARE(batch.logged,
                 (QStringList{"< REP ERR >", "<NOTE 1 CHAN_NAME {x}>", "<REP 1 FREQUENCY none>"}));
        QCOMPARE(rx.channels[0].name, QString());
        // A report without digits still counts as a report.
        QCOMPARE(batch.frequencyReports, QStringList{"h/1"});
    }
};

QTEST_GUILESS_MAIN(TestULXParse)
#include "tst_ulxparse.moc"
