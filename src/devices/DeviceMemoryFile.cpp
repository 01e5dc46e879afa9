#include "devices/DeviceMemoryFile.h"

namespace DeviceMemoryFile {

std::optional<QByteArray> encode(const QMap<QString, RememberedDevice>& entries)
{
    // A QMap iterates its keys in plain text order: the file's order.
    JSONValue::Array array;
    array.reserve(entries.size());
    for (const RememberedDevice& entry : entries)
        array.append(entry.toJSON());
    return JSONValue(array).encodedBytes(true);
}

std::optional<QMap<QString, RememberedDevice>> decode(const QByteArray& bytes)
{
    const std::optional<JSONValue> json = JSONValue::parse(bytes);
    if (!json || !json->isArray())
        return std::nullopt;
    QMap<QString, RememberedDevice> entries;
    for (const JSONValue& element : *json->elements()) {
        std::optional<RememberedDevice> entry = RememberedDevice::fromJSON(element);
        if (!entry)
            return std::nullopt;
        if (!entry->serial.isEmpty())
            entries.insert(entry->serial, std::move(*entry));
    }
    return entries;
}

} // namespace DeviceMemoryFile
