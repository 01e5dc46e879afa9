// Recognising setup documents and turning an offline base station record
// into the setup layout, so that every reader of setups sees one layout.

#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "zadezavu/setup/SetupFile.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>
#include <cmath>

namespace {

// Key of the paired-device list within the record's collections; convertedDevices() reads its
// "mtUid" elements from here.
const QString kPairedAll = QStringLiteral("/api/mts/paired/all");

// An absent value matches no kind, so isSetup() can test a member without first asking whether it
// exists.
bool conversionIsKind(const std::optional<JSONValue>& value, JSONValue::Kind kind)
{
    return value && value->kind() == kind;
}

/// Devices with a whole-number "mtUid", in the file's device order (first
/// listing wins), unlisted ones after, ties by id; both link members set.
JSONValue::Array convertedDevices(const JSONValue& document, const JSONValue& collections)
{
    // Maps a device id to its index in "deviceOrder". With the order 7, 3, 7 and the devices 3, 5
    // and 7, device 7 gets place 0 and 3 gets place 1. Device 5 is unlisted and gets place 3, the
    // size of the list, so the result is 7, 3, 5.
    QHash<qint64, qsizetype> position;
    const JSONValue::Array order =
        document["deviceOrder"].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{});
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Entries that are no whole number still use up an index, which leaves a gap but keeps the
        // relative order of the others.
        if (const std::optional<qint64> id = order.at(i).intValue(); id && !position.contains(*id))
            position.insert(*id, i);
    }

    QList<std::pair<qint64, JSONValue::Object>> devices;
    const JSONValue::Array paired =
        collections[kPairedAll].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{});
    for (const JSONValue& element : paired) {
        std::optional<JSONValue::Object> record = element.objectValue();
        const std::optional<qint64> id =
            record ? element["mtUid"].value_or(JSONValue()).intValue() : std::nullopt;
        if (!id)
            continue;
        // -1 stands for "no link". The member is added only when it is missing, so a stored value,
        // whatever its kind, is left as it is.
        for (const char* key : {"micAudiolinkId", "iemAudiolinkId"}) {
            if (!record->contains(QString::fromLatin1(key)))
                record->insert(QString::fromLatin1(key), JSONValue(-1));
        }
        devices.append({*id, std::move(*record)});
    }
    const qsizetype unlisted = order.size();
    // The sort is stable so that two records with the same "mtUid" stay in the order the record
    // had them; neither is dropped.
    std::stable_sort(devices.begin(), devices.end(), [&](const auto& a, const auto& b) {
        const qsizetype pa = position.value(a.first, unlisted);
        const qsizetype pb = position.value(b.first, unlisted);
        return pa != pb ? pa < pb : a.first < b.first;
    });
    JSONValue::Array out;
    out.reserve(devices.size());
    for (auto& [id, record] : devices)
        out.append(JSONValue(std::move(record)));
    return out;
}

/// "createdAt" (seconds since 1970) when it makes a date with a four-digit year.
std::optional<QDateTime> createdAt(const JSONValue& document)
{
    const std::optional<JSONValue> value = document["createdAt"];
    const std::optional<double> seconds = value ? value->doubleValue() : std::nullopt;
    // The bound keeps the conversion to milliseconds well inside qint64: 3e11 seconds become 3e14
    // milliseconds. It cuts off no usable date, since the year 9999 ends near 2.5e11 seconds. NaN
    // and infinity have to go before llround(), which has no defined result for them.
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > 3e11)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(*seconds * 1000.0)), Qt::UTC);
    // dateText() writes a four-digit year, so years outside 1 to 9999 count as no date and
    // setupRoot() uses the current time instead.
    if (!time.isValid() || time.date().year() < 1 || time.date().year() > 9999)
        return std::nullopt;
    return time;
}

/// Exactly the two defaults a setup carries, each copied whole when present.
JSONValue convertedDefaults(const JSONValue& document)
{
    // Both members are present in the result even when the record has no defaults. Applying such a
    // setup with audio therefore sets the default source to "AoIp" and the default output
    // interfaces to an empty set, rather than leaving the station's preferences alone.
    const JSONValue stored = document["defaults"].value_or(JSONValue());
    return JSONValue::object({
        {"inputSource", stored["inputSource"].value_or(JSONValue("AoIp"))},
        {"outputInterfaces", stored["outputInterfaces"].value_or(JSONValue(JSONValue::Array{}))},
    });
}

} // namespace

JSONValue::Array SetupFile::sortedCollection(const std::optional<JSONValue>& collection, const QString& key)
{
    JSONValue::Array elements =
        collection ? collection->arrayValue().value_or(JSONValue::Array{}) : JSONValue::Array{};
    const auto number = [&](const JSONValue& e) {
        const std::optional<JSONValue> v = e[key];
        return v ? v->intValue() : std::nullopt;
    };
    const auto text = [&](const JSONValue& e) {
        const std::optional<JSONValue> v = e[key];
        return (v ? v->stringValue() : std::nullopt).value_or(QString());
    };
    // Elements that both lack the key compare as equal empty texts, and the stable sort leaves
    // them in the order they had in the file.
    std::stable_sort(elements.begin(), elements.end(), [&](const JSONValue& a, const JSONValue& b) {
        const std::optional<qint64> na = number(a);
        const std::optional<qint64> nb = number(b);
        if (na && nb)
            return *na < *nb;
        return text(a) < text(b);
    });
    return elements;
}

