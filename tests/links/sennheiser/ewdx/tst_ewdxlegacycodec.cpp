/*
 * Checks the EWDXLegacy functions that convert between two JSON dialects: nested messages with
 * snake_case keys and channels counted from 1 (rx1, tx1), and records and request paths with
 * camelCase keys and channels counted from 0. Incoming replies pass through EWDXLegacy::ingest,
 * which reports changes through callbacks; LegacyRecords holds the records they change and renders
 * one field as text for comparison. Outgoing requests are compared as encoded JSON, whose keys
 * appear in alphabetical order, so expected strings must list them that way. Each ingest row
 * starts from new records, so nothing carries over between rows.
 */
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"

#include <QTest>

namespace {

// Turns a test literal into a JSONValue. It returns a value, so QTest macros such as QVERIFY,
// which leave with a bare return, cannot be used here; a malformed literal ends the whole run
// through qFatal instead.
JSONValue legacyJSON(const QString& text)
{
    const std::optional<JSONValue> value = JSONValue::parse(text);
    if (!value)
        qFatal("test JSON does not parse");
    return *value;
}

/// A receiver whose channel index 1 has a transmitter, ingested into.
struct LegacyRecords
{
    // The sink callbacks write straight into these two members. Channel keys count from 0, so rx2
    // and tx2 in a reply land on key 1.
    EWDXDevice device;
    QMap<qint64, EWDXChannel> channels;

    LegacyRecords()
    {
        device.host = QStringLiteral("10.0.0.9");
        EWDXChannel c = EWDXChannel::fresh(device.host, 1);
        // Every transmitter field starts with a value, so a row can tell "left alone" from
        // "cleared" on channel 1. Rows that need a channel with no earlier state use rx1 or tx1,
        // which is index 0 and not yet in the map.
        c.tx = JSONObject{{QStringLiteral("name"), JSONValue("Old")}};
        c.batteryGauge = 50;
        c.batteryMinutes = 100;
        c.batteryType = QStringLiteral("BA 70");
        c.txWarnings = {QStringLiteral("LowBat")};
        channels.insert(1, c);
    }

    // Runs the codec on one reply with a sink that applies each change at once. Both callbacks
    // capture this, so the records must outlive the sink; here it is a temporary that ends with
    // the call.
    void ingest(const JSONValue& reply)
    {
        EWDXLegacy::ingest(
            reply,
            EWDXLegacy::Sink{[this](const std::function<void(EWDXDevice&)>& mutate) { mutate(device); },
                             [this](qint64 index, const std::function<void(EWDXChannel&)>& mutate) {
                                 // A channel comes into being when the codec first asks for it.
                                 // Inserting a fresh one before mutate keeps its host and index
                                 // set, which operator[] alone would not do, and lets a row prove
                                 // by "absent" that the codec left a channel untouched.
                                 if (!channels.contains(index))
                                     channels.insert(index, EWDXChannel::fresh(device.host, index));
                                 mutate(channels[index]);
                             }});
    }

