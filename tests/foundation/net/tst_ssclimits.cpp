/*
 * Checks how limit descriptions are read from JSON into a table keyed by path, how a schema object
 * is taken out of its wrapping, and how one length limit is drawn from loosely shaped values. The
 * table belongs to the caller and is passed to each read, so later reads build on earlier ones.
 * The other two functions are tested row by row, with an empty optional meaning that nothing
 * usable was found.
 */
#include "foundation/net/SSCLimits.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

class TestSSCLimits : public QObject
{
    Q_OBJECT

    static JSONValue json(const char* text) { return *JSONValue::parse(QByteArray(text)); }

private Q_SLOTS:
    void readsOneTree()
    {
        QMap<QString, SSCLimit> table;
        SSC::readLimits(
            json(
                R"({"sys":{"clock":[{"type":"choice","min":1,"max":"8"}]},)"
                R"("rx1":{"name":[{"units":"chars"}]},)"
                R"("audio":{"out1":{"level_db":[{"min":-24,"inc":3,"option_desc":5,"options_desc":["a"]}]}}})"),
            table);
        // QMap returns its keys sorted, so audio precedes sys whatever the order in the JSON. The
        // path rx1/name is missing because "units", its one field, is not enough to make an entry.
        QCOMPARE(table.keys(),
                 (QStringList{QStringLiteral("audio/out1/level_db"), QStringLiteral("sys/clock")}));
        const SSCLimit clock = table.value(QStringLiteral("sys/clock"));
        QCOMPARE(clock.type, std::optional(QStringLiteral("choice")));
        QCOMPARE(clock.min, std::optional(1.0));
        // The maximum was sent as the text "8" and is still read as a number.
        QCOMPARE(clock.max, std::optional(8.0));
        // An absent field stays empty instead of becoming 0, so callers can tell the two apart.
        QVERIFY(!clock.inc);
        const SSCLimit level = table.value(QStringLiteral("audio/out1/level_db"));
        QCOMPARE(level.inc, std::optional(3.0));
        QVERIFY(!level.optionDesc); // "option_desc" present but no array
    }

    // Each tree of a list is read in turn, into what the table held: a path
    // described again is replaced, the others stay; a description whose
    // fields all read as nothing replaces nothing.
    void readsListsIntoTheTable()
    {
        QMap<QString, SSCLimit> table;
        SSC::readLimits(json(R"({"rx1":{"carrier":[{"min":470100,"max":713900,"inc":25}]}})"), table);
        // The second read passes a list into the filled table. Padded keys are trimmed to
        // rx1/name, the plain text element is skipped without ending the read, and the later
        // rx1/name tree has only fields of the wrong kind, so the earlier entry survives it.
        SSC::readLimits(json(R"([{" rx1 ":{"name\t":[{"type":"string","max":16,"options":["a",1],)"
                             R"("option_desc":["A",2,"one"]}]}},)"
                             R"("not a tree",)"
                             R"({"rx1":{"carrier":[{"min":518000}]}},)"
                             R"({"rx1":{"name":[{"type":5,"max":[16],"min":null,"options":"a"}]}},)"
                             R"({"device":{"name":[["nested"]],"brightness":[]}}])"),
                        table);
        QCOMPARE(table.keys(), (QStringList{QStringLiteral("rx1/carrier"), QStringLiteral("rx1/name")}));
        const SSCLimit carrier = table.value(QStringLiteral("rx1/carrier"));
        QCOMPARE(carrier.min, std::optional(518000.0));
        // Replacing is not merging: the new description has only a minimum, so the 713900 and 25
        // from the first read are gone.
        QVERIFY(!carrier.max && !carrier.inc);
        const SSCLimit name = table.value(QStringLiteral("rx1/name"));
        QCOMPARE(name.max, std::optional(16.0));
        QCOMPARE(name.options, std::optional(QList<JSONValue>{JSONValue("a"), JSONValue(1)}));
        // Entries that are not text are dropped, so "one" moves from index 2 to index 1. The
        // options above keep their mixed types.
        QCOMPARE(name.optionDesc, std::optional(QStringList{QStringLiteral("A"), QStringLiteral("one")}));
    }

