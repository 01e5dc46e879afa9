#include "zadezavu/store/pollers/PairablePoller.h"

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"

PairablePoller::PairablePoller(StationRead* store)
    : StationPoller(kIntervalMs, store)
    , m_store(store)
{
    m_seen = StationLookups::pairable(*store);
    // Every read lands in the mirror, most of them unchanged; viewers hear of differences only.
    connect(store->changesOf(ResourcePaths::kPairable), &ResourceKindSignal::changed, this, [this] {
        QList<MobileDevice> now = latest();
        if (now == m_seen)
            return;
        m_seen = std::move(now);
        Q_EMIT changed();
    });
}

PairablePoller* PairablePoller::of(StationRead* store)
{
    if (!store)
        return nullptr;
    if (auto* poller = store->findChild<PairablePoller*>(QString(), Qt::FindDirectChildrenOnly))
        return poller;
    return new PairablePoller(store);
}

QList<MobileDevice> PairablePoller::latest() const
{
    return m_store ? StationLookups::pairable(*m_store) : QList<MobileDevice>();
}

QCoro::Task<> PairablePoller::readOnce(std::shared_ptr<StoreLoop>)
{
    if (const WeakStationRead store = m_store; store && !StationNotices::liveUpdates(*store))
        co_await store->refresh(ResourcePaths::kPairable);
}
