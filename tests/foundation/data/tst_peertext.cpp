/*
 * Checks how PeerText cleans text that came from a peer, both as plain strings and inside JSON
 * trees. Cleaning drops control characters, direction overrides and invisible characters; line
 * breaks, tabs and direction marks go too unless the layout is to be kept. On a JSON tree the
 * choice is made per text: keys and members with a name-like key lose their layout, other texts
 * keep it. parseJSON replaces malformed UTF-8 inside texts, parses, and cleans the result, and the
 * tests compare that with trees built by JSONValue itself. Several checks also clean a result
 * again to show that a second pass changes nothing.
 */
#include "foundation/data/PeerText.h"

#include <QTest>

class TestPeerText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The dropped column is the default result and kept the one with Layout::keep. They differ
    // only in rows that contain line breaks, tabs or direction marks.
    void clean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Vocal 1"
                               << "Vocal 1"
                               << "Vocal 1";
        // QStringLiteral takes its length from the array, so the NULs are part of the text; a
        // conversion from a plain C string would stop at the first one.
        QTest::newRow("NUL inside and at the end") << QStringLiteral("Vo\u0000cal\u0000") << "Vocal"
                                                   << "Vocal";
        // Only the escape character itself goes. The rest of the sequence, [31m, is ordinary text
        // and stays visible.
        QTest::newRow("escape, bell, DEL, C1")
            << QStringLiteral("\u001b[31mA\u0007\u007f\u0085\u009fB") << "[31mAB"
            << "[31mAB";
        QTest::newRow("layout") << QStringLiteral("a\r\nb\tc\u2028d") << "abcd"
                                << QStringLiteral("a\r\nb\tc\u2028d");
        // U+00A0 comes right after the last C1 control, U+009F, so this row also guards the upper
        // edge of that range.
        QTest::newRow("letters beyond Latin-1 and a pair stay")
            << QStringLiteral("Ää \u00a0€ \U0001F3A4") << QStringLiteral("Ää \u00a0€ \U0001F3A4")
            << QStringLiteral("Ää \u00a0€ \U0001F3A4");
        QTest::newRow("nothing but controls") << QStringLiteral("\u0000\u0001\u001f") << ""
                                              << "";
        QTest::newRow("an override closed") << QStringLiteral("Q6a\u202eQ6b\u202cQ6c") << "Q6aQ6bQ6c"
                                            << "Q6aQ6bQ6c";
        QTest::newRow("an override left open") << QStringLiteral("Main\u202eStage") << "MainStage"
                                               << "MainStage";
        QTest::newRow("embeddings, isolates, the byte order mark")
            << QStringLiteral("\ufeff\u202aa\u202bb\u202dc\u2066d\u2067e\u2068f\u2069\ufeff") << "abcdef"
            << "abcdef";
        // Tests the edges of the ranges. U+2065, U+FEFE and U+202F border on dropped characters
        // and stay; U+206A and U+FEFF go in both modes; U+2029 and the three direction marks go
        // only when the layout is dropped.
        QTest::newRow("their neighbours stay, the marks only over lines")
            << QStringLiteral("\u2029x\u200e\u200f\u061c\u2065\u206a\ufeffy\ufefe\u202f")
            << QStringLiteral("x\u2065y\ufefe\u202f")
            << QStringLiteral("\u2029x\u200e\u200f\u061c\u2065y\ufefe\u202f");
        QTest::newRow("marks that turn the digits around")
            << QStringLiteral("K07a \u200f1 2 3\u200f K07b \u061c4\u200e") << "K07a 1 2 3 K07b 4"
            << QStringLiteral("K07a \u200f1 2 3\u200f K07b \u061c4\u200e");
        QTest::newRow("characters no one sees")
            << QStringLiteral("M\u200bi\u2060c\u00ad\u034f\u180e\u206a\u206f\ufff9\ufffa\ufffb1") << "Mic1"
            << "Mic1";
        // Here too the characters next to the dropped ones must survive, such as U+00AC and U+00AE
        // around the soft hyphen U+00AD. U+2069 is the exception: it closes an isolate and is
        // dropped itself.
        QTest::newRow("their neighbours stay")
            << QStringLiteral("\u200a\u2061\u2069x\u180d\u180f\u00ac\u00ae\u034e\u0350\ufff8\ufffc")
            << QStringLiteral("\u200a\u2061x\u180d\u180f\u00ac\u00ae\u034e\u0350\ufff8\ufffc")
            << QStringLiteral("\u200a\u2061x\u180d\u180f\u00ac\u00ae\u034e\u0350\ufff8\ufffc");
        // Joiners are invisible too, but dropping them changes what is seen: U+200D fuses the
        // three figures into one picture, and U+200C keeps two letters from connecting.
        QTest::newRow("the joiners stay")
            << QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467 \u0645\u06cc\u200c\u062e")
            << QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467 \u0645\u06cc\u200c\u062e")
            << QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467 \u0645\u06cc\u200c\u062e");
        // A black flag, tag characters and the closing U+E007F together form one flag, so the
        // sequence is kept only as a whole. The second flag is a pair of regional indicators.
        QTest::newRow("flags stay, the tag sequence's whole")
            << QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F "
                              "\U0001F1EA\U0001F1EA")
            << QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F "
                              "\U0001F1EA\U0001F1EA")
            << QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F "
                              "\U0001F1EA\U0001F1EA");
        // Tags go when no flag precedes them, when the closing tag is missing, and when the
        // closing tag follows the flag with nothing between. The flag itself stays in each case.
        QTest::newRow("tags outside a flag go")
            << QStringLiteral("A\U000E0041\U000E007FB\U000E0001\U000E0000 "
                              "\U0001F3F4\U000E0067\U000E0062 \U0001F3F4\U000E007F x\U000E0067\U000E007F")
            << QStringLiteral("AB \U0001F3F4 \U0001F3F4 x") << QStringLiteral("AB \U0001F3F4 \U0001F3F4 x");
        // Escapes in JSON keep lone halves of a pair: what stood between two
        // is gone, and so is the tag character they then make.
        const QString halves = QString(QChar(0xDB40)) + QChar(0x200B) + QChar(0xDC41) + u'z';
        // Dropping U+200B brings DB40 and DC41 together as U+E0041, a tag outside a flag. Judging
        // each character only by its neighbours in the input would leave that tag in the result.
        QTest::newRow("halves of a pair that join into a tag") << halves << "z"
                                                               << "z";
    }
    void clean()
    {
        QFETCH(QString, text);
        QFETCH(QString, dropped);
        QFETCH(QString, kept);
        QCOMPARE(PeerText::clean(text), dropped);
        QCOMPARE(PeerText::clean(text, PeerText::Layout::keep), kept);
        // isClean answers for the default mode: a text with a line break is not clean, even though
        // Layout::keep would leave it as it is.
        QCOMPARE(PeerText::isClean(text), text == dropped);
        QVERIFY(PeerText::isClean(dropped));
    }

    // Texts keep their layout, keys drop it; the tree's shape and its other
    // values stay as they came.
    void cleanJSON()
    {
        // In the raw literals the escapes reach the parser as written, so the control characters
        // exist only after parsing and cleaning has to follow it. In the first key the escape
        // takes four digits, and the 1 after them stays, giving rx1. A text or key that shrinks to
        // nothing or changes doesn't remove its member.
        const std::optional<JSONValue> tree = PeerText::parseJSON(
            QByteArray(R"({"rx\u00001":{"name":"Vo\u0000x","log":"a\nb","gain":12,"on":true,"none":null},)"
                       R"("list":["\u0001x",[{"k\u0002":"\u0003"}]]})"));
        QVERIFY(tree);
        const std::optional<JSONValue> expected = JSONValue::parse(QByteArray(
            R"({"rx1":{"name":"Vox","log":"a\nb","gain":12,"on":true,"none":null},"list":["x",[{"k":""}]]})"));
        QCOMPARE(*tree, *expected);
        QCOMPARE(PeerText::clean(*expected), *expected);
        QVERIFY(!PeerText::parseJSON(QByteArray("{\"a\":")));
    }

    // A peer's stray bytes read as replaced, wherever they stand in a text:
    // the rest of the answer stays; outside a text they are still no JSON,
    // and valid bytes are read as they are.
    void invalidUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name"); // empty: no JSON
        // The expected name comes from QString::fromUtf8, so the number of replacement characters
        // per malformed run has to match Qt's own decoding.
        QTest::newRow("stray, overlong and surrogate bytes")
            << QByteArray("{\"name\":\"K14a\xff\xfe\xc0\xafK14b\xed\xa0\x80K14c\",\"n\":1}")
            << QString::fromUtf8("K14a\xff\xfe\xc0\xafK14b\xed\xa0\x80K14c");
        // E2 82 starts a sequence of three bytes. The quote after it must not be swallowed as the
        // third, or the text would never end.
        QTest::newRow("a sequence cut short before the quote")
            << QByteArray("{\"name\":\"Vox\xe2\x82\",\"n\":1}") << QString::fromUtf8("Vox\xe2\x82");
        // The same care for a backslash: F0 announces four bytes, but the escape behind it has to
        // survive and still read as ä.
        QTest::newRow("before an escape")
            << QByteArray("{\"name\":\"a\xf0\\u00e4\",\"n\":1}") << QStringLiteral("a\ufffd\u00e4");
        // The damaged key becomes a different key with a replacement character in it, so it
        // doesn't collide with the real name member.
        QTest::newRow("in a key") << QByteArray("{\"na\xffme\":\"x\",\"name\":\"Vox\",\"n\":1}")
                                  << QStringLiteral("Vox");
        QTest::newRow("after a byte order mark")
            << QByteArray("\xef\xbb\xbf{\"name\":\"\x80\",\"n\":1}") << QStringLiteral("\ufffd");
        QTest::newRow("valid, accented and beyond the plane")
            << QByteArray("{\"name\":\"\xc3\x84\xe2\x82\xac\xf0\x9f\x8e\xa4\",\"n\":1}")
            << QStringLiteral("Ä€\U0001F3A4");
        QTest::newRow("outside a text") << QByteArray("{\"name\":\"Vox\",\xff\"n\":1}") << QString();
        QTest::newRow("a number") << QByteArray("{\"name\":\"Vox\",\"n\":1\xff}") << QString();
    }
    void invalidUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const std::optional<JSONValue> value = PeerText::parseJSON(bytes);
        QCOMPARE(value.has_value(), !name.isEmpty());
        if (!value)
            return;
        QCOMPARE((*value)["name"], JSONValue(name));
        QCOMPARE((*value)["n"], JSONValue(1));
        QVERIFY(PeerText::validUtf8(bytes).isValidUtf8());
        // Files of the application's own stay strict.
        QCOMPARE(JSONValue::parse(bytes).has_value(), QByteArrayView(bytes).isValidUtf8());
    }

    // A member that names, labels or identifies something is shown on one
    // line: its text drops the layout characters too, at any depth and
    // whatever blanks or case its key has; other texts keep them.
    void oneLineMembers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("name") << "name" << QStringLiteral("Line\r\nBreak") << "LineBreak";
        // The word counts at the end of a longer key, as in deviceName, portLabel and
        // deviceVersion; the nameList row shows that it doesn't count at the start.
        QTest::newRow("station name")
            << "deviceName" << QStringLiteral("Main\u001b[2JStage\r\nLeft\t1") << "Main[2JStageLeft1";
        QTest::newRow("label") << "portLabel" << QStringLiteral("In\u2028put 1") << "Input 1";
        QTest::newRow("model") << "model" << QStringLiteral("AD4Q\u2029") << "AD4Q";
        QTest::newRow("product") << "product" << QStringLiteral("EW-DX\n2") << "EW-DX2";
        QTest::newRow("serial") << "serial" << QStringLiteral("12\t34") << "1234";
        QTest::newRow("type") << "type" << QStringLiteral("SK\rM") << "SKM";
        QTest::newRow("version") << "deviceVersion" << QStringLiteral("1.4\n") << "1.4";
        QTest::newRow("blanks and case") << " SERIAL " << QStringLiteral("12\n34") << "1234";
        // The key matches only once its NUL is gone, so keys must be cleaned before deciding how
        // to treat their values.
        QTest::newRow("a key cleaned first")
            << QStringLiteral("na\u0000me") << QStringLiteral("A\nB") << "AB";
        QTest::newRow("a name turned around")
            << "name" << QStringLiteral("Q6a\u202eQ6b\u202c\r\nQ6c") << "Q6aQ6bQ6c";
        QTest::newRow("several lines")
            << "note" << QStringLiteral("a\r\nb\u0000") << QStringLiteral("a\r\nb");
        QTest::newRow("several lines, an override")
            << "note" << QStringLiteral("a\u202e\nb") << QStringLiteral("a\nb");
        QTest::newRow("name not last") << "nameList" << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    }
    void oneLineMembers()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, cleaned);
        // Puts the member inside an object, in an array, in another object, so that the rule is
        // tested below the top level.
        const auto nested = [&key](const QString& text) {
            return JSONValue::object({{"rx1", JSONValue::array({JSONValue::object({{key, text}})})}});
        };
        const JSONValue received = nested(value);
        const JSONValue expected = JSONValue::object(
            {{"rx1", JSONValue::array({JSONValue::object({{PeerText::clean(key), cleaned}})})}});
        QCOMPARE(PeerText::clean(received), expected);
        QCOMPARE(PeerText::clean(expected), expected);
        // Takes the same tree through bytes: the encoder writes control characters as escapes, and
        // parseJSON has to arrive at the same result as cleaning the tree directly.
        QCOMPARE(PeerText::parseJSON(*received.encodedBytes()), std::optional(expected));
        // Under a one-line key, a value that is no text keeps its own texts' layout.
        const JSONValue inner = JSONValue::object({{key, JSONValue::object({{"note", "a\nb"}})}});
        // Compares by position rather than by key, because cleaning may have changed the key, as
        // it does for the one with a NUL.
        QCOMPARE(PeerText::clean(inner).members().front().second, inner.members().front().second);
    }
};

QTEST_MAIN(TestPeerText)
#include "tst_peertext.moc"
