/*
 * Runs one read pass at a time over the manager's targets, with the reads side by side. Each read
 * resolves its target, fetches it and hands the result to the manager, and a shared count tells
 * when the last one is done. The end of a pass publishes the list and either starts a requested
 * full pass or schedules the next wake.
 */
#include "links/sennheiser/l6000/ChargerReadPass.h"

#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "platform/Clock.h"

#include <QPointer>

ChargerReadPass::ChargerReadPass(ChargerManager& chargers)
    : m_chargers(chargers)
    , m_fetcher([](SSCEndpoint endpoint) { return ChargerSSC::fetchCharger(std::move(endpoint)); })
{
}

bool ChargerReadPass::start(bool dueOnly)
{
    if (m_running || !ChargerManager::isLive())
        return false;
    m_running = true;
    Q_EMIT m_chargers.busyChanged();
    const QDateTime now = Clock::shared().now();
    QList<DeviceTarget> due;
    for (const DeviceTarget& target : m_chargers.targets()) {
        if (m_chargers.isIgnored(target))
            continue;
        if (dueOnly) {
            const std::shared_ptr<ChargerDevice> device = m_chargers.unit(target.key);
            // A live subscription stands in for the poll until a full read is due; a target
            // without a unit is read in every pass.
            if (device && device->subscriptionActive(now) && !device->fullReadDue(now))
                continue;
        }
        due.append(target);
    }
    // One more than the reads, so a read that ends at once cannot end the pass.
    m_readsRunning = int(due.size()) + 1;
    for (const DeviceTarget& target : std::as_const(due))
        read(target);
    // Gives back the extra count: with nothing due it was 1, and the pass ends right here.
    readFinished();
    return true;
}

void ChargerReadPass::startFullSoon()
{
    // Requests made during a pass merge into one full pass after it.
    if (!start(false) && m_running)
        m_fullPassAfter = true;
}

QCoro::Task<> ChargerReadPass::read(DeviceTarget target)
{
    QPointer<ChargerManager> self(&m_chargers);
    const Fetcher fetch = m_fetcher; // the frame's own copy: the manager may go meanwhile
    const SSCEndpoint endpoint = co_await ChargerSSC::resolve(self->serviceBrowser(), target);
    if (!self)
        co_return;
    SSCFetchResult result;
    // An empty host skips the fetch, but the default result is still handed on and counted, or the
    // pass would never end.
    if (!endpoint.host.isEmpty())
        result = co_await fetch(endpoint);
    if (!self)
        co_return;
    self->takeRead(result, target, endpoint);
    readFinished();
}

void ChargerReadPass::readFinished()
{
    if (--m_readsRunning > 0)
        return;
    m_readsRunning = 0;
    const bool was = std::exchange(m_running, false);
    m_chargers.passEnded();
    if (was)
        Q_EMIT m_chargers.busyChanged();
    m_chargers.publish();
    m_chargers.subscriptions().ensureLinks();
    Q_EMIT m_chargers.passFinished();
    // The flag is cleared before the new pass starts, and that pass schedules the wake when it
    // ends.
    if (std::exchange(m_fullPassAfter, false) && start(false))
        return;
    m_chargers.scheduleWake();
}
