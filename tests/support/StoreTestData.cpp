#include "support/StoreTestData.h"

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
