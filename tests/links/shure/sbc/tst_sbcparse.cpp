#include "links/shure/sbc/SBCParse.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

class TestSBCParse : public QObject
{
    Q_OBJECT

    static inline const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);

    /// The bay field a key sets, as a number (detected as 0 or 1; state as none).
    static std::optional<int> field(const SBCBay& b, const QString& key)
    {
        if (key == QLatin1String("BATT_DETECTED"))
            return b.detected ? 1 : 0;
        const QMap<QString, std::optional<int>> fields{{"BATT_CHARGE", b.charge},
                                                       {"BATT_BARS", b.bars},
                                                       {"BATT_TIME_TO_FULL", b.minutesToFull},
                                                       {"BATT_HEALTH", b.health},
                                                       {"BATT_CYCLE", b.cycles},
                                                       {"BATT_TEMP_C", b.tempC},
                                                       {"BATT_CAPACITY_MAX", b.capacityMax},
                                                       {"BATT_CURRENT_CAPACITY", b.capacityNow},
                                                       {"BATT_CURRENT_CAPACITY_MAX", b.capacityNowMax},
                                                       {"BATT_ERROR", b.error}};
        return fields.value(key);
    }

    static SBCCharger charger(int bays) { return SBCCharger(QStringLiteral("10.0.0.5"), bays); }

