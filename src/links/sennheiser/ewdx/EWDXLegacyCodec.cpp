/*
 * Translates between the SSCv1 JSON trees of older EW-DX receivers and the records and SSCv2
 * writes used by the rest of the program. Requests are lists of paths merged into one tree;
 * replies go through ingest(), which hands each part to an apply helper by way of the caller's
 * sink; writes go through translate(). Nothing is kept between calls, so a reply is read the same
 * way whichever request caused it. Replies may be partial: a helper changes only the fields a
 * reply really holds and leaves the rest of the record alone. Channel keys count from 1 on the
 * wire and from 0 in the records, so every crossing shifts by one.
 */
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"

#include "foundation/net/SSC.h"
#include "foundation/net/SSCErrors.h"

#include <limits>

namespace {

/// A tree whose every named path ends in a null leaf.
JSONValue ewdxV1Query(const QList<QStringList>& paths)
{
    // Paths with a common beginning share their branches: device/identity/product and
    // device/identity/serial become {"device":{"identity":{"product":null,"serial":null}}}.
    JSONObject tree;
    for (const QStringList& path : paths)
        SSC::insert(path, JSONValue(), tree);
    return JSONValue(std::move(tree));
}

// Elements that are not texts are dropped, and a value that is not a list gives an empty result.
// Callers that must tell "no list" from "empty list" check isArray() first.
QStringList ewdxV1Texts(const JSONValue& list)
{
    QStringList out;
    for (const JSONValue& element : list.arrayValue().value_or(JSONValue::Array{})) {
        if (const std::optional<QString> text = element.stringValue())
            out.append(*text);
    }
    return out;
}

/// The channel index of "rx3", "out3", "tx3": the number less one.
std::optional<qint64> ewdxV1Index(const QString& key, QStringView prefix)
{
    const std::optional<qint64> n = EWDXLegacy::keyNumber(key, prefix);
    // Taking one from the smallest 64-bit number would overflow, which is undefined for signed
    // integers. Otherwise "rx3" gives index 2.
    if (!n || *n == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return *n - 1;
}

/// The SSCv1 channel key of an SSCv2 index segment ("0" → "rx1").
std::optional<QString> ewdxV1ChannelKey(const QString& segment)
{
    // With no prefix the whole segment must be a number. The largest value is refused below
    // because adding one to it would overflow.
    const std::optional<qint64> k = EWDXLegacy::keyNumber(segment, {});
    if (!k || *k == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return QStringLiteral("rx") + QString::number(*k + 1);
}

// Each field is written only when the reply holds it in the expected kind, so the answers to
// bandRequest(), modeRequest() and the others add up in one record instead of wiping each other.
void ewdxV1ApplyDevice(const JSONValue& device, EWDXDevice& d)
{
    if (const auto identity = device["identity"]) {
        if (const auto product = (*identity)["product"]; product && product->stringValue())
            d.product = *product->stringValue();
        if (const auto version = (*identity)["version"]; version && version->stringValue())
            d.firmware = *version->stringValue();
    }
    if (const auto name = device["name"]; name && name->stringValue())
        d.name = *name->stringValue();
    if (const auto code = device["frequency_code"]; code && code->stringValue())
        d.band = *code->stringValue();
    // A list replaces the former ranges as a whole; a reply without one keeps them.
    if (const auto list = device["frequency_ranges"]; list && list->isArray())
        d.ranges = EWDXLegacy::ranges(*list);
    if (const auto encryption = device["encryption"]; encryption && encryption->boolValue())
        d.encryption = *encryption->boolValue();
    if (const auto density = device["link_density_mode"]; density && density->boolValue())
        d.linkDensity = *density->boolValue();
    if (const auto dante = SSC::value({"network", "dante", "identity", "version"}, device);
        dante && dante->stringValue())
        d.danteVersion = *dante->stringValue();
}

void ewdxV1ApplyRx(const JSONObject& rx, EWDXChannel& c)
{
    if (const std::optional<QString> name = rx.value(QStringLiteral("name")).stringValue())
        c.name = *name;
    if (const std::optional<qint64> kHz = rx.value(QStringLiteral("frequency")).intValue())
        c.frequencyKHz = *kHz;
    if (const std::optional<qint64> gain = rx.value(QStringLiteral("gain")).intValue())
        c.gain = *gain;
    if (const std::optional<bool> mute = rx.value(QStringLiteral("mute")).boolValue())
        c.mute = *mute;
    // The list is tested before it is read because an empty list means something: it clears the
    // warnings, while a reply without the key must leave them standing.
    if (const JSONValue warnings = rx.value(QStringLiteral("warnings")); warnings.isArray())
        c.warnings = ewdxV1Texts(warnings);
    const std::optional<JSONObject> sync = rx.value(QStringLiteral("sync_settings")).objectValue();
    if (!sync)
        return;
    static const QString ignoreSuffix = QStringLiteral("_ignore");
    // Settings and their ignore flags arrive side by side in one object and are told apart by the
    // suffix. "mute_config_ignore" loses "_ignore", becomes "muteConfig" and lands in syncIgnore;
    // "mute_config" lands in sync under that same key.
    for (const auto& [key, value] : sync->asKeyValueRange()) {
        if (key.endsWith(ignoreSuffix)) {
            if (const std::optional<bool> ignore = value.boolValue())
                c.syncIgnore.insert(EWDXLegacy::recordKey(key.chopped(ignoreSuffix.size())), *ignore);
            // Also reached when the flag is not a boolean, so that a key with the suffix never
            // ends up among the settings.
            continue;
        }
        c.sync.insert(EWDXLegacy::recordKey(key), EWDXLegacy::v2Value(value));
    }
}

void ewdxV1ApplyMeter(const JSONObject& m, EWDXChannel& c)
{
    if (const std::optional<double> rssi = m.value(QStringLiteral("rssi")).doubleValue())
        c.rssi = *rssi;
    if (const std::optional<qint64> rsqi = m.value(QStringLiteral("rsqi")).intValue())
        c.lqi = *rsqi;
    if (const std::optional<qint64> divi = m.value(QStringLiteral("divi")).intValue())
        c.diversity = *divi;
    if (const std::optional<double> af = m.value(QStringLiteral("af")).doubleValue())
        c.level = *af;
}

// Merges into the transmitter fields already known, because settingsQueries() spreads them over
// two requests per channel and either answer alone is incomplete.
void ewdxV1ApplyMate(const JSONObject& mate, EWDXChannel& c)
{
    JSONObject tx = c.tx.value_or(JSONObject{});
    for (const auto& [key, value] : mate.asKeyValueRange()) {
        if (key == QLatin1String("battery") || key == QLatin1String("warnings"))
            continue;
        // These three are kept letter for letter. v2Value() would turn a transmitter named
        // "lead_vox" into "LeadVox".
        const bool plain =
            key == QLatin1String("name") || key == QLatin1String("version") || key == QLatin1String("type");
        tx.insert(EWDXLegacy::recordKey(key), plain ? value : EWDXLegacy::v2Value(value));
    }
    // A reply with nothing but battery values or warnings does not create a transmitter entry, so
    // the presence of tx still depends on real transmitter fields.
    if (!tx.isEmpty())
        c.tx = std::move(tx);
    if (const std::optional<JSONObject> battery = mate.value(QStringLiteral("battery")).objectValue()) {
        // For the battery fields the key's presence counts, not its kind: a null or unfitting
        // value clears the field, while an absent key leaves it as it was.
        if (battery->contains(QStringLiteral("gauge")))
            c.batteryGauge = battery->value(QStringLiteral("gauge")).intValue();
        if (battery->contains(QStringLiteral("lifetime")))
            c.batteryMinutes = battery->value(QStringLiteral("lifetime")).intValue();
        if (battery->contains(QStringLiteral("type")))
            c.batteryType = battery->value(QStringLiteral("type")).stringValue();
    }
    if (const JSONValue warnings = mate.value(QStringLiteral("warnings")); warnings.isArray())
        c.txWarnings = ewdxV1Texts(warnings);
}

/// For each member of the object under `group` ("m", "audio1", "mates", or
/// the reply itself) whose key is prefix + n and whose value is an object.
void ewdxV1EachChannel(const JSONObject& group, QStringView prefix, const EWDXLegacy::Sink& sink,
                       const std::function<void(const JSONObject&, EWDXChannel&)>& apply)
{
    // Keys with other beginnings are passed over, which lets the whole reply be scanned for "rx"
    // although "device", "m" and "mates" lie beside it. A matching key without a valid number, or
    // whose value is not an object, is skipped without stopping the loop.
    for (const auto& [key, value] : group.asKeyValueRange()) {
        if (!key.startsWith(prefix))
            continue;
        const std::optional<qint64> index = ewdxV1Index(key, prefix);
        const std::optional<JSONObject> entry = value.objectValue();
        if (!index || !entry)
            continue;
        // The function given to the sink refers to locals of this loop, so the sink has to run it
        // before returning and must not store it.
        sink.channel(*index, [&](EWDXChannel& c) { apply(*entry, c); });
    }
}

} // namespace

namespace EWDXLegacy {

JSONValue identityQuery()
{
    return ewdxV1Query({{"device", "identity", "product"}, {"device", "identity", "serial"}});
}

// The product is required, the serial is not: a reply with only a product still gives an identity,
// with an empty serial.
std::optional<Identity> identity(const JSONValue& reply)
{
    const std::optional<JSONValue> product = SSC::value({"device", "identity", "product"}, reply);
    const std::optional<QString> text = product ? product->stringValue() : std::nullopt;
    if (!text)
        return std::nullopt;
    const std::optional<JSONValue> serial = SSC::value({"device", "identity", "serial"}, reply);
    return Identity{*text, serial ? serial->stringValue().value_or(QString()) : QString()};
}

JSONValue probeRequest()
{
    return ewdxV1Query(
        {{"device", "identity", "product"}, {"device", "identity", "version"}, {"device", "name"}});
}

JSONValue bandRequest()
{
    return ewdxV1Query({{"device", "frequency_code"}, {"device", "frequency_ranges"}});
}

JSONValue modeRequest()
{
    return ewdxV1Query({{"device", "encryption"}, {"device", "link_density_mode"}});
}

JSONValue danteRequest()
{
    return ewdxV1Query({{"device", "network", "dante", "identity", "version"}});
}

bool hasDante(const QString& product)
{
    // "EWDX2CHDS" and "EWDX4CHDS" match; "EWDX2CHS" does not, since no D follows "CH".
    return product.endsWith(QLatin1String("CHD")) || product.endsWith(QLatin1String("CHDS"));
}

JSONValue meterRequest(int channels)
{
    // All channels share one request, four leaves each, so a 4-channel receiver is asked for 16
    // values at once. A count of zero gives an empty object.
    QList<QStringList> paths;
    for (int i = 1; i <= channels; ++i) {
        const QString rx = QStringLiteral("rx") + QString::number(i);
        for (const char* key : {"rssi", "rsqi", "divi", "af"})
            paths.append({QStringLiteral("m"), rx, QString::fromLatin1(key)});
    }
    return ewdxV1Query(paths);
}

QList<JSONValue> settingsQueries(int channels)
{
    // This query covers the receiver itself, and each channel then adds five: 11 requests for two
    // channels, 21 for four.
    QList<JSONValue> out{ewdxV1Query({{"device", "name"}, {"device", "encryption"}})};
    for (int i = 1; i <= channels; ++i) {
        const QString n = QString::number(i);
        const QString rx = QStringLiteral("rx") + n;
        const QString tx = QStringLiteral("tx") + n;
        QList<QStringList> a;
        for (const char* key : {"name", "frequency", "gain", "mute", "warnings"})
            a.append({rx, QString::fromLatin1(key)});
        // The output level lies under "audio1", outside the channel's "rx" branch, but travels in
        // the same request.
        a.append({QStringLiteral("audio1"), QStringLiteral("out") + n, QStringLiteral("level")});
        out.append(ewdxV1Query(a));

        QList<QStringList> b;
        for (const char* key : {"trim", "lowcut", "cable_emulation", "mute_config", "lock", "led"})
            b.append({rx, QStringLiteral("sync_settings"), QString::fromLatin1(key)});
        out.append(ewdxV1Query(b));

        // These answers carry the "_ignore" suffix that ewdxV1ApplyRx() uses to sort them into
        // syncIgnore.
        QList<QStringList> c;
        for (const char* key :
             {"trim", "name", "mute_config", "lowcut", "lock", "led", "frequency", "cable_emulation"})
            c.append(
                {rx, QStringLiteral("sync_settings"), QString::fromLatin1(key) + QStringLiteral("_ignore")});
        out.append(ewdxV1Query(c));

        QList<QStringList> d;
        for (const char* key : {"type", "name", "version", "trim", "lowcut", "capsule", "lock", "led"})
            d.append({QStringLiteral("mates"), tx, QString::fromLatin1(key)});
        out.append(ewdxV1Query(d));

        // Battery and warnings are asked apart from the other transmitter fields;
        // ewdxV1ApplyMate() likewise stores them outside the tx object.
        QList<QStringList> e;
        for (const char* key : {"gauge", "lifetime", "type"})
            e.append({QStringLiteral("mates"), tx, QStringLiteral("battery"), QString::fromLatin1(key)});
        e.append({QStringLiteral("mates"), tx, QStringLiteral("warnings")});
        out.append(ewdxV1Query(e));
    }
    return out;
}

JSONValue v2Value(const JSONValue& value)
{
    const std::optional<QString> text = value.stringValue();
    if (!text)
        return value;
    // Frequencies only lose their spaces. They return before the word joining below, which is
    // meant for names of choices.
    if (text->endsWith(QLatin1String(" Hz")))
        return JSONValue(QString(*text).remove(u' '));
    QString joined;
    // Only the first letter of each piece is raised and the rest stays as it is: "rf_mute" splits
    // into "rf" and "mute" and becomes "RfMute". A text without underscores just gets a capital,
    // as "type1" becomes "Type1".
    for (const QString& piece : text->split(u'_', Qt::SkipEmptyParts))
        joined += piece.left(1).toUpper() + piece.mid(1);
    return JSONValue(joined);
}

// Works from a fixed list, because the joined form no longer shows where underscores stood. A new
// setting whose SSCv1 spelling differs has to be added here, or it is sent in its SSCv2 form.
JSONValue v1Value(const JSONValue& value)
{
    const std::optional<QString> text = value.stringValue();
    if (!text)
        return value;
    if (text->endsWith(QLatin1String("Hz")))
        return JSONValue(text->chopped(2) + QStringLiteral(" Hz"));
    if (*text == QLatin1String("Off") || *text == QLatin1String("Type1") || *text == QLatin1String("Type2") ||
        *text == QLatin1String("Type3"))
        return JSONValue(text->toLower());
    if (*text == QLatin1String("RfMute"))
        return JSONValue(QStringLiteral("rf_mute"));
    if (*text == QLatin1String("AfMute"))
        return JSONValue(QStringLiteral("af_mute"));
    return value;
}

// Keep in step with v1Key(): a key converted in only one of the two would be read under one name
// and written under another.
QString recordKey(const QString& v1Key)
{
    if (v1Key == QLatin1String("cable_emulation"))
        return QStringLiteral("cableEmulation");
    if (v1Key == QLatin1String("mute_config"))
        return QStringLiteral("muteConfig");
    if (v1Key == QLatin1String("mute_config_ts"))
        return QStringLiteral("muteConfigTs");
    return v1Key;
}

QString v1Key(const QString& recordKey)
{
    if (recordKey == QLatin1String("cableEmulation"))
        return QStringLiteral("cable_emulation");
    if (recordKey == QLatin1String("muteConfig"))
        return QStringLiteral("mute_config");
    if (recordKey == QLatin1String("muteConfigTs"))
        return QStringLiteral("mute_config_ts");
    return recordKey;
}

std::optional<qint64> keyNumber(const QString& key, QStringView prefix)
{
    if (!key.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = QStringView(key).mid(prefix.size());
    // The sign is set aside for the digit check, which demands at least one character and nothing
    // but 0 to 9. "rx" alone, "rx3a" and "rx 3" therefore give nothing.
    const QStringView digits = rest.startsWith(u'+') || rest.startsWith(u'-') ? rest.mid(1) : rest;
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // A plus is dropped before parsing, but a minus stays in the text, so that the smallest 64-bit
    // number can still be read. Numbers too large for 64 bits clear ok and give nothing.
    const qint64 n = rest.startsWith(u'+') ? digits.toLongLong(&ok) : rest.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QList<EWDXRange> ranges(const JSONValue& list)
{
    QList<EWDXRange> out;
    for (const JSONValue& element : list.arrayValue().value_or(JSONValue::Array{})) {
        QList<qint64> numbers;
        // "470200000:25000:526000000" gives three numbers, of which the first and last become the
        // range 470200 to 526000 kHz; the step is not kept. A piece that is no number is left out,
        // so such an element normally falls short of three.
        for (const QString& piece :
             element.stringValue().value_or(QString()).split(u':', Qt::SkipEmptyParts)) {
            if (const std::optional<qint64> n = keyNumber(piece, {}))
                numbers.append(*n);
        }
        // Compared in kHz: ends inside one kHz would make a range of no width.
        if (numbers.size() == 3 && numbers.at(0) / 1000 < numbers.at(2) / 1000)
            out.append(EWDXRange{numbers.at(0) / 1000, numbers.at(2) / 1000});
    }
    return out;
}

QStringList errors(const JSONValue& reply)
{
    QStringList out;
    // Each element is kept as encoded JSON, so its path and details survive whatever shape it has.
    for (const JSONValue& element : SSC::errorList(reply))
        out.append(element.encoded());
    return out;
}

void ingest(const JSONValue& reply, const Sink& sink)
{
    const std::optional<JSONObject> root = reply.objectValue();
    if (!root)
        return;

    // A transmitter the receiver no longer sees is reported as an error on its path.
    for (const JSONValue& element : SSC::errorList(reply)) {
        for (const QString& key : element.objectValue().value_or(JSONObject{}).keys()) {
            // An error keyed "/mates/tx1/battery" splits into "mates", "tx1" and "battery";
            // dropping the two letters of "tx1" leaves "1", which is channel index 0. Paths
            // outside "mates", or without a channel part, clear nothing.
            const QStringList pieces = key.split(u'/', Qt::SkipEmptyParts);
            if (pieces.size() < 2 || pieces.at(0) != QLatin1String("mates"))
                continue;
            const std::optional<qint64> index = ewdxV1Index(pieces.at(1).mid(2), {});
            if (!index)
                continue;
            sink.channel(*index, [](EWDXChannel& c) {
                c.tx.reset();
                c.batteryGauge.reset();
                c.batteryMinutes.reset();
                c.txWarnings.clear();
            });
        }
    }

    // As with the channels, the function refers to a local value and must be run by the sink
    // before it returns.
    if (const JSONValue device = root->value(QStringLiteral("device")); device.isObject())
        sink.device([&device](EWDXDevice& d) { ewdxV1ApplyDevice(device, d); });
    ewdxV1EachChannel(*root, u"rx", sink, ewdxV1ApplyRx);
    if (const std::optional<JSONObject> m = root->value(QStringLiteral("m")).objectValue())
        ewdxV1EachChannel(*m, u"rx", sink, ewdxV1ApplyMeter);
    // Levels sit in "out" objects of their own, so they reach the channel record by number: "out2"
    // and "rx2" both lead to index 1.
    if (const std::optional<JSONObject> audio = root->value(QStringLiteral("audio1")).objectValue()) {
        ewdxV1EachChannel(*audio, u"out", sink, [](const JSONObject& out, EWDXChannel& c) {
            const std::optional<double> level = out.value(QStringLiteral("level")).doubleValue();
            // Keeps infinities and NaN away from the integer conversion below; the former level
            // then stays.
            if (!level || !std::isfinite(*level))
                return;
            // Goes back through JSONValue to use its integer conversion. A level it cannot convert
            // leaves outputLevel unchanged.
            if (const std::optional<qint64> rounded = JSONValue(*level).intValue())
                c.outputLevel = *rounded;
        });
    }
    if (const std::optional<JSONObject> mates = root->value(QStringLiteral("mates")).objectValue())
        ewdxV1EachChannel(*mates, u"tx", sink, ewdxV1ApplyMate);
}

std::optional<JSONValue> translate(const QString& path, const JSONValue& body)
{
    // Empty pieces are skipped, so the leading slash does not count as a segment. The branches
    // below are told apart by the number of segments and the words at fixed places; the first
    // segment is not compared.
    const QStringList s = path.split(u'/', Qt::SkipEmptyParts);
    const std::optional<JSONObject> object = body.objectValue();

    // One SSCv2 body may feed two SSCv1 branches. For "/api/channel/0",
    // {"gain":12,"outputLevel":6} becomes {"rx1":{"gain":12},"audio1":{"out1":{"level":6}}}. Other
    // keys of the body are not passed on.
    if (s.size() == 3 && s.at(1) == QLatin1String("channel") && object) {
        if (const std::optional<QString> rx = ewdxV1ChannelKey(s.at(2))) {
            JSONObject request;
            JSONObject inner;
            for (const char* key : {"name", "mute", "gain"}) {
                if (object->contains(QString::fromLatin1(key)))
                    inner.insert(QString::fromLatin1(key), object->value(QString::fromLatin1(key)));
            }
            // A body with only an output level must not send an empty "rx1" object along.
            if (!inner.isEmpty())
                request.insert(*rx, JSONValue(std::move(inner)));
            if (object->contains(QStringLiteral("outputLevel")))
                SSC::insert(
                    {QStringLiteral("audio1"), QStringLiteral("out") + rx->mid(2), QStringLiteral("level")},
                    object->value(QStringLiteral("outputLevel")), request);
            return JSONValue(std::move(request));
        }
    }
    // Undoes what ewdxV1ApplyRx() does on reading: for index 1, {"muteConfig":"RfMute"} becomes
    // {"rx2":{"sync_settings":{"mute_config":"rf_mute"}}}.
    if (s.size() == 3 && s.at(1) == QLatin1String("syncSettings") && object) {
        if (const std::optional<QString> rx = ewdxV1ChannelKey(s.at(2))) {
            JSONObject sync;
            for (const auto& [key, value] : object->asKeyValueRange()) {
                if (key != QLatin1String("muteConfigTs"))
                    sync.insert(v1Key(key), v1Value(value));
            }
            return JSONValue::object(
                {{*rx, JSONValue::object({{"sync_settings", JSONValue(std::move(sync))}})}});
        }
    }
    // The fourth segment sets this apart from the write of the settings themselves. The flags are
    // sent unchanged, only their keys are rebuilt: "lowcut" becomes "lowcut_ignore".
    if (s.size() == 4 && s.at(1) == QLatin1String("syncSettings") && s.at(3) == QLatin1String("ignore") &&
        object) {
        if (const std::optional<QString> rx = ewdxV1ChannelKey(s.at(2))) {
            JSONObject sync;
            for (const auto& [key, value] : object->asKeyValueRange())
                sync.insert(v1Key(key) + QStringLiteral("_ignore"), value);
            return JSONValue::object(
                {{*rx, JSONValue::object({{"sync_settings", JSONValue(std::move(sync))}})}});
        }
    }
    // The channel index is the fourth segment here, as in "/api/rf/channels/0/frequency", not the
    // third as above.
    if (s.size() == 5 && s.at(1) == QLatin1String("rf") && s.at(2) == QLatin1String("channels") &&
        s.at(4) == QLatin1String("frequency") && object && object->contains(QStringLiteral("frequency"))) {
        if (const std::optional<QString> rx = ewdxV1ChannelKey(s.at(3)))
            return JSONValue::object(
                {{*rx, JSONValue::object({{"frequency", object->value(QStringLiteral("frequency"))}})}});
    }
    // The switch belongs to the receiver, so no channel is involved. It is renamed from "enabled"
    // to "encryption", the key ewdxV1ApplyDevice() reads back.
    if (path == QLatin1String("/api/rf/encryption") && object && object->contains(QStringLiteral("enabled")))
        return JSONValue::object(
            {{"device", JSONValue::object({{"encryption", object->value(QStringLiteral("enabled"))}})}});
    // Also reached when a path fits but its index is not a usable number, so the caller gets no
    // request rather than one for a wrong channel.
    return std::nullopt;
}

JSONValue identifyRequest(std::optional<qint64> index)
{
    // Index 0 gives "rx1". The largest index cannot be raised by one without overflow and is
    // treated like no index, addressing the whole receiver.
    const QString key = index && *index < std::numeric_limits<qint64>::max()
                            ? QStringLiteral("rx") + QString::number(*index + 1)
                            : QStringLiteral("device");
    return JSONValue::object(
        {{key, JSONValue::object({{"identification", JSONValue::object({{"visual", true}})}})}});
}

} // namespace EWDXLegacy
