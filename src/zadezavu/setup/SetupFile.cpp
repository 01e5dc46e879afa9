/*
 * Turns the bytes of a setup file into a SetupFile, or into a Problem that says why not, and reads
 * the parts of the result leniently. load() parses the JSON, picks one of two accepted formats by
 * the "format" member, and checks version and content before building the value; an offline
 * session is converted to a setup root on the way. The accessors then read that root and answer
 * missing or wrongly typed members with an empty value or "?", so callers need no error handling
 * of their own.
 */
#include "zadezavu/setup/SetupFile.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace {

std::optional<QString> setupText(const JSONValue& object, const char* key)
{
    const std::optional<JSONValue> value = object[key];
    return value ? value->stringValue() : std::nullopt;
}

/// A link member that names a link: a whole number of 0 or more.
bool setupLinkSet(const JSONValue& object, const char* key)
{
    const std::optional<JSONValue> value = object[key];
    const std::optional<qint64> id = value ? value->intValue() : std::nullopt;
    // Zero is a link id, so the number itself must not be used as the truth value.
    return id && *id >= 0;
}

} // namespace

// ---- problems ------------------------------------------------------------------------------

QString SetupFile::Problem::title() const
{
    // There is no default case, so compilers that check enum switches can point out a kind without
    // a title. The return below covers values outside the enum.
    switch (m_kind) {
    case Kind::newerVersion: return L("Uuema programmiversiooni fail", "File from a newer app version");
    case Kind::unreadable: return L("Faili ei saa lugeda", "Cannot read the file");
    case Kind::invalidJSON: return L("Vigane JSON", "Invalid JSON");
    case Kind::foreignJSON:
        return L("JSON, aga mitte Corvaneth Airi fail", "JSON, but not a Corvaneth Air file");
    case Kind::emptySetup: return L("Tühi seadistus", "Empty setup");
    }
    return {};
}

QString SetupFile::Problem::message() const
{
    switch (m_kind) {
    case Kind::newerVersion: {
        const QString n = QString::number(m_version);
        return L("Fail on salvestatud Corvaneth Airi uuema versiooniga (vorming " + n +
                     "). Uuenda programmi, et seda avada.",
                 "The file was saved by a newer version of Corvaneth Air (format " + n +
                     "). Update the app to open it.");
    }
    // The reason is passed on as it was given, not chosen by language here.
    case Kind::unreadable: return m_reason;
    case Kind::invalidJSON:
        return L("Fail on tühi või rikutud – see ei ole korrektne JSON. Vali Corvaneth Airi seadistusfail "
                 "(.zadezavu) või offline baasjaama fail.",
                 "The file is empty or damaged – it is not valid JSON. Choose a Corvaneth Air setup file "
                 "(.zadezavu) or an offline base station file.");
    case Kind::foreignJSON:
        return L(
            "Fail on JSON, kuid ei ole Corvaneth Airi seadistus ega offline baasjaama fail (nt WebUI või "
            "muu programmi eksport).",
            "The file is JSON, but it is neither a Corvaneth Air setup nor an offline base station file "
            "(e.g. a WebUI or other app export).");
    case Kind::emptySetup:
        return L("Corvaneth Airi seadistusfailis pole seadmeid, audio ega RF seadeid.",
                 "The Corvaneth Air setup file contains no devices, audio or RF settings.");
    }
    return {};
}

// ---- reading ----------------------------------------------------------------------------------

const QStringList& SetupFile::appNames()
{
    // Files that name either of these apps are accepted by load().
    static const QStringList names{kAppName, QStringLiteral("Tellarion")};
    return names;
}

