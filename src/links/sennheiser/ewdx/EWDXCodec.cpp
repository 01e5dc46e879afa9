/*
 * Builds the receiver's API paths, maps paths back to typed rows, and copies JSON values into the
 * device and channel models. A full path is looked up by deviceRow or channelRow, and the row
 * found selects the branch of applyDevice or applyChannel that takes the value. No state is kept
 * between calls beyond constant lookup tables; results land in the object the caller passes in.
 * Rows differ in how they treat a missing or mistyped member: some keep the previous value, others
 * clear it, so check the branch before changing one.
 */
#include "links/sennheiser/ewdx/EWDXCodec.h"

#include "foundation/data/PeerText.h"

namespace EWDXCodec {

namespace {

// A missing member and one of another type both come out as nothing, so callers need a single
// test. The two helpers below work the same way.
std::optional<QString> ewdxText(const std::optional<JSONValue>& value)
{
    return value ? value->stringValue() : std::nullopt;
}

std::optional<qint64> ewdxWhole(const std::optional<JSONValue>& value)
{
    return value ? value->intValue() : std::nullopt;
}

std::optional<double> ewdxNumber(const std::optional<JSONValue>& value)
{
    return value ? value->doubleValue() : std::nullopt;
}

/// An optional sign followed by decimal digits, nothing else, that fits 64 bits.
std::optional<qint64> ewdxIndex(const QString& segment)
{
    qsizetype digitsFrom = 0;
    if (segment.startsWith(QLatin1Char('+')) || segment.startsWith(QLatin1Char('-')))
        digitsFrom = 1;
    // Rejects an empty segment as well as a lone sign: "+" has size 1 and its digits would start
    // at 1.
    if (segment.size() <= digitsFrom)
        return std::nullopt;
    // Checked by hand because toLongLong alone would also accept surrounding blanks, as in " 3".
    for (qsizetype i = digitsFrom; i < segment.size(); ++i) {
        if (segment.at(i) < QLatin1Char('0') || segment.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // Digits alone can still be too large: 9223372036854775808 fails here and gives nothing.
    const qint64 index = segment.toLongLong(&ok);
    return ok ? std::optional<qint64>(index) : std::nullopt;
}

// Elements that are not text are skipped and the rest keep their order. A value that is no array
// gives an empty list, which clears the warnings it is assigned to.
QStringList ewdxTexts(const JSONValue& value)
{
    QStringList texts;
    if (const std::optional<JSONValue::Array> list = value.arrayValue()) {
        for (const JSONValue& element : *list) {
            if (std::optional<QString> text = element.stringValue())
                texts.append(*text);
        }
    }
    return texts;
}

} // namespace

// Seven receiver-wide paths, then five for each channel counted from 0, so two channels give 17.
// "/api/transmitters" is the one path here that neither deviceRow nor channelRow maps.
QStringList statePaths(int channels)
{
    QStringList paths{QStringLiteral("/api/device/site"),           QStringLiteral("/api/device/state"),
                      QStringLiteral("/api/firmware/update/state"), QStringLiteral("/api/rf"),
                      QStringLiteral("/api/rf/transmission"),       QStringLiteral("/api/rf/encryption"),
                      QStringLiteral("/api/transmitters")};
    for (int i = 0; i < channels; ++i) {
        const QString n = QString::number(i);
        paths << QStringLiteral("/api/channel/") + n
              << QStringLiteral("/api/channel/") + n + QStringLiteral("/warnings")
              << QStringLiteral("/api/rf/channels/") + n << QStringLiteral("/api/syncSettings/") + n
              << QStringLiteral("/api/syncSettings/") + n + QStringLiteral("/ignore");
    }
    return paths;
}

// Five paths per channel, each of which channelRow maps back to a row; the transmitter's warnings
// travel with the meters.
QStringList meterPaths(int channels)
{
    QStringList paths;
    for (int i = 0; i < channels; ++i) {
        const QString channel = QStringLiteral("/api/channel/") + QString::number(i);
        paths << channel + QStringLiteral("/signalStrengthIndicator")
              << channel + QStringLiteral("/signalQualityIndicator")
              << channel + QStringLiteral("/diversityIndicator") << channel + QStringLiteral("/level")
              << QStringLiteral("/api/transmitters/") + QString::number(i) + QStringLiteral("/warnings");
    }
    return paths;
}

// Turns "/rf" into "/api/rf" and leaves "/api/rf" as it is. No slash is inserted, so the path must
// bring its own.
QString fullPath(const QString& path)
{
    return path.startsWith(QLatin1String("/api")) ? path : QStringLiteral("/api") + path;
}

// Matches the whole path, not a prefix: "/api/rf/channels/0" is not taken for the "/api/rf" row
// and is left to channelRow.
std::optional<DeviceRow> deviceRow(const QString& fullPath)
{
    static const QList<std::pair<QString, DeviceRow>> rows{
        {QStringLiteral("/api/device/site"), DeviceRow::site},
        {QStringLiteral("/api/device/state"), DeviceRow::state},
        {QStringLiteral("/api/firmware/update/state"), DeviceRow::firmware},
        {QStringLiteral("/api/rf"), DeviceRow::rf},
        {QStringLiteral("/api/rf/transmission"), DeviceRow::transmission},
        {QStringLiteral("/api/rf/encryption"), DeviceRow::encryption},
    };
    for (const auto& [path, row] : rows) {
        if (fullPath == path)
            return row;
    }
    return std::nullopt;
}

// Splits "/api/channel/1/level" into api, channel, 1 and level, which gives the level row of
// channel 1. The index is not compared with the number of channels here.
std::optional<ChannelTarget> channelRow(const QString& fullPath)
{
    // Skipping empty parts drops the piece before the leading slash, so "api" is segment 0.
    const QStringList segments = fullPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype n = segments.size();
    if (n < 3 || segments.at(0) != QLatin1String("api"))
        return std::nullopt;
    const QString& kind = segments.at(1);
    const QString fourth = n >= 4 ? segments.at(3) : QString();
    // This kind has its index in the fourth segment, so it is settled before the third one is read
    // as a number below.
    if (kind == QLatin1String("rf")) {
        if (n < 4 || segments.at(2) != QLatin1String("channels"))
            return std::nullopt;
        if (const std::optional<qint64> index = ewdxIndex(segments.at(3)))
            return ChannelTarget{ChannelRow::rfChannel, *index};
        return std::nullopt;
    }
    // Device paths such as "/api/device/site" end here, since "site" is not a number.
    const std::optional<qint64> index = ewdxIndex(segments.at(2));
    if (!index)
        return std::nullopt;
    if (kind == QLatin1String("channel")) {
        if (n == 3)
            return ChannelTarget{ChannelRow::settings, *index};
        static const QList<std::pair<QString, ChannelRow>> rows{
            {QStringLiteral("warnings"), ChannelRow::warnings},
            {QStringLiteral("signalStrengthIndicator"), ChannelRow::signalStrength},
            {QStringLiteral("signalQualityIndicator"), ChannelRow::signalQuality},
            {QStringLiteral("diversityIndicator"), ChannelRow::diversity},
            {QStringLiteral("level"), ChannelRow::level},
        };
        for (const auto& [name, row] : rows) {
            if (fourth == name)
                return ChannelTarget{row, *index};
        }
        return std::nullopt;
    }
    if (kind == QLatin1String("syncSettings"))
        return ChannelTarget{fourth == QLatin1String("ignore") ? ChannelRow::syncIgnore : ChannelRow::sync,
                             *index};
    if (kind == QLatin1String("transmitters")) {
        if (n == 3)
            return ChannelTarget{ChannelRow::transmitter, *index};
        if (fourth == QLatin1String("battery"))
            return ChannelTarget{ChannelRow::battery, *index};
        if (fourth == QLatin1String("warnings"))
            return ChannelTarget{ChannelRow::txWarnings, *index};
    }
    return std::nullopt;
}

// Keeps the reported order and drops entries without two whole numbers or with a start not below
// the end: 5 to 5 is discarded.
QList<EWDXRange> ranges(const JSONValue& list)
{
    QList<EWDXRange> out;
    const std::optional<JSONValue::Array> elements = list.arrayValue();
    if (!elements)
        return out;
    for (const JSONValue& element : *elements) {
        if (!element.isObject())
            continue;
        const std::optional<qint64> start = ewdxWhole(element["start"]);
        const std::optional<qint64> end = ewdxWhole(element["end"]);
        if (start && end && *start < *end)
            out.append(EWDXRange{*start, *end});
    }
    return out;
}

void applyDevice(DeviceRow row, const JSONValue& value, EWDXDevice& device)
{
    switch (row) {
    case DeviceRow::site:
        if (std::optional<QString> name = ewdxText(value["deviceName"]))
            device.name = *name;
        return;
    // The state is overwritten each time: without a text it becomes empty, unlike the name above,
    // which stays.
    case DeviceRow::state: device.state = ewdxText(value["state"]).value_or(QString()); return;
    case DeviceRow::firmware:
        if (std::optional<QString> version = ewdxText(value["deviceVersion"]))
            device.firmware = *version;
        if (std::optional<QString> dante = ewdxText(value["danteVersion"]))
            device.danteVersion = *dante;
        return;
    case DeviceRow::rf: {
        if (std::optional<QString> code = ewdxText(value["code"]))
            device.band = *code;
        const std::optional<JSONValue> list = value["ranges"];
        // The list is replaced as a whole, so a reply without ranges empties it while the band
        // code is kept.
        device.ranges = list ? ranges(*list) : QList<EWDXRange>{};
        return;
    }
    case DeviceRow::transmission:
        // A missing mode compares unequal to the text, so anything but "LinkDensity" switches the
        // flag off.
        device.linkDensity = ewdxText(value["mode"]) == QStringLiteral("LinkDensity");
        if (std::optional<qint64> spacing = ewdxWhole(value["presetSpacing"]))
            device.presetSpacingKHz = *spacing;
        return;
    case DeviceRow::encryption: {
        const std::optional<JSONValue> enabled = value["enabled"];
        // A missing or non-boolean member makes the encryption unknown, not off.
        device.encryption = enabled ? enabled->boolValue() : std::nullopt;
        return;
    }
    }
}

void applyChannel(ChannelRow row, const JSONValue& value, EWDXChannel& channel)
{
    switch (row) {
    case ChannelRow::settings:
        // From here on, members the value lacks keep what the channel already holds, so a partial
        // update changes only what it names.
        if (!value.isObject())
            return;
        if (std::optional<QString> name = ewdxText(value["name"]))
            channel.name = *name;
        if (const std::optional<JSONValue> mute = value["mute"]; mute && mute->boolValue())
            channel.mute = *mute->boolValue();
        if (std::optional<qint64> gain = ewdxWhole(value["gain"]))
            channel.gain = gain;
        if (std::optional<qint64> output = ewdxWhole(value["outputLevel"]))
            channel.outputLevel = output;
        return;
    case ChannelRow::warnings: channel.warnings = ewdxTexts(value); return;
    // The meter rows assign without a check: a value that is missing or of the wrong type clears
    // the reading, so no old level stays on show.
    case ChannelRow::signalStrength: channel.rssi = ewdxNumber(value["value"]); return;
    case ChannelRow::signalQuality: channel.lqi = ewdxWhole(value["value"]); return;
    case ChannelRow::diversity: channel.diversity = ewdxWhole(value["value"]); return;
    case ChannelRow::level: channel.level = ewdxNumber(value["value"]); return;
    case ChannelRow::rfChannel: {
        if (!value.isObject())
            return;
        if (std::optional<qint64> kHz = ewdxWhole(value["frequency"]))
            channel.frequencyKHz = kHz;
        // Without a presets member both preset fields stay. With one, both are rewritten: the type
        // falls back to "None" and the channel number is cleared if absent.
        if (const std::optional<JSONValue> presets = value["presets"]) {
            channel.presetType = ewdxText((*presets)["type"]).value_or(QStringLiteral("None"));
            channel.presetChannel = ewdxWhole((*presets)["channel"]);
        }
        return;
    }
    case ChannelRow::syncIgnore: {
        const std::optional<JSONObject> members = value.objectValue();
        if (!members)
            return;
        // Merges flag by flag: names not in this value keep their earlier flag, and members that
        // are not boolean are passed over.
        for (const auto& [key, member] : members->asKeyValueRange()) {
            if (const std::optional<bool> flag = member.boolValue())
                channel.syncIgnore.insert(key, *flag);
        }
        return;
    }
    case ChannelRow::sync:
        // Replaces the whole set, in contrast to the ignore flags above; a value that is not an
        // object changes nothing.
        if (std::optional<JSONObject> members = value.objectValue())
            channel.sync = std::move(*members);
        return;
    case ChannelRow::transmitter:
        // An explicit null drops the transmitter together with its gauge and remaining minutes. An
        // empty object is not taken as news and leaves the previous transmitter in place.
        if (value.isNull()) {
            channel.tx.reset();
            channel.batteryGauge.reset();
            channel.batteryMinutes.reset();
        } else if (std::optional<JSONObject> members = value.objectValue(); members && !members->isEmpty()) {
            channel.tx = std::move(*members);
        }
        return;
    case ChannelRow::battery: {
        const std::optional<JSONObject> members = value.objectValue();
        if (!members)
            return;
        // Testing for the key first tells an absent member, which keeps the old value, from one
        // present without a whole number, which clears it.
        if (members->contains(QStringLiteral("gauge")))
            channel.batteryGauge = members->value(QStringLiteral("gauge")).intValue();
        if (members->contains(QStringLiteral("lifetime")))
            channel.batteryMinutes = members->value(QStringLiteral("lifetime")).intValue();
        if (members->contains(QStringLiteral("type")))
            channel.batteryType = members->value(QStringLiteral("type")).stringValue();
        return;
    }
    case ChannelRow::txWarnings: channel.txWarnings = ewdxTexts(value); return;
    }
}

QString logText(const QString& fullPath, const JSONValue& value)
{
    // Only the encoded value is cut, at 240; the arrow and the path are added in full.
    return QStringLiteral("← ") + fullPath + QLatin1Char(' ') + value.encoded().left(240);
}

std::optional<JSONValue> versionReply(int status, const QByteArray& body)
{
    // The body of a reply outside 200 to 299 is not even parsed, so an error page cannot pass for
    // a version.
    if (status < 200 || status > 299)
        return std::nullopt;
    return PeerText::parseJSON(body);
}

QString protocolOf(const JSONValue& reply)
{
    return ewdxText(reply["protocol"]).value_or(QString());
}

// A body that does not parse leaves the device untouched; product and serial are taken
// independently, so one may change without the other.
void applyIdentity(const QByteArray& body, EWDXDevice& device)
{
    const std::optional<JSONValue> reply = PeerText::parseJSON(body);
    if (!reply)
        return;
    if (std::optional<QString> product = ewdxText((*reply)["product"]))
        device.product = *product;
    if (std::optional<QString> serial = ewdxText((*reply)["serial"]))
        device.serial = *serial;
}

// False means the device was not changed. True only says that a 2xx body parsed: without a boolean
// "enabled" the mode is reset to unknown and the result is still true.
bool applyLegacyMode(int status, const QByteArray& body, EWDXDevice& device)
{
    if (status < 200 || status > 299)
        return false;
    const std::optional<JSONValue> reply = PeerText::parseJSON(body);
    if (!reply)
        return false;
    const std::optional<JSONValue> enabled = (*reply)["enabled"];
    device.legacyMode = enabled ? enabled->boolValue() : std::nullopt;
    return true;
}

} // namespace EWDXCodec
