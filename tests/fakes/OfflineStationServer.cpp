/*
 * Turns each REST request into a call on the simulator and its result into an HTTP response, after
 * sending the resulting events on the same FakeStation's stream. The handler shares ownership of
 * the simulator but holds the FakeStation by plain pointer.
 */
#include "fakes/OfflineStationServer.h"

#include "fakes/FakeStation.h"
#include "zadezavu/offline/OfflineStation.h"

void serveOfflineStation(FakeStation& fake, std::shared_ptr<OfflineStation> station,
                         FakeStation::Handler before)
{
    FakeStation* stream = &fake;
    fake.setHandler([stream, station, before = std::move(before)](
                        const FakeStation::Request& request) -> std::optional<FakeStation::Response> {
        if (request.path.startsWith(FakeStation::kStreamPath))
            return std::nullopt;
        if (before) {
            // A scripted answer ends the request here, so the simulator does not see it and its
            // state stays unchanged.
            if (std::optional<FakeStation::Response> scripted = before(request))
                return scripted;
        }
        const std::optional<JSONValue> body = JSONValue::parse(request.body);
        const OfflineResult result = station->handle(QString::fromLatin1(request.method), request.path, body);
        // Events are passed to the stream before the response is returned.
        for (const OfflineEvent& event : result.events) {
            const auto data = JSONValue::object({{event.path, event.value}}).encodedBytes();
            if (data)
                stream->sendEvent({}, *data);
        }
        FakeStation::Response response{result.response.status, {}, result.response.data};
        for (auto it = result.response.headers.cbegin(); it != result.response.headers.cend(); ++it)
            response.headers.append({it.key().toUtf8(), it.value().toUtf8()});
        return response;
    });
}
