/*
 * Runs one read loop per poller for as long as a watch is held. watch() starts the first pass,
 * readPass() awaits the subclass's readOnce() and then arms a single-shot pause, whose timeout
 * starts the next pass. m_loop is both the running flag and the identity of the current run, so a
 * pass left over from an earlier run can tell that it is stale. m_waiting holds only between a
 * read's end and the next read's start, and decides whether a viewer who joins or leaves re-times
 * the pause.
 */
#include "zadezavu/store/pollers/StationPoller.h"

#include "platform/Clock.h"
#include "platform/StoreLoop.h"

#include <algorithm>
#include <utility>

// ---- PollWatch -------------------------------------------------------------------------------------

PollWatch::PollWatch(StationPoller* poller, quint64 id)
    : m_poller(poller)
    , m_id(id)
{
}

PollWatch::PollWatch(PollWatch&& other) noexcept
    : m_poller(std::exchange(other.m_poller, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{
}

PollWatch& PollWatch::operator=(PollWatch&& other) noexcept
{
    if (this != &other) {
        // The new interest is taken before the old one goes, so a viewer
        // that renews its watch never stops the poller it keeps.
        const QPointer<StationPoller> oldPoller =
            std::exchange(m_poller, std::exchange(other.m_poller, nullptr));
        const quint64 oldId = std::exchange(m_id, std::exchange(other.m_id, 0));
        if (oldPoller && oldId != 0)
            oldPoller->release(oldId);
    }
    return *this;
}

PollWatch::~PollWatch()
{
    reset();
}

void PollWatch::reset()
{
    // Emptied before release() runs, so code reached from stopped() that touches this watch again
    // finds it empty.
    const QPointer<StationPoller> poller = std::exchange(m_poller, nullptr);
    const quint64 id = std::exchange(m_id, 0);
    if (poller && id != 0)
        poller->release(id);
}

// ---- StationPoller ---------------------------------------------------------------------------------

StationPoller::StationPoller(qint64 defaultIntervalMs, QObject* parent)
    : QObject(parent)
    , m_defaultIntervalMs(defaultIntervalMs)
    , m_pause(Clock::shared().createTimer(this))
{
    m_pause->setSingleShot(true);
    connect(m_pause, &ClockTimer::timeout, this, [this] {
        m_waiting = false;
        if (m_loop)
            readPass(m_loop);
    });
}

StationPoller::~StationPoller()
{
    if (m_loop)
        std::exchange(m_loop, nullptr)->cancel();
}

qint64 StationPoller::intervalMs() const
{
    if (m_watches.isEmpty())
        return m_defaultIntervalMs;
    return *std::min_element(m_watches.cbegin(), m_watches.cend());
}

PollWatch StationPoller::watch(std::optional<qint64> intervalMs)
{
    const quint64 id = m_nextId++;
    // A requested pause of 0 or less counts as 1 ms.
    m_watches.insert(id, std::max<qint64>(1, intervalMs.value_or(m_defaultIntervalMs)));
    if (!m_loop) {
        m_loop = StoreLoop::create();
        readPass(m_loop);
    } else if (m_waiting) {
        armPause();
    }
    return PollWatch(this, id);
}

void StationPoller::release(quint64 id)
{
    if (m_watches.remove(id) == 0 || !m_loop)
        return;
    if (!m_watches.isEmpty()) {
        if (m_waiting)
            armPause();
        return;
    }
    // m_loop is already null when cancel() and stopped() run, so running() answers false inside
    // both.
    std::exchange(m_loop, nullptr)->cancel();
    m_pause->stop();
    m_waiting = false;
    stopped();
}

void StationPoller::armPause()
{
    // With a read ended at 10000, now 10700 and a shortest pause of 2000, 1300 ms remain; a viewer
    // asking for 500 gives -200 and an immediate read.
    const qint64 remaining = intervalMs() - (Clock::shared().monotonicMs() - m_readEndedMs);
    if (remaining > 0) {
        m_pause->start(remaining);
        return;
    }
    // A viewer asking for a shorter pause than has already passed is served now.
    m_pause->stop();
    m_waiting = false;
    readPass(m_loop);
}

QCoro::Task<> StationPoller::readPass(std::shared_ptr<StoreLoop> loop)
{
    // The poller may be destroyed during the read, so self is tested before any member is touched.
    const QPointer<StationPoller> self(this);
    co_await readOnce(loop);
    // Polling that stopped (and perhaps started again) meanwhile is not this pass's.
    if (!self || loop->cancelled() || loop != m_loop)
        co_return;
    m_readEndedMs = Clock::shared().monotonicMs();
    m_waiting = true;
    armPause();
}
