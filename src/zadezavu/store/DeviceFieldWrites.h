#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class LiveParamWrites;
class ResourceWriter;
class StationWrites;

/// The writes of single device fields from the device table's cells, in the
/// order they were made: one write per field under way, only the newest
/// waiting value sent after it (LiveParamWrites' rule), so a fader drag or
/// quick clicks never leave the station on an older value than the last one
/// chosen. Each body is what StationWrites::setDevice sends: the field, the
/// device's "mtUid" and its "type".
///
///     DeviceFieldWrites::of(store)->write(device, "micPreampGain", JSONValue(12));
///
/// Nothing is sent, and nothing reported, while the station is read-only.
/// One per store (a child of it), shared by every view of that station.
/// GUI thread.
class DeviceFieldWrites : public QObject
{
    Q_OBJECT
public:
    /// writer: where the requests go (the store's own writer when null).
    explicit DeviceFieldWrites(StationWrites* store, ResourceWriter* writer = nullptr);
    ~DeviceFieldWrites() override;

    /// The one instance of store, made on first use.
    [[nodiscard]] static DeviceFieldWrites* of(StationWrites* store);

    /// Sends key = value for the device; false when nothing was sent: the
    /// station is read-only, the store is gone, or the field shows value
    /// already (the mirror's, or one under way).
    bool write(const MobileDevice& device, const QString& key, const JSONValue& value);
    /// A write of the device's key is under way or waiting.
    [[nodiscard]] bool isPending(qint64 mtUid, const QString& key) const;

private:
    LiveParamWrites* writesOf(qint64 mtUid);

    QPointer<StationWrites> m_store;
    QPointer<ResourceWriter> m_writer;
    QHash<qint64, LiveParamWrites*> m_devices;
};