private Q_SLOTS:
    void bayValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<int>>("expected");
        const auto row = [](const char* name, const char* key, const char* value,
                            std::optional<int> expected) {
            QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(value) << expected;
        };
        row("charge 100", "BATT_CHARGE", "100", 100);
        row("charge padded", "BATT_CHARGE", " 072 ", 72);
        row("charge 254", "BATT_CHARGE", "254", std::nullopt);
        row("charge 255", "BATT_CHARGE", "255", std::nullopt);
        row("charge letters", "BATT_CHARGE", "abc", std::nullopt);
        row("bars plus sign", "BATT_BARS", "+3", 3);
        row("health", "BATT_HEALTH", "097", 97);
        row("temp 065", "BATT_TEMP_C", "065", 25);
        row("temp 000", "BATT_TEMP_C", "000", -40);
        row("temp 253", "BATT_TEMP_C", "253", 213);
        row("temp 254", "BATT_TEMP_C", "254", std::nullopt);
        // Taking 40 off the lowest int would leave its range.
        row("temp lowest int", "BATT_TEMP_C", "-2147483648", std::nullopt);
        row("temp beyond int", "BATT_TEMP_C", "99999999999", std::nullopt);
        row("time 90", "BATT_TIME_TO_FULL", "00090", 90);
        row("time at target", "BATT_TIME_TO_FULL", "65529", SBCBay::kAtTarget);
        row("time 65530", "BATT_TIME_TO_FULL", "65530", 65530);
        row("time calculating", "BATT_TIME_TO_FULL", "65533", SBCBay::kCalculating);
        row("time error", "BATT_TIME_TO_FULL", "65534", SBCBay::kTimeError);
        row("time unknown", "BATT_TIME_TO_FULL", "65535", std::nullopt);
        row("cycle 65533", "BATT_CYCLE", "65533", 65533);
        row("cycle 65534", "BATT_CYCLE", "65534", std::nullopt);
        row("capacity", "BATT_CAPACITY_MAX", "02393", 2393);
        row("capacity now", "BATT_CURRENT_CAPACITY", "00812", 812);
        row("capacity now max unknown", "BATT_CURRENT_CAPACITY_MAX", "65535", std::nullopt);
        row("error 000", "BATT_ERROR", "000", 0);
        row("error 005", "BATT_ERROR", "005", 5);
        row("error 255", "BATT_ERROR", "255", std::nullopt);
        row("detected yes", "BATT_DETECTED", "yes", 1);
        row("detected 1", "BATT_DETECTED", "1", 0);
    }
    void bayValues()
    {
        QFETCH(QString, key);
        SBCBay bay(1);
        bay.charge = 50; // every numeric field starts set, so "absent" is seen to clear it
        bay.bars = bay.minutesToFull = bay.health = bay.cycles = bay.tempC = bay.error = 1;
        bay.capacityMax = bay.capacityNow = bay.capacityNowMax = 1;
        bay.detected = true;
        QFETCH(QString, value);
        QFETCH(std::optional<int>, expected);
        SBCParse::applyBay(key, value, bay);
        QCOMPARE(field(bay, key), expected);
    }

    void stateAndDetected()
    {
        SBCBay bay(1);
        bay.detected = true;
        SBCParse::applyBay(QStringLiteral("BATT_STATE"), QStringLiteral(" NO_BATT "), bay);
        QCOMPARE(bay.state, std::optional<QString>("NO_BATT"));
        QVERIFY(!bay.detected);
        SBCParse::applyBay(QStringLiteral("BATT_STATE"), QStringLiteral("FULL"), bay);
        QVERIFY(!bay.detected);
        SBCParse::applyBay(QStringLiteral("BATT_DETECTED"), QStringLiteral("YES"), bay);
        QVERIFY(bay.detected);
        SBCParse::applyBay(QStringLiteral("BATT_STATE"), QStringLiteral("warm"), bay);
        QCOMPARE(bay.state, std::optional<QString>("warm"));
        const SBCBay before = bay;
        SBCParse::applyBay(QStringLiteral("BATT_FOO"), QStringLiteral("1"), bay);
        QCOMPARE(bay, before);
    }

    void chargerKeys()
    {
        SBCCharger c = charger(8);
        const SBCBatch batch = SBCParse::read({" REP DEVICE_ID {Rack A    } ", " REP FW_VER {2.4.4.0  } ",
                                               " REPORT STORAGE_MODE on ", " SAMPLE 1 ALL 1 2 "},
                                              c, kNow);
        QCOMPARE(c.name, QStringLiteral("Rack A"));
        QCOMPARE(c.firmware, QStringLiteral("2.4.4.0"));
        QCOMPARE(c.storageMode, std::optional(true));
        QCOMPARE(c.lastSeen, std::optional(kNow));
        QCOMPARE(batch.name, std::optional<QString>("Rack A"));
        // Samples are no replies: not logged.
        QCOMPARE(batch.logged, (QStringList{"< REP DEVICE_ID {Rack A    } >", "< REP FW_VER {2.4.4.0  } >",
                                            "< REPORT STORAGE_MODE on >"}));
        (void)SBCParse::read({"REP STORAGE_MODE MAYBE"}, c, kNow);
        QCOMPARE(c.storageMode, std::nullopt);
        (void)SBCParse::read({"REP STORAGE_MODE OFF"}, c, kNow);
        QCOMPARE(c.storageMode, std::optional(false));
    }

    void anyBatchIsASignOfLife()
    {
        SBCCharger c = charger(8);
        const SBCBatch batch = SBCParse::read({"SAMPLE 1 ALL 5", "garbage"}, c, kNow);
        QCOMPARE(c.lastSeen, std::optional(kNow));
        QCOMPARE(batch, SBCBatch{});
    }

    void modelCutsAndBaysGrow()
    {
        SBCCharger c = charger(8);
        SBCBatch batch = SBCParse::read({"REP MODEL {SBC220     }"}, c, kNow);
        QCOMPARE(c.bays.size(), 2);
        QCOMPARE(batch.model, std::optional<QString>("SBC220"));
        // Another model never grows the list, and the same one changes nothing.
        batch = SBCParse::read({"REP MODEL {SBC840}", "REP 0 MODEL {SBC840}"}, c, kNow);
        QCOMPARE(c.model, QStringLiteral("SBC840"));
        QCOMPARE(c.bays.size(), 2);
        QCOMPARE(batch.model, std::optional<QString>("SBC840"));
        QCOMPARE(SBCParse::read({"REP 0 MODEL {SBC840}"}, c, kNow).model, std::nullopt);
        (void)SBCParse::read({"REP 5 BATT_CHARGE 040"}, c, kNow);
        QCOMPARE(c.bays.size(), 5);
        QCOMPARE(c.bays[2], SBCBay(3));
        QCOMPARE(c.bays[4].index, 5);
        QCOMPARE(c.bays[4].charge, std::optional(40));
        (void)SBCParse::read(
            {"REP 16 BATT_CHARGE 010", "REP 17 BATT_CHARGE 010", "REP 2147483647 BATT_CHARGE 1"}, c, kNow);
        QCOMPARE(c.bays.size(), 16);
        QCOMPARE(c.bays.last().charge, std::optional(10));
    }

    void modulesAndRefusal()
    {
        SBCCharger c = charger(8);
        SBCBatch batch =
            SBCParse::read({"REP 2 BATT_MODULE_TYPE 005", "REP 3 BATT_MODULE_TYPE 004"}, c, kNow);
        QCOMPARE(c.modules, (QMap<int, int>{{2, 5}, {3, 4}}));
        QVERIFY(!batch.refused);
        batch = SBCParse::read({"REP 2 BATT_MODULE_TYPE none", "REP ERR"}, c, kNow);
        QCOMPARE(c.modules, (QMap<int, int>{{3, 4}}));
        QVERIFY(batch.refused);
        QCOMPARE(batch.logged.last(), QStringLiteral("<REP ERR>"));
        // A negative index is the charger's own.
        batch = SBCParse::read({"REP -1 DEVICE_ID {X}"}, c, kNow);
        QCOMPARE(c.name, QStringLiteral("X"));
    }
};

QTEST_GUILESS_MAIN(TestSBCParse)
#include "tst_sbcparse.moc"
