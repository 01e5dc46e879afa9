// Pairing, unpairing and identifying mobile devices, and identifying the
// base station itself.

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/ZadezavuStore.h"

using namespace ResourcePaths;

namespace {

const QString kPairing = QStringLiteral("/api/mts/pairing");

} // namespace

QList<MobileDevice> ZadezavuStore::pairable() const
{
    QList<MobileDevice> list;
    for (const auto& [id, json] : items(kPairable))
        list.append(MobileDevice{id, json});
    return list;
}

QString ZadezavuStore::pairingKey() const
{
    const std::optional<JSONValue> pairing = resource(kPairing);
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

bool ZadezavuStore::pairingEnabled() const
{
    const std::optional<JSONValue> pairing = resource(kPairing);
    const std::optional<JSONValue> value = pairing ? (*pairing)[pairingKey()] : std::nullopt;
    return value && value->boolValue().value_or(false);
}

QCoro::Task<> ZadezavuStore::unpair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (const std::optional<MobileDevice> found = device(mtUid)) {
        co_await releaseDeviceLinks(*found);
        if (!self)
            co_return;
    }
    const QString method = QStringLiteral("DELETE");
    const QString path = kPaired + u'/' + QString::number(mtUid);
    const std::optional<APIResponse> answer = co_await send(method, path);
    if (self && answer && answer->ok())
        ingest(path, JSONValue());
}

QCoro::Task<> ZadezavuStore::identify(MobileDevice device)
{
    const QString method = QStringLiteral("PUT");
    const QString path = kPaired + u'/' + QString::number(device.id);
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(device.id)},
                                                           {QStringLiteral("type"), JSONValue(device.type())},
                                                           {QStringLiteral("identify"), JSONValue(true)}}));
    co_await send(method, path, body);
}

QCoro::Task<> ZadezavuStore::identifyBaseStation()
{
    const QString method = QStringLiteral("PUT");
    const QString path = QStringLiteral("/api/device/identification");
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("visual"), JSONValue(true)}}));
    co_await send(method, path, body);
}

QCoro::Task<> ZadezavuStore::setPairing(bool on)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("PUT");
    const std::optional<JSONValue> body(JSONValue(JSONValue::Object{{pairingKey(), JSONValue(on)}}));
    const std::optional<APIResponse> answer = co_await send(method, kPairing, body);
    if (!self || !answer || !answer->ok())
        co_return;
    co_await refresh(kPairing);
    if (!self)
        co_return;
    co_await refresh(kPairable);
}

QCoro::Task<bool> ZadezavuStore::pair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("POST");
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
    const std::optional<APIResponse> answer = co_await send(method, kPaired, body);
    const bool accepted = answer && answer->ok();
    if (!self)
        co_return accepted;
    co_await refresh(kPairable);
    if (!self)
        co_return accepted;
    co_await refresh(kPaired);
    co_return accepted;
}

QCoro::Task<> ZadezavuStore::removePairable(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("DELETE");
    const QString itemPath = kPairable + u'/' + QString::number(mtUid);
    const std::optional<APIResponse> first = co_await send(method, itemPath);
    if (!self)
        co_return;
    if (first && first->ok()) {
        setLastError(std::nullopt);
    } else {
        const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
        const std::optional<APIResponse> second = co_await send(method, kPairable, body);
        if (!self)
            co_return;
        if (second && second->ok())
            setLastError(std::nullopt);
    }
    co_await refresh(kPairable);
}
