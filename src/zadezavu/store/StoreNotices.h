#pragma once

class StationConnection;
class UsageMark;
class WriteGate;

/// What a tab's store keeps of what its writes tell the user: the write gate
/// (view-only lock, request log, last failure) and the usage mark as they
/// are read, whether the station is shared and its changes come live, and
/// whether it refused a change. Read through StationNotices' functions; it
/// hands out nothing that writes. GUI thread.
class StoreNotices
{
public:
    StoreNotices(const WriteGate& gate, const UsageMark& mark, const StationConnection& connection);

    [[nodiscard]] const WriteGate& gate() const { return m_gate; }
    [[nodiscard]] const UsageMark& mark() const { return m_mark; }
    /// Whether other users share the station (StationTransport::shared); a
    /// store that never reached a station waits for a live one.
    [[nodiscard]] bool sharedStation() const;
    /// Whether the station's event stream is up.
    [[nodiscard]] bool liveUpdates() const;

    /// The station refused a write with HTTP 403 since the connection began.
    bool forbiddenSeen = false;

private:
    const WriteGate& m_gate;
    const UsageMark& m_mark;
    const StationConnection& m_connection;
};
