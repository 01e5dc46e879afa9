/*
 * Keeps the deadline of pairing mode and polls it from a coroutine. renew() sets the deadline and
 * starts watch() if no loop exists; a later renew() only moves the deadline, which the running
 * loop reads at its next check. end() cancels the loop and clears the deadline, and the expiry
 * path also switches pairing off.
 */
#include "zadezavu/store/PairingPeriod.h"

#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <algorithm>

PairingPeriod::PairingPeriod(StationWrites* writes, const StationState& connection)
    : QObject(writes)
    , m_store(&writes->read())
    , m_writes(writes)
{
    // A disconnected station's pairing is no longer this application's to end.
    StationChanges::hear(*m_store, StationFact::State, this, [this, state = &connection] {
        if (m_store && state->state().kind() == StationState::ConnectionState::disconnected)
            end();
    });
}

PairingPeriod::~PairingPeriod()
{
    if (m_loop)
        m_loop->cancel();
}

PairingPeriod* PairingPeriod::of(StationWrites* writes)
{
    return writes ? &writes->pairingPeriod() : nullptr;
}

std::optional<qint64> PairingPeriod::secondsLeft() const
{
    if (!m_deadline)
        return std::nullopt;
    // Division drops the fraction: 1999 ms left gives 1, and an overdue deadline gives 0 until the
    // next check.
    return std::max<qint64>(0, Clock::shared().now().msecsTo(*m_deadline) / 1000);
}

void PairingPeriod::renew()
{
    m_deadline = Clock::shared().now().addSecs(kAutoOffSeconds);
    if (!m_loop) {
        m_loop = StoreLoop::create();
        watch(m_loop);
    }
    Q_EMIT deadlineChanged();
}

void PairingPeriod::ensure()
{
    if (!m_deadline)
        renew();
}

void PairingPeriod::end()
{
    // Both members are emptied as they are read, so a repeated end() cancels and emits nothing.
    if (m_loop)
        std::exchange(m_loop, nullptr)->cancel();
    if (std::exchange(m_deadline, std::nullopt))
        Q_EMIT deadlineChanged();
}

QCoro::Task<> PairingPeriod::watch(std::shared_ptr<StoreLoop> loop)
{
    const QPointer<PairingPeriod> self(this);
    while (true) {
        // Sleeping first gives a switch-on kCheckMs to show in the mirror before it is checked.
        // The loop is held by value, so it outlives end() dropping m_loop.
        co_await loop->sleep(kCheckMs);
        if (!self || loop->cancelled() || !m_store)
            co_return;
        if (!StationFacts::pairingEnabled(*m_store)) {
            end(); // switched off elsewhere (or the switch-on was refused)
            co_return;
        }
        if (m_deadline && Clock::shared().now() > *m_deadline) {
            end();
            // The store's own switch; its outcome is reported by the write path.
            co_await m_writes->setPairing(false);
            co_return;
        }
    }
}