bool SetupFile::isOfflineSession(const JSONValue& document)
{
    const auto format = document["format"];
    const auto collections = document["collections"];
    // A format that is missing or not text gives an empty optional, which never equals the
    // expected name, so no separate check of its kind is needed.
    return format && format->stringValue() == kOfflineFormat && collections && collections->isObject();
}

bool SetupFile::isSetup(const JSONValue& document)
{
    if (isOfflineSession(document))
        return true;
    // The empty optional of a missing or non-text format also differs from the expected name and
    // is refused here.
    if (!document.isObject() || document["format"].value_or(JSONValue()).stringValue() != kFormat)
        return false;
    // Only a text that is not among the known names refuses the document. A missing "app", or one
    // of another kind, lets it through to the checks below.
    if (const std::optional<QString> app = document["app"].value_or(JSONValue()).stringValue();
        app && !appNames().contains(*app)) {
        return false;
    }
    // One section of the right kind is enough; the accessors read the others as empty. The version
    // plays no part in this decision.
    return conversionIsKind(document["devices"], JSONValue::Kind::Array) ||
           conversionIsKind(document["audio"], JSONValue::Kind::Object) ||
           conversionIsKind(document["rf"], JSONValue::Kind::Object);
}

JSONValue SetupFile::setupRoot(const JSONValue& offlineDocument)
{
    // Missing levels become null values, on which every later lookup finds nothing. That is what
    // lets the layout come out complete from a partial record.
    const JSONValue collections = offlineDocument["collections"].value_or(JSONValue());
    const JSONValue singles = offlineDocument["singles"].value_or(JSONValue());

    const std::optional<QString> storedName = offlineDocument["name"].value_or(JSONValue()).stringValue();
    const std::optional<JSONValue> identity = singles["/api/device/identity"];
    const std::optional<JSONValue> schema = singles["/api/ssc/version"].value_or(JSONValue())["schema"];
    const JSONValue station = JSONValue::object({
        {"name", storedName.value_or(QStringLiteral("Offline"))},
        {"host", "offline"},
        {"identity", identity.value_or(JSONValue())},
        {"api", (schema ? schema->stringValue() : std::nullopt).value_or(QString())},
    });

    const auto sorted = [&](const char* path, const char* key) {
        return JSONValue(sortedCollection(collections[QString::fromUtf8(path)], QString::fromUtf8(key)));
    };
    JSONValue::Object clocks;
    // Goes through the fixed list rather than the record's own keys, so other single resources
    // never reach the setup. A path the record lacks is left out instead of being stored as null.
    for (const QString& path : clockPaths()) {
        if (const std::optional<JSONValue> value = singles[path])
            clocks.insert(path, *value);
    }
    const JSONValue audio = JSONValue::object({
        {"links", sorted("/api/audio/links", "audiolinkId")},
        {"inputs", sorted("/api/audio/inputs", "inputId")},
        {"outputs", sorted("/api/audio/outputs", "outputId")},
        {"clocks", JSONValue(clocks)},
    });
    const JSONValue rf = JSONValue::object({
        {"channels", sorted("/api/rf/channels", "rfChannelId")},
        {"antennas", sorted("/api/rf/antennas", "antennaPortId")},
    });

    // "groups" is an empty array on purpose: SetupApplier::groupsImport() does nothing for an
    // empty list, so applying a converted record leaves the station's device groups untouched.
    return JSONValue::object({
        {"format", kFormat},
        {"version", kVersion},
        {"app", kAppName},
        {"convertedFrom", kOfflineFormat},
        {"savedAt", dateText(createdAt(offlineDocument).value_or(Clock::shared().now()))},
        {"station", station},
        {"devices", JSONValue(convertedDevices(offlineDocument, collections))},
        {"audio", audio},
        {"rf", rf},
        {"defaults", convertedDefaults(offlineDocument)},
        {"groups", JSONValue(JSONValue::Array{})},
    });
}

QStringList SetupFile::openContentTypes()
{
    const QMimeDatabase mime;
    const QMimeType json = mime.mimeTypeForName(QStringLiteral("application/json"));
    const QString jsonName = json.isValid() ? json.name() : QStringLiteral("application/json");
    QStringList types{jsonName};
    // What the system's database declares for the extension, not a name of
    // our own: without the package installed the list is JSON alone.
    const QMimeType setup =
        mime.mimeTypeForFile(QStringLiteral("setup.zadezavu"), QMimeDatabase::MatchExtension);
    // The database answers an unknown extension with its default type, which is no use as a
    // filter. A type that does not inherit from JSON is left out as well, and the name check
    // avoids listing plain JSON twice.
    if (setup.isValid() && !setup.isDefault() && setup.name() != jsonName && setup.inherits(jsonName))
        types << setup.name();
    return types;
}

QStringList SetupFile::openNameFilters()
{
    // Both patterns are offered whatever the MIME database knows, unlike in openContentTypes().
    return {L("Seadistusfailid", "Setup files") + QStringLiteral(" (*.zadezavu *.json)")};
}
