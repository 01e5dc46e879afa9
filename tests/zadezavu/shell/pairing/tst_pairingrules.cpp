// The pre-flight checks of pairing over antenna and channel records, and
// the names and countdown of waiting devices.

#include "support/StoreTestEnvironment.h"
#include "zadezavu/shell/pairing/PairingRules.h"

#include <QTest>

namespace {

Antenna pairingAntenna(const char* id, const char* state, const QStringList& bindings)
{
    JSONValue::Array list;
    // Sent in reverse: the checks read them ordered by sub-antenna.
    for (qsizetype i = bindings.size() - 1; i >= 0; --i)
        list.append(JSONValue::object({{"subAntennaId", qint64(i)}, {"binding", bindings[i]}}));
    JSONValue::Object record{{QStringLiteral("bindings"), JSONValue(list)}};
    if (*state)
        record.insert(QStringLiteral("state"), JSONValue(QString::fromUtf8(state)));
    return Antenna{QString::fromLatin1(id), JSONValue(record)};
}

RFChannel pairingChannel(qint64 id, const char* state)
{
    JSONValue::Object record{{QStringLiteral("rfChannelId"), JSONValue(id)}};
    if (*state)
        record.insert(QStringLiteral("rfState"), JSONValue(QString::fromUtf8(state)));
    return RFChannel{id, JSONValue(record)};
}

} // namespace

class TestPairingRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void issuesOfTheStation_data()
    {
        QTest::addColumn<QList<Antenna>>("antennas");
        QTest::addColumn<QList<RFChannel>>("channels");
        QTest::addColumn<QStringList>("ids"); // in order, "!" marks a critical one
        QTest::addColumn<QString>("firstText");
        const QList<RFChannel> active{pairingChannel(0, "RfActive")};
        QTest::newRow("no antennas, one muted of two")
            << QList<Antenna>{}
            << QList<RFChannel>{pairingChannel(0, "RfActive"), pairingChannel(1, "RfMuted")}
            << QStringList{"muted.1"} << "RF Channel 2 is Muted – the base station does not transmit";
        QTest::newRow("both muted are critical")
            << QList<Antenna>{} << QList<RFChannel>{pairingChannel(0, "RfMuted"), pairingChannel(1, "Off")}
            << QStringList{"!muted.0", "!muted.1"}
            << "RF Channel 1 is Muted – the base station does not transmit";
        QTest::newRow("a channel without a state is no line and not active")
            << QList<Antenna>{} << QList<RFChannel>{pairingChannel(0, ""), pairingChannel(1, "RfMuted")}
            << QStringList{"!muted.1"} << "RF Channel 2 is Muted – the base station does not transmit";
        QTest::newRow("one working antenna on a channel")
            << QList<Antenna>{pairingAntenna("a", "Connected", {"RfChannel0", "Off"})} << active
            << QStringList{} << "";
        QTest::newRow("every antenna unconnected but bound")
            << QList<Antenna>{pairingAntenna("a", "Unconnected", {"RfChannel1", "RfChannel0", "RfChannel1"}),
                              pairingAntenna("b", "Connected", {"Off", "Off"}),
                              pairingAntenna("c", "", {"RfChannel0"})}
            << active << QStringList{"!noAntenna", "unconnected.a", "unconnected.c"}
            << "No antenna is transmitting – all antennas are Off or scanning. Devices cannot find the base "
               "station.";
        QTest::newRow("the only working antenna scans")
            << QList<Antenna>{pairingAntenna("b", "Connected", {"Scan", "Off"})} << active
            << QStringList{"!noAntenna", "scan.b"} << "";
        QTest::newRow("an antenna in error that only scans counts against the check alone")
            << QList<Antenna>{pairingAntenna("a", "Error", {"Scan"}),
                              pairingAntenna("b", "Connected", {"RfChannel0"})}
            << active << QStringList{} << "";
    }
    void issuesOfTheStation()
    {
        QFETCH(QList<Antenna>, antennas);
        QFETCH(QList<RFChannel>, channels);
        QFETCH(QStringList, ids);
        QFETCH(QString, firstText);
        const QList<PairingIssue> issues = PairingRules::issues(antennas, channels);
        QStringList got;
        for (const PairingIssue& issue : issues)
            got << (issue.critical ? QStringLiteral("!") : QString()) + issue.id;
        QCOMPARE(got, ids);
        if (!firstText.isEmpty())
            QCOMPARE(issues.first().text, firstText);
    }

    void issueTextsAndFixes()
    {
        const QList<PairingIssue> issues =
            PairingRules::issues({pairingAntenna("a", "Unconnected", {"RfChannel1", "RfChannel0"}),
                                  pairingAntenna("d", "Connected", {"Scan"})},
                                 {pairingChannel(1, "RfMuted")});
        QCOMPARE(issues.size(), 4);
        QCOMPARE(issues[1].text,
                 QStringLiteral("Antenna A is assigned to RF Channel 2, 1 but is not connected"));
        QCOMPARE(issues[1].fix, PairingIssue::Fix::openRF);
        QCOMPARE(issues[2].text, QStringLiteral("Antenna D is scanning – it does not transmit"));
        QCOMPARE(issues[2].fix, PairingIssue::Fix::stopScan);
        QCOMPARE(issues[2].antennaId, QStringLiteral("d"));
        QCOMPARE(issues[3].fix, PairingIssue::Fix::unmute);
        QCOMPARE(issues[3].channelId, 1);
        QCOMPARE(PairingRules::unmuteTitle(1), QStringLiteral("Switch RF Channel 2 on (Active)?"));
        QCOMPARE(PairingRules::unmuteBody(1),
                 *JSONValue::parse(QByteArray(R"({"rfChannelId":1,"rfState":"RfActive"})")));
    }

    void channelNumbers_data()
    {
        QTest::addColumn<QStringList>("bindings");
        QTest::addColumn<QString>("text");
        QTest::newRow("first met, once") << QStringList{"RfChannel1", "RfChannel0", "RfChannel1"} << "2, 1";
        QTest::newRow("not numbers skipped")
            << QStringList{"RfChannel", "RfChannelX", "RfChannel+2", "Scan"} << "";
        QTest::newRow("too large skipped")
            << QStringList{"RfChannel99999999999999999999", "RfChannel3"} << "4";
    }
    void channelNumbers()
    {
        QFETCH(QStringList, bindings);
        QFETCH(QString, text);
        QCOMPARE(PairingRules::channelNumbers(bindings), text);
    }

    void namesOfWaitingDevices_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("serialLine");
        QTest::newRow("full") << QByteArray(R"({"type":"SEK","serial":"123"})") << "SEK · SN 123"
                              << "SEK 123"
                              << "123"
                              << "SN 123";
        QTest::newRow("no serial") << QByteArray(R"({"type":"SKM"})") << "SKM · SN ?"
                                   << "SKM "
                                   << "uid:7"
                                   << "SN ?";
        QTest::newRow("empty serial, no type") << QByteArray(R"({"serial":""})") << "? · SN ?"
                                               << "? "
                                               << "uid:7"
                                               << "SN ?";
    }
    void namesOfWaitingDevices()
    {
        QFETCH(QByteArray, record);
        const MobileDevice device{7, *JSONValue::parse(record)};
        QTEST(PairingRules::rowTitle(device), "title");
        QTEST(PairingRules::deviceLabel(device), "label");
        QTEST(PairingRules::pairedKey(device), "key");
        QTEST(PairingRules::serialLine(device), "serialLine");
    }

    void countdown()
    {
        QCOMPARE(PairingRules::remaining(300), QStringLiteral("in 5:00"));
        QCOMPARE(PairingRules::remaining(65), QStringLiteral("in 1:05"));
        QCOMPARE(PairingRules::remaining(-4), QStringLiteral("in 0:00"));
    }
};

QTEST_MAIN(TestPairingRules)
#include "tst_pairingrules.moc"
