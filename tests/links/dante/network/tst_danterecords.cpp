#include "links/dante/network/DanteRecords.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

Q_DECLARE_METATYPE(DanteRxChannel::State)

class TestDanteRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void modelText_data()
    {
        QTest::addColumn<QString>("routerInfo");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::newRow("quoted router info equal to the model") << "\"AVIO\""
                                                               << "AVIO"
                                                               << "AVIO";
        QTest::newRow("both") << " \"Stagebox 32\" "
                              << "SB32"
                              << "Stagebox 32 (SB32)";
        QTest::newRow("no router info") << ""
                                        << "SB32"
                                        << "SB32";
        QTest::newRow("only quotes and blanks") << "\" \""
                                                << "SB32"
                                                << "SB32";
        QTest::newRow("no model") << "Stagebox"
                                  << ""
                                  << "Stagebox";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        QTest::newRow("line breaks stay") << "\nX"
                                          << "M"
                                          << "\nX (M)";
    }
    void modelText()
    {
        QFETCH(QString, routerInfo);
        QFETCH(QString, model);
        DanteDevice device;
        device.routerInfo = routerInfo;
        device.model = model;
        QTEST(device.modelText(), "text");
    }

    void numbersForDisplay_data()
    {
        QTest::addColumn<std::optional<qint64>>("rate");
        QTest::addColumn<std::optional<qint64>>("latencyNs");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("latencyText");
        const std::optional<qint64> none;
        QTest::newRow("absent") << none << none << "–"
                                << "–";
        QTest::newRow("zero") << std::optional<qint64>(0) << std::optional<qint64>(0) << "–"
                              << "–";
        QTest::newRow("negative") << std::optional<qint64>(-48000) << std::optional<qint64>(-1) << "–"
                                  << "–";
        QTest::newRow("whole kHz, just under 1 ms")
            << std::optional<qint64>(48000) << std::optional<qint64>(999999) << "48 kHz"
            << "1.00 ms";
        QTest::newRow("192 kHz, 2 ms")
            << std::optional<qint64>(192000) << std::optional<qint64>(2000000) << "192 kHz"
            << "2.0 ms";
        QTest::newRow("88.2 kHz, a quarter ms")
            << std::optional<qint64>(88200) << std::optional<qint64>(250000) << "88.2 kHz"
            << "0.25 ms";
        QTest::newRow("44.1 kHz") << std::optional<qint64>(44100) << none << "44.1 kHz"
                                  << "–";
    }
    void numbersForDisplay()
    {
        QFETCH(std::optional<qint64>, rate);
        QFETCH(std::optional<qint64>, latencyNs);
        DanteDevice device;
        device.sampleRate = rate;
        device.latencyNs = latencyNs;
        QTEST(device.sampleRateText(), "rateText");
        QTEST(device.latencyText(), "latencyText");
    }

    void subscription_data()
    {
        QTest::addColumn<std::optional<QString>>("txChannel");
        QTest::addColumn<int>("rxStatus");
        QTest::addColumn<int>("status");
        QTest::addColumn<DanteRxChannel::State>("state");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        using S = DanteRxChannel::State;
        const std::optional<QString> tx = QStringLiteral("Out 1");
        QTest::newRow("multicast without a transmit channel")
            << std::optional<QString>() << 0 << 10 << S::none << "Subscribed (multicast)"
            << "Tellitud (multicast)";
        QTest::newRow("empty transmit channel")
            << std::optional<QString>("") << 0 << 9 << S::none << "Subscribed (unicast)"
            << "Tellitud (unicast)";
        QTest::newRow("not subscribed") << tx << 0 << 0 << S::none << "Not subscribed"
                                        << "Tellimust pole";
        QTest::newRow("1 with 257") << tx << 257 << 1 << S::ok << "Subscribed (unicast)"
                                    << "Tellitud (unicast)";
        QTest::newRow("1 unresolved")
            << tx << 0 << 1 << S::error << "Unresolved – transmitter not on the network"
            << "Lahendamata – saatjat pole võrgus";
        QTest::newRow("2") << tx << 0 << 2 << S::progress << "Resolved, being set up"
                           << "Leitud, seadistamisel";
        QTest::newRow("self") << tx << 0 << 4 << S::ok << "Subscribed (self)"
                              << "Tellitud (sama seade)";
        QTest::newRow("6 has no text") << tx << 0 << 6 << S::error << "Status 0x0006"
                                       << "Olek 0x0006";
        QTest::newRow("idle") << tx << 0 << 7 << S::progress << "Idle"
                              << "Idle";
        QTest::newRow("manual") << tx << 0 << 14 << S::ok << "Manually configured"
                                << "Käsitsi seadistatud";
        QTest::newRow("23") << tx << 0 << 23 << S::error << "Bandwidth exceeded"
                            << "Ribalaius ületatud";
        QTest::newRow("30") << tx << 0 << 30 << S::error << "Transmitter link down"
                            << "Saatja link maas";
        QTest::newRow("36 in progress") << tx << 0 << 36 << S::progress << "Status 0x0024"
                                        << "Olek 0x0024";
        QTest::newRow("37") << tx << 0 << 37 << S::error << "Status 0x0025"
                            << "Olek 0x0025";
        QTest::newRow("16 bits") << tx << 0 << 0xBEEF << S::error << "Status 0xBEEF"
                                 << "Olek 0xBEEF";
    }
    void subscription()
    {
        QFETCH(std::optional<QString>, txChannel);
        QFETCH(int, rxStatus);
        QFETCH(int, status);
        const DanteRxChannel channel{3, QStringLiteral("In 3"), txChannel, std::nullopt, rxStatus, status};
        QTEST(channel.state(), "state");
        setTestLanguage("en");
        QTEST(channel.statusText(), "english");
        setTestLanguage("et");
        QTEST(channel.statusText(), "estonian");
    }

    void equalityCountsLastSeen()
    {
        DanteDevice a;
        a.id = QStringLiteral("Stagebox");
        a.lastSeen = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        DanteDevice b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.lastSeen = a.lastSeen.addSecs(1);
        QVERIFY(a != b);
    }
};

QTEST_GUILESS_MAIN(TestDanteRecords)
#include "tst_danterecords.moc"
