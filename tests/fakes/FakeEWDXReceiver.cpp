#include "fakes/FakeEWDXReceiver.h"

FakeEWDXReceiver::FakeEWDXReceiver(const QString& product)
{
    documents.docs.insert(QStringLiteral("/api/ssc/version"), JSONValue::object({{"protocol", "2.1.0"}}));
    documents.docs.insert(QStringLiteral("/api/device/identity"),
                          JSONValue::object({{"product", product}, {"serial", "1234567890"}}));
    documents.docs.insert(QStringLiteral("/api/device/site"),
                          JSONValue::object({{"deviceName", "Stage Left"}}));
    documents.docs.insert(QStringLiteral("/api/ssc/legacyMode"), JSONValue::object({{"enabled", false}}));
    if (station.listen())
        m_host = station.host();
}

void FakeEWDXReceiver::setWrongPassword(int status)
{
    station.setFault(status == 403 ? FakeStation::Fault::Forbidden : FakeStation::Fault::Unauthorized,
                     QStringLiteral("/api/device/site"));
}

void FakeEWDXReceiver::setNonJSONVersion()
{
    documents.answers[{"GET", QStringLiteral("/api/ssc/version")}] = {
        FakeStation::Response{200, {{"Content-Type", "text/html"}}, "<html>Control Cockpit</html>"}};
}

void FakeEWDXReceiver::refuseWrite(const QString& path, int status)
{
    documents.answers[{"PUT", path}] = {FakeStation::Response::json(status, R"({"error":"refused"})")};
}

void FakeEWDXReceiver::sendEvent(const QString& path, const QByteArray& json)
{
    const std::optional<JSONValue> value = JSONValue::parse(json);
    const JSONValue event(JSONObject{{path, value.value_or(JSONValue())}});
    station.sendEvent({}, event.encodedBytes().value_or(QByteArray()));
}

QList<FakeStation::Request> FakeEWDXReceiver::requests(const QByteArray& method, const QString& path) const
{
    QList<FakeStation::Request> out;
    for (const FakeStation::Request& r : station.requests()) {
        if (r.method == method && r.path == path)
            out.append(r);
    }
    return out;
}
