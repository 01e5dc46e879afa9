/*
 * Reads device ids and names off a store in its own order, and renames a device by ingesting its
 * whole JSON again.
 */
#include "support/StoreTestData.h"

#include "support/TestStore.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

QList<qint64> StoreTestData::deviceIds(const StationRead& store)
{
    QList<qint64> ids;
    for (const MobileDevice& device : store.devices())
        ids.append(device.id);
    return ids;
}

QStringList StoreTestData::deviceNames(const StationRead& store)
{
    QStringList names;
    for (const MobileDevice& device : store.devices())
        names.append(device.name());
    return names;
}

void StoreTestData::tellName(StationRead& store, qint64 id, const QString& name)
{
    const std::optional<MobileDevice> device = StationLookups::device(store, id);
    // For an unknown id, or JSON that is no object, the ingested document holds the name alone.
    JSONValue::Object fields =
        device ? device->json.objectValue().value_or(JSONValue::Object{}) : JSONValue::Object{};
    fields[QStringLiteral("name")] = JSONValue(name);
    TestStore::ingest(store, path(kPaired, id), JSONValue(fields));
}