    /// One field as compact JSON, "absent" for a missing optional or channel.
    [[nodiscard]] QString field(const QString& name) const
    {
        // Numbers and booleans come out as JSON text, such as -61.5 or true. A string would gain
        // quotes this way, which is why the battery type below is read with value_or.
        const auto opt = [](const auto& v) -> QString {
            return v ? JSONValue(*v).encoded() : QStringLiteral("absent");
        };
        if (name == QLatin1String("product"))
            return device.product;
        if (name == QLatin1String("firmware"))
            return device.firmware;
        if (name == QLatin1String("band"))
            return device.band;
        if (name == QLatin1String("danteVersion"))
            return device.danteVersion;
        if (name == QLatin1String("encryption"))
            return opt(device.encryption);
        // Ranges join as start-end pairs in list order, for example "470200-550000,606000-630000",
        // so one comparison covers both the values and which entries were dropped.
        if (name == QLatin1String("ranges")) {
            QStringList out;
            for (const EWDXRange& r : device.ranges)
                out.append(QString::number(r.startKHz) + u'-' + QString::number(r.endKHz));
            return out.join(u',');
        }
        // Channel fields are named "ch<index>.<key>". For "ch-1.name" the part before the dot is
        // "ch-1", mid(2) leaves "-1", and the key is "name". Text that is not a number converts to
        // 0, so a device field must match one of the names above exactly or it is looked up on
        // channel 0.
        const qint64 index = name.section(u'.', 0, 0).mid(2).toLongLong();
        const QString key = name.section(u'.', 1);
        // Must come before the lookup: on a const QMap, operator[] returns a default-constructed
        // value for a missing key, which would look like an existing channel with empty fields.
        if (!channels.contains(index))
            return QStringLiteral("absent");
        // The const operator[] returns by value; binding the result to a const reference keeps
        // that copy alive until the method returns.
        const EWDXChannel& c = channels[index];
        if (key == QLatin1String("name"))
            return c.name;
        if (key == QLatin1String("frequencyKHz"))
            return opt(c.frequencyKHz);
        if (key == QLatin1String("gain"))
            return opt(c.gain);
        if (key == QLatin1String("mute"))
            return c.mute ? QStringLiteral("true") : QStringLiteral("false");
        if (key == QLatin1String("warnings"))
            return c.warnings.join(u',');
        if (key == QLatin1String("sync"))
            return JSONValue(c.sync).encoded();
        // Each flag is written as key=1 or key=0, so an exclusion reported as false stays distinct
        // from one that was not reported.
        if (key == QLatin1String("syncIgnore")) {
            QStringList out;
            for (auto it = c.syncIgnore.cbegin(); it != c.syncIgnore.cend(); ++it)
                out.append(it.key() + u'=' + (it.value() ? u'1' : u'0'));
            return out.join(u',');
        }
        if (key == QLatin1String("rssi"))
            return opt(c.rssi);
        if (key == QLatin1String("lqi"))
            return opt(c.lqi);
        if (key == QLatin1String("level"))
            return opt(c.level);
        if (key == QLatin1String("outputLevel"))
            return opt(c.outputLevel);
        if (key == QLatin1String("tx"))
            return c.tx ? JSONValue(*c.tx).encoded() : QStringLiteral("absent");
        // Gauge, minutes and type share one string, so a row sees all three at once:
        // "absent/95/absent" means that just the minutes are known.
        if (key == QLatin1String("battery"))
            return opt(c.batteryGauge) + u'/' + opt(c.batteryMinutes) + u'/' +
                   c.batteryType.value_or("absent");
        if (key == QLatin1String("txWarnings"))
            return c.txWarnings.join(u',');
        return QStringLiteral("unknown field");
    }
};

} // namespace

