#pragma once

#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <functional>

class ChargerManager;
struct DeviceTarget;

/// The L 6000 read pass: the manager's targets read at once, found ones
/// that answered as something else left out, each answer handed to the
/// manager (ChargerManager::takeRead()). One pass at a time; a full pass
/// asked for meanwhile follows the one under way. Owned by the manager.
/// GUI thread.
class ChargerReadPass
{
public:
    /// One full read of the charger at an endpoint; tests replace it.
    using Fetcher = std::function<QCoro::Task<SSCFetchResult>(SSCEndpoint)>;

    explicit ChargerReadPass(ChargerManager& chargers);

    /// Starts a pass now: of every charger, or with `dueOnly` of those an
    /// active subscription does not keep current or whose full read is due;
    /// false (nothing started) when a pass runs already or the family is
    /// not live.
    bool start(bool dueOnly);
    /// A full pass now, or once the pass under way ended (it may have asked
    /// before a change the caller made).
    void startFullSoon();
    [[nodiscard]] bool running() const { return m_running; }
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }

private:
    QCoro::Task<> read(DeviceTarget target);
    void readFinished();

    ChargerManager& m_chargers;
    Fetcher m_fetcher;
    bool m_running = false;
    /// A full pass runs when the one under way ends.
    bool m_fullPassAfter = false;
    int m_readsRunning = 0;
};
