/*
 * Checks how a saved session document is decoded, encoded and compared, starting from one complete
 * valid document built in code. The refusal cases each take that document, change or remove a
 * single member through withMember(), and expect the decoder to return nothing, so a failure
 * points at that one member. The other tests read the document, write it out and read it back, or
 * compare devices built by hand.
 */
#include "foundation/data/PropertyList.h"
#include "records/session/SessionRecords.h"

#include <QTest>
#include <QTimeZone>

// Lets a data column carry an optional JSONValue, in which an empty optional and an optional
// holding JSON null mean different things. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<JSONValue>)

namespace {

/// A complete version 1 document with one station, one offline station and
/// devices of two families (one channel without a frequency).
JSONValue validSessionJSON()
{
    // The preferences are a binary property list in Base64, spliced straight into the JSON text.
    // Base64 uses neither quotes nor backslashes, so no escaping is needed.
    const QByteArray prefs = PropertyList::binary({{"d6000.manual", QVariantList{"10.0.0.5"}}})->toBase64();
    // The parse result is dereferenced at once, so a syntax slip in this text breaks every test
    // that builds on it.
    return *JSONValue::parse(QByteArray(R"({
        "format": "CorvanethAirSession", "version": 1, "app": "Corvaneth Air", "name": "Show",
        "savedAt": "2026-03-01T18:30:05Z", "user": "Mari",
        "enabled": {"d6000": true, "psm1000": false},
        "access": {"d6000": "online", "psm1000": "viewOnly"},
        "prefs": ")") + prefs +
                             R"(",
        "stations": [{"host": "10.0.0.9", "name": "Stage", "setup": {"format": "TellarionSetup", "version": 1}},
                     {"host": "10.0.0.10", "name": "Side", "setup": null}],
        "offlineStations": [{"format": "ZadezavuOfflineStation", "name": "Plan"}],
        "devices": {
            "d6000": [{"id": "offline-0a1b2c3d", "host": "offline-0a1b2c3d", "name": "Rack A", "product": "EM6000",
                       "channels": [{"key": "offline-0a1b2c3d/rx1", "index": 1, "name": "Vox", "frequencyKHz": 550125},
                                    {"key": "offline-0a1b2c3d/rx2", "index": 2, "name": "", "frequencyKHz": null}]}],
            "wireless9": [{"id": "x", "host": "", "name": "Future", "product": "?", "channels": []}]
        }
    })");
}

// Returns a changed copy and leaves doc as it was. Without a value the member is removed; with
// JSON null it stays present as null, so one helper serves both the "missing" and the "null" rows.
JSONValue withMember(const JSONValue& doc, const QString& key, const std::optional<JSONValue>& value)
{
    JSONValue::Object o = *doc.objectValue();
    if (value)
        o.insert(key, *value);
    else
        o.remove(key);
    return o;
}

} // namespace

class TestSessionRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAValidDocument()
    {
        const auto doc = SessionDocument::fromJSON(validSessionJSON());
        QVERIFY(doc);
        QCOMPARE(doc->name, QStringLiteral("Show"));
        // The trailing Z means UTC, so the expected time is built in UTC and the result does not
        // depend on the machine's time zone.
        QCOMPARE(doc->savedAt, QDateTime(QDate(2026, 3, 1), QTime(18, 30, 5), QTimeZone::utc()));
        QCOMPARE(doc->enabled.value("d6000"), true);
        QCOMPARE(doc->access.value("psm1000"), QStringLiteral("viewOnly"));
        // By now prefs holds the decoded property list bytes and no longer the Base64 text, so it
        // can be parsed directly.
        QCOMPARE(PropertyList::parse(doc->prefs)->toMap().value("d6000.manual").toList().value(0).toString(),
                 QStringLiteral("10.0.0.5"));
        QCOMPARE(doc->stations.size(), 2);
        QVERIFY(doc->stations.at(0).setup);
        QVERIFY(!doc->stations.at(1).setup); // null reads as none
        const SessionChannel second = doc->devices.value("d6000").first().channels.at(1);
        // A null frequency is read as no frequency, not as 0 kHz.
        QCOMPARE(second.frequencyKHz, std::nullopt);
        // A family this version does not know is carried along unchanged.
        QCOMPARE(doc->devices.value("wireless9").first().name, QStringLiteral("Future"));
    }

    void writesSortedPrettyJSONAndReadsItBack()
    {
        const auto doc = SessionDocument::fromJSON(validSessionJSON());
        const QByteArray bytes = *doc->encoded();
        QVERIFY(bytes.contains("\n"));
        // Reading the written bytes back must give an equal document, including the wireless9
        // family with its empty channel list.
        QCOMPARE(SessionDocument::fromData(bytes), doc);
        const JSONValue written = *JSONValue::parse(bytes);
        QVERIFY((*written["devices"])["wireless9"]);
        // Keys in order at every depth, absent values left out.
        const QString text = QString::fromUtf8(bytes);
        // The input has "app" before "access", so this order can only come from sorting.
        QVERIFY(text.indexOf("\"access\"") < text.indexOf("\"app\""));
        QVERIFY(text.indexOf("\"host\": \"10.0.0.9\"") < text.indexOf("\"name\": \"Stage\""));
        // The input holds two nulls, the setup of station "Side" and the frequency of the second
        // channel. Both keys must disappear on writing, which is why frequencyKHz is counted once
        // for two channels.
        QVERIFY(!text.contains("null"));
        QCOMPARE(text.count("frequencyKHz"), 1);
        QVERIFY(text.contains("\"savedAt\": \"2026-03-01T18:30:05Z\""));
        QCOMPARE(written["prefs"], validSessionJSON()["prefs"]); // one line of standard Base64
    }

    // Each of the twelve top-level members is tried twice, once removed and once null. Null is
    // accepted deeper down, for a station's setup or a channel's frequency, but not at this level.
    // The rows after the loop keep the member and give it a wrong type or form.
    void incompleteDocumentsDoNotDecode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<JSONValue>>("value");
        for (const char* key : {"format", "version", "app", "name", "savedAt", "user", "enabled", "access",
                                "prefs", "stations", "offlineStations", "devices"}) {
            QTest::addRow("%s missing", key) << QString::fromLatin1(key) << std::optional<JSONValue>();
            QTest::addRow("%s null", key) << QString::fromLatin1(key) << std::optional(JSONValue());
        }
        QTest::newRow("version not whole") << "version" << std::optional(JSONValue(1.5));
        QTest::newRow("version as text") << "version" << std::optional(JSONValue("1"));
        // A valid ISO 8601 time, still refused: savedAt has to be in whole seconds and end in Z.
        QTest::newRow("date with offset")
            << "savedAt" << std::optional(JSONValue("2026-03-01T18:30:05+02:00"));
        QTest::newRow("date with fraction")
            << "savedAt" << std::optional(JSONValue("2026-03-01T18:30:05.5Z"));
        QTest::newRow("date impossible") << "savedAt" << std::optional(JSONValue("2026-13-45T18:30:05Z"));
        QTest::newRow("prefs not Base64") << "prefs" << std::optional(JSONValue("bplist00*!"));
        // All characters before the euro sign belong to the Base64 alphabet, so the text is
        // spoiled only at its end.
        QTest::newRow("prefs outside Latin-1") << "prefs" << std::optional(JSONValue("YnBsaXN0MDA€"));
        QTest::newRow("enabled not a flag")
            << "enabled" << std::optional(JSONValue::object({{"d6000", "yes"}}));
        QTest::newRow("station without name")
            << "stations" << std::optional(JSONValue::array({JSONValue::object({{"host", "10.0.0.1"}})}));
        // The channel also lacks frequencyKHz, but that member may be absent, so the missing index
        // is what refuses it. One bad channel is enough to refuse the whole document.
        QTest::newRow("channel without index")
            << "devices"
            << std::optional(*JSONValue::parse(QByteArray(
                   R"({"ewdx":[{"id":"a","host":"a","name":"","product":"","channels":[{"key":"a/0","name":""}]}]})")));
        QTest::newRow("device list not an array")
            << "devices" << std::optional(JSONValue::object({{"ewdx", 3}}));
    }

    void incompleteDocumentsDoNotDecode()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<JSONValue>, value);
        QVERIFY(!SessionDocument::fromJSON(withMember(validSessionJSON(), key, value)));
    }

    // The decoder checks that format and version are present and of the right type, not what they
    // say. A decoded document may therefore carry version 2 or a foreign marker, and the caller
    // has to look at both before relying on the content.
    void decoderLeavesMarkerAndVersionToTheOpener()
    {
        const auto doc = SessionDocument::fromJSON(withMember(
            withMember(validSessionJSON(), "version", JSONValue(2)), "format", JSONValue("Other")));
        QVERIFY(doc);
        QCOMPARE(doc->version, 2);
    }

    // Both devices hold the same two channels, and swapping them is enough to make the devices
    // unequal, since lists compare position by position.
    void deviceEqualityFollowsChannelOrder()
    {
        const SessionChannel a{"d/1", 1, "A", 500000};
        const SessionChannel b{"d/2", 2, "B", std::nullopt};
        const SessionDevice one{"d", "d", "Rack", "P10T", {a, b}};
        SessionDevice same = one;
        QCOMPARE(same, one);
        same.channels = {b, a};
        QVERIFY(same != one);
    }
};

QTEST_GUILESS_MAIN(TestSessionRecords)
#include "tst_sessionrecords.moc"
