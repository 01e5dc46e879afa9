/*
 * Turns the session records into JSON values and back. Reading is all or nothing: a missing member
 * or one of the wrong type refuses its record, a refused record refuses the list it stands in, and
 * so on up to the whole document. The document's decoder uses the same device and station decoding
 * as the separate functions of SessionRecords, so a change to a record's form affects both.
 */
#include "records/session/SessionRecords.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace {

// A JSON number that is a whole number in the 64-bit range; texts do not count.
std::optional<qint64> sessionWholeNumber(const std::optional<JSONValue>& value)
{
    if (!value || !value->isNumber())
        return std::nullopt;
    const double d = *value->doubleValue();
    // Converting a double outside the 64-bit range is undefined in C++, so the bound is set a
    // little below 2^63 (about 9.223e18) and tested before the cast. 3.0 passes as 3; 3.5 and
    // 9.2e18 are refused.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<QString> sessionText(const std::optional<JSONValue>& value)
{
    return value ? value->stringValue() : std::nullopt;
}

// An absent value or one that is no array gives nothing, while an empty array gives an empty list,
// so callers can tell the two apart. If the second of three elements does not decode, the result
// is nothing rather than a list of two.
template<class T, class Decode>
std::optional<QList<T>> sessionList(const std::optional<JSONValue>& value, Decode decode)
{
    if (!value || !value->isArray())
        return std::nullopt;
    QList<T> out;
    // Held here: a range over *value->arrayValue() would outlive the copy it reads.
    const JSONValue::Array elements = *value->arrayValue();
    for (const JSONValue& element : elements) {
        std::optional<T> item = decode(element);
        if (!item)
            return std::nullopt;
        out.append(std::move(*item));
    }
    return out;
}

// Takes any record type with a toJSON() member and keeps the order of the list, which matters
// because lists are compared in order.
template<class T> JSONValue sessionArray(const QList<T>& items)
{
    JSONValue::Array out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(item.toJSON());
    return out;
}

} // namespace

JSONValue SessionChannel::toJSON() const
{
    JSONValue::Object o{
        {QStringLiteral("key"), key}, {QStringLiteral("index"), index}, {QStringLiteral("name"), name}};
    if (frequencyKHz)
        o.insert(QStringLiteral("frequencyKHz"), *frequencyKHz);
    return o;
}

std::optional<SessionChannel> SessionChannel::fromJSON(const JSONValue& value)
{
    const auto key = sessionText(value["key"]);
    const auto index = sessionWholeNumber(value["index"]);
    const auto name = sessionText(value["name"]);
    if (!key || !index || !name)
        return std::nullopt;
    SessionChannel channel{*key, *index, *name, std::nullopt};
    // Absent and null both mean no frequency. A value that is present but not a whole number, such
    // as 614250.5, refuses the channel instead of quietly losing its frequency.
    if (const auto f = value["frequencyKHz"]; f && !f->isNull()) {
        channel.frequencyKHz = sessionWholeNumber(f);
        if (!channel.frequencyKHz)
            return std::nullopt;
    }
    return channel;
}

JSONValue SessionDevice::toJSON() const
{
    return JSONValue::Object{{QStringLiteral("id"), id},
                             {QStringLiteral("host"), host},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("product"), product},
                             {QStringLiteral("channels"), sessionArray(channels)}};
}

std::optional<SessionDevice> SessionDevice::fromJSON(const JSONValue& value)
{
    const auto id = sessionText(value["id"]);
    const auto host = sessionText(value["host"]);
    const auto name = sessionText(value["name"]);
    const auto product = sessionText(value["product"]);
    auto channels = sessionList<SessionChannel>(value["channels"], &SessionChannel::fromJSON);
    // The channels are required even for a device that has none: an empty array passes, a missing
    // member does not.
    if (!id || !host || !name || !product || !channels)
        return std::nullopt;
    return SessionDevice{*id, *host, *name, *product, std::move(*channels)};
}

JSONValue SessionStation::toJSON() const
{
    JSONValue::Object o{{QStringLiteral("host"), host}, {QStringLiteral("name"), name}};
    if (setup)
        o.insert(QStringLiteral("setup"), *setup);
    return o;
}

std::optional<SessionStation> SessionStation::fromJSON(const JSONValue& value)
{
    const auto host = sessionText(value["host"]);
    const auto name = sessionText(value["name"]);
    if (!host || !name)
        return std::nullopt;
    SessionStation station{*host, *name, std::nullopt};
    // The setup is carried as raw JSON with no check of its shape, so whoever uses it has to check
    // it.
    if (auto setup = value["setup"]; setup && !setup->isNull())
        station.setup = std::move(*setup);
    return station;
}

