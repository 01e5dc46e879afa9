// The simple output grid's rules: the Command summary, the interface boxes
// and their tips, and the label of an output.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/shell/audioio/matrix/OutputGridModel.h"

#include <QTest>

namespace {

JSONValue gridOutput(const QStringList& values)
{
    JSONValue::Object o;
    for (qsizetype i = 0; i < values.size() && i < 3; ++i)
        if (!values[i].isEmpty())
            o.insert(OutputGrid::interfaceKeys()[i], JSONValue(values[i]));
    return JSONValue(o);
}

} // namespace

class TestOutputGridModel : public QObject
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

    void commandSummary_data()
    {
        QTest::addColumn<QStringList>("values"); // "" for a missing key
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("one off") << QStringList{"On", "On", "Off"} << "custom"
                                 << "kohandatud";
        QTest::newRow("Talk wins") << QStringList{"On", "Mute", "Talk"} << "Talk"
                                   << "Talk";
        QTest::newRow("Mute") << QStringList{"Mute", "Off", "On"} << "Mute"
                              << "Mute";
        QTest::newRow("all missing") << QStringList{"", "", ""} << "normal"
                                     << "tavaline";
        QTest::newRow("present ones on") << QStringList{"On", "", ""} << "normal"
                                         << "tavaline";
    }
    void commandSummary()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        const JSONValue output = gridOutput(values);
        QCOMPARE(OutputGrid::commandSummary(output), english);
        setTestLanguage("et");
        QCOMPARE(OutputGrid::commandSummary(output), estonian);
    }

    void interfaceBoxes()
    {
        const JSONValue output = gridOutput({"Talk", "On", ""});
        const QStringList& keys = OutputGrid::interfaceKeys();
        QVERIFY(!OutputGrid::interfaceOn(output, keys[0])); // "Talk" is no tick
        QVERIFY(OutputGrid::interfaceOn(output, keys[1]));
        QVERIFY(!OutputGrid::interfaceAvailable(output, keys[2]));
        QCOMPARE(OutputGrid::commandChoice(output, keys[2]), QStringLiteral("On"));
        QCOMPARE(OutputGrid::interfaceToggleTip(output, 0, keys[0]),
                 QStringLiteral("Output 1 does not go to Dante. Click to turn on."));
        QCOMPARE(OutputGrid::interfaceToggleTip(output, 0, keys[1]),
                 QStringLiteral("Output 1 goes to MADI 1. Click to turn off."));
        QCOMPARE(
            OutputGrid::interfaceToggleTip(output, 0, keys[2]),
            QStringLiteral("The MADI 2 interface is not available on this base station (e.g. no card)."));
        // A record that is no object has no keys at all.
        QVERIFY(!OutputGrid::interfaceAvailable(JSONValue(QStringLiteral("x")), keys[0]));
        QCOMPARE(OutputGrid::linkId(JSONValue(QStringLiteral("x"))), std::nullopt);
        setTestLanguage("et");
        QCOMPARE(OutputGrid::interfaceToggleTip(output, 4, keys[1]),
                 QStringLiteral("Väljund 5 läheb MADI 1 liidesesse. Klõps lülitab välja."));
        QCOMPARE(outputLabel(0), QStringLiteral("Väljund 1"));
    }

    void helpTexts()
    {
        QCOMPARE(OutputGrid::deviceHelp(0, std::nullopt),
                 QStringLiteral(
                     "Output 1: –. Choose the mobile device whose MIC goes to this output (– removes it)."));
        QCOMPARE(
            OutputGrid::modeHelp(true, 3),
            QStringLiteral("Link Mode: LIVE Link Density. Click to change this MIC link's latency and time "
                           "slot use."));
        QCOMPARE(OutputGrid::modeHelp(true, std::nullopt).left(14), QStringLiteral("Link Mode: –. "));
        QCOMPARE(OutputGrid::commandHelp(true, QStringLiteral("Talk")).left(15),
                 QStringLiteral("Command: Talk. "));
        QCOMPARE(OutputGrid::interfaceTitle(QStringLiteral("somethingElse")), QStringLiteral("MADI 2"));
    }
};

QTEST_MAIN(TestOutputGridModel)
#include "tst_outputgridmodel.moc"
