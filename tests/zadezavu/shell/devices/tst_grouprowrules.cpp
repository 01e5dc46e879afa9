// The texts, menu entries and shown values of the row that edits a whole
// group: hover help with the read-only suffix, RF, sleep and link-mode
// entries, ticks of choice lists (the low cut's off entry), the low-cut
// face and the shared IEM balance.

#include "foundation/params/Params.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "zadezavu/shell/devices/GroupRowRules.h"

#include <QTest>

using namespace StoreTestData;

namespace {

QList<MobileDevice> rowRecords(const QByteArray& array)
{
    QList<MobileDevice> list;
    qint64 id = 1;
    const JSONValue::Array items = *parsed(array).arrayValue();
    for (const JSONValue& json : items)
        list.append(MobileDevice{id++, json});
    return list;
}

std::optional<JSONValue> optionalJSON(const QByteArray& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<JSONValue>(parsed(text));
}

QList<bool> ticks(const QList<GroupRowRules::Entry>& entries)
{
    QList<bool> list;
    for (const GroupRowRules::Entry& entry : entries)
        list.append(entry.checked);
    return list;
}

} // namespace

class TestGroupRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setTestLanguage("en"); }

    void lockedTip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason"); // empty: writable
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("tip");
        QTest::newRow("scope note on its own line") << "en"
                                                    << ""
                                                    << "Group Vocals (3)"
                                                    << "Cell\nGroup Vocals (3)";
        QTest::newRow("empty scope keeps the line break") << "en"
                                                          << ""
                                                          << ""
                                                          << "Cell\n";
        QTest::newRow("read-only names the reason, no scope") << "en"
                                                              << "Offline copy"
                                                              << "Group Vocals (3)"
                                                              << "Cell – can’t be changed: Offline copy";
        QTest::newRow("read-only in Estonian") << "et"
                                               << "Lukus"
                                               << ""
                                               << "Cell – muuta ei saa: Lukus";
    }
    void lockedTip()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QFETCH(QString, scope);
        QFETCH(QString, tip);
        setTestLanguage(language.toLatin1().constData());
        QCOMPARE(
            GroupRowRules::lockedTip("Cell", reason.isEmpty() ? std::nullopt : std::optional(reason), scope),
            tip);
    }

    void rfAndSleepEntries()
    {
        QCOMPARE(GroupRowRules::rfLabel("—"), QStringLiteral("—"));
        QCOMPARE(GroupRowRules::rfLabel("RF 2"), QStringLiteral("2"));
        QCOMPARE(ticks(GroupRowRules::rfEntries("—")), (QList<bool>{false, false}));
        QCOMPARE(ticks(GroupRowRules::rfEntries("RF 2")), (QList<bool>{false, true}));
        QCOMPARE(GroupRowRules::rfEntries("RF 1").first(), (GroupRowRules::Entry{0, "RF Channel 1", true}));

        QCOMPARE(GroupRowRules::sleepState(std::nullopt), QStringLiteral("—"));
        QCOMPARE(GroupRowRules::sleepState(JSONValue(true)), QStringLiteral("ON"));
        // Anything that is not a flag reads as off.
        QCOMPARE(GroupRowRules::sleepState(JSONValue(1)), QStringLiteral("OFF"));
        QCOMPARE(GroupRowRules::sleepEntries("OFF"),
                 (QList<GroupRowRules::Entry>{{1, "On", false}, {0, "Off", true}}));
        QCOMPARE(ticks(GroupRowRules::sleepEntries("—")), (QList<bool>{false, false}));
        QCOMPARE(GroupRowRules::sleepTip("ON", 3),
                 QStringLiteral("Sleep mode (preview): ON – the choice applies to all (3)"));
        setTestLanguage("et");
        QCOMPARE(GroupRowRules::sleepEntries("ON").first().title, QStringLiteral("Sees"));
    }

    void linkEntries()
    {
        const QList<LinkMode> modes = LinkMode::micModes();
        QVERIFY(!modes.isEmpty());
        const QList<GroupRowRules::Entry> none = GroupRowRules::linkEntries(modes, std::nullopt);
        QCOMPARE(none.size(), modes.size());
        QVERIFY(!ticks(none).contains(true));
        const LinkMode second = modes.at(1 % modes.size());
        const QList<GroupRowRules::Entry> entries = GroupRowRules::linkEntries(modes, second);
        QCOMPARE(ticks(entries).count(true), 1);
        for (qsizetype i = 0; i < modes.size(); ++i) {
            QCOMPARE(entries[i].id, modes[i].id);
            const QString latency =
                modes[i].latencyMs > 0 ? QString::asprintf("%.1f ms", modes[i].latencyMs) : "–";
            QCOMPARE(entries[i].title, modes[i].label(modes) + " · " + latency);
        }
        QCOMPARE(GroupRowRules::linkShortText(std::nullopt), QStringLiteral("—"));
        QCOMPARE(GroupRowRules::linkTip(GroupRowRules::linkTitle(false), std::nullopt, 2),
                 QStringLiteral("IEM Link Mode: — – 2 Audio Links; changing asks for confirmation"));
    }

    void choiceTicks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("common"); // empty: the values differ
        QTest::addColumn<QList<bool>>("ticked");
        const QList<Choice> line = Params::micLine();
        QList<bool> lineLine(line.size(), false);
        for (qsizetype i = 0; i < line.size(); ++i)
            lineLine[i] = line[i].value == JSONValue("Line");
        QTest::newRow("line input shared") << "micLineSelection" << QByteArray(R"("Line")") << lineLine;
        QTest::newRow("values differ")
            << "micLineSelection" << QByteArray() << QList<bool>(line.size(), false);
        QTest::newRow("a number never ticks a text")
            << "micLineSelection" << QByteArray("1") << QList<bool>(line.size(), false);
        QList<bool> off(Params::lowCutSEK().size(), false);
        off[0] = true;
        QTest::newRow("low cut off as 0") << "micLowCutHz" << QByteArray("0") << off;
        QTest::newRow("low cut off as text \"0.4\"") << "micLowCutHz" << QByteArray(R"("0.4")") << off;
    }
    void choiceTicks()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, common);
        QFETCH(QList<bool>, ticked);
        const QList<Choice> choices = key == "micLowCutHz" ? Params::lowCutSEK() : Params::micLine();
        const QList<GroupRowRules::Entry> entries =
            GroupRowRules::choiceItems(key, choices, optionalJSON(common));
        QCOMPARE(ticks(entries), ticked);
        QCOMPARE(entries.last().id, choices.size() - 1);
        QCOMPARE(entries.last().title, choices.last().label);
    }

    void lowCutFace_data()
    {
        QTest::addColumn<QByteArray>("common");
        QTest::addColumn<std::optional<qint64>>("hz");
        QTest::addColumn<bool>("off");
        QTest::newRow("values differ") << QByteArray() << std::optional<qint64>() << false;
        QTest::newRow("shared off") << QByteArray("0") << std::optional<qint64>() << true;
        QTest::newRow("shared 120 Hz") << QByteArray("120") << std::optional<qint64>(120) << false;
        QTest::newRow("no number") << QByteArray(R"("x")") << std::optional<qint64>() << false;
    }
    void lowCutFace()
    {
        QFETCH(QByteArray, common);
        QFETCH(std::optional<qint64>, hz);
        QFETCH(bool, off);
        const GroupRowRules::LowCutFace face = GroupRowRules::lowCutFace(optionalJSON(common));
        QCOMPARE(face.hz, hz);
        QCOMPARE(face.off, off);
    }

    void balanceAndSwatches_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<std::optional<double>>("balance");
        QTest::newRow("common -10, SKM ignored")
            << QByteArray(R"([{"type":"SEK","headphoneBalance":-10},{"type":"SKM","headphoneBalance":5},
                              {"type":"SEK","headphoneBalance":-10}])")
            << std::optional<double>(-10);
        QTest::newRow("mixed") << QByteArray(R"([{"type":"SEK","headphoneBalance":-10},
                                                  {"type":"SEK","headphoneBalance":0}])")
                               << std::optional<double>();
        QTest::newRow("a numeric text, one SEK without it")
            << QByteArray(R"([{"type":"SEK","headphoneBalance":"20"},{"type":"SEK"}])")
            << std::optional<double>(20);
        QTest::newRow("no SEK") << QByteArray(R"([{"type":"SKM"}])") << std::optional<double>();
    }
    void balanceAndSwatches()
    {
        QFETCH(QByteArray, devices);
        QFETCH(std::optional<double>, balance);
        QCOMPARE(GroupRowRules::commonBalance(GroupRowRules::seks(rowRecords(devices))), balance);
        QVERIFY(GroupRowRules::isCurrentSwatch(JSONValue("#ff8000"), "#FF8000"));
        QVERIFY(!GroupRowRules::isCurrentSwatch(std::nullopt, "#FF8000"));
        QVERIFY(!GroupRowRules::isCurrentSwatch(JSONValue(3), "3"));
    }
};

QTEST_GUILESS_MAIN(TestGroupRowRules)
#include "tst_grouprowrules.moc"
