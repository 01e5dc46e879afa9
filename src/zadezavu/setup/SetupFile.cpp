#include "zadezavu/setup/SetupFile.h"

JSONValue::Array SetupFile::array(const char* section, const char* key) const
{
    const auto level = m_root[section];
    const auto value = level ? (*level)[key] : std::nullopt;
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

bool SetupFile::isOfflineSession(const JSONValue& document)
{
    const auto format = document["format"];
    const auto collections = document["collections"];
    return format && format->stringValue() == u"ZadezavuOfflineStation" && collections &&
           collections->isObject();
}
