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

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::unpair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (const std::optional<MobileDevice> found = device(mtUid)) {
        co_await releaseDeviceLinks(*found);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }
    const QString method = QStringLiteral("DELETE");
    const QString path = kPaired + u'/' + QString::number(mtUid);
    const RequestResult answer = co_await write(method, path);
    if (!answer)
        co_return std::unexpected(answer.error());
    if (self)
        ingest(path, JSONValue());
    co_return {};
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::identify(MobileDevice device)
{
    const QString method = QStringLiteral("PUT");
    const QString path = kPaired + u'/' + QString::number(device.id);
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(device.id)},
                                                           {QStringLiteral("type"), JSONValue(device.type())},
                                                           {QStringLiteral("identify"), JSONValue(true)}}));
    const RequestResult answer = co_await write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::identifyBaseStation()
{
    const QString method = QStringLiteral("PUT");
    const QString path = QStringLiteral("/api/device/identification");
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("visual"), JSONValue(true)}}));
    const RequestResult answer = co_await write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::setPairing(bool on)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("PUT");
    const std::optional<JSONValue> body(JSONValue(JSONValue::Object{{pairingKey(), JSONValue(on)}}));
    const RequestResult answer = co_await write(method, kPairing, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    if (!self)
        co_return {};
    co_await refresh(kPairing);
    if (!self)
        co_return {};
    co_await refresh(kPairable);
    co_return {};
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::pair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("POST");
    const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
    RequestResult answer = co_await write(method, kPaired, body);
    const Outcome accepted = answer ? Outcome() : Outcome(std::unexpected(std::move(answer.error())));
    if (!self)
        co_return accepted;
    co_await refresh(kPairable);
    if (!self)
        co_return accepted;
    co_await refresh(kPaired);
    co_return accepted;
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::removePairable(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    const QString method = QStringLiteral("DELETE");
    const QString itemPath = kPairable + u'/' + QString::number(mtUid);
    // The item first; a station without item paths takes the id on the collection.
    RequestResult answer = co_await write(method, itemPath);
    if (!self)
        co_return std::unexpected(RequestFailure{});
    if (!answer) {
        const std::optional<JSONValue> body(JSONValue::object({{QStringLiteral("mtUid"), JSONValue(mtUid)}}));
        answer = co_await write(method, kPairable, body);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }
    Outcome outcome;
    if (answer)
        setLastError(std::nullopt);
    else
        outcome = std::unexpected(std::move(answer.error()));
    co_await refresh(kPairable);
    co_return outcome;
}
