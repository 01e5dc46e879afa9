#include "links/shure/axient/AXBandTable.h"
#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/AXProtocol.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestAXRecords : public QObject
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

    void nameCharacters()
    {
        const QSet<QChar>& set = AXProtocol::nameCharacters();
        QCOMPARE(set.size(), 92);
        QVERIFY(set.contains(u' ') && set.contains(u'~') && set.contains(u'<'));
        QVERIFY(!set.contains(u'{') && !set.contains(u'|') && !set.contains(u'}'));
    }

    void cleanName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("cut to eight") << "Keys Left 1"
                                      << "Keys Lef";
        QTest::newRow("braces and bar") << "A{B}|C"
                                        << "ABC";
        QTest::newRow("dropped before the cut") << "{Vocal 12}"
                                                << "Vocal 12";
        QTest::newRow("precomposed accent") << QString::fromUtf8("Café") << "Caf";
        QTest::newRow("combining accent") << QString::fromUtf8("Cafe\u0301 1") << "Caf 1";
        QTest::newRow("angle brackets") << "a> SET <b"
                                        << "a SET b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cleanName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(AXProtocol::cleanName(name), clean);
    }

    void bandTable()
    {
        QCOMPARE(AXBandTable::all().size(), 22);
        const std::optional<AXBand> k54 = AXBandTable::find(QStringLiteral("  k54 "));
        QVERIFY(k54);
        QCOMPARE(k54->code, QStringLiteral("K54"));
        QCOMPARE(k54->minKHz(), 606000);
        QCOMPARE(k54->maxKHz(), 663000);
        QCOMPARE(k54->rangeText(),
                 QString::fromUtf8("606.000–608.000, 614.000–616.000, 653.000–663.000 MHz"));
        setTestLanguage("et");
        QCOMPARE(k54->rangeText(),
                 QString::fromUtf8("606,000–608,000, 614,000–616,000, 653,000–663,000 MHz"));
        QVERIFY(k54->contains(608000) && !k54->contains(610000));
        QVERIFY(!AXBandTable::find(QStringLiteral("")));
        QVERIFY(!AXBandTable::find(QStringLiteral("   ")));
        QVERIFY(!AXBandTable::find(std::nullopt));
        QVERIFY(!AXBandTable::find(QStringLiteral("Q99")));
        QCOMPARE(AXBandTable::find(QStringLiteral("L60"))->minKHz(), 630125);
        const AXBand none{QStringLiteral("X"), {}};
        QCOMPARE(none.minKHz(), 470000);
        QCOMPARE(none.maxKHz(), 1260000);
    }

    void channelTexts()
    {
        AXChannel channel = AXDevice::makeChannel(QStringLiteral("h"), 3);
        QCOMPARE(channel.frequencyText(), QString::fromUtf8("– MHz"));
        channel.frequencyKHz = 630125;
        QCOMPARE(channel.frequencyText(), QStringLiteral("630.125 MHz"));
        setTestLanguage("et");
        QCOMPARE(channel.frequencyText(), QStringLiteral("630,125 MHz"));
        channel.frequencyKHz = 606000;
        QCOMPARE(channel.frequencyText(), QStringLiteral("606,000 MHz"));
        channel.name = QStringLiteral("   ");
        QCOMPARE(channel.displayName(), QStringLiteral("CH 3"));
    }

    void activeSlotAndRSSI()
    {
        AXChannel channel;
        channel.slots.insert(3, AXSlot{QStringLiteral("LINKED.ACTIVE")});
        channel.slots.insert(2, AXSlot{QStringLiteral("LINKED.ACTIVE ")});
        channel.slots.insert(1, AXSlot{QStringLiteral("LINKED.ACTIVE")});
        QCOMPARE(channel.activeSlot()->first, 1);
        channel.slots.remove(1);
        QCOMPARE(channel.activeSlot()->first, 3);
        channel.rssi = {std::nullopt, -70.5, -64.0};
        QCOMPARE(channel.rssiMax(), std::optional(-64.0));
        channel.rssi = {std::nullopt};
        QVERIFY(!channel.rssiMax());
    }

    void warnings()
    {
        AXChannel channel;
        channel.tx.batteryBars = 0;
        channel.tx.muteMode = QStringLiteral("MUTE");
        QVERIFY(channel.warnings().isEmpty()); // no transmitter heard
        channel.tx.model = QStringLiteral("UNKNOWN");
        QVERIFY(channel.warnings().isEmpty());
        channel.tx.model = QStringLiteral("ADX2");
        channel.tx.batteryMinutes = -2;
        QCOMPARE(channel.warnings(), (QStringList{"Battery low", "Transmitter muted (switch)"}));
        channel.interference = channel.interference2 = channel.encryptionError = channel.unregisteredTx =
            true;
        channel.tx.batteryMinutes = -1;
        QCOMPARE(channel.warnings(),
                 (QStringList{"Interference", "Encryption error (mismatched transmitter)",
                              "Unregistered transmitter", "Battery low", "Battery communication warning",
                              "Transmitter muted (switch)"}));
    }

    void receiverShape()
    {
        const AXDevice one(QStringLiteral("h"), 0);
        QCOMPARE(one.channels.size(), 1);
        QCOMPARE(one.channels[0].id, QStringLiteral("h/1"));
        const AXDevice four(QStringLiteral("h"), 4);
        QCOMPARE(four.channels.last().id, QStringLiteral("h/4"));
        QCOMPARE(four.productLabel(), QStringLiteral("AD4Q"));
        const AXDevice two(QStringLiteral("10.0.0.8"), 2);
        QCOMPARE(two.displayName(), QStringLiteral("AD4D 10.0.0.8"));
        AXDevice changed = four;
        QCOMPARE(changed, four);
        changed.channels[3].slots[2].name = QStringLiteral("x");
        QVERIFY(changed != four);
    }
};

QTEST_GUILESS_MAIN(TestAXRecords)
#include "tst_axrecords.moc"