namespace SessionRecords {

JSONValue devicesJSON(const SessionDeviceMap& devices)
{
    JSONValue::Object o;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        o.insert(it.key(), sessionArray(it.value()));
    return o;
}

std::optional<SessionDeviceMap> devicesFromJSON(const JSONValue& value)
{
    const auto object = value.objectValue();
    if (!object)
        return std::nullopt;
    SessionDeviceMap out;
    for (auto it = object->cbegin(); it != object->cend(); ++it) {
        auto list = sessionList<SessionDevice>(it.value(), &SessionDevice::fromJSON);
        // One refused device refuses the map for all families, not only the list of its own.
        if (!list)
            return std::nullopt;
        out.insert(it.key(), std::move(*list));
    }
    return out;
}

JSONValue stationsJSON(const QList<SessionStation>& stations)
{
    return sessionArray(stations);
}

std::optional<QList<SessionStation>> stationsFromJSON(const JSONValue& value)
{
    return sessionList<SessionStation>(value, &SessionStation::fromJSON);
}

std::optional<QDateTime> parseDate(const QString& text)
{
    // The pattern settles the form but not the values: 2026-13-01T00:00:00Z matches it and is
    // refused by isValid() below, since there is no month 13. The first 19 characters are the date
    // and time without the Z.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    // The text was read as local time. Setting the zone keeps the clock reading and changes only
    // what it refers to, so 12:00:00 becomes 12:00:00 UTC; toUTC() would shift it by the local
    // offset instead.
    time.setTimeZone(QTimeZone::utc());
    return time;
}

QString dateText(const QDateTime& time)
{
    // Converted first so that the appended Z is true: 14:00:00 at UTC+2 is written as 12:00:00Z.
    // Fractions of a second are dropped.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

} // namespace SessionRecords

JSONValue SessionDocument::toJSON() const
{
    JSONValue::Object enabledObject;
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
        enabledObject.insert(it.key(), it.value());
    JSONValue::Object accessObject;
    for (auto it = access.cbegin(); it != access.cend(); ++it)
        accessObject.insert(it.key(), it.value());
    // Every member is written even when it is empty, because fromJSON() refuses a document that
    // lacks one. A member added here and required there makes files saved earlier unreadable.
    return JSONValue::Object{
        {QStringLiteral("format"), format},
        {QStringLiteral("version"), version},
        {QStringLiteral("app"), app},
        {QStringLiteral("name"), name},
        {QStringLiteral("savedAt"), SessionRecords::dateText(savedAt)},
        {QStringLiteral("user"), user},
        {QStringLiteral("enabled"), enabledObject},
        {QStringLiteral("access"), accessObject},
        {QStringLiteral("prefs"), QString::fromLatin1(prefs.toBase64())},
        {QStringLiteral("stations"), sessionArray(stations)},
        {QStringLiteral("offlineStations"), JSONValue::Array(offlineStations)},
        {QStringLiteral("devices"), SessionRecords::devicesJSON(devices)},
    };
}

std::optional<QByteArray> SessionDocument::encoded() const
{
    return toJSON().encodedBytes(true);
}

std::optional<SessionDocument> SessionDocument::fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    SessionDocument doc;
    const auto format = sessionText(value["format"]);
    const auto version = sessionWholeNumber(value["version"]);
    const auto app = sessionText(value["app"]);
    const auto name = sessionText(value["name"]);
    const auto saved = sessionText(value["savedAt"]);
    const auto user = sessionText(value["user"]);
    const auto prefs = sessionText(value["prefs"]);
    // These test presence, not content: an empty name or a version of 0 passes.
    if (!format || !version || !app || !name || !saved || !user || !prefs)
        return std::nullopt;
    const auto savedAt = SessionRecords::parseDate(*saved);
    if (!savedAt)
        return std::nullopt;
    const QByteArray base64 = prefs->toLatin1();
    // By default Qt skips characters outside the Base64 alphabet and returns whatever bytes
    // remain. With the abort flag a damaged text gives a failed result, which the test below turns
    // into a refusal.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::Base64Encoding |
                                                                    QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1() replaces what it cannot hold, so a text outside Latin-1 reads back different.
    if (!decoded || QString::fromLatin1(base64) != *prefs)
        return std::nullopt;

    const auto enabled = value["enabled"];
    const auto access = value["access"];
    if (!enabled || !enabled->isObject() || !access || !access->isObject())
        return std::nullopt;
    const JSONValue::Object enabledFlags = *enabled->objectValue();
    for (auto [key, flag] : enabledFlags.asKeyValueRange()) {
        const auto on = flag.boolValue();
        // A flag that gives no bool refuses the document; leaving it out would look as if it had
        // never been saved.
        if (!on)
            return std::nullopt;
        doc.enabled.insert(key, *on);
    }
    const JSONValue::Object accessModes = *access->objectValue();
    for (auto [key, mode] : accessModes.asKeyValueRange()) {
        const auto text = mode.stringValue();
        // Any text is accepted as a mode; no list of known modes is consulted here.
        if (!text)
            return std::nullopt;
        doc.access.insert(key, *text);
    }
    auto stations = sessionList<SessionStation>(value["stations"], &SessionStation::fromJSON);
    const auto offline = value["offlineStations"];
    const auto devicesValue = value["devices"];
    // The offline stations only have to be an array. Their elements stay raw JSON, so unlike an
    // entry of "stations" an odd one does not refuse the document.
    if (!stations || !offline || !offline->isArray() || !devicesValue)
        return std::nullopt;
    auto devices = SessionRecords::devicesFromJSON(*devicesValue);
    if (!devices)
        return std::nullopt;

    // The file's own marker, version and application name replace the defaults that doc started
    // with, so the opener can see and judge what the file really says.
    doc.format = *format;
    doc.version = *version;
    doc.app = *app;
    doc.name = *name;
    doc.savedAt = *savedAt;
    doc.user = *user;
    doc.prefs = *decoded;
    doc.stations = std::move(*stations);
    doc.offlineStations = *offline->arrayValue();
    doc.devices = std::move(*devices);
    return doc;
}

std::optional<SessionDocument> SessionDocument::fromData(const QByteArray& data)
{
    // Bytes that are not JSON and JSON that is no session document give the same empty result; the
    // caller cannot tell which it was.
    const auto json = JSONValue::parse(data);
    return json ? fromJSON(*json) : std::nullopt;
}
