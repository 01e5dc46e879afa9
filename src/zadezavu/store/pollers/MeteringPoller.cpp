#include "zadezavu/store/pollers/MeteringPoller.h"

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"

MeteringPoller::MeteringPoller(StationRead* store)
    : StationPoller(kIntervalMs, store)
    , m_store(store)
{
}

MeteringPoller* MeteringPoller::of(StationRead* store)
{
    if (!store)
        return nullptr;
    if (auto* poller = store->findChild<MeteringPoller*>(QString(), Qt::FindDirectChildrenOnly))
        return poller;
    return new MeteringPoller(store);
}

QCoro::Task<> MeteringPoller::readOnce(std::shared_ptr<StoreLoop>)
{
    if (const WeakStationRead store = m_store; store && !StationNotices::liveUpdates(*store))
        co_await store->refresh(ResourcePaths::kMetering);
}
