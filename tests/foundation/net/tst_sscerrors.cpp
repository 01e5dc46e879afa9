/*
 * Feeds JSON reply texts to the SSC error functions and compares what comes back with expected
 * strings. Qt Test runs each test slot once for every row of the slot with the same name plus
 * "_data". One test settles when a reply counts as an error and which elements its list has; the
 * other settles how an error tree becomes path, code and description. Rows share no state, so
 * their order does not matter.
 */
#include "foundation/net/SSCErrors.h"

#include <QTest>

class TestSSCErrors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void envelope_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QStringList>("listed"); // the list's elements as compact JSON
        QTest::newRow("list") << QByteArray(R"({"osc":{"error":[{"rx1/name":"locked"},[1,"a/b"]]},"rx1":{}})")
                              << true << QStringList{R"({"rx1/name":"locked"})", R"([1,"a/b"])"};
        QTest::newRow("empty list") << QByteArray(R"({"osc":{"error":[]}})") << true << QStringList{};
        // A lone tree is an error, yet the list stays empty: only an array under "error" has
        // elements to list.
        QTest::newRow("one tree") << QByteArray(R"({"osc":{"error":{"a":1}}})") << true << QStringList{};
        // Presence decides, not content, so a null "error" must still come back as a member that
        // has a value.
        QTest::newRow("null member") << QByteArray(R"({"osc":{"error":null}})") << true << QStringList{};
        QTest::newRow("no error") << QByteArray(R"({"rx1":{"name":"x"}})") << false << QStringList{};
        QTest::newRow("osc without error")
            << QByteArray(R"({"osc":{"limits":[]}})") << false << QStringList{};
        QTest::newRow("osc not an object") << QByteArray(R"({"osc":["error"]})") << false << QStringList{};
        QTest::newRow("error beside osc")
            << QByteArray(R"({"osc":{},"error":[1]})") << false << QStringList{};
        QTest::newRow("reply not an object")
            << QByteArray(R"([{"osc":{"error":[1]}}])") << false << QStringList{};
    }
    void envelope()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, error);
        QFETCH(QStringList, listed);
        // The parse result is dereferenced unchecked, so every reply in the table must be valid
        // JSON.
        const JSONValue parsed = *JSONValue::parse(reply);
        QCOMPARE(SSC::isError(parsed), error);
        // Both functions are held to the same flag, so they cannot drift apart on what an error
        // is.
        QCOMPARE(SSC::errorMember(parsed).has_value(), error);
        QStringList texts;
        for (const JSONValue& element : SSC::errorList(parsed))
            texts.append(element.encoded());
        QCOMPARE(texts, listed);
    }

    void entries_data()
    {
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QStringList>("entries"); // "path|code|description"
        QTest::newRow("array with desc") << QByteArray(R"({"rx1":{"carrier":[404,{"desc":"not found"}]}})")
                                         << QStringList{QStringLiteral("rx1/carrier|404|not found")};
        QTest::newRow("bare number") << QByteArray(R"({"rx1":{"carrier":404}})")
                                     << QStringList{QStringLiteral("rx1/carrier|404|")};
        // Without a numeric code in first place the pair gives no entry, even though a "desc" is
        // there.
        QTest::newRow("array of a word") << QByteArray(R"({"rx1":["bad",{"desc":"x"}]})") << QStringList{};
        QTest::newRow("half up") << QByteArray(R"({"a":12.5})") << QStringList{QStringLiteral("a|13|")};
        // With the row above this fixes the rounding: 12.5 becomes 13 and -2.5 becomes -3, where
        // rounding to even would give 12 and -2.
        QTest::newRow("half away from zero")
            << QByteArray(R"({"a":-2.5})") << QStringList{QStringLiteral("a|-3|")};
        QTest::newRow("number in text")
            << QByteArray(R"({"a":"404"})") << QStringList{QStringLiteral("a|404|")};
        QTest::newRow("word text") << QByteArray(R"({"a":"oops"})") << QStringList{};
        QTest::newRow("flag and null") << QByteArray(R"({"a":true,"b":null})") << QStringList{};
        QTest::newRow("too large") << QByteArray(R"({"a":1e300})") << QStringList{};
        // A description that is not text is left empty; the code is still reported.
        QTest::newRow("desc not text")
            << QByteArray(R"({"a":[310,{"desc":5}]})") << QStringList{QStringLiteral("a|310|")};
        // The escaped tab and the spaces are cut from the keys, and rx1 comes out first although
        // the text has rx2 first.
        QTest::newRow("keys trimmed, sorted order")
            << QByteArray(R"({" rx2 ":{"name":409}," rx1\t":{"name":[404]}})")
            << QStringList{QStringLiteral("rx1/name|404|"), QStringLiteral("rx2/name|409|")};
        QTest::newRow("top level code") << QByteArray("7") << QStringList{QStringLiteral("|7|")};
        // A list holds trees, read one after another in the list's order.
        QTest::newRow("list of trees")
            << QByteArray(R"([{"rx2":{"name":409}},{"rx1":{"carrier":[404,{"desc":"gone"}]}}])")
            << QStringList{QStringLiteral("rx2/name|409|"), QStringLiteral("rx1/carrier|404|gone")};
        // At the top level an array is a list of trees, not a code and description pair: 310 gives
        // an entry with an empty path, and "busy" is then a word under the key "desc", which gives
        // none.
        QTest::newRow("list of bare codes")
            << QByteArray(R"([310,{"desc":"busy"}])") << QStringList{QStringLiteral("|310|")};
        QTest::newRow("empty list") << QByteArray("[]") << QStringList{};
        QTest::newRow("deep hostile nesting")
            << QByteArray(R"({"a":{"b":{"c":{"d":[[[1]]]}}}})") << QStringList{};
        QTest::newRow("empty pair") << QByteArray(R"({"a":[]})") << QStringList{};
    }
    void entries()
    {
        QFETCH(QByteArray, tree);
        QFETCH(QStringList, entries);
        QStringList texts;
        for (const SSCError& e : SSC::errorEntries(*JSONValue::parse(tree)))
            texts.append(e.path + u'|' + QString::number(e.code) + u'|' + e.description);
        QCOMPARE(texts, entries);
    }
};

QTEST_GUILESS_MAIN(TestSSCErrors)
#include "tst_sscerrors.moc"
