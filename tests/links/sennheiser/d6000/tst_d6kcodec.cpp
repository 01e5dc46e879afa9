/*
 * Feeds JSON datagrams through SSC::parseReply and D6KCodec::read, then compares two things
 * exactly: the D6KReceiver record, flattened to one line by codecFields, and the calls made on a
 * recording sink. Values that belong to the record are checked in that line, while counters,
 * errors, limits, banks, scans and sync ends are checked as events. The later tests cover the
 * helpers around a write, which find its echo in a reply, take it out again and list the leaf
 * paths of a tree. The last test checks that polls and subscriptions leave out unsupported paths.
 */
#include "links/sennheiser/d6000/D6KCodec.h"

#include <QTest>

namespace {

/// Everything a reading told beyond the record, one line per event in the
/// order told.
class RecordingD6KSink final : public D6KReplySink
{
public:
    // The word in front of each event names the callback, so comparing one string list checks
    // which callbacks ran, with what values and in what order.
    void nameReported(const QString& name) override { events.append(u"name " + name); }
    void errorsReported(const JSONValue& envelope) override
    {
        events.append(u"errors " + envelope.encoded());
    }
    void limitsReported(const JSONValue& answer) override { events.append(u"limits " + answer.encoded()); }
    void meterIntervalGranted(qint64 ms) override { events.append(u"granted " + QString::number(ms)); }
    void metersRead(qsizetype rows) override { events.append(u"meters " + QString::number(rows)); }
    void counterReported(int branch, qint64 value) override
    {
        // The branch is 0 for sys and the channel number for a channel: a wsm_master_cnt of 17
        // under sys is recorded as "counter 0=17", one of 3 under rx2 as "counter 2=3".
        events.append(QStringLiteral("counter %1=%2").arg(branch).arg(value));
    }
    void banksReported(int channel, const JSONValue& banks) override
    {
        // The channel number is filled in before the JSON is appended, so a percent sign inside
        // the JSON cannot be taken for a placeholder.
        events.append(QStringLiteral("banks %1 ").arg(channel) + banks.encoded());
    }
    void syncEnded(int channel, const QString& text) override
    {
        events.append(QStringLiteral("sync %1 ").arg(channel) + text);
    }
    void scanReported(int channel, const JSONValue& scan) override
    {
        events.append(QStringLiteral("scan %1 ").arg(channel) + scan.encoded());
    }
    void walkTestReported(int channel, const JSONValue& walkTest) override
    {
        events.append(QStringLiteral("walktest %1 ").arg(channel) + walkTest.encoded());
    }