// QTest pairs slots by name: it runs X_data once to build the table, then X once for each row.
// Both names must change together, or QFETCH finds no data. The slots must also stay private
// Q_SLOTS to be discovered.
class TestEWDXLegacyCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueForms_data()
    {
        QTest::addColumn<QString>("v1");
        QTest::addColumn<QString>("v2");
        // False marks values whose v2 form has no way back: v1Value is then expected to return its
        // input unchanged.
        QTest::addColumn<bool>("roundTrip");
        // The columns hold JSON text, so the inner quotes belong to the value: this row is the
        // JSON string "off", while the number and bool rows have no quotes.
        QTest::newRow("off") << R"("off")"
                             << R"("Off")" << true;
        QTest::newRow("rf_mute") << R"("rf_mute")"
                                 << R"("RfMute")" << true;
        QTest::newRow("af_mute") << R"("af_mute")"
                                 << R"("AfMute")" << true;
        QTest::newRow("type2") << R"("type2")"
                               << R"("Type2")" << true;
        QTest::newRow("hertz") << R"("120 Hz")"
                               << R"("120Hz")" << true;
        // "on" becomes "On" by the general capitalising rule, yet v1Value leaves "On" as it is,
        // unlike "Off", which returns to "off".
        QTest::newRow("on stays capitalised") << R"("on")"
                                              << R"("On")" << false;
        // Splitting "_a__b_" at underscores gives empty pieces at both ends and in the middle;
        // they vanish and "a" and "b" join as "AB".
        QTest::newRow("empty pieces dropped") << R"("_a__b_")"
                                              << R"("AB")" << false;
        QTest::newRow("number") << "-3"
                                << "-3" << true;
        QTest::newRow("bool") << "true"
                              << "true" << true;
        // Conversion does not descend into objects: the nested "off" keeps its lower case in both
        // directions.
        QTest::newRow("object") << R"({"a":"off"})"
                                << R"({"a":"off"})" << true;
    }
    void valueForms()
    {
        QFETCH(QString, v1);
        QFETCH(QString, v2);
        QFETCH(bool, roundTrip);
        // The expected text is parsed and encoded again too, so both sides share one format and
        // spacing in a row cannot cause a mismatch.
        QCOMPARE(EWDXLegacy::v2Value(legacyJSON(v1)).encoded(), legacyJSON(v2).encoded());
        if (roundTrip)
            QCOMPARE(EWDXLegacy::v1Value(legacyJSON(v2)).encoded(), legacyJSON(v1).encoded());
        else
            QCOMPARE(EWDXLegacy::v1Value(legacyJSON(v2)).encoded(), legacyJSON(v2).encoded());
    }

    void keyNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("number"); // -1: none
        // The cast is required: QTest checks each streamed value against the column type at run
        // time, and a plain int does not match qint64.
        QTest::newRow("rx3") << "rx3" << qint64(3);
        QTest::newRow("sign") << "rx+2" << qint64(2);
        QTest::newRow("empty rest") << "rx" << qint64(-1);
        QTest::newRow("letters") << "rx1a" << qint64(-1);
        QTest::newRow("other prefix") << "tx1" << qint64(-1);
        // Twenty nines exceed the largest qint64, about 9.2e18, so the result is no number rather
        // than a wrapped one.
        QTest::newRow("too long") << "rx99999999999999999999" << qint64(-1);
        QTest::newRow("sign alone") << "rx-" << qint64(-1);
    }
    void keyNumbers()
    {
        QFETCH(QString, key);
        QFETCH(qint64, number);
        // An empty result is folded into -1, so a row cannot distinguish "none" from a key whose
        // number really is -1.
        const std::optional<qint64> n = EWDXLegacy::keyNumber(key, u"rx");
        QCOMPARE(n.value_or(-1), number);
    }

    void requests()
    {
        // In these requests null stands where the matching reply carries a value; compare the
        // product row in ingest_data.
        QCOMPARE(EWDXLegacy::probeRequest().encoded(),
                 QStringLiteral(R"({"device":{"identity":{"product":null,"version":null},"name":null}})"));
        QCOMPARE(EWDXLegacy::meterRequest(2).encoded(),
                 QStringLiteral(R"({"m":{"rx1":{"af":null,"divi":null,"rsqi":null,"rssi":null},)"
                                R"("rx2":{"af":null,"divi":null,"rsqi":null,"rssi":null}}})"));
        // The first name ends in S, so the check cannot rest on the last letter alone; what sets
        // it and the second name apart from the third is the D after CH.
        QVERIFY(EWDXLegacy::hasDante(QStringLiteral("EWDX4CHDS")));
        QVERIFY(EWDXLegacy::hasDante(QStringLiteral("EWDX2CHD")));
        QVERIFY(!EWDXLegacy::hasDante(QStringLiteral("EWDX2CH")));

        // The counts fit one device query plus five for each channel: 1 + 2 × 5 = 11, and 1 + 4 ×
        // 5 = 21.
        QCOMPARE(EWDXLegacy::settingsQueries(2).size(), 11);
        const QList<JSONValue> four = EWDXLegacy::settingsQueries(4);
        QCOMPARE(four.size(), 21);
        QCOMPARE(four.at(0).encoded(), QStringLiteral(R"({"device":{"encryption":null,"name":null}})"));
        // With five queries per channel after the device query, channel 4 begins at 1 + 3 × 5 = 16
        // and ends at 20, so the next three checks cover its first, third and last query. Adding
        // or reordering queries shifts these positions.
        QCOMPARE(four.at(16).encoded(),
                 QStringLiteral(
                     R"({"audio1":{"out4":{"level":null}},)"
                     R"("rx4":{"frequency":null,"gain":null,"mute":null,"name":null,"warnings":null}})"));
        QCOMPARE(four.at(18).encoded(),
                 QStringLiteral(
                     R"({"rx4":{"sync_settings":{"cable_emulation_ignore":null,"frequency_ignore":null,)"
                     R"("led_ignore":null,"lock_ignore":null,"lowcut_ignore":null,)"
                     R"("mute_config_ignore":null,"name_ignore":null,"trim_ignore":null}}})"));
        QCOMPARE(four.at(20).encoded(),
                 QStringLiteral(R"({"mates":{"tx4":{"battery":{"gauge":null,"lifetime":null,"type":null},)"
                                R"("warnings":null}}})"));
    }

    void ingest_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product") << R"({"device":{"identity":{"product":"EWDX2CH","version":"3.11.2"}}})"
                                 << "product"
                                 << "EWDX2CH";
        QTest::newRow("firmware") << R"({"device":{"identity":{"version":"3.11.2"}}})"
                                  << "firmware"
                                  << "3.11.2";
        QTest::newRow("band") << R"({"device":{"frequency_code":"Q1-9"}})"
                              << "band"
                              << "Q1-9";
        QTest::newRow("encryption") << R"({"device":{"encryption":true}})"
                                    << "encryption"
                                    << "true";
        // The number 1 is not taken as true; the field stays unset.
        QTest::newRow("encryption as number skipped") << R"({"device":{"encryption":1}})"
                                                      << "encryption"
                                                      << "absent";
        QTest::newRow("dante") << R"({"device":{"network":{"dante":{"identity":{"version":"4.2"}}}}})"
                               << "danteVersion"
                               << "4.2";
        // Entries read start:step:end in Hz and are stored in whole kHz, so 470200000 becomes
        // 470200. Entries with two or four numbers, a reversed pair and the bare 7 leave no range.
        // The one with "x" still counts, as three numbers remain without it. "1000:1:1999" would
        // shrink to 1-1 kHz and is dropped as well.
        QTest::newRow("ranges")
            << R"({"device":{"frequency_ranges":["470200000:25000:550000000","1:2","1:2:3:4","9:1:5",)"
               R"("606000000:x:25000:630000000",7,"1000:1:1999"]}})"
            << "ranges"
            << "470200-550000,606000-630000";
        // The frequency arrives as text and is stored as a number, without a change of scale.
        QTest::newRow("name and frequency") << R"({"rx1":{"name":"Vox","frequency":"548325"}})"
                                            << "ch0.frequencyKHz"
                                            << "548325";
        QTest::newRow("gain") << R"({"rx2":{"gain":12}})"
                              << "ch1.gain"
                              << "12";
        QTest::newRow("mute") << R"({"rx1":{"mute":true}})"
                              << "ch0.mute"
                              << "true";
        QTest::newRow("warnings") << R"({"rx1":{"warnings":["RF",3,"AF"]}})"
                                  << "ch0.warnings"
                                  << "RF,AF";
        // Both keys and values are converted: cable_emulation becomes cableEmulation, "type1"
        // becomes "Type1", and "120 Hz" loses its space.
        QTest::newRow("sync values")
            << R"({"rx1":{"sync_settings":{"cable_emulation":"type1","lowcut":"120 Hz"}}})"
            << "ch0.sync"
            << R"({"cableEmulation":"Type1","lowcut":"120Hz"})";
        // The _ignore ending is removed and the rest turned into camelCase, so mute_config_ignore
        // is stored as muteConfig. The trim entry is skipped because 1 is not a boolean.
        QTest::newRow("sync exclusions")
            << R"({"rx1":{"sync_settings":{"mute_config_ignore":true,"trim_ignore":1,"led_ignore":false}}})"
            << "ch0.syncIgnore"
            << "led=0,muteConfig=1";
        // A name is a plain string, so "absent" here can come just from the missing channel:
        // neither the text under rx1 nor the key rx2a may create index 0.
        QTest::newRow("rx key not an object") << R"({"rx1":"x","rx2a":{"name":"y"}})"
                                              << "ch0.name"
                                              << "absent";
        // The index is the key number minus 1 with no lower bound, so rx0 creates a channel at -1.
        QTest::newRow("rx0 is index -1") << R"({"rx0":{"name":"Zero"}})"
                                         << "ch-1.name"
                                         << "Zero";
        // The signal level is accepted as text and keeps its fraction, whereas rsqi, in the next
        // row, is rounded to a whole number.
        QTest::newRow("rssi as text") << R"({"m":{"rx1":{"rssi":"-61.5","rsqi":99.6}}})"
                                      << "ch0.rssi"
                                      << "-61.5";
        QTest::newRow("rsqi rounded") << R"({"m":{"rx1":{"rsqi":99.6}}})"
                                      << "ch0.lqi"
                                      << "100";
        QTest::newRow("meter entry not an object") << R"({"m":{"rx1":[1]}})"
                                                   << "ch0.level"
                                                   << "absent";
        // A half rounds away from zero, so -2.5 gives -3, not -2.
        QTest::newRow("output level rounded away from zero") << R"({"audio1":{"out1":{"level":-2.5}}})"
                                                             << "ch0.outputLevel"
                                                             << "-3";
        QTest::newRow("output level as text") << R"({"audio1":{"out1":{"level":"7"}}})"
                                              << "ch0.outputLevel"
                                              << "7";
        QTest::newRow("output level not a number") << R"({"audio1":{"out1":{"level":"loud"}}})"
                                                   << "ch0.outputLevel"
                                                   << "absent";
        // 1e300 is a valid JSON number but fits no integer type, so it has to be rejected before
        // conversion.
        QTest::newRow("output level out of range") << R"({"audio1":{"out1":{"level":1e300}}})"
                                                   << "ch0.outputLevel"
                                                   << "absent";
        // The reply is merged into the seeded transmitter, where "a_b" replaces "Old". The name
        // keeps its underscore although mute_config values are converted: free text must not go
        // through v2Value.
        QTest::newRow("transmitter merged")
            << R"({"mates":{"tx2":{"type":"SKM","lowcut":"120 Hz","mute_config":"rf_mute","name":"a_b"}}})"
            << "ch1.tx"
            << R"({"lowcut":"120Hz","muteConfig":"RfMute","name":"a_b","type":"SKM"})";
        // Battery data alone does not create a transmitter object, so tx stays unset on a channel
        // that had none.
        QTest::newRow("battery only keeps no transmitter")
            << R"({"mates":{"tx1":{"battery":{"gauge":"n/a","lifetime":95}}}})"
            << "ch0.tx"
            << "absent";
        // A battery value that is present but unusable clears the earlier one: "n/a" removes the
        // seeded gauge 50 and the number 7 removes the type "BA 70", while 95 replaces 100.
        QTest::newRow("battery") << R"({"mates":{"tx2":{"battery":{"gauge":"n/a","lifetime":95,"type":7}}}})"
                                 << "ch1.battery"
                                 << "absent/95/absent";
        QTest::newRow("transmitter warnings") << R"({"mates":{"tx2":{"warnings":["LowBat",1,"Mute"]}}})"
                                              << "ch1.txWarnings"
                                              << "LowBat,Mute";
        // An error on a path below mates/tx2 is taken as that transmitter being gone. The number
        // in the path picks the channel, here tx2 and thus index 1.
        QTest::newRow("error clears the transmitter")
            << R"({"osc":{"error":[{"/mates/tx2/battery/gauge":"address error"}]}})"
            << "ch1.tx"
            << "absent";
        // The leading 5 is not an object and is passed over without ending the scan. The seeded
        // gauge 50 and minutes 100 are cleared, while the type survives.
        QTest::newRow("error clears battery and warnings, not its type")
            << R"({"osc":{"error":[5,{"/mates/tx2/battery/gauge":"address error"}]}})"
            << "ch1.battery"
            << "absent/absent/BA 70";
        // Without a tx part after "mates" there is no channel to pick, so the seeded transmitter
        // remains.
        QTest::newRow("error mates alone changes nothing") << R"({"osc":{"error":[{"mates":1}]}})"
                                                           << "ch1.tx"
                                                           << R"({"name":"Old"})";
        QTest::newRow("error on another path changes nothing") << R"({"osc":{"error":[{"rx2/name":1}]}})"
                                                               << "ch1.txWarnings"
                                                               << "LowBat";
    }
    void ingest()
    {
        QFETCH(QString, reply);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        LegacyRecords records;
        records.ingest(legacyJSON(reply));
        QCOMPARE(records.field(field), expected);
    }

    void errorList()
    {
        // Each entry becomes its own compact JSON string, whatever its kind, so an array is
        // reported as fully as an object.
        QCOMPARE(EWDXLegacy::errors(legacyJSON(R"({"osc":{"error":[{"rx1/name":"locked"},[1,"a/b"]]}})")),
                 (QStringList{R"({"rx1/name":"locked"})", R"([1,"a/b"])"}));
        QVERIFY(EWDXLegacy::errors(legacyJSON(R"({"osc":{"error":[]}})")).isEmpty());
        // An object in place of the list yields no errors, just like a reply with no osc part at
        // all.
        QVERIFY(EWDXLegacy::errors(legacyJSON(R"({"osc":{"error":{"a":1}}})")).isEmpty());
        QVERIFY(EWDXLegacy::errors(legacyJSON(R"({"rx1":{"name":"x"}})")).isEmpty());
    }

    void translate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("request"); // "" when unsupported
        // Path indices count from 0, so channel 1 addresses rx2. The lowcut key has no place in
        // this request and is left out without rejecting the rest.
        QTest::newRow("name, lowcut dropped") << "/api/channel/1"
                                              << R"({"name":"Vox","lowcut":120})"
                                              << R"({"rx2":{"name":"Vox"}})";
        QTest::newRow("output level only") << "/api/channel/0"
                                           << R"({"outputLevel":6})"
                                           << R"({"audio1":{"out1":{"level":6}}})";
        QTest::newRow("all channel keys")
            << "/api/channel/0"
            << R"({"gain":3,"mute":true,"name":"A","outputLevel":-1})"
            << R"({"audio1":{"out1":{"level":-1}},"rx1":{"gain":3,"mute":true,"name":"A"}})";
        // Differs from an unsupported path: the body is accepted but nothing in it translates, so
        // the result is an empty object rather than no request.
        QTest::newRow("no channel key sends an empty object") << "/api/channel/0"
                                                              << R"({"lowcut":120})"
                                                              << "{}";
        // Values go back to their older spelling along with the keys: "AfMute" becomes "af_mute"
        // and "120Hz" regains its space.
        QTest::newRow("sync settings")
            << "/api/syncSettings/0"
            << R"({"cableEmulation":"Type2","muteConfig":"AfMute","lowcut":"120Hz"})"
            << R"({"rx1":{"sync_settings":{"cable_emulation":"type2","lowcut":"120 Hz","mute_config":"af_mute"}}})";
        QTest::newRow("sync settings without the time stamp") << "/api/syncSettings/0"
                                                              << R"({"muteConfigTs":5})"
                                                              << R"({"rx1":{"sync_settings":{}}})";
        // Unlike the settings path above, this one keeps muteConfigTs, as mute_config_ts_ignore.
        QTest::newRow("sync exclusions")
            << "/api/syncSettings/1/ignore"
            << R"({"muteConfigTs":true,"trim":false})"
            << R"({"rx2":{"sync_settings":{"mute_config_ts_ignore":true,"trim_ignore":false}}})";
        QTest::newRow("frequency") << "/api/rf/channels/3/frequency"
                                   << R"({"frequency":548325})"
                                   << R"({"rx4":{"frequency":548325}})";
        QTest::newRow("frequency missing") << "/api/rf/channels/3/frequency"
                                           << R"({"kHz":548325})"
                                           << "";
        QTest::newRow("encryption") << "/api/rf/encryption"
                                    << R"({"enabled":true})"
                                    << R"({"device":{"encryption":true}})";
        QTest::newRow("encryption missing") << "/api/rf/encryption"
                                            << "{}"
                                            << "";
        QTest::newRow("index not an integer") << "/api/channel/x"
                                              << R"({"name":"A"})"
                                              << "";
        // The index parses, as it is the largest qint64, but the matching rx number would be one
        // higher and overflow, so no request results.
        QTest::newRow("index at the end of the range") << "/api/channel/9223372036854775807"
                                                       << R"({"name":"A"})"
                                                       << "";
        QTest::newRow("channel body not an object") << "/api/channel/0"
                                                    << "[1]"
                                                    << "";
        QTest::newRow("other path") << "/api/device/site"
                                    << R"({"deviceName":"A"})"
                                    << "";
        QTest::newRow("identify has no translation") << "/api/channel/0/identify"
                                                     << R"({"enabled":true})"
                                                     << "";
    }
    void translate()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, request);
        const std::optional<JSONValue> out = EWDXLegacy::translate(path, legacyJSON(body));
        // No translation becomes a null QString, which compares equal to the "" in the table; an
        // empty request is "{}" and stays distinct.
        QCOMPARE(out ? out->encoded() : QString(), request);
    }

    void identifyRequests()
    {
        // Index 0 addresses rx1, and no index addresses the device as a whole. These messages have
        // their own builder because translate returns nothing for the identify path.
        QCOMPARE(EWDXLegacy::identifyRequest(0).encoded(),
                 QStringLiteral(R"({"rx1":{"identification":{"visual":true}}})"));
        QCOMPARE(EWDXLegacy::identifyRequest(std::nullopt).encoded(),
                 QStringLiteral(R"({"device":{"identification":{"visual":true}}})"));
    }
};

// Supplies main() for this test program. As the Q_OBJECT class is defined in a .cpp file, the moc
// output has to be included after it, or the meta-object code is missing at link time.
QTEST_MAIN(TestEWDXLegacyCodec)
#include "tst_ewdxlegacycodec.moc"
