/*
 * Pins down JSONValue with Qt Test: how it reads numbers, shows and encodes values, parses JSON,
 * compares, hashes and acts as a map. Most checks are tables: a slot ending in _data fills typed
 * columns, and Qt Test then runs the slot of the same name once per row, which fetches the columns
 * by name. In the tables for number readers and for parsing, a row without a result carries a
 * filler that is not compared. Encoding and parsing also check each other, as the expected JSON
 * texts are read back and compared with the value they came from.
 */
#include "foundation/data/JSONValue.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// Makes JSONValue known to the metatype system, by which addColumn and QFETCH check a column's
// type. The macro belongs at global scope, ahead of the first use.
Q_DECLARE_METATYPE(JSONValue)

// Readable values in failure messages.
char* toString(const JSONValue& v)
{
    // Numbers take their own path because encoded() is empty for NaN and the infinities, which
    // would leave the message blank. Seventeen significant digits tell any two neighbouring
    // doubles apart. The isNumber() check also keeps the dereference of doubleValue() on a filled
    // optional.
    const QString text = v.isNumber() ? QStringLiteral("number %1").arg(*v.doubleValue(), 0, 'g', 17)
                                      : QStringLiteral("kind %1 %2").arg(int(v.kind())).arg(v.encoded());
    // Qt Test releases the returned text with delete[], so it has to be a heap copy from qstrdup.
    // A pointer into the temporary byte array would dangle.
    return qstrdup(text.toUtf8().constData());
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stricter than ==: 0.0 and -0.0 differ here, so a number table checked with this can't take -0.0,
// which is written as 0 and loses its sign.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Arrays inside arrays, depth deep, the innermost empty.
JSONValue nested(int depth)
{
    // The starting value already counts as one level, which is why the loop begins at 1: nested(1)
    // is [] and nested(3) is [[[]]].
    JSONValue value = JSONValue::Array{};
    for (int i = 1; i < depth; ++i)
        value = JSONValue::array({value});
    return value;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. The
// class has no fields, so no test depends on what another left behind.
class TestJSONValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Numbers and numeric texts round to the nearest integer, halves away from zero. Booleans,
    // null, other texts, non-finite numbers and anything outside the qint64 range give no value,
    // rather than 0 or a clamped one.
    void intValue_data()
    {
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("7.5 rounds up") << JSONValue(7.5) << true << qint64(8);
        // Tells rounding away from zero from floor(x + 0.5), which would give -7.
        QTest::newRow("-7.5 rounds away from zero") << JSONValue(-7.5) << true << qint64(-8);
        // Rounding halves to even would give 2 here and -2 in the next row. The 7.5 row can't tell
        // the two rules apart, since both make it 8.
        QTest::newRow("2.5") << JSONValue(2.5) << true << qint64(3);
        QTest::newRow("-2.5") << JSONValue(-2.5) << true << qint64(-3);
        QTest::newRow("2.4999") << JSONValue(2.4999) << true << qint64(2);
        // Adding 0.5 would give 1 here; the constant just below one half gives 0.
        QTest::newRow("largest double below a half") << JSONValue(0.49999999999999994) << true << qint64(0);
        QTest::newRow("-0") << JSONValue(-0.0) << true << qint64(0);
        QTest::newRow("text 12.6") << JSONValue("12.6") << true << qint64(13);
        QTest::newRow("text -3.25") << JSONValue("-3.25") << true << qint64(-3);
        QTest::newRow("text with exponent") << JSONValue("1e3") << true << qint64(1000);
        QTest::newRow("bool true") << JSONValue(true) << false << qint64(0);
        QTest::newRow("null") << JSONValue() << false << qint64(0);
        QTest::newRow("1e19") << JSONValue(1e19) << false << qint64(0);
        QTest::newRow("NaN") << JSONValue(kNaN) << false << qint64(0);
        QTest::newRow("infinity") << JSONValue(-kInf) << false << qint64(0);
        QTest::newRow("text of letters") << JSONValue("abc") << false << qint64(0);
        QTest::newRow("text nan") << JSONValue("nan") << false << qint64(0);
        QTest::newRow("empty text") << JSONValue("") << false << qint64(0);
        // One more than the largest qint64. That maximum has no exact double and converts to 2^63,
        // so a range check written as value <= double(max) would let this through and the cast
        // would overflow.
        QTest::newRow("2^63") << JSONValue(9223372036854775808.0) << false << qint64(0);
        // Doubles just below 2^63 lie 1024 apart, so this is 2^63 - 1024, the greatest double that
        // fits.
        QTest::newRow("largest double below 2^63")
            << JSONValue(9223372036854774784.0) << true << qint64(9223372036854774784LL);
        // The lower bound is a power of two and exact as a double, so it is itself allowed: the
        // accepted range is -2^63 inclusive to 2^63 exclusive.
        QTest::newRow("-2^63") << JSONValue(-9223372036854775808.0) << true
                               << std::numeric_limits<qint64>::min();
        // Below -2^63 the spacing grows to 2048, so the nearest value outside the range is -2^63 -
        // 2048.
        QTest::newRow("next double below -2^63") << JSONValue(-9223372036854777856.0) << false << qint64(0);
    }
    void intValue()
    {
        QFETCH(JSONValue, value);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        const auto n = value.intValue();
        QCOMPARE(n.has_value(), present);
        // An empty optional must not be dereferenced. A failed QCOMPARE leaves the function, so
        // past the line above has_value() is known to equal present.
        if (present)
            QCOMPARE(*n, expected);
    }

    // A text counts as a number only if the whole of it is a finite decimal. A leading plus and a
    // missing digit before the point are accepted; spaces, trailing letters, hexadecimal and the
    // word inf are not.
    void doubleValue_data()
    {
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("expected");

        QTest::newRow("number") << JSONValue(1.5) << true << 1.5;
        QTest::newRow("text -3.25") << JSONValue("-3.25") << true << -3.25;
        QTest::newRow("text +4") << JSONValue("+4") << true << 4.0;
        QTest::newRow("text .5") << JSONValue(".5") << true << 0.5;
        QTest::newRow("bool false") << JSONValue(false) << false << 0.0;
        QTest::newRow("null") << JSONValue(nullptr) << false << 0.0;
        QTest::newRow("array") << JSONValue::array({1}) << false << 0.0;
        QTest::newRow("trailing letters") << JSONValue("12abc") << false << 0.0;
        QTest::newRow("surrounding space") << JSONValue(" 12") << false << 0.0;
        QTest::newRow("text inf") << JSONValue("inf") << false << 0.0;
        QTest::newRow("hexadecimal") << JSONValue("0x10") << false << 0.0;
        // The largest double is about 1.8e308, so this text would turn into infinity. It gives no
        // value instead.
        QTest::newRow("overflowing text") << JSONValue("1e400") << false << 0.0;
        QTest::newRow("sign only") << JSONValue("-") << false << 0.0;
    }
    void doubleValue()
    {
        QFETCH(JSONValue, value);
        QFETCH(bool, present);
        QFETCH(double, expected);
        const auto d = value.doubleValue();
        QCOMPARE(d.has_value(), present);
        if (present)
            QCOMPARE(*d, expected);
    }

    // Whole numbers below 9e15 in magnitude are written out in full; other finite numbers get at
    // most six significant digits, with an exponent where that form needs one.
    void format_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("expected");

        QTest::newRow("integral") << 42.0 << QStringLiteral("42");
        QTest::newRow("-0") << -0.0 << QStringLiteral("0");
        // Six significant digits alone would turn this into 1e+06; the whole-number path keeps it
        // readable.
        QTest::newRow("one million stays integral") << 1e6 << QStringLiteral("1000000");
        QTest::newRow("1.5") << 1.5 << QStringLiteral("1.5");
        QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
        // The text for display is lossy: 1234567.5 is cut to 1.23457e+06. Encoded JSON must not
        // use this form, as numbersReadBackExactly demands each digit that matters.
        QTest::newRow("1234567.5") << 1234567.5 << QStringLiteral("1.23457e+06");
        QTest::newRow("1e-7") << 1e-7 << QStringLiteral("1e-07");
        QTest::newRow("0.0001") << 0.0001 << QStringLiteral("0.0001");
        QTest::newRow("9e15 takes the exponent") << 9e15 << QStringLiteral("9e+15");
        // The whole-number path ends just under 9e15, which is below 2^53 (9007199254740992), so
        // every integer it covers is exact as a double.
        QTest::newRow("largest integer below 9e15")
            << 8999999999999999.0 << QStringLiteral("8999999999999999");
        QTest::newRow("its negative") << -8999999999999999.0 << QStringLiteral("-8999999999999999");
        QTest::newRow("NaN") << kNaN << QStringLiteral("nan");
        // The sign of a NaN is dropped, while that of an infinity is shown.
        QTest::newRow("-NaN") << -kNaN << QStringLiteral("nan");
        QTest::newRow("infinity") << kInf << QStringLiteral("inf");
        QTest::newRow("-infinity") << -kInf << QStringLiteral("-inf");
    }
    void format()
    {
        QFETCH(double, number);
        QFETCH(QString, expected);
        QCOMPARE(JSONValue::format(number), expected);
    }

    // Null and empty text share the same dash, and booleans appear as words, so a display string
    // can't be turned back into its value. Containers fall back to their compact JSON, with the
    // keys sorted.
    void displayString_data()
    {
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text") << JSONValue("Vocal 1") << QStringLiteral("Vocal 1");
        QTest::newRow("empty text") << JSONValue("") << QStringLiteral("\u2013");
        QTest::newRow("null") << JSONValue() << QStringLiteral("\u2013");
        QTest::newRow("true") << JSONValue(true) << QStringLiteral("jah");
        QTest::newRow("false") << JSONValue(false) << QStringLiteral("ei");
        QTest::newRow("3") << JSONValue(3) << QStringLiteral("3");
        QTest::newRow("0.1") << JSONValue(0.1) << QStringLiteral("0.1");
        QTest::newRow("1234567.5") << JSONValue(1234567.5) << QStringLiteral("1.23457e+06");
        QTest::newRow("object is compact JSON")
            << JSONValue::object({{"z", 1}, {"a", JSONValue::array({true, nullptr})}})
            << QStringLiteral(R"({"a":[true,null],"z":1})");
    }
    void displayString()
    {
        QFETCH(JSONValue, value);
        QFETCH(QString, expected);
        QCOMPARE(value.displayString(), expected);
    }

    // An empty expected text stands for a value that can't be written as JSON. The marker is
    // unambiguous, because even an empty text encodes as two quotes.
    void compactText_data()
    {
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("sorted keys, bare slash, integral 1")
            << JSONValue::object({{"b", 1}, {"a", "x/y"}}) << QStringLiteral(R"({"a":"x/y","b":1})");
        QTest::newRow("2.0") << JSONValue(2.0) << QStringLiteral("2");
        QTest::newRow("-0") << JSONValue(-0.0) << QStringLiteral("0");
        QTest::newRow("1e15") << JSONValue(1e15) << QStringLiteral("1000000000000000");
        QTest::newRow("negative integral")
            << JSONValue(-8999999999999999.0) << QStringLiteral("-8999999999999999");
        QTest::newRow("0.5") << JSONValue(0.5) << QStringLiteral("0.5");
        // JSON has no form for NaN. One such number leaves the whole document without a text,
        // instead of being replaced by null; the next row asks the same of an infinity three
        // levels down.
        QTest::newRow("array holding NaN") << JSONValue::array({1, kNaN}) << QString();
        QTest::newRow("deep infinity")
            << JSONValue::object({{"a", JSONValue::array({JSONValue::object({{"b", kInf}})})}}) << QString();
        // Quote, backslash, newline and tab use short escapes, U+0001 the numeric one, and letters
        // beyond ASCII stay as they are. The space after \x01 in the literal matters: a hex escape
        // takes in all hex digits that follow, so without it the e would become part of the
        // character.
        QTest::newRow("escapes") << JSONValue(QStringLiteral("q\"b\\n\nt\tc\x01 e\u00e4"))
                                 << QStringLiteral("\"q\\\"b\\\\n\\nt\\tc\\u0001 e\u00e4\"");
        // The units are DE00, a, D83D, D83D, DE00. The first has no high half before it and the
        // first D83D is followed by another high half, so both are escaped; the last two form
        // U+1F600. A lone half has no UTF-8 form, so the escape is what carries it through the
        // bytes.
        QTest::newRow("lone surrogates keep their escapes")
            << JSONValue(
                   QString(QString(QChar(0xDE00)) + u'a' + QChar(0xD83D) + QChar(0xD83D) + QChar(0xDE00)))
            << QStringLiteral("\"\\ude00a\\ud83d\U0001F600\"");
        // Code units order these as B (42), a (61), b (62), ä (E4), in hexadecimal. The result
        // doesn't depend on a locale, which would mix upper and lower case.
        QTest::newRow("key order is by code unit")
            << JSONValue::object({{"b", 1}, {"a", 2}, {"B", 3}, {"\u00e4", 4}})
            << QStringLiteral("{\"B\":3,\"a\":2,\"b\":1,\"\u00e4\":4}");
        QTest::newRow("scalars and empty containers")
            << JSONValue::array({nullptr, true, false, JSONValue::Array{}, JSONValue::Object{}})
            << QStringLiteral("[null,true,false,[],{}]");
        // Also a compile-time check: each of these integer types has to convert to JSONValue
        // without an ambiguous overload.
        QTest::newRow("long integer types")
            << JSONValue::array({std::size_t(3), long(-5), 7u}) << QStringLiteral("[3,-5,7]");
    }
    void compactText()
    {
        QFETCH(JSONValue, value);
        QFETCH(QString, expected);
        QCOMPARE(value.encoded(), expected);
        // The two encoders report failure differently: encoded() returns an empty string,
        // encodedBytes() an empty optional.
        QCOMPARE(value.encodedBytes().has_value(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(*value.encodedBytes(), expected.toUtf8());
            // Holds for the -0 row too: it is written as 0, and the two zeros compare equal.
            QCOMPARE(JSONValue::parse(expected), value);
        }
    }

    // The flag selects the indented form: four spaces per level, sorted keys, a bare slash, and an
    // empty object kept as {} on one line. An unencodable value still gives an empty text.
    void prettyText()
    {
        const auto value = JSONValue::object(
            {{"name", "Vocal/1"}, {"list", JSONValue::array({1, 2.5})}, {"empty", JSONValue::Object{}}});
        const QString expected = QStringLiteral("{\n"
                                                "    \"empty\": {},\n"
                                                "    \"list\": [\n"
                                                "        1,\n"
                                                "        2.5\n"
                                                "    ],\n"
                                                "    \"name\": \"Vocal/1\"\n"
                                                "}");
        QCOMPARE(value.encoded(true), expected);
        QCOMPARE(JSONValue::parse(expected), value);
        QCOMPARE(JSONValue::array({kNaN}).encoded(true), QString());
    }

    // The escaped style applies to keys as well as texts, and the parser undoes it, so both styles
    // stand for the same value. Plain is the default, and neither style makes NaN encodable.
    void escapedSlashInTextsAndKeys()
    {
        const auto value = JSONValue::object({{"/api/x", JSONValue::array({"a/b", "q/"})}});
        const QByteArray expected = "{\"\\/api\\/x\":[\"a\\/b\",\"q\\/\"]}";
        QCOMPARE(value.encodedBytes(false, JSONValue::Slash::escaped), expected);
        QCOMPARE(JSONValue::parse(expected), value);
        QCOMPARE(value.encodedBytes(false, JSONValue::Slash::plain), value.encodedBytes());
        QVERIFY(!JSONValue::array({kNaN}).encodedBytes(true, JSONValue::Slash::escaped));
    }

    void numbersReadBackExactly_data()
    {
        QTest::addColumn<double>("number");
        QTest::newRow("0.1") << 0.1;
        QTest::newRow("a third") << 1.0 / 3.0;
        QTest::newRow("9e15") << 9e15;
        // Between 2^53 and 2^54 only even integers have a double, so a wrong digit near the end
        // would read back as a neighbour.
        QTest::newRow("beyond 2^53") << 12345678901234568.0;
        QTest::newRow("tiny") << 1e-300;
        // The smallest positive double. The parser has to accept it although it refuses 1e-400,
        // which would become zero.
        QTest::newRow("subnormal") << 5e-324;
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("negative fraction") << -2.5e-7;
        // Equals 2^52 - 0.5, the largest double with a fractional part. It needs all 17 digits:
        // with 16 it would be rounded to a whole number.
        QTest::newRow("just below an integer") << 4503599627370495.5;
    }
    void numbersReadBackExactly()
    {
        QFETCH(double, number);
        const QString text = JSONValue::array({number}).encoded();
        QVERIFY(!text.contains(u' '));
        const auto back = JSONValue::parse(text);
        QVERIFY2(back && back->isArray(), qPrintable(text));
        // QCOMPARE on doubles allows a small relative error, which would hide a lost last digit;
        // comparing the bits does not.
        QVERIFY2(sameBits(*back->arrayValue()->first().doubleValue(), number), qPrintable(text));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("present");
        QTest::addColumn<JSONValue>("expected");

        QTest::newRow("empty bytes") << QByteArray() << false << JSONValue();
        QTest::newRow("only spaces") << QByteArray("  \n") << false << JSONValue();
        QTest::newRow("empty object") << QByteArray("{}") << true << JSONValue(JSONValue::Object{});
        QTest::newRow("empty array with spaces")
            << QByteArray(" [ ] ") << true << JSONValue(JSONValue::Array{});
        QTest::newRow("cut-off array") << QByteArray("[1, 2") << false << JSONValue();
        QTest::newRow("cut-off object") << QByteArray(R"({"a":)") << false << JSONValue();
        QTest::newRow("trailing comma") << QByteArray("[1,]") << false << JSONValue();
        QTest::newRow("garbage after") << QByteArray("[1] x") << false << JSONValue();
        QTest::newRow("single quotes") << QByteArray("{'a':1}") << false << JSONValue();
        QTest::newRow("NaN literal") << QByteArray("[NaN]") << false << JSONValue();
        QTest::newRow("true member") << QByteArray(R"({"on":true})") << true
                                     << JSONValue::object({{"on", true}});
        QTest::newRow("escaped slash") << QByteArray(R"(["a\/b"])") << true << JSONValue::array({"a/b"});
        QTest::newRow("unicode escape") << QByteArray(R"(["\u00e4\ud83d\ude00"])") << true
                                        << JSONValue::array({QStringLiteral("\u00e4\U0001F600")});
        // Beyond the qint64 maximum of about 9.22e18, so the parser can't keep it as an integer
        // and takes the nearest double.
        QTest::newRow("big integer becomes a double")
            << QByteArray("[12345678901234567890]") << true << JSONValue::array({12345678901234567890.0});
        QTest::newRow("nested")
            << QByteArray(R"({"d":[{"id":1,"name":"A"}],"n":null})") << true
            << JSONValue::object({{"d", JSONValue::array({JSONValue::object({{"id", 1}, {"name", "A"}})})},
                                  {"n", nullptr}});
        QTest::newRow("bare number") << QByteArray(" 42 ") << true << JSONValue(42);
        QTest::newRow("bare text") << QByteArray(R"("x")") << true << JSONValue("x");
        QTest::newRow("bare true") << QByteArray("true") << true << JSONValue(true);
        // A parsed null is a result and a failed parse is none. Only has_value() separates the
        // two, as both rows expect JSONValue().
        QTest::newRow("bare null") << QByteArray("null") << true << JSONValue();
        QTest::newRow("two bare values") << QByteArray("1,2") << false << JSONValue();
        // A reader that handled bare values by putting brackets around them would see [1],[2]
        // here, so the input itself has to be checked as a single value.
        QTest::newRow("bracket smuggling") << QByteArray("1],[2") << false << JSONValue();
        QTest::newRow("byte order mark before an array")
            << QByteArray("\xEF\xBB\xBF[1]") << true << JSONValue::array({1});
        // The mark is skipped before an array but not before a bare value. The literal is split in
        // two because \xBF followed directly by 1 would be read as one longer hex escape.
        QTest::newRow("byte order mark before a bare value") << QByteArray("\xEF\xBB\xBF"
                                                                           "1")
                                                             << false << JSONValue();
        // Inside a text the same three bytes are content and come out as U+FEFF, both before a
        // letter and before an escape.
        QTest::newRow("byte order mark opening a text stays")
            << QByteArray("[\"\xEF\xBB\xBFx\",\"\xEF\xBB\xBF\\n\"]") << true
            << JSONValue::array({QStringLiteral("\uFEFFx"), QStringLiteral("\uFEFF\n")});
        // Strict JSON wants a tab inside a text to be escaped; this parser takes the raw one and
        // keeps it.
        QTest::newRow("control character kept")
            << QByteArray("[\"a\tb\"]") << true << JSONValue::array({"a\tb"});
        QTest::newRow("unknown escape is the character")
            << QByteArray("[\"\\q\\'\"]") << true << JSONValue::array({"q'"});
        QTest::newRow("overlong UTF-8") << QByteArray("[\"\xC0\x80\"]") << false << JSONValue();
        // These bytes would decode to U+D800, half of a pair, which UTF-8 does not allow. The
        // escaped form of a half is accepted, as the compactText rows show.
        QTest::newRow("UTF-8 surrogate") << QByteArray("[\"\xED\xA0\x80\"]") << false << JSONValue();
        QTest::newRow("cut-off escape") << QByteArray(R"(["\u12"])") << false << JSONValue();
        // A digit may be missing on one side of the point, as in 1. and .5, but a leading zero or
        // a lone minus is refused in the rows below.
        QTest::newRow("lenient number forms")
            << QByteArray("[1.,.5,-.5,1E2]") << true << JSONValue::array({1, 0.5, -0.5, 100});
        QTest::newRow("leading zero") << QByteArray("[01]") << false << JSONValue();
        QTest::newRow("lone minus") << QByteArray("[-]") << false << JSONValue();
        QTest::newRow("number too large") << QByteArray("[1e400]") << false << JSONValue();
        QTest::newRow("number too small") << QByteArray("[1e-400]") << false << JSONValue();
        QTest::newRow("repeated key keeps the last")
            << QByteArray(R"({"b":1,"a":2,"b":3})") << true << JSONValue::object({{"a", 2}, {"b", 3}});
        // Repeats that are neither sorted nor adjacent still have to collapse to the last value: c
        // goes from 1 to 4 and b from 3 to 6, leaving four members.
        QTest::newRow("keys out of order, repeated apart")
            << QByteArray(R"({"c":1,"é":2,"b":3,"c":4,"ab":5,"b":6})") << true
            << JSONValue::object({{"ab", 5}, {"b", 6}, {"c", 4}, {QStringLiteral("é"), 2}});
        // The deepest nesting accepted; one level more gives no value.
        QTest::newRow("1024 nested arrays")
            << QByteArray(1024, '[') + QByteArray(1024, ']') << true << nested(1024);
        QTest::newRow("1025 nested arrays")
            << QByteArray(1025, '[') + QByteArray(1025, ']') << false << JSONValue();
    }
    void parse()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, present);
        QFETCH(JSONValue, expected);
        const auto parsed = JSONValue::parse(input);
        QCOMPARE(parsed.has_value(), present);
        if (!present)
            return;
        QCOMPARE(parsed->kind(), expected.kind());
        QCOMPARE(*parsed, expected);
        // The QString overload must agree with the one for bytes. Only accepted inputs get this
        // far: fromUtf8 replaces malformed bytes, so for the rows with bad UTF-8 the two overloads
        // would be given different texts.
        QCOMPARE(JSONValue::parse(QString::fromUtf8(input)), parsed);
    }

    // Holds in both directions: true has no number and 1 has no boolean, whether read through the
    // typed readers or compared with ==.
    void trueIsABooleanNeverANumber()
    {
        const auto v = JSONValue::parse(QByteArray(R"({"on":true,"n":1})"));
        QVERIFY(v);
        QVERIFY((*v)["on"]->isBool());
        QCOMPARE((*v)["on"]->boolValue(), std::optional<bool>(true));
        QVERIFY(!(*v)["on"]->doubleValue());
        QVERIFY((*v)["n"]->isNumber());
        QVERIFY(!(*v)["n"]->boolValue());
        QVERIFY(JSONValue(true) != JSONValue(1));
    }

    // A reader asked for the wrong kind gives an empty optional, and so does a key lookup on
    // something that is no object. Numeric texts do read as numbers through doubleValue(), but
    // stringValue() never does the reverse.
    void readers()
    {
        const auto obj = JSONValue::object({{"a", 1}, {"s", "t"}});
        QCOMPARE(obj["a"], std::optional<JSONValue>(JSONValue(1)));
        QVERIFY(!obj["missing"]);
        QVERIFY(!obj["A"]); // keys are case-sensitive
        QVERIFY(!JSONValue::array({1})["a"]);
        QVERIFY(!JSONValue("a")["a"]);
        QCOMPARE(obj["s"]->stringValue(), std::optional<QString>(QStringLiteral("t")));
        QVERIFY(!JSONValue(1).stringValue()); // numbers are not turned into text
        QVERIFY(!obj.arrayValue());
        QCOMPARE(obj.objectValue()->size(), 2);
        QVERIFY(JSONValue(nullptr).isNull());
        QVERIFY(!JSONValue("").isNull());
    }

    void readersInPlace()
    {
        const auto obj = JSONValue::object({{"b", JSONValue::array({1, 2})}, {"a", 1}});
        // Pointers into the value itself, not copies of it.
        const JSONValue* b = obj.member(QStringLiteral("b"));
        QVERIFY(b);
        QCOMPARE(b, obj.member(QStringLiteral("b")));
        QCOMPARE(b->elements()->size(), 2);
        QCOMPARE(b->elements(), b->elements());
        QVERIFY(!obj.member(QStringLiteral("B")));
        QVERIFY(!obj.member(QStringLiteral("c")));
        QVERIFY(!b->member(QStringLiteral("0")));
        QVERIFY(!obj.elements());
        // For the wrong kind, members() gives an empty range that can be looped over unchecked,
        // while elements() and member() give a null pointer that must be tested first.
        QVERIFY(JSONValue("a").members().empty());
        QVERIFY(b->members().empty());
        QStringList keys;
        for (const auto& [key, value] : obj.members())
            keys.append(key);
        QCOMPARE(keys, (QStringList{"a", "b"}));
        // Members lie in key order, so b is at index 1 although it was given first, and its value
        // is the very one member() pointed to.
        QCOMPARE(&obj.members()[1].second, b);
    }

    void duplicateKeyKeepsLastValue()
    {
        const auto v = JSONValue::object({{"a", 1}, {"b", 2}, {"a", 3}});
        QCOMPARE(v.objectValue()->size(), 2);
        QCOMPARE(v["a"], std::optional<JSONValue>(JSONValue(3)));
    }

    void objectIsAMapInKeyOrder()
    {
        // The initializer already merges the repeated b, leaving a=2 and b=5; the later insert of
        // a then replaces 2 with 4.
        JSONValue::Object o{{"b", 1}, {"a", 2}, {"b", 5}};
        o.insert("c", 3);
        o.insert("a", 4);
        // Looking up a missing key through the non-const operator[] inserts it with null, so this
        // bare expression adds a member.
        o["ab"];
        QCOMPARE(o.keys(), (QStringList{"a", "ab", "b", "c"}));
        QCOMPARE(o.values(), (QList<JSONValue>{4, nullptr, 5, 3}));
        QVERIFY(o.contains("ab"));
        QVERIFY(o.value("ab").isNull());
        QCOMPARE(o.value("x", JSONValue("none")), JSONValue("none"));
        QStringList walked;
        for (const auto [key, value] : JSONValue(o).objectValue()->asKeyValueRange())
            walked.append(key + u'=' + value.displayString());
        QCOMPARE(walked, (QStringList{"a=4", "ab=\u2013", "b=5", "c=3"}));
        // The key aa is absent and sorts between a and ab, so the lower bound is ab. The upper
        // bound of ab skips ab itself and lands on b.
        QCOMPARE(o.lowerBound("aa").key(), QStringLiteral("ab"));
        QCOMPARE(o.upperBound("ab").key(), QStringLiteral("b"));
        QVERIFY(o.constFind("aa") == o.cend());
        QCOMPARE(o.remove("b"), 1);
        QCOMPARE(o.remove("b"), 0);
        QCOMPARE(o.take("c"), JSONValue(3));
        o.find("a").value() = JSONValue("x");
        // With b and c gone, only a and ab are left. erase() returns the position after the
        // removed member, which is ab.
        QCOMPARE(o.erase(o.constFind("a")).key(), QStringLiteral("ab"));
        QCOMPARE(JSONValue(o), JSONValue::object({{"ab", nullptr}}));
    }

    void objectCopiesAreIndependent()
    {
        const JSONValue doc = JSONValue::object({{"a", 1}, {"b", 2}});
        JSONValue::Object copy = *doc.objectValue();
        // Taken before the first write, so that if copies share storage, writing through begin()
        // must separate from this copy as well as from doc.
        const JSONValue::Object untouched = copy;
        *copy.begin() = JSONValue(7);
        copy["c"] = 3;
        copy.remove("b");
        QCOMPARE(doc.encoded(), QStringLiteral(R"({"a":1,"b":2})"));
        QCOMPARE(JSONValue(untouched), doc);
        QCOMPARE(JSONValue(copy).encoded(), QStringLiteral(R"({"a":7,"c":3})"));
    }

    void equalityAndHash_data()
    {
        QTest::addColumn<JSONValue>("a");
        QTest::addColumn<JSONValue>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("1 and text 1") << JSONValue(1) << JSONValue("1") << false;
        QTest::newRow("true and 1") << JSONValue(true) << JSONValue(1) << false;
        QTest::newRow("null and empty text") << JSONValue() << JSONValue("") << false;
        QTest::newRow("int and double") << JSONValue(3) << JSONValue(3.0) << true;
        QTest::newRow("0 and -0") << JSONValue(0.0) << JSONValue(-0.0) << true;
        // NaN is unequal even to itself, so a value holding one doesn't equal its own copy.
        QTest::newRow("NaN and NaN") << JSONValue(kNaN) << JSONValue(kNaN) << false;
        QTest::newRow("member order")
            << JSONValue::object({{"a", 1}, {"b", JSONValue::array({"x", 2})}})
            << JSONValue::object({{"b", JSONValue::array({"x", 2})}, {"a", 1}}) << true;
        QTest::newRow("different member value")
            << JSONValue::object({{"a", 1}}) << JSONValue::object({{"a", 2}}) << false;
        QTest::newRow("extra member")
            << JSONValue::object({{"a", 1}}) << JSONValue::object({{"a", 1}, {"b", nullptr}}) << false;
        QTest::newRow("element order") << JSONValue::array({1, 2}) << JSONValue::array({2, 1}) << false;
        // U+00E9 and e followed by U+0301 are the same letter in Unicode's canonical sense.
        // Equality, and so the hash, must see through the spelling; the nested row below asks this
        // inside an object too.
        QTest::newRow("composed and decomposed")
            << JSONValue(QStringLiteral("Caf\u00e9")) << JSONValue(QStringLiteral("Cafe\u0301")) << true;
        // The dot below and the acute attach at different places, so their order carries no
        // meaning and both spellings are equal.
        QTest::newRow("canonical order of marks") << JSONValue(QStringLiteral("a\u0323\u0301"))
                                                  << JSONValue(QStringLiteral("a\u0301\u0323")) << true;
        QTest::newRow("nested texts") << JSONValue::object({{"n", QStringLiteral("\u00f5")}})
                                      << JSONValue::object({{"n", QStringLiteral("o\u0303")}}) << true;
        QTest::newRow("case differs") << JSONValue("a") << JSONValue("A") << false;
    }
    void equalityAndHash()
    {
        QFETCH(JSONValue, a);
        QFETCH(JSONValue, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        QCOMPARE(a != b, !equal);
        // Equal values must hash alike, with any seed, or hash containers would lose them. Unequal
        // values may collide, so nothing is asked of their hashes.
        if (equal) {
            QCOMPARE(qHash(a), qHash(b));
            QCOMPARE(qHash(a, 7), qHash(b, 7));
            QCOMPARE(std::hash<JSONValue>{}(a), std::hash<JSONValue>{}(b));
        }
    }

    void valuesServeAsSetMembers()
    {
        QSet<JSONValue> set{JSONValue(1),
                            JSONValue("1"),
                            JSONValue(1.0),
                            JSONValue(true),
                            JSONValue::object({{"x", 1}, {"y", 2}}),
                            JSONValue::object({{"y", 2}, {"x", 1}})};
        // Six entries make four members: 1 and 1.0 are one value, as are the two objects that
        // differ only in member order, while the text 1 and true stay apart.
        QCOMPARE(set.size(), 4);
        QVERIFY(set.contains(JSONValue(1.0)));
        QVERIFY(set.contains(JSONValue::object({{"y", 2}, {"x", 1}})));
    }

    void copiesAreIndependentValues()
    {
        JSONValue a = JSONValue::object({{"k", JSONValue::array({1, 2})}});
        const JSONValue b = a;
        a = JSONValue(5);
        QCOMPARE(b.encoded(), QStringLiteral(R"({"k":[1,2]})"));
    }
};

// Runs the tests under a core application, without a GUI. The moc output has to be included after
// the class, because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestJSONValue)
#include "tst_jsonvalue.moc"