// Each stage has its own answer: bytes that do not parse are invalid JSON, a value that is no
// object or has another format is foreign, and a recognised file can still be too new or lack
// content.
std::expected<SetupFile, SetupFile::Problem> SetupFile::load(const QByteArray& data, const QString& name)
{
    if (data.isEmpty())
        return std::unexpected(Problem::invalidJSON());
    const std::optional<JSONValue> document = JSONValue::parse(data);
    if (!document)
        return std::unexpected(Problem::invalidJSON());
    if (!document->isObject())
        return std::unexpected(Problem::foreignJSON());

    const QString format = setupText(*document, "format").value_or(QString());
    const std::optional<JSONValue> versionValue = (*document)["version"];
    // A version that is missing or not a whole number counts as 1, so such a file is not turned
    // away for its version.
    const qint64 version = (versionValue ? versionValue->intValue() : std::nullopt).value_or(1);

    if (format == kOfflineFormat) {
        // The version is tested before the content, since a newer format may be laid out
        // differently. The user is then told to update instead of hearing that the file is
        // foreign.
        if (version > kVersion)
            return std::unexpected(Problem::newerVersion(version));
        if (!isOfflineSession(*document))
            return std::unexpected(Problem::foreignJSON());
        // The id is made anew on every load, so loading the same bytes twice gives two files with
        // different ids. The name comes from the caller, not from the document.
        return SetupFile(QUuid::createUuid(), name, setupRoot(*document));
    }
    if (format == kFormat) {
        // The app name is optional: a file without one passes, while a file with an unlisted one
        // is foreign whatever its version.
        if (const std::optional<QString> app = setupText(*document, "app"); app && !appNames().contains(*app))
            return std::unexpected(Problem::foreignJSON());
        if (version > kVersion)
            return std::unexpected(Problem::newerVersion(version));
        // The format already marks the file as a setup, so missing content is reported as empty
        // rather than foreign.
        if (!isSetup(*document))
            return std::unexpected(Problem::emptySetup());
        // Unlike an offline session, the document is kept as the root unchanged.
        return SetupFile(QUuid::createUuid(), name, *document);
    }
    return std::unexpected(Problem::foreignJSON());
}

// For callers that need no reason: the Problem from load() is dropped and the file is moved out.
std::optional<SetupFile> SetupFile::fromData(const QByteArray& data, const QString& name)
{
    std::expected<SetupFile, Problem> file = load(data, name);
    return file ? std::optional<SetupFile>(std::move(*file)) : std::nullopt;
}

// ---- accessors -----------------------------------------------------------------------------------

JSONValue::Array SetupFile::array(const char* section, const char* key) const
{
    const auto level = m_root[section];
    const auto value = level ? (*level)[key] : std::nullopt;
    // A missing section, a missing key and a value that is no array all end as the same empty
    // array, so callers cannot tell them apart.
    return value ? value->arrayValue().value_or(JSONValue::Array{}) : JSONValue::Array{};
}

JSONValue::Object SetupFile::clocks() const
{
    const auto audio = m_root["audio"];
    const auto value = audio ? (*audio)["clocks"] : std::nullopt;
    return value ? value->objectValue().value_or(JSONValue::Object{}) : JSONValue::Object{};
}

JSONValue::Array SetupFile::devices() const
{
    const auto value = m_root["devices"];
    return value ? value->arrayValue().value_or(JSONValue::Array{}) : JSONValue::Array{};
}

QString SetupFile::savedAt() const
{
    // The text is returned as stored, without being checked as a time.
    return setupText(m_root, "savedAt").value_or(QStringLiteral("?"));
}

QString SetupFile::sourceStation() const
{
    const std::optional<JSONValue> station = m_root["station"];
    return (station ? setupText(*station, "name") : std::nullopt).value_or(QStringLiteral("?"));
}

bool SetupFile::isFromOfflineSession() const
{
    // A missing member compares unequal, so a root without it counts as an ordinary setup.
    return setupText(m_root, "convertedFrom") == kOfflineFormat;
}

bool SetupFile::usesMadi() const
{
    // A MADI setting counts only on a port that carries a link. An input with source "Madi1" and
    // no IEM link does not make this true; with link 0 it does. The outputs are read only when no
    // input has settled the answer.
    const JSONValue::Array ins = inputs();
    const bool input = std::any_of(ins.cbegin(), ins.cend(), [](const JSONValue& element) {
        const std::optional<QString> source = setupText(element, "inputSource");
        // The prefix covers "Madi1" and "Madi2" alike and is case-sensitive.
        return source && source->startsWith(u"Madi") && setupLinkSet(element, "iemAudiolinkId");
    });
    if (input)
        return true;
    const JSONValue::Array outs = outputs();
    return std::any_of(outs.cbegin(), outs.cend(), [](const JSONValue& element) {
        const std::optional<JSONValue::Object> members = element.objectValue();
        if (!members || !setupLinkSet(element, "micAudiolinkId"))
            return false;
        // All members are walked, so one "madi" switch is enough. Its value must be the text "On"
        // exactly; a JSON true does not count.
        for (auto it = members->cbegin(); it != members->cend(); ++it) {
            if (it.key().startsWith(u"madi") && it->stringValue() == u"On")
                return true;
        }
        return false;
    });
}
