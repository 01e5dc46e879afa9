/*
 * Saves a new station name: to the offline record, to the connected base station, or as a local
 * nickname when the station is read-only, unreachable or refuses it. The store is held by value,
 * so it stays alive across each suspension.
 */
#include "zadezavu/shell/StationRename.h"

#include "zadezavu/ZadezavuStore.h"

namespace StationRename {

QCoro::Task<> save(std::shared_ptr<ZadezavuStore> store, QString text)
{
    if (!store)
        co_return;
    if (store->isOffline()) {
        const QString name = text.trimmed();
        // A name of spaces only is dropped, leaving the old one.
        if (name.isEmpty())
            co_return;
        const JSONValue body = JSONValue::object({{"deviceName", name}});
        const QString put = QStringLiteral("PUT");
        const QString path = QStringLiteral("/api/device/site");
        co_await store->send(put, path, body);
        co_return;
    }
    if (store->state().kind() == ZadezavuStore::ConnectionState::connected && !store->readOnlyReason()) {
        if (co_await store->renameBaseStation(text))
            co_return;
    }
    if (!text.trimmed().isEmpty())
        store->setNickname(text);
}

} // namespace StationRename
