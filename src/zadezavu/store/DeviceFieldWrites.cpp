/*
 * Sends single field changes of devices, keeping one LiveParamWrites per device so that writes to
 * the same device share their queue and pending state. write() checks the station, loads the
 * device's current record into that object and hands it the new value.
 */
#include "zadezavu/store/DeviceFieldWrites.h"

#include "foundation/params/LiveParamWrites.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"

DeviceFieldWrites::DeviceFieldWrites(StationWrites* store, ResourceWriter* writer)
    : QObject(store)
    , m_store(store)
    , m_writer(writer ? writer : ZadezavuResourceWriter::of(store))
{
}

DeviceFieldWrites::~DeviceFieldWrites() = default;

// Searches direct children only, so an instance belonging to a nested object is not taken for this
// store's.
DeviceFieldWrites* DeviceFieldWrites::of(StationWrites* store)
{
    if (!store)
        return nullptr;
    if (auto* writes = store->findChild<DeviceFieldWrites*>(QString(), Qt::FindDirectChildrenOnly))
        return writes;
    return new DeviceFieldWrites(store);
}

LiveParamWrites* DeviceFieldWrites::writesOf(qint64 mtUid)
{
    // A reference into the hash: a new device gets a null entry, and the assignment below fills it
    // in place.
    LiveParamWrites*& writes = m_devices[mtUid];
    if (!writes) {
        writes = new LiveParamWrites(m_writer, this);
        writes->setPath(ResourcePaths::kPaired + u'/' + QString::number(mtUid));
        writes->setIdentityKeys({QStringLiteral("mtUid"), QStringLiteral("type")});
    }
    return writes;
}

bool DeviceFieldWrites::write(const MobileDevice& device, const QString& key, const JSONValue& value)
{
    if (!m_store || StationNotices::readOnlyReason(m_store->read()))
        return false;
    LiveParamWrites* writes = writesOf(device.id);
    // The identity members exactly as setDevice() adds them, whatever the
    // record itself holds.
    JSONValue::Object record = device.json.objectValue().value_or(JSONValue::Object{});
    record.insert(QStringLiteral("mtUid"), JSONValue(device.id));
    record.insert(QStringLiteral("type"), JSONValue(device.type()));
    // Set on every call, so the new value is compared with the latest record.
    writes->setJson(record);
    return writes->write(key, value);
}

bool DeviceFieldWrites::isPending(qint64 mtUid, const QString& key) const
{
    const LiveParamWrites* writes = m_devices.value(mtUid);
    return writes && writes->isPending(key);
}
