/*
 * Feeds paths and JSON texts to EWDXCodec and checks what it makes of them. Row tables and a few
 * direct calls pin down which path belongs to which device or channel row. The event tests send
 * updates through codecIngest into one EWDXDevice and one EWDXChannel, so each check sees what
 * earlier events left behind, and the order of the calls inside such a test matters. The remaining
 * tests cover HTTP replies, the generated subscription paths and the shortened log text.
 */
#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

Q_DECLARE_METATYPE(EWDXCodec::ChannelRow)

namespace {

// Parses JSON written in a test. A typing mistake there ends the whole run through qFatal with the
// text shown, so the dereference at the end has a value to read.
JSONValue codecJSON(const char* text)
{
    const std::optional<JSONValue> value = JSONValue::parse(QByteArray(text));
    if (!value)
        qFatal("bad test JSON: %s", text);
    return *value;
}

/// Applies one event to a receiver or channel record the way the manager does.
void codecIngest(const QString& path, const char* value, EWDXDevice& device, EWDXChannel& channel)
{
    // Completed first, so tests may write "/device/site" or "/api/device/site" and reach the same
    // row.
    const QString full = EWDXCodec::fullPath(path);
    // Device rows are tried first and end the function. A path that is neither a device nor a
    // channel row changes nothing and reports nothing, so a mistyped path shows up only in the
    // checks that follow.
    if (const auto row = EWDXCodec::deviceRow(full)) {
        EWDXCodec::applyDevice(*row, codecJSON(value), device);
        return;
    }
    if (const auto target = EWDXCodec::channelRow(full)) {
        // A failed comparison marks the running test as failed but returns only from this helper:
        // the event is not applied, and the calling test goes on.
        QCOMPARE(target->index, channel.index);
        EWDXCodec::applyChannel(target->row, codecJSON(value), channel);
    }
}

} // namespace

