/*
 * Checks how the bytes of a server-sent event stream become session, change and close steps. The
 * splitter cuts incoming chunks into lines wherever the chunks happen to break, and the parser
 * takes one line at a time, gathering data lines until they form complete JSON. run() turns the
 * parser's steps into text, so a table row can compare a whole sequence at once. Both classes keep
 * state from call to call, which is why every test makes its own object and the order of lines
 * matters. Further tests bound the memory and the work spent on input that never completes.
 */
#include "foundation/net/EventStreamParser.h"

#include <QTest>

namespace {

/// Feeds lines and writes down every step as text:
/// "open:<id>", "change:<path>=<json>", "close".
QStringList run(EventStreamParser& parser, const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        const auto step = parser.feedLine(line);
        switch (step.kind) {
        // Leaves no trace in the output, so a row that expects an empty list demands that every
        // one of its lines was silent.
        case EventStreamParser::Step::nothing: break;
        case EventStreamParser::Step::opened: out << "open:" + step.sessionId; break;
        case EventStreamParser::Step::closed: out << "close"; break;
        case EventStreamParser::Step::changes:
            // One step can carry several changes, and each becomes an entry of its own in the
            // order the parser gives them.
            for (const auto& c : step.changed)
                out << "change:" + c.path + "=" + c.value.encoded();
            break;
        }
    }
    return out;
}

} // namespace

class TestEventStreamParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows whose lines do not end in "" show that a step comes with the data line that completes
    // the JSON, without waiting for the blank line that ends an event.
    void lines_data()
    {
        QTest::addColumn<QString>("headerSession");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");

        QTest::newRow("open event names the session")
            << QString() << QStringList{"event: open", "data: {\"sessionUUID\":\"abc\"}", ""}
            << QStringList{"open:abc"};
        QTest::newRow("open event without the member does nothing")
            << QString() << QStringList{"event: open", "data: {\"other\":1}", ""} << QStringList{};
        QTest::newRow("open after the header opens nothing again")
            << "hdr" << QStringList{"event: open", "data: {\"sessionUUID\":\"abc\"}"} << QStringList{};
        QTest::newRow("second open event opens nothing")
            << QString()
            << QStringList{"event: open", "data: {\"sessionUUID\":\"a\"}", "event: open",
                           "data: {\"sessionUUID\":\"b\"}"}
            << QStringList{"open:a"};
        QTest::newRow("data without event line is a change")
            << QString() << QStringList{"data: {\"/api/devices/1\":{\"name\":\"A\"}}"}
            << QStringList{"change:/api/devices/1={\"name\":\"A\"}"};
        // The doubled backslashes put JSON escapes into the line, not raw control characters.
        // These appear only once the JSON is decoded, so the cleaning has to work on the decoded
        // path and values.
        QTest::newRow("NUL and control characters in a name and a path are dropped")
            << QString() << QStringList{"data: {\"/api/devices/1\\u0000\":{\"name\":\"A\\u0000B\\u001b\"}}"}
            << QStringList{"change:/api/devices/1={\"name\":\"AB\"}"};
        // The changes come out ordered by path and not as sent: "/b" stands first in the data,
        // "/a" in the result.
        QTest::newRow("one event, two members")
            << QString() << QStringList{"event: update", "data: {\"/b\":2,\"/a\":1}"}
            << QStringList{"change:/a=1", "change:/b=2"};
        // The first data line leaves an open object and gives nothing, the second completes it and
        // delivers. The blank line after it must not deliver the same event again.
        QTest::newRow("split over two data lines, delivered once")
            << QString() << QStringList{"data: {\"/x\":", "data: [1,2]}", ""}
            << QStringList{"change:/x=[1,2]"};
        QTest::newRow("data without the blank after the colon")
            << QString() << QStringList{"data:{\"/x\":true}"} << QStringList{"change:/x=true"};
        QTest::newRow("array data calls nothing")
            << QString() << QStringList{"data: [1,2,3]"} << QStringList{};
        QTest::newRow("close event") << QString() << QStringList{"event: close", "data: {}"}
                                     << QStringList{"close"};
        QTest::newRow("close needs its data to parse")
            << QString() << QStringList{"event: close", "data: {"} << QStringList{};
        QTest::newRow("comments, ids and retry are ignored")
            << QString() << QStringList{": keep-alive", "id: 7", "retry: 3000", "", "data: {\"/y\":null}"}
            << QStringList{"change:/y=null"};
        // The event line has to discard the unfinished text. Kept, it would join the next data to
        // {"/x":{"/z":1}, which does not parse either, and the good change would be lost.
        QTest::newRow("unparsable data dropped at the next event line")
            << QString() << QStringList{"data: {\"/x\":", "event: update", "data: {\"/z\":1}"}
            << QStringList{"change:/z=1"};
        // If the name "open" were still in force, the second data line would count as another open
        // event and its change would vanish.
        QTest::newRow("event name returns to message after a change")
            << QString() << QStringList{"event: open", "data: {\"sessionUUID\":\"s\"}", "data: {\"/q\":1}"}
            << QStringList{"open:s", "change:/q=1"};
        // The data of a close event only has to be valid JSON; a bare number will do.
        QTest::newRow("event name trimmed")
            << QString() << QStringList{"event:\t close  ", "data: 1"} << QStringList{"close"};
    }
    void lines()
    {
        QFETCH(QString, headerSession);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        // An empty cell stands for a response whose header named no session.
        EventStreamParser parser(headerSession.isEmpty() ? std::nullopt : std::optional(headerSession));
        QCOMPARE(run(parser, lines), steps);
    }

    void dataThatNeverParsesIsCapped()
    {
        // The first line holds 7 characters of data and each further one 20, so the gathered text
        // passes 64 at the third of the ten. The remaining seven lines belong to the same event
        // and must not raise the count of dropped events again.
        EventStreamParser parser(std::nullopt, 64);
        QStringList lines{"data: {\"/x\":\""};
        for (int i = 0; i < 10; ++i)
            lines << "data: " + QString(20, u'a');
        QCOMPARE(run(parser, lines), QStringList{});
        QCOMPARE(parser.droppedEvents(), 1);
        // The stream goes on with the next event.
        QCOMPARE(run(parser, {"", "data: {\"/ok\":1}"}), QStringList{"change:/ok=1"});
    }

    void eventThatNeverCompletesCostsLinearTime_data()
    {
        // Each line is 16 characters long, so 125,000 of them make the 2 MB. The rows differ in
        // why the text stays unfinished: nesting that only deepens, text that can never be JSON,
        // and a string left open.
        QTest::addColumn<QString>("line");
        QTest::newRow("brackets that never close") << "data: [[[[[[[[[[";
        QTest::newRow("text that is not JSON") << "data: xxxxxxxxxx";
        QTest::newRow("a string that never ends") << "data: \"aaaaaaaaa";
    }
    void eventThatNeverCompletesCostsLinearTime()
    {
        // 2 MB gathered line by line; parsing everything on every line took
        // minutes here.
        // Each line is looked at a bounded number of times, whatever came
        // before it: the count stops a quadratic parser at its first lines.
        QFETCH(QString, line);
        EventStreamParser parser;
        qint64 fed = 0;
        for (int i = 0; i < 125'000; ++i) {
            QCOMPARE(parser.feedLine(line).kind, EventStreamParser::Step::nothing);
            fed += line.size();
            // A parser that reads all gathered data again on every line would look at 5n(n+1)
            // characters after n lines, against an allowance of 32n. It fails at the sixth line,
            // with 210 against 192.
            QVERIFY2(parser.examinedCharacters() <= 2 * fed,
                     qPrintable(QStringLiteral("%1 characters looked at after %2 lines of %3")
                                    .arg(parser.examinedCharacters())
                                    .arg(i + 1)
                                    .arg(fed)));
        }
        // The event line ends the unfinished event, so the new data is read on its own, and all
        // the lines before it count as one dropped event.
        QCOMPARE(run(parser, {"event: update", "data: {\"/ok\":1}"}), QStringList{"change:/ok=1"});
        QCOMPARE(parser.droppedEvents(), 1);
    }

    void sessionIdFromLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("id");
        QTest::newRow("path") << "/api/ssc/state/subscriptions/abc-1"
                              << "abc-1";
        QTest::newRow("final slash") << "/api/ssc/state/subscriptions/abc-1/"
                                     << "abc-1";
        QTest::newRow("bare id") << "abc"
                                 << "abc";
        QTest::newRow("only slashes") << "///" << QString();
    }
    void sessionIdFromLocation()
    {
        QFETCH(QString, location);
        QFETCH(QString, id);
        QCOMPARE(EventStreamParser::sessionIdFromLocation(location).value_or(QString()), id);
    }

    void splitter_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("LF") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::newRow("CRLF") << QList<QByteArray>{"a\r\nb\r\n"} << QList<QByteArray>{"a", "b"};
        // finish() must have nothing left in splitter(), so a final CR has to deliver its line at
        // once and not wait to see whether an LF follows.
        QTest::newRow("CR") << QList<QByteArray>{"a\rb\r"} << QList<QByteArray>{"a", "b"};
        // The LF that opens the second chunk is the other half of the CR before it. Taken by
        // itself it would add an empty line, which ends an event.
        QTest::newRow("CRLF split between chunks")
            << QList<QByteArray>{"a\r", "\nb\n"} << QList<QByteArray>{"a", "b"};
        // The first CR ends "a". The second one ends an empty line, and the LF belongs to that
        // second CR.
        QTest::newRow("CR then empty line") << QList<QByteArray>{"a\r", "\r\n"} << QList<QByteArray>{"a", ""};
        QTest::newRow("line split between chunks")
            << QList<QByteArray>{"da", "ta: 1", "\n"} << QList<QByteArray>{"data: 1"};
        QTest::newRow("empty lines kept") << QList<QByteArray>{"\n\n"} << QList<QByteArray>{"", ""};
    }
    void splitter()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        EventStreamLineSplitter s;
        QList<QByteArray> got;
        for (const QByteArray& c : chunks)
            got += s.push(c);
        QCOMPARE(got, lines);
        QVERIFY(!s.finish());
    }

    void splitterUnfinishedAndOverlongLines()
    {
        // With a cap of 8, "0123" is held back and then grows past the cap with the next chunk.
        // The "def" that follows still belongs to the same overlong line, so everything up to its
        // line end is thrown away and counted as one dropped line.
        EventStreamLineSplitter s(8);
        QCOMPARE(s.push("ok\n0123"), QList<QByteArray>{"ok"});
        QCOMPARE(s.push("456789abc"), QList<QByteArray>{}); // past the cap: dropped
        QCOMPARE(s.push("def\nnext\n"), QList<QByteArray>{"next"});
        QCOMPARE(s.droppedLines(), 1);
        QCOMPARE(s.push("tail"), QList<QByteArray>{});
        // The last line has no line end, so push() keeps it back and only finish() hands it out.
        QCOMPARE(s.finish(), QByteArray("tail"));
    }
};

QTEST_GUILESS_MAIN(TestEventStreamParser)
#include "tst_eventstreamparser.moc"
