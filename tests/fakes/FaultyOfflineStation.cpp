/*
 * Puts an offline station behind the loopback test station, with a list of planned failures in
 * front of it. The handler set in the constructor tries that list first and otherwise passes the
 * request on, so a planned answer leaves the offline station untouched. The recording queries read
 * the requests the fake station has noted and filter out stream and usage-mark traffic.
 */
#include "fakes/FaultyOfflineStation.h"

#include "zadezavu/offline/OfflineStation.h"

FaultyOfflineStation::FaultyOfflineStation(FakeStation& fake, std::shared_ptr<OfflineStation> station)
    : m_fake(fake)
    , m_station(std::move(station))
{
    fake.setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
    // The handler captures this object, which therefore has to outlive the requests the fake
    // station answers through it.
    fake.setHandler([this](const FakeStation::Request& request) -> std::optional<FakeStation::Response> {
        for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
            // The first entry that matches and isn't spent wins. The path is compared whole, query
            // included.
            if (it->method != request.method || it->path != request.path || it->times == 0)
                continue;
            // An entry with times 2 goes 2, 1, 0 and is then skipped, so a later entry for the
            // same path or the station answers. A negative count is never lowered.
            if (it->times > 0)
                --it->times;
            return it->response;
        }
        const std::optional<JSONValue> body = JSONValue::parse(request.body);
        const OfflineResult result =
            m_station->handle(QString::fromLatin1(request.method), request.path, body);
        FakeStation::Response response{result.response.status, {}, result.response.data};
        for (auto it = result.response.headers.cbegin(); it != result.response.headers.cend(); ++it)
            response.headers.append({it.key().toUtf8(), it.value().toUtf8()});
        return response;
    });
}

void FaultyOfflineStation::fail(const QByteArray& method, const QString& path, int status,
                                const QByteArray& body, int times,
                                const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    m_failures.append({method, path, FakeStation::Response{status, headers, body}, times});
}

QList<FakeStation::Request> FaultyOfflineStation::restRequests() const
{
    QList<FakeStation::Request> list;
    for (const FakeStation::Request& r : m_fake.requests()) {
        if (!r.path.startsWith(FakeStation::kStreamPath) && r.path != QLatin1String("/api/ssc/usagemark"))
            list.append(r);
    }
    return list;
}

QStringList FaultyOfflineStation::requestLines() const
{
    QStringList lines;
    for (const FakeStation::Request& r : restRequests())
        lines << QString::fromLatin1(r.method) + u' ' + r.path;
    return lines;
}

QStringList FaultyOfflineStation::writeLines() const
{
    QStringList lines;
    for (const FakeStation::Request& r : restRequests()) {
        if (r.method != "GET")
            lines << QString::fromLatin1(r.method) + u' ' + r.path;
    }
    return lines;
}

QList<QByteArray> FaultyOfflineStation::writeBodies() const
{
    QList<QByteArray> bodies;
    for (const FakeStation::Request& r : restRequests()) {
        if (r.method != "GET")
            bodies << r.body;
    }
    return bodies;
}

void FaultyOfflineStation::clearRecords()
{
    m_fake.clearRecords();
}
