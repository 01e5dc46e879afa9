/*
 * Asks the connection anew at each call and keeps no copy of its answers.
 */
#include "zadezavu/store/StoreNotices.h"

#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationTransport.h"

StoreNotices::StoreNotices(const WriteGate& gate, const UsageMark& mark, const StationConnection& connection)
    : m_gate(gate)
    , m_mark(mark)
    , m_connection(connection)
{
}

bool StoreNotices::sharedStation() const
{
    const std::shared_ptr<StationTransport> transport = m_connection.transport();
    // Without a transport the station counts as shared, so callers must not read true as proof of
    // a connection.
    return !transport || transport->shared();
}

bool StoreNotices::liveUpdates() const
{
    return m_connection.liveUpdates();
}