// Has no shared fixture: each test builds its own records, so the tests do not depend on the order
// they run in.
class TestEWDXCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row travels as an int so that -1 can stand for a path that must give no target. For
    // those rows the index column is a filler that channelRows() does not compare.
    void channelRows_data()
    {
        using R = EWDXCodec::ChannelRow;
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("row"); // -1: no row
        QTest::addColumn<qint64>("index");
        QTest::newRow("settings") << "/api/channel/0" << int(R::settings) << qint64(0);
        QTest::newRow("warnings") << "/api/channel/1/warnings" << int(R::warnings) << qint64(1);
        QTest::newRow("rssi") << "/api/channel/1/signalStrengthIndicator" << int(R::signalStrength)
                              << qint64(1);
        QTest::newRow("lqi") << "/api/channel/0/signalQualityIndicator" << int(R::signalQuality) << qint64(0);
        QTest::newRow("diversity") << "/api/channel/3/diversityIndicator" << int(R::diversity) << qint64(3);
        // The first four segments decide: api, channel, 0 and level give the row, and the fifth,
        // x, does not spoil the match.
        QTest::newRow("level, deeper ignored") << "/api/channel/0/level/x" << int(R::level) << qint64(0);
        // Doubled slashes leave empty segments, which do not count: what remains is api, channel,
        // 2, level, so the index is still found in third place.
        QTest::newRow("empty segments dropped") << "//api//channel//2//level" << int(R::level) << qint64(2);
        // Under rf the index is the fourth segment, not the third, and what follows it is ignored:
        // both "/api/rf/channels/1" and its "/frequency" lead to rfChannel of channel 1.
        QTest::newRow("rf channel") << "/api/rf/channels/1" << int(R::rfChannel) << qint64(1);
        QTest::newRow("rf channel below") << "/api/rf/channels/1/frequency" << int(R::rfChannel) << qint64(1);
        // Only "ignore" has a row of its own below syncSettings. Another name, such as trim, falls
        // back to the sync row instead of being refused, as an unknown name below channel or
        // transmitters is.
        QTest::newRow("sync ignore") << "/api/syncSettings/0/ignore" << int(R::syncIgnore) << qint64(0);
        QTest::newRow("sync") << "/api/syncSettings/0" << int(R::sync) << qint64(0);
        QTest::newRow("sync other name") << "/api/syncSettings/0/trim" << int(R::sync) << qint64(0);
        QTest::newRow("transmitter") << "/api/transmitters/1" << int(R::transmitter) << qint64(1);
        QTest::newRow("battery") << "/api/transmitters/0/battery" << int(R::battery) << qint64(0);
        QTest::newRow("tx warnings") << "/api/transmitters/0/warnings" << int(R::txWarnings) << qint64(0);
        // The index is read as a signed number, so "+1" is channel 1. A sign alone or a digit
        // followed by a letter is no number, and the whole path is then refused.
        QTest::newRow("signed index") << "/api/channel/+1/level" << int(R::level) << qint64(1);
        QTest::newRow("index x") << "/api/channel/x/level" << -1 << qint64(0);
        QTest::newRow("index 1a") << "/api/channel/1a/level" << -1 << qint64(0);
        QTest::newRow("index sign only") << "/api/channel/-/level" << -1 << qint64(0);
        // Twenty nines exceed the largest qint64, about 9.2e18. The path must be refused, not cut
        // down to some index that could name a real channel.
        QTest::newRow("index too large") << "/api/channel/99999999999999999999/level" << -1 << qint64(0);
        QTest::newRow("unknown fourth") << "/api/channel/0/foo" << -1 << qint64(0);
        QTest::newRow("transmitter unknown") << "/api/transmitters/0/foo" << -1 << qint64(0);
        QTest::newRow("rf channels no index") << "/api/rf/channels" << -1 << qint64(0);
        QTest::newRow("two segments") << "/api/channel" << -1 << qint64(0);
        // The first segment must be exactly "api"; beginning with these letters is not enough.
        QTest::newRow("other root") << "/apix/channel/0" << -1 << qint64(0);
        QTest::newRow("unknown kind") << "/api/audio/0/x" << -1 << qint64(0);
    }
    void channelRows()
    {
        QFETCH(QString, path);
        QFETCH(int, row);
        QFETCH(qint64, index);
        const auto target = EWDXCodec::channelRow(path);
        // Checks presence first, so that a refused path with row -1 passes without the target
        // being read.
        QCOMPARE(target.has_value(), row >= 0);
        if (target) {
            QCOMPARE(int(target->row), row);
            QCOMPARE(target->index, index);
        }
    }

    // fullPath() adds "/api" only where it is missing, so applying it to a full path changes
    // nothing.
    void fullPathAndDeviceRows()
    {
        QCOMPARE(EWDXCodec::fullPath(QStringLiteral("/rf/channels/1")), QStringLiteral("/api/rf/channels/1"));
        QCOMPARE(EWDXCodec::fullPath(QStringLiteral("/api/rf")), QStringLiteral("/api/rf"));
        QCOMPARE(EWDXCodec::deviceRow(QStringLiteral("/api/rf")), EWDXCodec::DeviceRow::rf);
        QCOMPARE(EWDXCodec::deviceRow(QStringLiteral("/api/rf/encryption")),
                 EWDXCodec::DeviceRow::encryption);
        // Device rows match the whole path: one slash or segment more and there is no row.
        // channelRow() is looser, as it drops empty segments and ignores deeper ones.
        QVERIFY(!EWDXCodec::deviceRow(QStringLiteral("/api/rf/")));
        QVERIFY(!EWDXCodec::deviceRow(QStringLiteral("/api/device/site/x")));
    }

    // Fields differ in what a missing key does to them: some keep the old value, others are reset.
    // Changing one rule for all of them would break the checks here.
    void receiverEvents()
    {
        EWDXDevice device;
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("h"), 0);
        codecIngest(QStringLiteral("/device/site"), R"({"deviceName":"Stage L"})", device, channel);
        // An object without deviceName keeps the name already known.
        codecIngest(QStringLiteral("/api/device/site"), R"({"other":1})", device, channel);
        QCOMPARE(device.name, QStringLiteral("Stage L"));

        codecIngest(QStringLiteral("/api/device/state"), R"({"state":"running"})", device, channel);
        QCOMPARE(device.state, QStringLiteral("running"));
        // Unlike the name, the state is emptied when the key is missing.
        codecIngest(QStringLiteral("/api/device/state"), "{}", device, channel);
        QCOMPARE(device.state, QString());

        // The two versions arrive in separate events on the same path, so each event may touch
        // only the field whose key it carries.
        codecIngest(QStringLiteral("/api/firmware/update/state"), R"({"deviceVersion":"4.1.1"})", device,
                    channel);
        codecIngest(QStringLiteral("/api/firmware/update/state"), R"({"danteVersion":"4.2.0"})", device,
                    channel);
        QCOMPARE(device.firmware, QStringLiteral("4.1.1"));
        QCOMPARE(device.danteVersion, QStringLiteral("4.2.0"));

        // Of five entries two survive. Numbers given as text are read, so "606200" becomes 606200.
        // The range from 700000 to 700000 is dropped as it has no width, 5 is not an object, and
        // the last entry has no end.
        codecIngest(
            QStringLiteral("/api/rf"),
            R"({"code":"S1-10","ranges":[{"start":470200,"end":526000},{"start":"606200","end":"694000"},)"
            R"({"start":700000,"end":700000},5,{"start":1}]})",
            device, channel);
        QCOMPARE(device.band, QStringLiteral("S1-10"));
        QCOMPARE(device.ranges, (QList<EWDXRange>{{470200, 526000}, {606200, 694000}}));
        // An empty object keeps the band but clears the ranges.
        codecIngest(QStringLiteral("/api/rf"), "{}", device, channel);
        QCOMPARE(device.band, QStringLiteral("S1-10"));
        QVERIFY(device.ranges.isEmpty());

        codecIngest(QStringLiteral("/api/rf/transmission"), R"({"mode":"Standard","presetSpacing":250})",
                    device, channel);
        QCOMPARE(device.linkDensity, false);
        QCOMPARE(device.presetSpacingKHz, 250);
        // The mode decides linkDensity, while the spacing of 250 from the event before stays
        // because this one does not name it. An array in place of an object then sets linkDensity
        // back to false.
        codecIngest(QStringLiteral("/api/rf/transmission"), R"({"mode":"LinkDensity"})", device, channel);
        QCOMPARE(device.linkDensity, true);
        QCOMPARE(device.presetSpacingKHz, 250);
        codecIngest(QStringLiteral("/api/rf/transmission"), "[]", device, channel);
        QCOMPARE(device.linkDensity, false);

        codecIngest(QStringLiteral("/api/rf/encryption"), R"({"enabled":true})", device, channel);
        QCOMPARE(device.encryption, true);
        // The text "yes" is not a boolean, and the true stored before must not survive it.
        codecIngest(QStringLiteral("/api/rf/encryption"), R"({"enabled":"yes"})", device, channel);
        QVERIFY(!device.encryption);
    }

    // Settings keep their last good value, while meter readings are dropped when a new one cannot
    // be read, so that an outdated level is not shown as current.
    void channelEvents()
    {
        EWDXDevice device;
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("h"), 0);
        codecIngest(QStringLiteral("/api/channel/0"),
                    R"({"name":"Vox","mute":true,"gain":"6","outputLevel":-3})", device, channel);
        // Neither "no" for a boolean nor null for a number replaces what is stored, and a bare
        // text instead of an object is ignored as a whole. The values of the first event must
        // still be there, with gain "6" read as 6.
        codecIngest(QStringLiteral("/api/channel/0"), R"({"mute":"no","gain":null})", device, channel);
        codecIngest(QStringLiteral("/api/channel/0"), R"("x")", device, channel);
        QCOMPARE(channel.name, QStringLiteral("Vox"));
        QVERIFY(channel.mute);
        QCOMPARE(channel.gain, 6);
        QCOMPARE(channel.outputLevel, -3);

        // Entries that are not texts are left out, so 3 disappears and the two warnings keep their
        // order. Something other than an array clears the list.
        codecIngest(QStringLiteral("/api/channel/0/warnings"), R"(["Low battery",3,"RF"])", device, channel);
        QCOMPARE(channel.warnings, (QStringList{"Low battery", "RF"}));
        codecIngest(QStringLiteral("/api/channel/0/warnings"), "{}", device, channel);
        QVERIFY(channel.warnings.isEmpty());

        codecIngest(QStringLiteral("/api/channel/0/signalStrengthIndicator"), R"({"value":-63.5})", device,
                    channel);
        // The quality is kept as a whole number: 87.5 is rounded to 88. Signal strength and level
        // keep their fractions.
        codecIngest(QStringLiteral("/api/channel/0/signalQualityIndicator"), R"({"value":87.5})", device,
                    channel);
        codecIngest(QStringLiteral("/api/channel/0/diversityIndicator"), R"({"value":2})", device, channel);
        codecIngest(QStringLiteral("/api/channel/0/level"), R"({"value":"-12.25"})", device, channel);
        QCOMPARE(channel.rssi, -63.5);
        QCOMPARE(channel.lqi, 88);
        QCOMPARE(channel.diversity, 2);
        QCOMPARE(channel.level, -12.25);
        // A missing value and an unreadable one both remove the reading, so -63.5 and -12.25 are
        // gone afterwards.
        codecIngest(QStringLiteral("/api/channel/0/signalStrengthIndicator"), "{}", device, channel);
        codecIngest(QStringLiteral("/api/channel/0/level"), R"({"value":"abc"})", device, channel);
        QVERIFY(!channel.rssi);
        QVERIFY(!channel.level);

        // The frequency is rounded to whole kHz: 548324.6 becomes 548325.
        codecIngest(QStringLiteral("/api/rf/channels/0"),
                    R"({"frequency":548324.6,"presets":{"type":"Factory","channel":3}})", device, channel);
        QCOMPARE(channel.frequencyKHz, 548325);
        QCOMPARE(channel.presetType, QStringLiteral("Factory"));
        QCOMPARE(channel.presetChannel, 3);
        // One event with two outcomes: the unreadable frequency leaves 548325 in place, while the
        // empty presets object resets the type to "None" and removes the preset channel.
        codecIngest(QStringLiteral("/api/rf/channels/0"), R"({"frequency":"abc","presets":{}})", device,
                    channel);
        QCOMPARE(channel.frequencyKHz, 548325);
        QCOMPARE(channel.presetType, QStringLiteral("None"));
        QVERIFY(!channel.presetChannel);
        // 1e300 is a valid JSON number but fits no integer type, so it must be refused before
        // conversion and the old frequency kept.
        codecIngest(QStringLiteral("/api/rf/channels/0"), R"({"frequency":1e300})", device, channel);
        QCOMPARE(channel.frequencyKHz, 548325);
    }

    void syncAndTransmitterEvents()
    {
        EWDXDevice device;
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("h"), 0);
        codecIngest(QStringLiteral("/api/syncSettings/0/ignore"), R"({"led":false})", device, channel);
        // Ignore flags are merged over several events: led stays from the first one and trim is
        // added. The name is left out because its value is not a boolean.
        codecIngest(QStringLiteral("/api/syncSettings/0/ignore"), R"({"trim":true,"name":"x"})", device,
                    channel);
        QCOMPARE(channel.syncIgnore, (QMap<QString, bool>{{"led", false}, {"trim", true}}));

        codecIngest(QStringLiteral("/api/syncSettings/0"), R"({"trim":3,"lowcut":120})", device, channel);
        // This path leads to the sync row too, but a bare 3 is no object, so the stored settings
        // keep both their keys.
        codecIngest(QStringLiteral("/api/syncSettings/0/trim"), "3", device, channel);
        QCOMPARE(JSONValue(channel.sync), codecJSON(R"({"trim":3,"lowcut":120})"));

        codecIngest(QStringLiteral("/api/transmitters/0"), R"({"type":"SKM","name":"A"})", device, channel);
        codecIngest(QStringLiteral("/api/transmitters/0/battery"),
                    R"({"gauge":80,"lifetime":300,"type":"BA 70"})", device, channel);
        codecIngest(QStringLiteral("/api/transmitters/0/warnings"), R"(["Low battery"])", device, channel);
        // An empty object still means that a transmitter is there; only null, further down, says
        // that it is gone.
        codecIngest(QStringLiteral("/api/transmitters/0"), "{}", device, channel);
        QVERIFY(channel.tx);
        // A missing key and a null differ here: without lifetime the 300 minutes stay, and with
        // lifetime null they are removed.
        codecIngest(QStringLiteral("/api/transmitters/0/battery"), R"({"gauge":70})", device, channel);
        QCOMPARE(channel.batteryGauge, 70);
        QCOMPARE(channel.batteryMinutes, 300);
        codecIngest(QStringLiteral("/api/transmitters/0/battery"), R"({"lifetime":null})", device, channel);
        QVERIFY(!channel.batteryMinutes);

        // Losing the transmitter removes the gauge, but the battery type and the transmitter's
        // warnings stay as last reported.
        codecIngest(QStringLiteral("/api/transmitters/0"), "null", device, channel);
        QVERIFY(!channel.tx);
        QVERIFY(!channel.batteryGauge);
        QCOMPARE(channel.batteryType, QStringLiteral("BA 70"));
        QCOMPARE(channel.txWarnings, QStringList{"Low battery"});
    }

    void replies()
    {
        // A version reply counts only with status 200 and a body that is JSON; either one failing
        // gives no value.
        QVERIFY(!EWDXCodec::versionReply(200, "<html>"));
        QVERIFY(!EWDXCodec::versionReply(404, R"({"protocol":"2.0"})"));
        const auto version = EWDXCodec::versionReply(200, R"({"protocol":"2.1","api":"/x"})");
        QVERIFY(version);
        QCOMPARE(EWDXCodec::protocolOf(*version), QStringLiteral("2.1"));
        // The protocol must be a text. The number 2 is not turned into "2" but gives an empty
        // string.
        QCOMPARE(EWDXCodec::protocolOf(codecJSON(R"({"protocol":2})")), QString());

        EWDXDevice device;
        device.serial = QStringLiteral("old");
        // Only the keys in the reply are taken over, so the serial stays "old", and a body that is
        // not JSON changes nothing.
        EWDXCodec::applyIdentity(R"({"product":"EWDX4CHDS"})", device);
        EWDXCodec::applyIdentity("not json", device);
        QCOMPARE(device.product, QStringLiteral("EWDX4CHDS"));
        QCOMPARE(device.serial, QStringLiteral("old"));
        // What a receiver names itself never keeps a NUL or another control character.
        EWDXCodec::applyIdentity(R"({"product":"EWDX\u0000 EM 4","serial":"12\u001b34\u0000"})", device);
        QCOMPARE(device.product, QStringLiteral("EWDX EM 4"));
        QCOMPARE(device.serial, QStringLiteral("1234"));

        QVERIFY(EWDXCodec::applyLegacyMode(200, R"({"enabled":true})", device));
        QCOMPARE(device.legacyMode, true);
        // The return value tells whether the reply was usable. A 500 is not, and its body must not
        // switch the mode off; a 200 without the key is, and does.
        QVERIFY(!EWDXCodec::applyLegacyMode(500, R"({"enabled":false})", device));
        QCOMPARE(device.legacyMode, true);
        QVERIFY(EWDXCodec::applyLegacyMode(200, "{}", device));
        QVERIFY(!device.legacyMode);
    }

    // The state list has 7 receiver paths and 5 for each channel: 7 + 2 * 5 = 17 and 7 + 4 * 5 =
    // 27. The meter list has 5 for each channel, so 10 and 20.
    void subscriptionPaths_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("stateCount");
        QTest::addColumn<int>("meterCount");
        QTest::newRow("two channels") << 2 << 17 << 10;
        QTest::newRow("four channels") << 4 << 27 << 20;
    }
    void subscriptionPaths()
    {
        QFETCH(int, channels);
        QFETCH(int, stateCount);
        QFETCH(int, meterCount);
        using Row = EWDXCodec::ChannelRow;
        // Transmitter warnings are subscribed together with the meters, so they must not appear
        // among the state paths as well.
        const QList<Row> meterRows{Row::signalStrength, Row::signalQuality, Row::diversity, Row::level,
                                   Row::txWarnings};

        const QStringList state = EWDXCodec::statePaths(channels);
        QCOMPARE(state.size(), stateCount);
        QCOMPARE(state.mid(0, 7),
                 (QStringList{"/api/device/site", "/api/device/state", "/api/firmware/update/state",
                              "/api/rf", "/api/rf/transmission", "/api/rf/encryption", "/api/transmitters"}));
        // The last channel is numbered channels - 1, so a list that counted from 1 or ran one too
        // far fails here.
        QCOMPARE(state.last(), QStringLiteral("/api/syncSettings/%1/ignore").arg(channels - 1));
        QSet<qint64> every;
        for (qint64 i = 0; i < channels; ++i)
            every.insert(i);
        // The slow values: each channel path is read into its channel, none as a meter.
        QSet<qint64> indexes;
        // Skips the 7 receiver paths compared above; all that follow must lead to a channel row.
        for (const QString& path : state.mid(7)) {
            const std::optional<EWDXCodec::ChannelTarget> target = EWDXCodec::channelRow(path);
            QVERIFY2(target && !meterRows.contains(target->row), qPrintable(path));
            indexes.insert(target->index);
        }
        // Comparing the sets shows both that no channel was left out and that no index beyond the
        // last was asked for.
        QCOMPARE(indexes, every);

        const QStringList meters = EWDXCodec::meterPaths(channels);
        QCOMPARE(meters.size(), meterCount);
        indexes.clear();
        for (const QString& path : meters) {
            const std::optional<EWDXCodec::ChannelTarget> target = EWDXCodec::channelRow(path);
            QVERIFY2(target && meterRows.contains(target->row), qPrintable(path));
            indexes.insert(target->index);
        }
        QCOMPARE(indexes, every);
    }

    void logTextIsCut()
    {
        const QString text =
            EWDXCodec::logText(QStringLiteral("/api/x"), JSONValue(QString(500, QLatin1Char('a'))));
        // The limit of 240 characters applies to the value alone. The arrow and path come on top:
        // 9 characters here, so 249 in all.
        QCOMPARE(text.size(), QStringLiteral("← /api/x ").size() + 240);
        // Keys are written in sorted order whatever order they came in, and slashes are not
        // escaped.
        QCOMPARE(EWDXCodec::logText(QStringLiteral("/api/rf/channels/1"), codecJSON(R"({"b":"/x","a":1})")),
                 QStringLiteral(R"(← /api/rf/channels/1 {"a":1,"b":"/x"})"));
    }
};

QTEST_MAIN(TestEWDXCodec)
#include "tst_ewdxcodec.moc"
