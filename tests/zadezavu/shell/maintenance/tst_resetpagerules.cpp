// The reset page's confirmation and lock rules, its summary lines and the
// new-station choice's channel summary.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/maintenance/ResetPageRules.h"

#include <QTest>

using State = ResetPageRules::State;
Q_DECLARE_METATYPE(State)

class TestResetPageRules : public QObject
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

    void names()
    {
        const QStringList both = ResetPageRules::acceptedNames(" Stage Left ", "FOH Rack");
        QCOMPARE(both, (QStringList{"Stage Left", "FOH Rack"}));
        QCOMPARE(ResetPageRules::acceptedNames("Stage Left", "stage left"), QStringList{"Stage Left"});
        QCOMPARE(ResetPageRules::acceptedNames("", "Own"), QStringList{"Own"});
        QVERIFY(ResetPageRules::nameMatches("  stage left ", both));
        QVERIFY(ResetPageRules::nameMatches("foh rack", both));
        QVERIFY(!ResetPageRules::nameMatches("Stage", both));
        QVERIFY(!ResetPageRules::nameMatches("  ", both));
        QCOMPARE(ResetPageRules::namesText(both), QStringLiteral("„Stage Left“ or „FOH Rack“"));
    }

    void blockReason_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("reason"); // "" for none
        State ready;
        ready.connected = true;
        ready.nameMatches = true;
        QTest::newRow("ready") << ready << "";
        State s = ready;
        s.connected = false;
        QTest::newRow("not connected, whatever else") << s << "The base station is not connected";
        s = ready;
        s.readOnlyReason = "View only";
        QTest::newRow("locked") << s << "Editing is locked: View only";
        s = ready;
        s.nameMatches = false;
        QTest::newRow("name not typed") << s << "Type the base station name to confirm";
        s = ready;
        s.nameMatches = false;
        s.confirmWithCheckbox = true;
        QTest::newRow("box not ticked") << s << "Tick the “I understand…” box to confirm";
        s.acknowledged = true;
        QTest::newRow("box ticked") << s << "";
        s = ready;
        s.rename = true;
        s.newName = " \t ";
        QTest::newRow("blank new name") << s << "The new name is empty";
        s.running = true;
        QTest::newRow("running: no reason") << s << "";
    }
    void blockReason()
    {
        QFETCH(State, state);
        QFETCH(QString, reason);
        QCOMPARE(ResetPageRules::blockReason(state).value_or(QString()), reason);
        QCOMPARE(ResetPageRules::canStart(state), reason.isEmpty() && !state.running);
        QCOMPARE(ResetPageRules::startTip(state),
                 reason.isEmpty() ? QStringLiteral("Saves a backup and resets the selected settings")
                                  : reason);
    }

    void summaryLines()
    {
        const BaseStationResetSummary counts{5, 3, 1, 2, 4, 1, 2, 7};
        BaseStationResetOptions options;
        QStringList lines;
        for (const ResetPageRules::Line& line : ResetPageRules::summaryLines(counts, options))
            lines << line.text;
        QCOMPARE(lines.first(),
                 QStringLiteral("• 5 Audio Links are deleted (3 outputs and 1 inputs lose their device)"));
        QCOMPARE(lines.size(), 5); // no RF, devices, unpair or name line
        options.unpairAll = true;
        options.rename = true;
        const QList<ResetPageRules::Line> more = ResetPageRules::summaryLines(counts, options);
        QCOMPARE(more.at(4).text, QStringLiteral("• 7 Mobile Devices are unpaired"));
        QCOMPARE(more.at(4).style, ResetPageRules::Line::Style::red);
        QCOMPARE(more.at(5).text, QStringLiteral("• New name: "));
    }

    void frequencies_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("channels");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "en" << QByteArray("[]") << "–";
        QTest::newRow("with bandwidth")
            << "en" << QByteArray(R"([{"frequency":470200,"bandwidthMode":8000}])")
            << "RF 1: 470.200 MHz (8 MHz)";
        QTest::newRow("Estonian comma")
            << "et" << QByteArray(R"([{"frequency":470200,"bandwidthMode":8000}])")
            << "RF 1: 470,200 MHz (8 MHz)";
        QTest::newRow("numeric text, no frequency skipped")
            << "en" << QByteArray(R"([{"frequency":"520000"},{"bandwidthMode":6000}])")
            << "RF 1: 520.000 MHz";
    }
    void frequencies()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, channels);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        QList<RFChannel> list;
        qint64 id = 0;
        const JSONValue::Array records = *JSONValue::parse(channels)->arrayValue();
        for (const JSONValue& json : records)
            list << RFChannel{id++, json};
        QCOMPARE(ResetPageRules::frequencies(list), text);
        QCOMPARE(ResetPageRules::continueTip(0),
                 language == u"et" ? QStringLiteral("Sulgeb akna, baasjaamas ei muudeta midagi")
                                   : QStringLiteral("Closes the window, nothing is changed on the "
                                                    "base station"));
    }
};

QTEST_GUILESS_MAIN(TestResetPageRules)
#include "tst_resetpagerules.moc"
