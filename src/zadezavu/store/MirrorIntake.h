#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>

class StationConnection;
class StationMirror;
class StationRead;
class StationUsage;
class StoreMeters;
class StoreNotices;
struct StoreIdentity;

/// The one way a value reaches a tab's mirror, whatever brings it (a
/// re-read, a stream event, an in-process station's answer): the meter
/// values go to the meters and the rest to the mirror; device groups made
/// while only the host named the station follow it to its serial; a shared
/// station's usage mark is noted once the mirror holds it. Each value counts
/// as an event of the connection. A part of one tab's store. GUI thread.
class MirrorIntake
{
public:
    MirrorIntake(StationMirror& mirror, StationRead& read, const StoreIdentity& identity, StoreMeters& meters,
                 StationConnection& connection, StationUsage& usage, const StoreNotices& notices);
    MirrorIntake(const MirrorIntake&) = delete;
    MirrorIntake& operator=(const MirrorIntake&) = delete;

    /// Takes a value in; null removes the path.
    void ingest(const QString& path, const JSONValue& value);

private:
    StationMirror& m_mirror;
    StationRead& m_read;
    const StoreIdentity& m_identity;
    StoreMeters& m_meters;
    StationConnection& m_connection;
    StationUsage& m_usage;
    const StoreNotices& m_notices;
};
