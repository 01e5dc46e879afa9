/*
 * Serves a small map of JSON documents over a FakeStation through one handler that reads the
 * public fields anew at each request. A test can therefore change docs, overrides or refuseLogin
 * at any time after construction. Stream requests go back to the FakeStation, which also keeps the
 * request record that requestLines() filters.
 */
#include "fakes/LoopbackStation.h"

LoopbackStation::LoopbackStation(const QString& serial, const QString& name, const QString& address)
    : m_fake(std::make_unique<FakeStation>())
{
    docs.insert(QStringLiteral("/api/ssc/version"), JSONValue::object({{"schema", "18.1.0"}}));
    docs.insert(QStringLiteral("/api/device/site"), JSONValue::object({{"deviceName", name}}));
    docs.insert(QStringLiteral("/api/device/identity"),
                JSONValue::object({{"serial", serial}, {"product", "ZDZ 1"}}));
    docs.insert(QStringLiteral("/api/device/state"), JSONValue::object({{"state", "Normal"}}));
    docs.insert(QStringLiteral("/api/ssc/usagemark"), JSONValue::object({{"usedBy", ""}, {"timer", 0}}));
    m_fake->setHandler([this](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
        // Checked before the stream path, so the event stream gets 401 as well.
        if (refuseLogin)
            return FakeStation::Response::json(401, R"({"error":"unauthorized"})");
        if (r.path.startsWith(FakeStation::kStreamPath))
            return std::nullopt;
        const auto key = std::make_pair(r.method, r.path);
        // An override wins over the documents; an overridden PUT therefore stores nothing.
        if (overrides.contains(key))
            return overrides.value(key);
        if (r.method == "GET") {
            if (!docs.contains(r.path))
                return FakeStation::Response::json(404, R"({"error":"not found"})");
            return FakeStation::Response::json(200, *docs.value(r.path).encodedBytes());
        }
        if (r.method == "PUT") {
            // A body that is not JSON leaves the old document in place and is still answered 204.
            if (const std::optional<JSONValue> body = JSONValue::parse(r.body))
                docs.insert(r.path, *body);
            return FakeStation::Response::empty(204);
        }
        return FakeStation::Response::empty(200);
    });
    // Listening starts last, when the documents and the handler are in place.
    m_listening = m_fake->listen(QHostAddress(address));
}

QStringList LoopbackStation::requestLines() const
{
    QStringList lines;
    for (const FakeStation::Request& r : m_fake->requests()) {
        if (!r.path.startsWith(FakeStation::kStreamPath))
            lines << QString::fromLatin1(r.method) + u' ' + r.path;
    }
    return lines;
}
