/*
 * Checks the receiver and channel records and the D6KParse helpers on their own, with no manager
 * or link: a test fills in the fields or parses a short JSON text and compares what is derived
 * from it. Several of the shown texts depend on the language, so init sets up a new profile and
 * English before each row, and a test that needs another language switches after that.
 */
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
        // The constructor creates both channels itself. Their index counts from 1, and their id is
        // the receiver's id with "/rx" and that index.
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
        // A single changed meter value must make two receivers unequal, so a comparison also
        // notices updates that touch nothing but meters.
        b.channels[1].rf2Dbm = -80.5;
        QVERIFY(a != b);
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        // A name that is empty after trimming is replaced by "RX" and the channel's index.
        QTest::newRow("only spaces") << QStringLiteral("   ") << 2 << QStringLiteral("RX 2");
        QTest::newRow("empty") << QString() << 1 << QStringLiteral("RX 1");
        QTest::newRow("blanks around") << QStringLiteral(" \tLead ") << 1 << QStringLiteral("Lead");
        // Trimming removes blanks and tabs but leaves a line break in place.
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
        // The word LOW has no number of its own and counts as 5 percent, and its text is shown as
        // "Low".
        QTest::newRow("LOW") << T(QStringLiteral("LOW")) << P(5) << QStringLiteral("Low");
        // An empty report shows the same dash as no report, but battery() still expects
        // hasTransmitter to be true for it, since a value is present.
        QTest::newRow("empty") << T(QString()) << P() << QStringLiteral("–");
        QTest::newRow("absent") << T() << P() << QStringLiteral("–");
        QTest::newRow("no number") << T(QStringLiteral("n/a")) << P() << QStringLiteral("n/a");
        // The number is passed on as reported, not cut to 100.
        QTest::newRow("above 100") << T(QStringLiteral("120")) << P(120) << QStringLiteral("120");
        // The sign, the blank and the percent sign do not keep 40 from being read, while the shown
        // text keeps them all.
        QTest::newRow("signed") << T(QStringLiteral("+40 %")) << P(40) << QStringLiteral("+40 %");
        // Only whole numbers give a percentage; 4.5 is not rounded but yields none.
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
        // The bank is put in capitals and the channel padded to two digits: u1 and 5 become U1.05.
        QTest::newRow("bank and channel") << B(QStringLiteral("u1")) << C(5) << QStringLiteral("U1.05");
        QTest::newRow("bank only") << B(QStringLiteral("b2")) << C() << QStringLiteral("B2");
        // Two dashes mean manual tuning, and the channel number 3 is then left out.
        QTest::newRow("manual") << B(QStringLiteral("--")) << C(3) << QStringLiteral("manual");
        // Without a bank the text is empty, even though a channel number is set.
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
        // Set after init chose English; the next test gets English back from its own init.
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
        // Starts from an empty channel again, so that the type set above cannot make the name
        // check pass.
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
        // With no product reported, the label falls back to the plain model name.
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

    void field()
    {
        // Both " name " and "name\t" become "name" once trimmed, so the lookups below have two
        // candidates to choose from.
        const JSONValue v =
            *JSONValue::parse(QByteArray(R"({" name ":"spaced","name\t":"tabbed","gain":1})"));
        QCOMPARE(D6KParse::field(v, QStringLiteral("gain")), std::optional(JSONValue(1)));
        // The first trimmed match in member order.
        QCOMPARE(D6KParse::field(v, QStringLiteral("name")), std::optional(JSONValue("spaced")));
        QCOMPARE(D6KParse::field(v, QStringLiteral(" name ")), std::optional(JSONValue("spaced")));
        // The whole trimmed name has to match; the beginning of one is not enough.
        QVERIFY(!D6KParse::field(v, QStringLiteral("nam")));
        // An array has no named members, so "0" is not taken as an index; a missing value likewise
        // gives no result.
        QVERIFY(!D6KParse::field(JSONValue::array({1}), QStringLiteral("0")));
        QVERIFY(!D6KParse::field(std::nullopt, QStringLiteral("name")));
    }

    void text_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        // Only numbers and texts from an array are joined; the boolean, the null and the object
        // are dropped, leaving 1, 2.5 and dB.
        QTest::newRow("mixed array") << QByteArray(R"([1,2.5,"dB",true,null,{"a":1}])")
                                     << QStringLiteral("1 · 2.5 · dB");
        // Booleans come out as Estonian words here although init has set English.
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("jah");
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("ei");
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("number") << QByteArray("-6") << QStringLiteral("-6");
        // An object is shown as compact JSON with its keys sorted, a before b, and the slash is
        // not escaped.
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
};

QTEST_MAIN(TestD6KRecords)
#include "tst_d6krecords.moc"
