#include "links/sennheiser/d6000/D6KRecords.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestD6KRecords : public QObject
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

    void construction()
    {
        const D6KReceiver r(QStringLiteral("0A1B"), QStringLiteral("EM 1"));
        QCOMPARE(r.channels.size(), 2);
        QCOMPARE(r.channels.at(0).id, QStringLiteral("0A1B/rx1"));
        QCOMPARE(r.channels.at(1).id, QStringLiteral("0A1B/rx2"));
        QCOMPARE(r.channels.at(1).index, 2);
        QCOMPARE(r.channels.at(1).receiverId, QStringLiteral("0A1B"));
        QVERIFY(r.host.isEmpty() && !r.lastSeen && !r.error && r.net == D6KNetwork());
        QVERIFY(!r.channels.at(0).hasTransmitter());
    }

    void equalityCoversMeters()
    {
        D6KReceiver a(QStringLiteral("R"), QStringLiteral("EM"));
        D6KReceiver b = a;
        QCOMPARE(a, b);
        b.channels[1].rf2Dbm = -80.5;
        QVERIFY(a != b);
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("only spaces") << QStringLiteral("   ") << 2 << QStringLiteral("RX 2");
        QTest::newRow("empty") << QString() << 1 << QStringLiteral("RX 1");
        QTest::newRow("blanks around") << QStringLiteral(" \tLead ") << 1 << QStringLiteral("Lead");
        QTest::newRow("line break kept") << QStringLiteral("Lead\n") << 1 << QStringLiteral("Lead\n");
    }
    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, shown);
        D6KChannel c;
        c.name = name;
        c.index = index;
        QCOMPARE(c.displayName(), shown);
    }

    void battery_data()
    {
        QTest::addColumn<std::optional<QString>>("reported");
        QTest::addColumn<std::optional<qint64>>("percent");
        QTest::addColumn<QString>("shown");
        using T = std::optional<QString>;
        using P = std::optional<qint64>;
        QTest::newRow("percent sign") << T(QStringLiteral("70%")) << P(70) << QStringLiteral("70%");
        QTest::newRow("spaces kept in text") << T(QStringLiteral(" 30 ")) << P(30) << QStringLiteral(" 30 ");
        QTest::newRow("LOW") << T(QStringLiteral("LOW")) << P(5) << QStringLiteral("Low");
        QTest::newRow("empty") << T(QString()) << P() << QStringLiteral("–");
        QTest::newRow("absent") << T() << P() << QStringLiteral("–");
        QTest::newRow("no number") << T(QStringLiteral("n/a")) << P() << QStringLiteral("n/a");
        QTest::newRow("above 100") << T(QStringLiteral("120")) << P(120) << QStringLiteral("120");
        QTest::newRow("signed") << T(QStringLiteral("+40 %")) << P(40) << QStringLiteral("+40 %");
        QTest::newRow("fraction") << T(QStringLiteral("4.5")) << P() << QStringLiteral("4.5");
    }
    void battery()
    {
        QFETCH(std::optional<QString>, reported);
        QFETCH(std::optional<qint64>, percent);
        QFETCH(QString, shown);
        D6KChannel c;
        c.txBattery = reported;
        QCOMPARE(c.batteryPercent(), percent);
        QCOMPARE(c.batteryText(), shown);
        QCOMPARE(c.hasTransmitter(), reported.has_value());
    }

    void bankText_data()
    {
        QTest::addColumn<std::optional<QString>>("bank");
        QTest::addColumn<std::optional<qint64>>("channel");
        QTest::addColumn<QString>("shown");
        using B = std::optional<QString>;
        using C = std::optional<qint64>;
        QTest::newRow("bank and channel") << B(QStringLiteral("u1")) << C(5) << QStringLiteral("U1.05");
        QTest::newRow("bank only") << B(QStringLiteral("b2")) << C() << QStringLiteral("B2");
        QTest::newRow("manual") << B(QStringLiteral("--")) << C(3) << QStringLiteral("manual");
        QTest::newRow("none") << B() << C(3) << QString();
    }
    void bankText()
    {
        QFETCH(std::optional<QString>, bank);
        QFETCH(std::optional<qint64>, channel);
        QFETCH(QString, shown);
        D6KChannel c;
        c.bank = bank;
        c.bankChannel = channel;
        QCOMPARE(c.bankText(), shown);
    }

    void manualBankInEstonian()
    {
        setTestLanguage("et");
        D6KChannel c;
        c.bank = QStringLiteral("--");
        QCOMPARE(c.bankText(), QStringLiteral("käsitsi"));
    }

    void transmitterKnown()
    {
        D6KChannel c;
        c.txType = QStringLiteral("SK 6000");
        QVERIFY(c.hasTransmitter());
        c = D6KChannel();
        c.txName = QStringLiteral("Vox");
        QVERIFY(c.hasTransmitter());
    }

    void productLabel_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("label");
        QTest::newRow("dante") << QStringLiteral("em6000-dante") << QStringLiteral("EM 6000 Dante");
        QTest::newRow("plain") << QStringLiteral("EM 6000") << QStringLiteral("EM 6000");
        QTest::newRow("empty") << QString() << QStringLiteral("EM 6000");
    }
    void productLabel()
    {
        QFETCH(QString, product);
        QFETCH(QString, label);
        D6KReceiver r(QStringLiteral("x"), QStringLiteral("x"));
        r.product = product;
        QCOMPARE(r.productLabel(), label);
    }

    void collectErrors_data()
    {
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QStringList>("entries"); // "path|code|description"
        QTest::newRow("array with desc") << QByteArray(R"({"rx1":{"carrier":[404,{"desc":"not found"}]}})")
                                         << QStringList{QStringLiteral("rx1/carrier|404|not found")};
        QTest::newRow("bare number") << QByteArray(R"({"rx1":{"carrier":404}})")
                                     << QStringList{QStringLiteral("rx1/carrier|404|")};
        QTest::newRow("array of a word") << QByteArray(R"({"rx1":["bad",{"desc":"x"}]})") << QStringList{};
        QTest::newRow("half up") << QByteArray(R"({"a":12.5})") << QStringList{QStringLiteral("a|13|")};
        QTest::newRow("half away from zero")
            << QByteArray(R"({"a":-2.5})") << QStringList{QStringLiteral("a|-3|")};
        QTest::newRow("number in text")
            << QByteArray(R"({"a":"404"})") << QStringList{QStringLiteral("a|404|")};
        QTest::newRow("word text") << QByteArray(R"({"a":"oops"})") << QStringList{};
        QTest::newRow("flag and null") << QByteArray(R"({"a":true,"b":null})") << QStringList{};
        QTest::newRow("too large") << QByteArray(R"({"a":1e300})") << QStringList{};
        QTest::newRow("desc not text")
            << QByteArray(R"({"a":[310,{"desc":5}]})") << QStringList{QStringLiteral("a|310|")};
        QTest::newRow("keys trimmed, sorted order")
            << QByteArray(R"({" rx2 ":{"name":409}," rx1\t":{"name":[404]}})")
            << QStringList{QStringLiteral("rx1/name|404|"), QStringLiteral("rx2/name|409|")};
        QTest::newRow("top level code") << QByteArray("7") << QStringList{QStringLiteral("|7|")};
    }
    void collectErrors()
    {
        QFETCH(QByteArray, tree);
        QFETCH(QStringList, entries);
        QList<D6KErrorEntry> found;
        D6KParse::collectErrors(*JSONValue::parse(tree), {}, found);
        QStringList texts;
        for (const D6KErrorEntry& e : found)
            texts.append(e.path + u'|' + QString::number(e.code) + u'|' + e.description);
        QCOMPARE(texts, entries);
    }

    void field()
    {
        const JSONValue v =
            *JSONValue::parse(QByteArray(R"({" name ":"spaced","name\t":"tabbed","gain":1})"));
        QCOMPARE(D6KParse::field(v, QStringLiteral("gain")), std::optional(JSONValue(1)));
        // The first trimmed match in member order.
        QCOMPARE(D6KParse::field(v, QStringLiteral("name")), std::optional(JSONValue("spaced")));
        QCOMPARE(D6KParse::field(v, QStringLiteral(" name ")), std::optional(JSONValue("spaced")));
        QVERIFY(!D6KParse::field(v, QStringLiteral("nam")));
        QVERIFY(!D6KParse::field(JSONValue::array({1}), QStringLiteral("0")));
        QVERIFY(!D6KParse::field(std::nullopt, QStringLiteral("name")));
    }

    void text_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mixed array") << QByteArray(R"([1,2.5,"dB",true,null,{"a":1}])")
                                     << QStringLiteral("1 · 2.5 · dB");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("jah");
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("ei");
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("number") << QByteArray("-6") << QStringLiteral("-6");
        QTest::newRow("object") << QByteArray(R"({"b":1,"a":"x/y"})")
                                << QStringLiteral(R"({"a":"x/y","b":1})");
        QTest::newRow("text") << QByteArray(R"("SKM 6000")") << QStringLiteral("SKM 6000");
    }
    void text()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        QCOMPARE(D6KParse::text(*JSONValue::parse(value)), shown);
    }

    void collectLimits()
    {
        QMap<QString, D6KLimit> table;
        D6KParse::collectLimits(
            *JSONValue::parse(QByteArray(
                R"({"sys":{"clock":[{"type":"choice","min":1,"max":"8"}]},)"
                R"("rx1":{"name":[{"units":"chars"}]},)"
                R"("audio":{"out1":{"level_db":[{"min":-24,"inc":3,"option_desc":5,"options_desc":["a"]}]}}})")),
            {}, table);
        QCOMPARE(table.keys(),
                 (QStringList{QStringLiteral("audio/out1/level_db"), QStringLiteral("sys/clock")}));
        const D6KLimit clock = table.value(QStringLiteral("sys/clock"));
        QCOMPARE(clock.type, std::optional(QStringLiteral("choice")));
        QCOMPARE(clock.min, std::optional(1.0));
        QCOMPARE(clock.max, std::optional(8.0));
        QVERIFY(!clock.inc);
        const D6KLimit level = table.value(QStringLiteral("audio/out1/level_db"));
        QCOMPARE(level.inc, std::optional(3.0));
        QVERIFY(!level.optionDesc); // "option_desc" present but no array
    }
};

QTEST_MAIN(TestD6KRecords)
#include "tst_d6krecords.moc"
