#include "zadezavu/store/MirrorIntake.h"

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreMeters.h"
#include "zadezavu/store/StoreNotices.h"

MirrorIntake::MirrorIntake(StationMirror& mirror, StationRead& read, const StoreIdentity& identity,
                           StoreMeters& meters, StationConnection& connection, StationUsage& usage,
                           const StoreNotices& notices)
    : m_mirror(mirror)
    , m_read(read)
    , m_identity(identity)
    , m_meters(meters)
    , m_connection(connection)
    , m_usage(usage)
    , m_notices(notices)
{
}

void MirrorIntake::ingest(const QString& path, const JSONValue& value)
{
    m_connection.noteEvent();

    if (path == ResourcePaths::kMetering || path == ResourcePaths::kAudioLevels) {
        m_meters.meters().ingest(value, &m_read);
        return;
    }
    const bool identity = path == ResourcePaths::kIdentity;
    const QString groupsKeyBefore = identity ? StationIdentity::groupsKey(m_read) : QString();
    if (m_mirror.ingest(path, value)) {
        // Groups made while only the host named the station follow it to its
        // serial, or they would drop out of view the moment it arrives.
        const QString& host = m_identity.host;
        if (identity && groupsKeyBefore == host && !host.isEmpty() &&
            StationIdentity::groupsKey(m_read) != host)
            DeviceGroupStore::shared().moveGroups(host, StationIdentity::groupsKey(m_read));
        Q_EMIT m_read.resourcesChanged();
    }
    // Noted once the mirror holds the mark, so the views it wakes read the new one.
    if (path == ResourcePaths::kUsagemark && m_notices.sharedStation())
        m_usage.noteUsagemark(value);
}
