// The user's order of a station's devices: moving, placing and sorting.

#include "zadezavu/store/ZadezavuStore.h"

namespace {

// Offsets the keys of devices that have only an in-ear input, so they sort behind devices with an
// output while output ids stay below 1000: input id 3 gives 1003, after output id 12.
constexpr qint64 kInputKeyOffset = 1000;
constexpr qint64 kNoAudioKey = 9999;

QList<qint64> idsOf(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    ids.reserve(devices.size());
    for (const MobileDevice& d : devices)
        ids.append(d.id);
    return ids;
}

} // namespace

void ZadezavuStore::moveDevice(qint64 dragged, qint64 target)
{
    // An empty result means there is no new order, so the stored one is left untouched.
    if (const auto order = DeviceOrder::moveOnto(idsOf(devices()), dragged, target))
        setDeviceOrder(*order);
}

std::optional<QList<qint64>> ZadezavuStore::placeDevices(const QList<qint64>& ids, qint64 anchor, bool after)
{
    // The caller gets the same order that was stored, or nothing if none was.
    const auto order = DeviceOrder::place(idsOf(devices()), ids, anchor, after);
    if (order)
        setDeviceOrder(*order);
    return order;
}

void ZadezavuStore::moveDevices(const QList<qint64>& ids, int step)
{
    setDeviceOrder(DeviceOrder::step(idsOf(devices()), ids, step));
}

void ZadezavuStore::moveDevicesToEdge(const QList<qint64>& ids, bool top)
{
    setDeviceOrder(DeviceOrder::toEdge(idsOf(devices()), ids, top));
}

void ZadezavuStore::sortDevices(DeviceSort key)
{
    setDeviceOrder(
        DeviceOrder::sorted(devices(), key, [this](const MobileDevice& d) { return outputSortKey(d); }));
}

qint64 ZadezavuStore::outputSortKey(const MobileDevice& device) const
{
    RoutingRecords records;
    records.outputs = audioOutputs();
    records.inputs = audioInputs();
    // An output decides the key even when the device also has in-ear inputs; a device with neither
    // falls through to 9999.
    if (const QList<AudioPort> outputs = records.outputsFor(device); !outputs.isEmpty())
        return outputs.first().id;
    if (const QList<AudioPort> inputs = records.iemInputs(device); !inputs.isEmpty())
        return inputs.first().id + kInputKeyOffset;
    return kNoAudioKey;
}