    QStringList events;
};

// An unset value shows as a dash, so a field the codec never wrote differs from one it read as
// zero: an rf1Dbm of 0 shows as "0", an unset one as "-".
QString shownD6K(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

QString shownD6K(const std::optional<double>& value)
{
    // QString::number prints a double with six significant digits by default, which is enough for
    // half steps such as -127.5. Differences beyond the sixth digit do not show in the comparison.
    return value ? QString::number(*value) : QStringLiteral("-");
}

QString shownD6K(const std::optional<bool>& value)
{
    // The outer test asks whether a value is set, the inner one what it is. Using the optional
    // itself as the answer would show a false value as "on".
    return value ? (*value ? QStringLiteral("on") : QStringLiteral("off")) : QStringLiteral("-");
}

QString shownD6K(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("-"));
}

/// The record fields a table row can name, as one line.
QString codecFields(const D6KReceiver& r)
{
    // Only the fields listed in this function take part in the comparison, so a new record field
    // has to be added here before a table row can check it.
    QStringList parts{
        r.name, r.host, r.product, shownD6K(r.clock), shownD6K(r.brightness), shownD6K(r.booster)};
    // Channels follow in record order with no index of their own. A value that lands in the wrong
    // channel therefore moves to another place in the line and fails the comparison.
    for (const D6KChannel& c : r.channels)
        parts << c.name << shownD6K(c.carrierKHz) << shownD6K(c.bank) + u'.' + shownD6K(c.bankChannel)
              << shownD6K(c.mute) << shownD6K(c.afOutDb) << c.status.join(u',') << shownD6K(c.txBattery)
              << shownD6K(c.syncGain) << shownD6K(c.rf1Dbm) << shownD6K(c.lqi) << shownD6K(c.afDbfs);
    return parts.join(u'|');
}

/// A meter row of nine values: rf1, peak1, rf2, peak2, div1, div2, lqi, af, afPeak.
const QByteArray kMeterRowD6K = QByteArrayLiteral("[175,0,200,1,0,1,3.9,0,1]");

class TestD6KCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    /// Datagrams as a receiver sends them, cut short or worded by a hostile
    /// sender: what lands in the record and what the sink is told.
    void datagrams_data()
    {
        // The fields column holds a complete codecFields line and the events column the complete
        // event list, so a row also fails on a value or event it did not expect.
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("events");

        // A record that has been built but never read into gives the line for rows whose datagram
        // must change nothing.
        const D6KReceiver empty(QStringLiteral("R1"), QStringLiteral("R1"));
        const QString untouched = codecFields(empty);
        // Applies the change to a fresh record and renders it with the same codecFields the test
        // uses. A row then names just the fields its datagram sets, and the others are expected to
        // stay as built.
        auto with = [](const std::function<void(D6KReceiver&)>& change) {
            D6KReceiver r(QStringLiteral("R1"), QStringLiteral("R1"));
            change(r);
            return codecFields(r);
        };

        // Valid.
        QTest::newRow("channel values")
            << QByteArrayLiteral(
                   R"({"rx1":{"name":"Vox","carrier":548200,"active_bank_channel":["U1",5],"audio_mute":true}})")
            << with([](D6KReceiver& r) {
                   // The two-part active_bank_channel is split over two fields: ["U1",5] becomes
                   // bank U1 and bankChannel 5.
                   r.channels[0].name = QStringLiteral("Vox");
                   r.channels[0].carrierKHz = 548200;
                   r.channels[0].bank = QStringLiteral("U1");
                   r.channels[0].bankChannel = 5;
                   r.channels[0].mute = true;
               })
            << QStringList();
        QTest::newRow("device, audio and sys")
            << QByteArrayLiteral(
                   R"({"audio":{"out2":{"level_db":-6}},"device":{"name":"EM Left",)"
                   R"("identity":{"product":"EM 6000 Dante"},"network":{"ipv4":{"ipaddr":"10.0.0.7"}}},)"
                   R"("sys":{"brightness":40,"booster":false,"clock":2,"wsm_master_cnt":17}})")
            << with([](D6KReceiver& r) {
                   // The name goes both to the record and to the sink, but the counter goes to the
                   // sink alone.
                   r.name = QStringLiteral("EM Left");
                   // The reported address replaces the host the record was built with, which was
                   // "R1".
                   r.host = QStringLiteral("10.0.0.7");
                   r.product = QStringLiteral("EM 6000 Dante");
                   r.clock = 2;
                   r.brightness = 40;
                   r.booster = false;
                   // out2 is counted from one and the channel list from zero, so its level lands
                   // in channels[1].
                   r.channels[1].afOutDb = -6;
               })
            << QStringList{"name EM Left", "counter 0=17"};
        // Each inner array is one channel's row, in channel order, and the sink is told the number
        // of rows once for the whole list.
        QTest::newRow("nested meters") << (QByteArrayLiteral(R"({"mm":[)") + kMeterRowD6K +
                                           QByteArrayLiteral(R"(,[255,0,255,0,0,0,0,255,0]]})"))
                                       << with([](D6KReceiver& r) {
                                              // The raw RF value counts half decibels below 255:
                                              // (175 - 255) * 0.5 = -40. In the second row 255
                                              // gives 0, which must show as a real reading and not
                                              // as unset.
                                              r.channels[0].rf1Dbm = -40;
                                              // The fraction is dropped and not rounded, so 3.9
                                              // becomes 3.
                                              r.channels[0].lqi = 3;
                                              // A raw audio value of 0 is the bottom of the scale
                                              // at -127.5, and the 255 in the second row is its
                                              // top at 0.
                                              r.channels[0].afDbfs = -127.5;
                                              r.channels[1].rf1Dbm = 0;
                                              r.channels[1].lqi = 0;
                                              r.channels[1].afDbfs = 0;
                                          })
                                       << QStringList{"meters 2"};
        // The same readings arrive wrapped in osc/state/subscribe. The "min" under "#" is told as
        // the granted interval, before the meters of the same answer are read.
        QTest::newRow("subscribed meters with the granted rate")
            << QByteArrayLiteral(
                   R"({"osc":{"state":{"subscribe":[{"#":{"min":150},"mm":[[175,0,200,1,0,1,3.9,0,1]]}]}}})")
            << with([](D6KReceiver& r) {
                   r.channels[0].rf1Dbm = -40;
                   r.channels[0].lqi = 3;
                   r.channels[0].afDbfs = -127.5;
               })
            << QStringList{"granted 150", "meters 1"};
        // The answers in the list are read one after another, so rx2's counter and scan come
        // before the sys counter. A "#" that holds just a lifetime causes no event.
        QTest::newRow("subscribed channel values, counters and scans")
            << QByteArrayLiteral(
                   R"({"osc":{"state":{"subscribe":[{"#":{"lifetime":15},"rx2":{"carrier":606000,)"
                   R"("wsm_master_cnt":3,"scan":[1]}},{"sys":{"wsm_master_cnt":4}}]}}})")
            << with([](D6KReceiver& r) { r.channels[1].carrierKHz = 606000; })
            << QStringList{"counter 2=3", "scan 2 [1]", "counter 0=4"};
        // Both lists are handed over whole, errors before limits. The rx1 inside them must not be
        // read as channel values, which is why the record stays untouched.
        QTest::newRow("errors and limits go to the sink as they came")
            << QByteArrayLiteral(R"({"osc":{"error":[{"rx1":{"carrier":[404,{"desc":"not found"}]}}],)"
                                 R"("limits":[{"rx1":{"name":{"max":8}}}]}})")
            << untouched
            << QStringList{R"(errors [{"rx1":{"carrier":[404,{"desc":"not found"}]}}])",
                           R"(limits [{"rx1":{"name":{"max":8}}}])"};
        // The freq branch is told as banks and walktest under its own event, both with the channel
        // number, and neither changes the record.
        QTest::newRow("banks and walk test")
            << QByteArrayLiteral(R"({"rx1":{"freq":{"U1":{"00":548200}},"walktest":{"state":1}}})")
            << untouched << QStringList{R"(banks 1 {"U1":{"00":548200}})", R"(walktest 1 {"state":1})"};
        // Blanks around a key are trimmed at both levels. In the raw literal the \t remains a JSON
        // escape, so the parser turns it into a real tab.
        QTest::newRow("keys with blanks")
            << QByteArrayLiteral(R"({" rx2 ":{"\tname ":"Bass"}})")
            << with([](D6KReceiver& r) { r.channels[1].name = QStringLiteral("Bass"); }) << QStringList();
        // An empty battery list is a legal answer and leaves txBattery unset; nothing may be taken
        // from its missing first element.
        QTest::newRow("battery emptied")
            << QByteArrayLiteral(R"({"rx1":{"skx":{"battery":[]}}})") << untouched << QStringList();

        // Truncated.
        QTest::newRow("cut inside a number")
            << QByteArrayLiteral(R"({"rx1":{"carrier":5482)") << untouched << QStringList();
        // The first row is complete, yet it is not used: a datagram cut short gives nothing at
        // all, not even a "meters 0" event.
        QTest::newRow("cut inside the meters")
            << QByteArrayLiteral(R"({"mm":[[175,0,200,1,0,1,3.9,0,1],[255,0)") << untouched << QStringList();
        // Without inner arrays the values must fill whole rows of nine. Here there are 17 where
        // two rows need 18, so no row is read, not even the complete first one, and the sink hears
        // of 0 rows.
        QTest::newRow("flat meters one short")
            << QByteArrayLiteral(R"({"mm":[175,0,200,1,0,1,3.9,0,1,255,0,255,0,0,0,0,255]})") << untouched
            << QStringList{"meters 0"};
        // A nested row with eight values sets no field but is still counted, so the number told is
        // that of the rows met, not of the rows applied.
        QTest::newRow("a meter row one short") << QByteArrayLiteral(R"({"mm":[[175,0,200,1,0,1,3.9,0]]})")
                                               << untouched << QStringList{"meters 1"};
        // An empty object parses and is read, but it tells the sink nothing.
        QTest::newRow("empty object") << QByteArrayLiteral("{}") << untouched << QStringList();

        // Hostile.
        QTest::newRow("no object") << QByteArrayLiteral(R"([{"rx1":{"name":"Vox"}}])") << untouched
                                   << QStringList();
        // Control characters are taken out and the rest of the name is kept. The NUL does not end
        // the string, so "Vo", NUL, "x" becomes "Vox". The sink gets the cleaned name too.
        QTest::newRow("NUL and control characters in names")
            << QByteArrayLiteral(R"({"rx1":{"name":"Vo\u0000x\u0007"},"device":{"name":"EM\u001b Left"}})")
            << with([](D6KReceiver& r) {
                   r.channels[0].name = QStringLiteral("Vox");
                   r.name = QStringLiteral("EM Left");
               })
            << QStringList{"name EM Left"};
        // Nothing is converted between kinds: an audio_mute of 1 is not read as true, nor a
        // booster of "yes" as on. Each such field stays unset.
        QTest::newRow("values of the wrong kind")
            << QByteArrayLiteral(
                   R"({"rx1":{"name":7,"carrier":"wide","audio_mute":1,"active_bank_channel":"U1"},"sys":{"booster":"yes"}})")
            << untouched << QStringList();
        // A subscribe that is an object instead of a list is passed over whole, so the mm inside
        // it does not even cause a "meters 0" event.
        QTest::newRow("branches of the wrong kind")
            << QByteArrayLiteral(
                   R"({"rx1":[1,2],"rx2":null,"device":"x","osc":{"state":{"subscribe":{"mm":[]}}}})")
            << untouched << QStringList();
        // Channel names count from rx1 to rx2. Neither rx0 nor rx3 may reach a channel or make the
        // list grow.
        QTest::newRow("a third channel")
            << QByteArrayLiteral(R"({"rx3":{"name":"Ghost"},"rx0":{"name":"Ghost"}})") << untouched
            << QStringList();
        QTest::newRow("meters beyond any number")
            << QByteArrayLiteral(R"({"mm":[["1e400","x",null,{},[],0,1e300,"-1e400",0]]})")
            << with([](D6KReceiver& r) {
                   D6KChannel& c = r.channels[0];
                   // Entries that are no numbers count as a raw 0. The string "1e400" therefore
                   // gives (0 - 255) * 0.5 = -127.5 and never an infinite level.
                   c.rf1Dbm = (0 - 255) * 0.5;
                   c.rf2Dbm = (0 - 255) * 0.5;
                   // The string "-1e400" also counts as 0. The lqi of 1e300 is a number but far
                   // out of range, so that field is expected to stay unset and is not named here.
                   c.afDbfs = 0.5 - 128;
               })
            << QStringList{"meters 1"};
        // Rows past the last channel are ignored and not counted, so three rows are told as
        // "meters 2".
        QTest::newRow("more meter rows than channels")
            << (QByteArrayLiteral(R"({"mm":[)") + kMeterRowD6K + ',' + kMeterRowD6K + ',' + kMeterRowD6K +
                QByteArrayLiteral("]}"))
            << with([](D6KReceiver& r) {
                   for (D6KChannel& c : r.channels) {
                       c.rf1Dbm = -40;
                       c.lqi = 3;
                       c.afDbfs = -127.5;
                   }
               })
            << QStringList{"meters 2"};
    }
    void datagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, fields);
        QFETCH(QStringList, events);
        D6KReceiver receiver(QStringLiteral("R1"), QStringLiteral("R1"));
        RecordingD6KSink sink;
        // A datagram that does not parse never reaches the codec. Such rows still go through the
        // comparisons below, which then expect an untouched record and no events.
        if (const std::optional<JSONValue> reply = SSC::parseReply(datagram))
            D6KCodec::read(*reply, receiver, sink);
        QCOMPARE(codecFields(receiver), fields);
        QCOMPARE(sink.events, events);
        // Whatever the datagram held, the record keeps its two channels. A failed QCOMPARE returns
        // from the test, so the at() calls after it are not reached with a shorter list.
        QCOMPARE(receiver.channels.size(), 2);
        QCOMPARE(receiver.channels.at(0).id, QStringLiteral("R1/rx1"));
        QCOMPARE(receiver.channels.at(1).index, 2);
    }

    void readRefusesWhatIsNoObject()
    {
        D6KReceiver receiver(QStringLiteral("R1"), QStringLiteral("R1"));
        RecordingD6KSink sink;
        // The result tells whether the reply was an object, not whether anything was read from it:
        // an empty array and a default value give false, an empty object gives true.
        QVERIFY(!D6KCodec::read(JSONValue::array({}), receiver, sink));
        QVERIFY(!D6KCodec::read(JSONValue(), receiver, sink));
        QVERIFY(D6KCodec::read(JSONValue::object({}), receiver, sink));
        QVERIFY(sink.events.isEmpty());
    }

    /// A sync ends when a channel's status list changes after its first one.
    void syncEndsOnlyAfterTheFirstStatus()
    {
        // One record and one sink serve all the datagrams below, because a change can only be seen
        // against the status list read before.
        D6KReceiver receiver(QStringLiteral("R1"), QStringLiteral("R1"));
        RecordingD6KSink sink;
        auto status = [&](const char* json) { D6KCodec::read(*SSC::parseReply(json), receiver, sink); };
        // The first list is the starting point for later ones, so even one that already holds
        // SyncOK ends no sync.
        status(R"({"rx1":{"name":"Vox","active_status":["SyncOK"]}})");
        QVERIFY(sink.events.isEmpty());
        status(R"({"rx1":{"active_status":["RF"]}})");
        status(R"({"rx1":{"active_status":["SyncFail"]}})");
        // This repeats the list before it and is therefore no change. The three lists after the
        // first give one event in all.
        status(R"({"rx1":{"active_status":["SyncFail"]}})");
        QCOMPARE(sink.events.size(), 1);
        // The later datagrams carry no name, so the "Vox" in the text comes from the record as the
        // first datagram left it.
        QVERIFY(sink.events.first().startsWith(u"sync 1 Vox"));
    }

    /// The echo of a written value is found in the reply and can be taken out
    /// of it, directly and inside a subscription's answer.
    void reportedAndWithout_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("rest");
        QTest::newRow("direct") << QByteArrayLiteral(R"({"rx1":{"carrier":548200,"name":"Vox"}})")
                                << QStringList{"rx1", "carrier"} << "548200"
                                << R"({"rx1":{"name":"Vox"}})";
        // An object left empty by the removal goes too, so rx1 disappears. The carrier under rx2
        // has another path and stays.
        QTest::newRow("the branch goes when emptied")
            << QByteArrayLiteral(R"({"rx1":{"carrier":548200},"rx2":{"carrier":1}})")
            << QStringList{"rx1", "carrier"} << "548200"
            << R"({"rx2":{"carrier":1}})";
        // When several answers hold the path, the last one counts, so true is found and not false.
        // The value is removed from all of them, but an emptied answer stays as {} and the list
        // keeps its length.
        QTest::newRow("subscribed, the last answer holding it")
            << QByteArrayLiteral(R"({"osc":{"state":{"subscribe":[{"rx1":{"audio_mute":false}},)"
                                 R"({"rx1":{"audio_mute":true,"name":"A"}}]}}})")
            << QStringList{"rx1", "audio_mute"} << "true"
            << R"({"osc":{"state":{"subscribe":[{},{"rx1":{"name":"A"}}]}}})";
        // A path that is not there changes nothing, and no empty rx2 branch is left behind by the
        // search.
        QTest::newRow("not in the reply")
            << QByteArrayLiteral(R"({"rx1":{"name":"Vox"}})") << QStringList{"rx2", "name"} << QString()
            << R"({"rx1":{"name":"Vox"}})";
        // The path wants to go on below rx1, but rx1 is a plain string, so the search ends without
        // a result and the string is kept.
        QTest::newRow("a path through a value")
            << QByteArrayLiteral(R"({"rx1":"flat"})") << QStringList{"rx1", "name"} << QString()
            << R"({"rx1":"flat"})";
    }
    void reportedAndWithout()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QStringList, path);
        QFETCH(QString, reported);
        QFETCH(QString, rest);
        const JSONValue reply = *SSC::parseReply(datagram);
        const std::optional<JSONValue> found = D6KCodec::reported(reply, path);
        // A path without a value is compared as an empty string, which is what the rows with
        // QString() expect.
        QCOMPARE(found ? found->encoded() : QString(), reported);
        const JSONValue remaining = D6KCodec::without(reply, {path});
        QCOMPARE(remaining.encoded(), rest);
        // Checks that no earlier answer of a subscription still holds the value once the last one
        // has lost it.
        QVERIFY(!D6KCodec::reported(remaining, path));
    }

    void leafPathsOfAWrite()
    {
        // Each value gives one path with its keys joined by slashes, however deep it lies; the
        // objects on the way give none of their own.
        const JSONValue tree = *SSC::parseReply(
            R"({"rx1":{"sync_settings":{"gain":6,"low_cut_frequency":2}},"sys":{"clock":1}})");
        QCOMPARE(D6KCodec::leafPaths(tree),
                 (QStringList{"rx1/sync_settings/gain", "rx1/sync_settings/low_cut_frequency", "sys/clock"}));
        // tree builds the nested object for one path and value, and leafPaths leads back from it
        // to the same path.
        QCOMPARE(D6KCodec::leafPaths(D6KCodec::tree({"rx2", "name"}, JSONValue(QStringLiteral("Vox")))),
                 QStringList{"rx2/name"});
    }

    /// Requests leave out what the receiver does not know, and a receiver that
    /// names no path in its errors is asked one path per datagram.
    void requestsWithoutUnsupportedPaths()
    {
        // Unsupported paths use the slash form that leafPaths returns.
        const QSet<QString> unsupported{QStringLiteral("rx1/testtone"), QStringLiteral("sys/booster")};
        QStringList grouped;
        for (const JSONValue& message : D6KCodec::poll(unsupported, false))
            grouped.append(message.encoded());
        const QString all = grouped.join(u' ');
        QVERIFY(!all.contains(u"\"booster\""));
        // Leaving out rx1/testtone must not cost the other channel its branch.
        QVERIFY(all.contains(u"\"rx2\":{"));
        QVERIFY(all.indexOf(u"\"testtone\"") == all.lastIndexOf(u"\"testtone\"")); // rx2's only
        const QList<JSONValue> split = D6KCodec::poll(unsupported, true);
        // Both unsupported paths belong to pollPaths, so exactly two are missing, and every other
        // path gets a message of its own.
        QCOMPARE(split.size(), D6KCodec::pollPaths().size() - 2);
        for (const JSONValue& message : split)
            QCOMPARE(D6KCodec::leafPaths(message).size(), 1);
        for (const JSONValue& message : D6KCodec::valueSubscriptions(unsupported))
            QVERIFY(!message.encoded().contains(u"\"booster\""));
    }
};

} // namespace

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below it;
// without that its meta-object code would be missing at link time.
QTEST_MAIN(TestD6KCodec)
#include "tst_d6kcodec.moc"
