/*
 * Checks the pure text side of the Shure protocol: cutting messages out of a buffer, splitting a
 * message into type, channel, key and value, reading numbers and switches, and building commands.
 * The data follow the path of an answer: extract() takes the complete messages out of the buffer,
 * message() splits one of them, and the value readers interpret its text. Text that cannot be read
 * gives an empty optional, not a default. The last test closes the circle by parsing a command
 * that was just built.
 */
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMParse.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

using OptInt = std::optional<int>;
using OptBool = std::optional<bool>;

class TestPSMParse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row has two results, the messages and what is left in the buffer. What is left is
    // either empty or starts at the "<" of an unfinished message, so the caller can append the
    // next read to it.
    void extract_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("rest");
        QTest::newRow("junk, one message and the start of the next")
            << "junk< REP 1 CHAN_NAME {A} >\r\n< REP 1 FREQ" << QStringList{" REP 1 CHAN_NAME {A} "}
            << "< REP 1 FREQ";
        QTest::newRow("the rest of it completes")
            << "< REP 1 FREQUENCY 518000 >" << QStringList{" REP 1 FREQUENCY 518000 "} << "";
        QTest::newRow("no '<' empties the buffer") << "REP 1 X y >\r\n" << QStringList{} << "";
        QTest::newRow("text before an unfinished message is dropped")
            << "abc< REP" << QStringList{} << "< REP";
        QTest::newRow("an unfinished message at the start is kept")
            << "< REP 1" << QStringList{} << "< REP 1";
        QTest::newRow("two messages and a third begun")
            << "<a  b><c>\r\n<d" << QStringList{"a  b", "c"} << "<d";
        // Only ">" ends a message. A second "<" does not start a new one, so "<a<b>" gives "a<b".
        QTest::newRow("'<' inside a message is text") << "<a<b>" << QStringList{"a<b"} << "";
        // "<>" counts as a message with empty text and is not skipped, so whoever takes the list
        // must cope with an empty entry.
        QTest::newRow("empty message") << "<>" << QStringList{""} << "";
        QTest::newRow("'>' before any '<' is dropped") << "> x <y>" << QStringList{"y"} << "";
        QTest::newRow("empty buffer") << "" << QStringList{} << "";
    }
    void extract()
    {
        QFETCH(QString, buffer);
        QFETCH(QStringList, messages);
        QFETCH(QString, rest);
        // extract() changes the buffer it is given. The messages must be taken first, since only
        // then does the buffer hold the rest that the next line compares.
        QCOMPARE(PSMParse::extract(buffer), messages);
        QCOMPARE(buffer, rest);
    }

    void extractIsLinearOverABurst()
    {
        // 5000 messages and an unfinished one: all out in order, the tail kept.
        QString buffer;
        for (int i = 0; i < 5000; ++i)
            buffer += QStringLiteral("< SAMPLE 1 AUDIO_IN_LVL_L %1 >").arg(i);
        buffer += QStringLiteral("< REP 2");
        const QStringList messages = PSMParse::extract(buffer);
        QCOMPARE(messages.size(), 5000);
        QCOMPARE(messages.first(), QStringLiteral(" SAMPLE 1 AUDIO_IN_LVL_L 0 "));
        QCOMPARE(messages.last(), QStringLiteral(" SAMPLE 1 AUDIO_IN_LVL_L 4999 "));
        QCOMPARE(buffer, QStringLiteral("< REP 2"));
    }

    // The rows with false fill the other columns with placeholders, which message() does not
    // compare.
    void message_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("type");
        QTest::addColumn<OptInt>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A typed empty optional: a column takes only the exact type it was declared with, so
        // std::nullopt would not fit here.
        const OptInt none;
        QTest::newRow("braced channel value")
            << " REP 1 CHAN_NAME {Lead Vox } " << true << "REP" << OptInt(1) << "CHAN_NAME"
            << "Lead Vox";
        QTest::newRow("device value")
            << "REP DEVICE_NAME {Stage Left}" << true << "REP" << none << "DEVICE_NAME"
            << "Stage Left";
        // The value stays text, so the leading zero survives. Turning it into a number is left to
        // intValue().
        QTest::newRow("digits with leading zeros")
            << "REP 2 FREQUENCY 018000" << true << "REP" << OptInt(2) << "FREQUENCY"
            << "018000";
        // The spacing depends on the channel: without one, the run of blanks in "1.2.3    build 7"
        // shrinks to a single blank; after one, "a   b" stays as it came.
        QTest::newRow("several words without a channel join with one blank")
            << "REP FW_VER 1.2.3    build 7" << true << "REP" << none << "FW_VER"
            << "1.2.3 build 7";
        QTest::newRow("several words after a channel keep their spacing")
            << "REP 1 X a   b" << true << "REP" << OptInt(1) << "X"
            << "a   b";
        QTest::newRow("lower case type and key")
            << "rep 1 chan_name {x}" << true << "REP" << OptInt(1) << "CHAN_NAME"
            << "x";
        QTest::newRow("error reply") << "rep err" << true << "REP" << none << "ERR"
                                     << "";
        QTest::newRow("line ends around it") << "\r\n REP 1 RF_MUTE ON \r\n"
                                             << true << "REP" << OptInt(1) << "RF_MUTE"
                                             << "ON";
        QTest::newRow("key without value") << "REP 1 X" << true << "REP" << OptInt(1) << "X"
                                           << "";
        // Any whole number that fits an int is taken as the channel, signed ones included. No
        // range is checked, so "-1" comes through as channel -1 and the caller has to judge it.
        QTest::newRow("plus sign channel") << "REP +1 X" << true << "REP" << OptInt(1) << "X"
                                           << "";
        QTest::newRow("negative channel") << "REP -1 X" << true << "REP" << OptInt(-1) << "X"
                                          << "";
        QTest::newRow("decimal second word is the key") << "REP 1.5 X" << true << "REP" << none << "1.5"
                                                        << "X";
        // 99999999999 is above 2147483647, so it is no channel. The word moves up to be the key,
        // and X becomes the value.
        QTest::newRow("channel beyond int is the key")
            << "REP 99999999999 X" << true << "REP" << none << "99999999999"
            << "X";
        // Taking the outermost pair lets a name contain braces of its own. The price is that "{a}
        // {b}" reads as the one value "a} {b".
        QTest::newRow("from the first '{' to the last '}'")
            << "REP 1 CHAN_NAME {a} {b}" << true << "REP" << OptInt(1) << "CHAN_NAME"
            << "a} {b";
        QTest::newRow("empty braces") << "REP 1 CHAN_NAME {}" << true << "REP" << OptInt(1) << "CHAN_NAME"
                                      << "";
        QTest::newRow("unclosed brace stays")
            << "REP 1 CHAN_NAME {abc" << true << "REP" << OptInt(1) << "CHAN_NAME"
            << "{abc";
        QTest::newRow("blanks inside braces kept, at the edges dropped")
            << "REP 1 CHAN_NAME {  A  B  }" << true << "REP" << OptInt(1) << "CHAN_NAME"
            << "A  B";
        // Words are split at blanks only. "REP\t1" therefore stays one word, the type, and X is
        // the key.
        QTest::newRow("tab is no separator") << "REP\t1 X" << true << "REP\t1" << none << "X"
                                             << "";
        QTest::newRow("one word") << "REP" << false << "" << none << ""
                                  << "";
        // With a channel present a third word is needed for the key. A braced value does not serve
        // as one, as the next row shows.
        QTest::newRow("type and number") << "REP 1" << false << "" << none << ""
                                         << "";
        QTest::newRow("type, number and braced value") << "REP 1 {x}" << false << "" << none << ""
                                                       << "";
        QTest::newRow("empty") << "  " << false << "" << none << ""
                               << "";
    }
    void message()
    {
        QFETCH(QString, line);
        QFETCH(bool, parses);
        const auto m = PSMParse::message(line);
        QCOMPARE(m.has_value(), parses);
        // Dereferencing an empty optional is undefined, so rows that do not parse stop here.
        if (!parses)
            return;
        QFETCH(QString, type);
        QFETCH(OptInt, channel);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(m->type, type);
        QCOMPARE(m->channel, channel);
        QCOMPARE(m->key, key);
        QCOMPARE(m->value, value);
    }

    void intValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptInt>("expected");
        QTest::newRow("leading zeros and blanks") << " 042 " << OptInt(42);
        QTest::newRow("plus") << "+6" << OptInt(6);
        QTest::newRow("plus and zeros") << "+05" << OptInt(5);
        // Plus signs are taken out wherever they stand, so "1+2" reads as 12; it is neither added
        // up nor refused.
        QTest::newRow("plus inside") << "1+2" << OptInt(12);
        QTest::newRow("negative") << "-18" << OptInt(-18);
        QTest::newRow("tab") << "\t7" << OptInt(7);
        QTest::newRow("unit") << "5 dB" << OptInt();
        QTest::newRow("decimal") << "4.5" << OptInt();
        QTest::newRow("lone minus") << "-" << OptInt();
        QTest::newRow("empty") << "" << OptInt();
        // One above the largest int, so the result is empty and not wrapped round. The smallest
        // int, in the next row, still fits.
        QTest::newRow("beyond int") << "2147483648" << OptInt();
        QTest::newRow("int minimum") << "-2147483648" << OptInt(std::numeric_limits<int>::min());
        // An Arabic-Indic three: a digit in Unicode, but only 0 to 9 are read as numbers.
        QTest::newRow("non-ASCII digits") << "٣" << OptInt();
    }
    void intValue()
    {
        QFETCH(QString, text);
        QFETCH(OptInt, expected);
        QCOMPARE(PSMParse::intValue(text), expected);
    }

    void boolValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptBool>("expected");
        QTest::newRow("muted with blanks") << " muted " << OptBool(true);
        QTest::newRow("ON") << "ON" << OptBool(true);
        QTest::newRow("1") << "1" << OptBool(true);
        QTest::newRow("true") << "true" << OptBool(true);
        QTest::newRow("mute") << "Mute" << OptBool(true);
        // The whole word is compared, without regard to case: "Unmute" contains "mute" and still
        // means false.
        QTest::newRow("Unmute") << "Unmute" << OptBool(false);
        QTest::newRow("unmuted") << "UNMUTED" << OptBool(false);
        QTest::newRow("off") << "off" << OptBool(false);
        QTest::newRow("0") << "0" << OptBool(false);
        // Only 0 and 1 count as switches. Other numbers give an empty optional, not true.
        QTest::newRow("2") << "2" << OptBool();
        QTest::newRow("empty") << "" << OptBool();
    }
    void boolValue()
    {
        QFETCH(QString, text);
        QFETCH(OptBool, expected);
        QCOMPARE(PSMParse::boolValue(text), expected);
    }

    void commands()
    {
        using namespace PSMCommand;
        QCOMPARE(request(get(QStringLiteral("DEVICE_NAME"))), QStringLiteral("< GET DEVICE_NAME >\r\n"));
        QCOMPARE(request(get(2, QStringLiteral("FREQUENCY"))), QStringLiteral("< GET 2 FREQUENCY >\r\n"));
        // A frequency is padded with zeros to six digits, so 74125 becomes 074125. Group and
        // channel get two digits each: 1 and 5 become "01,05".
        QCOMPARE(set(1, QStringLiteral("FREQUENCY"), frequency(74125)),
                 QStringLiteral("SET 1 FREQUENCY 074125"));
        QCOMPARE(set(1, QStringLiteral("GROUP_CHAN"), groupChannel(1, 5)),
                 QStringLiteral("SET 1 GROUP_CHAN 01,05"));
        // A name never carries the framing: no way to end the message early
        // and append a command of its own.
        const QString hostile = QStringLiteral("Vox {1} > < SET 1 RF_MUTE ON");
        // The bare style takes out the angle brackets and the braces. The three blanks are those
        // that stood around the removed ">" and "<".
        QCOMPARE(set(QStringLiteral("DEVICE_NAME"), name(hostile, NameStyle::bare)),
                 QStringLiteral("SET DEVICE_NAME Vox 1   SET 1 RF_MUTE ON"));
        // The braced style keeps inner braces, because the parser reads up to the last "}". Only
        // the angle brackets have to go.
        QCOMPARE(name(hostile, NameStyle::braced), QStringLiteral("{Vox {1}   SET 1 RF_MUTE ON}"));
        // What is sent reads back as the one message it was meant to be.
        QString wire = request(set(2, QStringLiteral("CHAN_NAME"), name(hostile, NameStyle::braced)));
        // extract() needs a buffer it can change, which is why wire is not const. One message in
        // the list proves that nothing in the name ended the frame early.
        const QStringList framed = PSMParse::extract(wire);
        QCOMPARE(framed.size(), 1);
        QCOMPARE(PSMParse::message(framed.first())->value, QStringLiteral("Vox {1}   SET 1 RF_MUTE ON"));
    }
};

QTEST_GUILESS_MAIN(TestPSMParse)
#include "tst_psmparse.moc"
