/*
 * Sends a change in a fixed order: its own signal or fact mark, then the read-only reason if that
 * moved, then changed.
 */
#include "zadezavu/store/StationNotifier.h"

#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreFacts.h"

#include <QPointer>

StationNotifier::StationNotifier(StationRead& read, MirrorChanges& changes)
    : m_read(read)
    , m_changes(changes)
{
}

void StationNotifier::notify(Signal signal)
{
    // A signal listed in StoreFacts is only marked here; tellFacts() emits it. A null signal skips
    // both, yet the reason and changed still follow.
    if (const StoreFacts::Fact* fact = StoreFacts::of(signal))
        m_changes.markFact(fact->name);
    else if (signal)
        Q_EMIT(m_read.*signal)();
    followReadOnlyReason();
    Q_EMIT m_read.changed();
}

void StationNotifier::tellFacts(const QStringList& facts)
{
    // A view may close the tab from one of these signals: nothing of it is
    // touched once its read face is gone.
    const QPointer<StationRead> read(&m_read);
    for (const StoreFacts::Fact& fact : StoreFacts::all()) {
        if (facts.contains(fact.name))
            Q_EMIT((*read).*fact.signal)();
        if (!read)
            return;
    }
}

void StationNotifier::followReadOnlyReason()
{
    std::optional<QString> reason = StationNotices::readOnlyReason(m_read);
    if (reason == m_readOnlyReasonSent)
        return;
    // Stored before the signal goes out, so a slot that leads back here finds the reason equal and
    // it is not sent twice.
    m_readOnlyReasonSent = std::move(reason);
    Q_EMIT m_read.readOnlyReasonChanged();
}
