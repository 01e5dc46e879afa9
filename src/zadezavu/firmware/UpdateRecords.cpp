#include "zadezavu/firmware/UpdateRecords.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace {

const QString kStatusMember = QStringLiteral("_0");

struct CaseName
{
    UpdateFailure::Kind kind;
    const char* name;
};
constexpr CaseName kCases[] = {
    {UpdateFailure::Kind::http, "http"},       {UpdateFailure::Kind::noVersion, "noVersion"},
    {UpdateFailure::Kind::offline, "offline"}, {UpdateFailure::Kind::timeout, "timeout"},
    {UpdateFailure::Kind::other, "other"},
};

QString caseName(UpdateFailure::Kind kind)
{
    for (const CaseName& c : kCases) {
        if (c.kind == kind)
            return QString::fromLatin1(c.name);
    }
    return {};
}

} // namespace

QString UpdateFailure::text() const
{
    switch (kind) {
    case Kind::http:
        if (status == 404)
            return L("Lehte ei leitud (HTTP 404)", "Page not found (HTTP 404)");
        if (status < 500)
            return L("Sennheiseri leht keeldus (HTTP ", "The Sennheiser website refused (HTTP ") +
                   QString::number(status) + u')';
        return L("Sennheiseri serveri viga (HTTP ", "Sennheiser server error (HTTP ") +
               QString::number(status) + u')';
    case Kind::noVersion: return L("Lehel ei leitud versiooninumbrit", "No version number found on the page");
    case Kind::offline: return L("Internet puudub", "No internet connection");
    case Kind::timeout: return L("Ajalõpp", "Timed out");
    case Kind::other: return message;
    }
    return message;
}

int UpdateFailure::rank() const
{
    switch (kind) {
    case Kind::http: return 5;
    case Kind::noVersion: return 4;
    case Kind::other: return 3;
    case Kind::timeout: return 2;
    case Kind::offline: return 1;
    }
    return 0;
}

JSONValue UpdateFailure::toJSON() const
{
    JSONValue::Object payload;
    if (kind == Kind::http)
        payload.insert(kStatusMember, JSONValue(status));
    else if (kind == Kind::other)
        payload.insert(kStatusMember, JSONValue(message));
    JSONValue::Object outer;
    outer.insert(caseName(kind), JSONValue(std::move(payload)));
    return JSONValue(std::move(outer));
}

std::expected<UpdateFailure, QString> UpdateFailure::fromJSON(const JSONValue& json)
{
    const std::optional<JSONValue::Object> outer = json.objectValue();
    if (!outer)
        return std::unexpected(QStringLiteral("Expected an object."));
    if (outer->size() != 1)
        return std::unexpected(QStringLiteral("Invalid number of keys found, expected one."));
    const QString name = outer->firstKey();
    const std::optional<JSONValue::Object> payload = outer->first().objectValue();
    if (!payload)
        return std::unexpected(QStringLiteral("Expected an object for \"%1\".").arg(name));
    for (const CaseName& c : kCases) {
        if (name != QLatin1String(c.name))
            continue;
        switch (c.kind) {
        case Kind::http: {
            // Only a whole number in the int range is a status code.
            const JSONValue code = payload->value(kStatusMember);
            const std::optional<double> number = code.isNumber() ? code.doubleValue() : std::nullopt;
            if (!number || !std::isfinite(*number) || std::trunc(*number) != *number ||
                std::abs(*number) > 2147483647.0)
                return std::unexpected(QStringLiteral("Expected a status code."));
            return http(static_cast<int>(*number));
        }
        case Kind::other: {
            const std::optional<QString> text = payload->value(kStatusMember).stringValue();
            if (!text)
                return std::unexpected(QStringLiteral("Expected a message."));
            return other(*text);
        }
        case Kind::noVersion: return noVersion();
        case Kind::offline: return offline();
        case Kind::timeout: return timeout();
        }
    }
    return std::unexpected(QStringLiteral("Unknown failure \"%1\".").arg(name));
}

void mergeByRank(std::optional<UpdateFailure>& kept, const UpdateFailure& failure)
{
    if (!kept || failure.rank() > kept->rank())
        kept = failure;
}

