#pragma once

#include "fakes/FakeStation.h"
#include "foundation/data/JSONValue.h"

#include <QMap>
#include <QString>

/// Scripts a FakeStation as a store of JSON documents: GET answers the
/// document of a path (404 when there is none), PUT replaces it (204), and
/// a test overrides the answer of one method and path, also as a sequence
/// (the first answer of the list is used and removed, the last one stays).
/// The event stream is left to the fake.
class DocumentStation
{
public:
    explicit DocumentStation(FakeStation& fake)
    {
        docs.insert(QStringLiteral("/api/ssc/version"), JSONValue::object({{"schema", "3.1.0"}}));
        docs.insert(QStringLiteral("/api/device/state"), JSONValue::object({{"state", "Normal"}}));
        docs.insert(QStringLiteral("/api/ssc/usagemark"), JSONValue::object({{"usedBy", ""}, {"timer", 0}}));
        fake.setHandler([this](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
            if (r.path.startsWith(FakeStation::kStreamPath))
                return std::nullopt;
            const auto key = std::make_pair(r.method, r.path);
            if (auto it = answers.find(key); it != answers.end() && !it->isEmpty()) {
                const FakeStation::Response response = it->first();
                if (it->size() > 1)
                    it->removeFirst();
                return response;
            }
            if (r.method == "GET") {
                if (!docs.contains(r.path))
                    return FakeStation::Response::json(404, R"({"error":"not found"})");
                return FakeStation::Response::json(200, *docs.value(r.path).encodedBytes());
            }
            if (r.method == "PUT") {
                if (const std::optional<JSONValue> body = JSONValue::parse(r.body))
                    docs.insert(r.path, *body);
                return FakeStation::Response::empty(204);
            }
            return FakeStation::Response::empty(200);
        });
    }

    QMap<QString, JSONValue> docs;
    QMap<std::pair<QByteArray, QString>, QList<FakeStation::Response>> answers;
};
