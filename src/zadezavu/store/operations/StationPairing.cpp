#include "zadezavu/store/operations/StationPairing.h"

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationAccess.h"

namespace {

/// A request whose answer matters only as done or not.
QCoro::Task<StoreOutcome> pairingWrite(StationAccess& station, QString method, QString path,
                                       std::optional<JSONValue> body = std::nullopt)
{
    const StoreReply answer = co_await station.write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

} // namespace

namespace StationPairing {

QList<MobileDevice> pairable(const QList<std::pair<qint64, JSONValue>>& items)
{
    QList<MobileDevice> list;
    for (const auto& [id, json] : items)
        list.append(MobileDevice{id, json});
    return list;
}

QString pairingKey(const std::optional<JSONValue>& pairing)
{
    const std::optional<JSONValue::Object> members = pairing ? pairing->objectValue() : std::nullopt;
    if (!members)
        return QStringLiteral("enable");
    for (auto it = members->cbegin(); it != members->cend(); ++it) {
        if (it.key().toLower().contains(QStringLiteral("enable")))
            return it.key();
    }
    for (auto it = members->cbegin(); it != members->cend(); ++it) {
        if (it->isBool())
            return it.key();
    }
    return QStringLiteral("enable");
}

bool pairingEnabled(const std::optional<JSONValue>& pairing)
{
    const std::optional<JSONValue> value = pairing ? (*pairing)[pairingKey(pairing)] : std::nullopt;
    return value && value->boolValue().value_or(false);
}

QCoro::Task<StoreOutcome> setPairing(StationAccess& station, bool on)
{
    const StoreAlive alive = station.lifetime();
    const QString key = pairingKey(station.resource(ResourcePaths::kPairing));
    const std::optional<JSONValue> body(JSONValue(JSONValue::Object{{key, JSONValue(on)}}));
    const StoreOutcome switched =
        co_await pairingWrite(station, QStringLiteral("PUT"), ResourcePaths::kPairing, body);
    if (!switched || !alive)
        co_return switched;
    co_await station.refresh(ResourcePaths::kPairing);
    if (!alive)
        co_return {};
    co_await station.refresh(ResourcePaths::kPairable);
    co_return {};
}

QCoro::Task<StoreOutcome> pair(StationAccess& station, qint64 mtUid)
{
    const StoreAlive alive = station.lifetime();
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
    const StoreOutcome accepted =
        co_await pairingWrite(station, QStringLiteral("POST"), ResourcePaths::kPaired, body);
    if (!alive)
        co_return accepted;
    co_await station.refresh(ResourcePaths::kPairable);
    if (!alive)
        co_return accepted;
    co_await station.refresh(ResourcePaths::kPaired);
    co_return accepted;
}

QCoro::Task<StoreOutcome> removePairable(StationAccess& station, qint64 mtUid)
{
    const StoreAlive alive = station.lifetime();
    const QString method = QStringLiteral("DELETE");
    // The item first; a station without item paths takes the id on the collection.
    StoreOutcome removed =
        co_await pairingWrite(station, method, ResourcePaths::kPairable + u'/' + QString::number(mtUid));
    if (!alive)
        co_return std::unexpected(StoreFailure{});
    if (!removed) {
        const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
        removed = co_await pairingWrite(station, method, ResourcePaths::kPairable, body);
        if (!alive)
            co_return std::unexpected(StoreFailure{});
    }
    if (removed)
        station.setLastError(std::nullopt);
    co_await station.refresh(ResourcePaths::kPairable);
    co_return removed;
}

QCoro::Task<StoreOutcome> removePaired(StationAccess& station, qint64 mtUid)
{
    const StoreAlive alive = station.lifetime();
    const QString path = ResourcePaths::kPaired + u'/' + QString::number(mtUid);
    const StoreOutcome removed = co_await pairingWrite(station, QStringLiteral("DELETE"), path);
    if (removed && alive)
        station.ingest(path, JSONValue());
    co_return removed;
}

QCoro::Task<StoreOutcome> identify(StationAccess& station, MobileDevice device)
{
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(device.id)},
                                                           {QStringLiteral("type"), JSONValue(device.type())},
                                                           {QStringLiteral("identify"), JSONValue(true)}}));
    return pairingWrite(station, QStringLiteral("PUT"),
                        ResourcePaths::kPaired + u'/' + QString::number(device.id), body);
}

QCoro::Task<StoreOutcome> identifyBaseStation(StationAccess& station)
{
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("visual"), JSONValue(true)}}));
    return pairingWrite(station, QStringLiteral("PUT"), QStringLiteral("/api/device/identification"), body);
}

} // namespace StationPairing