QString UpdateSourceResult::toRaw(Source source)
{
    switch (source) {
    case Source::productPage: return QStringLiteral("productPage");
    case Source::newsroom: return QStringLiteral("newsroom");
    case Source::docs: return QStringLiteral("docs");
    case Source::releaseNotesPDF: return QStringLiteral("releaseNotesPDF");
    }
    return {};
}

std::optional<UpdateSourceResult::Source> UpdateSourceResult::fromRaw(const QString& raw)
{
    for (const Source s : {Source::productPage, Source::newsroom, Source::docs, Source::releaseNotesPDF}) {
        if (toRaw(s) == raw)
            return s;
    }
    return std::nullopt;
}

QString UpdateSourceResult::label(Source source)
{
    switch (source) {
    case Source::productPage: return L("Toote leht", "Product page");
    case Source::newsroom: return QStringLiteral("Sennheiser Newsroom");
    case Source::docs: return L("Sennheiseri dokumentatsioon", "Sennheiser docs");
    case Source::releaseNotesPDF: return QStringLiteral("Release notes PDF");
    }
    return {};
}

JSONValue UpdateSourceResult::toJSON() const
{
    JSONValue::Object object;
    object.insert(QStringLiteral("source"), JSONValue(toRaw(source)));
    if (version)
        object.insert(QStringLiteral("version"), JSONValue(*version));
    if (notes)
        object.insert(QStringLiteral("notes"), JSONValue(notes->toString(QUrl::FullyEncoded)));
    if (failure)
        object.insert(QStringLiteral("failure"), failure->toJSON());
    return JSONValue(std::move(object));
}

std::expected<UpdateSourceResult, QString> UpdateSourceResult::fromJSON(const JSONValue& json)
{
    if (!json.isObject())
        return std::unexpected(QStringLiteral("Expected an object."));
    UpdateSourceResult result;
    const std::optional<JSONValue> source = json["source"];
    const std::optional<QString> raw = source ? source->stringValue() : std::nullopt;
    const std::optional<Source> parsed = raw ? fromRaw(*raw) : std::nullopt;
    if (!parsed)
        return std::unexpected(QStringLiteral("Unknown source."));
    result.source = *parsed;
    if (const std::optional<JSONValue> version = json["version"]; version && !version->isNull()) {
        if (!version->isString())
            return std::unexpected(QStringLiteral("Expected a version text."));
        result.version = version->stringValue();
    }
    if (const std::optional<JSONValue> notes = json["notes"]; notes && !notes->isNull()) {
        const std::optional<QString> text = notes->stringValue();
        const QUrl url = text ? QUrl(*text, QUrl::StrictMode) : QUrl();
        if (!url.isValid() || url.isEmpty())
            return std::unexpected(QStringLiteral("Expected an address."));
        // Kept in the form it is written in: a character the text left bare
        // ("#" in a fragment) would otherwise read back encoded.
        result.notes = QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    if (const std::optional<JSONValue> failure = json["failure"]; failure && !failure->isNull()) {
        std::expected<UpdateFailure, QString> decoded = UpdateFailure::fromJSON(*failure);
        if (!decoded)
            return std::unexpected(decoded.error());
        result.failure = *decoded;
    }
    return result;
}

std::optional<QByteArray> UpdateSourceResult::encodeList(const QList<UpdateSourceResult>& results)
{
    JSONValue::Array array;
    for (const UpdateSourceResult& result : results)
        array.append(result.toJSON());
    return JSONValue(std::move(array)).encodedBytes();
}

std::optional<QList<UpdateSourceResult>> UpdateSourceResult::decodeList(const QByteArray& data)
{
    const std::optional<JSONValue> json = JSONValue::parse(data);
    const std::optional<JSONValue::Array> array = json ? json->arrayValue() : std::nullopt;
    if (!array)
        return std::nullopt;
    QList<UpdateSourceResult> results;
    for (const JSONValue& element : *array) {
        std::expected<UpdateSourceResult, QString> decoded = fromJSON(element);
        if (!decoded)
            return std::nullopt;
        results.append(*decoded);
    }
    return results;
}
