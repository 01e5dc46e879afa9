#include "links/shure/ulxd/ULXBands.h"
#include "links/shure/ulxd/ULXRecords.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestULXRecords : public QObject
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

    void channelCount_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("count");
        QTest::newRow("ULXD4Q") << "ULXD4Q" << 4;
        QTest::newRow("lower case") << "ulxd4q" << 4;
        QTest::newRow("longer text") << "ULXD4Q=-G50" << 4;
        QTest::newRow("ULXD4D") << "ULXD4D" << 2;
        QTest::newRow("ULXD4") << "ULXD4" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void channelCount()
    {
        QFETCH(QString, model);
        QFETCH(int, count);
        QCOMPARE(ULXProtocol::channelCount(model), count);
    }

    void bandTable()
    {
        QCOMPARE(ULXBands::all().size(), 41);
        QCOMPARE(ULXBands::all().first().code, QStringLiteral("G50"));
        QCOMPARE(ULXBands::all().last().code, QStringLiteral("Z20"));
        QCOMPARE(ULXBands::find(QStringLiteral("j50a"))->code, QStringLiteral("J50A"));
        QCOMPARE(ULXBands::find(QStringLiteral("g55 "))->ranges.size(), 2);
        QVERIFY(!ULXBands::find(QStringLiteral("Q52")));
        QVERIFY(!ULXBands::find(QStringLiteral("  ")));
        QVERIFY(!ULXBands::find(std::nullopt));
        const AXBand x53 = *ULXBands::find(QStringLiteral("X53"));
        QVERIFY(x53.contains(907500) && x53.contains(915000) && !x53.contains(910000));
        QCOMPARE(x53.rangeText(), QString::fromUtf8("902.000–907.500, 915.000–928.000 MHz"));
        QCOMPARE(ULXBands::find(QStringLiteral("V52"))->minKHz(), 174000);
        QCOMPARE(ULXBands::find(QStringLiteral("Z18"))->maxKHz(), 1805000);
    }

    void receiverLabels_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four, no model") << 4 << ""
                                        << ""
                                        << "ULXD4Q 10.0.0.5";
        QTest::newRow("two") << 2 << ""
                             << ""
                             << "ULXD4D 10.0.0.5";
        QTest::newRow("three") << 3 << ""
                               << ""
                               << "ULXD4 10.0.0.5";
        QTest::newRow("model trimmed") << 1 << " ULXD4 \t"
                                       << ""
                                       << "ULXD4 10.0.0.5";
        QTest::newRow("blank name") << 4 << ""
                                    << "   "
                                    << "ULXD4Q 10.0.0.5";
        QTest::newRow("name") << 4 << ""
                              << " Stage L "
                              << "Stage L";
    }
    void receiverLabels()
    {
        QFETCH(int, channels);
        QFETCH(QString, model);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        ULXDevice rx(QStringLiteral("10.0.0.5"), channels);
        rx.model = model;
        rx.deviceName = name;
        QCOMPARE(rx.displayName(), shown);
    }

    void receiverShape()
    {
        const ULXDevice none(QStringLiteral("h"), 0);
        QCOMPARE(none.channels.size(), 1);
        QCOMPARE(none.channels[0].id, QStringLiteral("h/1"));
        QCOMPARE(none.channels[0].deviceId, QStringLiteral("h"));
        ULXDevice changed(QStringLiteral("h"), 4);
        const ULXDevice four = changed;
        changed.channels[3].tx.firmware = QStringLiteral("1.0");
        QVERIFY(changed != four);
    }

    void channelTexts()
    {
        ULXChannel channel = ULXDevice::makeChannel(QStringLiteral("h"), 2);
        QCOMPARE(channel.displayName(), QStringLiteral("CH 2"));
        channel.name = QStringLiteral(" \t ");
        QCOMPARE(channel.displayName(), QStringLiteral("CH 2"));
        QCOMPARE(channel.frequencyText(), QString::fromUtf8("– MHz"));
        channel.frequencyKHz = 470000;
        QCOMPARE(channel.frequencyText(), QStringLiteral("470.000 MHz"));
        setTestLanguage("et");
        channel.frequencyKHz = 937500;
        QCOMPARE(channel.frequencyText(), QStringLiteral("937,500 MHz"));
    }

    void groupChan_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pair") << "01,05" << QString::fromUtf8("G01 · Ch05");
        QTest::newRow("blanks") << "1, 5" << QString::fromUtf8("G1 · Ch5");
        QTest::newRow("none") << "--,--"
                              << "(none)";
        QTest::newRow("three") << "01,05,07"
                               << "01,05,07";
    }
    void groupChan()
    {
        QFETCH(QString, reported);
        QFETCH(QString, shown);
        ULXChannel channel;
        QVERIFY(!channel.groupChanText());
        channel.groupChan = reported;
        QCOMPARE(channel.groupChanText().value_or(QStringLiteral("(none)")), shown);
    }

    void warnings()
    {
        ULXChannel channel;
        channel.tx.batteryBars = 0;
        channel.tx.batteryMinutes = -1;
        channel.tx.muted = QStringLiteral("ON");
        QVERIFY(channel.warnings().isEmpty()); // no transmitter heard
        channel.tx.type = QStringLiteral("UNKN");
        channel.interference = channel.encryptionWarning = true;
        QCOMPARE(channel.warnings(), (QStringList{"Interference", "Encryption key mismatch (IR sync)"}));
        channel.tx.type = QStringLiteral("ULXD2");
        QCOMPARE(channel.warnings(),
                 (QStringList{"Interference", "Encryption key mismatch (IR sync)", "Battery low",
                              "Battery communication error", "Transmitter muted"}));
        channel.tx.muted = QStringLiteral("on");
        channel.tx.batteryBars = 2;
        channel.interference = channel.encryptionWarning = false;
        QCOMPARE(channel.warnings(), QStringList{"Battery communication error"});
        setTestLanguage("et");
        QCOMPARE(channel.warnings(), QStringList{"Aku side viga"});
    }
};

QTEST_GUILESS_MAIN(TestULXRecords)
#include "tst_ulxrecords.moc"