    void unwrapSchema_data()
    {
        QTest::addColumn<QByteArray>("value");  // empty: no value
        QTest::addColumn<QByteArray>("schema"); // empty: none
        QTest::newRow("object") << QByteArray(R"({"device":{}})") << QByteArray(R"({"device":{}})");
        QTest::newRow("object in a list")
            << QByteArray(R"([{"device":{}},{"x":1}])") << QByteArray(R"({"device":{}})");
        QTest::newRow("empty list") << QByteArray("[]") << QByteArray();
        QTest::newRow("text in a list") << QByteArray(R"(["x"])") << QByteArray();
        // Just the first element of a list is considered; an object behind a null is not searched
        // for.
        QTest::newRow("object second in a list") << QByteArray(R"([null,{"device":{}}])") << QByteArray();
        QTest::newRow("number") << QByteArray("16") << QByteArray();
        QTest::newRow("no value") << QByteArray() << QByteArray();
    }
    void unwrapSchema()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, schema);
        // Empty bytes become an empty optional before any parsing, so the "no value" row tests a
        // missing argument and not the parsing of empty text.
        const std::optional<JSONValue> given = value.isEmpty() ? std::nullopt : JSONValue::parse(value);
        const std::optional<JSONValue> expected = schema.isEmpty() ? std::nullopt : JSONValue::parse(schema);
        QCOMPARE(SSC::unwrapSchema(given), expected);
    }

    void limitNumber_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<qint64>>("limit");
        // A typed empty optional is needed because the type streamed into a row must match its
        // column, which std::nullopt would not.
        const std::optional<qint64> none;
        QTest::newRow("number") << QByteArray("16") << std::optional<qint64>(16);
        QTest::newRow("numeric text") << QByteArray(R"("32")") << std::optional<qint64>(32);
        // A bare number is rounded, 15.5 to 16, while a number under a key is cut, 16.9 to 16
        // further down.
        QTest::newRow("rounded half away from zero") << QByteArray("15.5") << std::optional<qint64>(16);
        QTest::newRow("zero") << QByteArray("0") << none;
        QTest::newRow("negative") << QByteArray("-8") << none;
        QTest::newRow("word") << QByteArray(R"("sixteen")") << none;
        QTest::newRow("beyond 64 bits") << QByteArray("1e300") << none;
        QTest::newRow("flag") << QByteArray("true") << none;
        QTest::newRow("null") << QByteArray("null") << none;
        // The 1200 under "max" is out of range, which does not end the search: the next key is
        // tried and gives 24.
        QTest::newRow("first key in range wins")
            << QByteArray(R"({"max":1200,"count":24})") << std::optional<qint64>(24);
        // Both values would be usable here; "max_length" wins because the function has its own key
        // order, whatever the order in the text.
        QTest::newRow("key order, not member order")
            << QByteArray(R"({"count":24,"max_length":"12"})") << std::optional<qint64>(12);
        QTest::newRow("key cut towards zero") << QByteArray(R"({"max":16.9})") << std::optional<qint64>(16);
        QTest::newRow("key of 1000 or more") << QByteArray(R"({"length":1000})") << none;
        // Cutting 0.5 leaves 0, which is below the smallest limit accepted.
        QTest::newRow("key below 1") << QByteArray(R"({"max":0.5})") << none;
        QTest::newRow("key not a number") << QByteArray(R"({"max":[16]})") << none;
        QTest::newRow("unknown key") << QByteArray(R"({"size":16})") << none;
        QTest::newRow("list: first that gives one")
            << QByteArray(R"([null,{"max_len":16}])") << std::optional<qint64>(16);
        // An element that gives no limit is passed over, so the search goes on to 20.
        QTest::newRow("list: a fraction gives none")
            << QByteArray(R"([{"max":0.5},20])") << std::optional<qint64>(20);
        QTest::newRow("nested lists") << QByteArray(R"([[["20"]]])") << std::optional<qint64>(20);
        QTest::newRow("empty list") << QByteArray("[]") << none;
    }
    void limitNumber()
    {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<qint64>, limit);
        QCOMPARE(SSC::limitNumber(*JSONValue::parse(value)), limit);
    }
};

QTEST_GUILESS_MAIN(TestSSCLimits)
#include "tst_ssclimits.moc"
