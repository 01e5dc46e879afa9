/*
 * Sends RF channel writes through the station's write path and, after an accepted bandwidth or
 * power change, runs a coroutine that compares the channel's connected-device count, once a
 * second, with the count before the write. A lower count raises a banner that carries the whole
 * change, from which restorePrevious() takes the old value. The banner and the watched channel
 * change through two setters that emit changed(). Coroutines use guarded handles, because the page
 * or the station may be gone when they resume.
 */
#include "coordination/rfconfig/RFChangeFlow.h"

#include "foundation/kit/ToastCenter.h"
#include "platform/StoreLoop.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

RFChangeFlow::RFChangeFlow(StationWrites* writes, QObject* parent)
    : QObject(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
}

RFChangeFlow::~RFChangeFlow()
{
    // The list holds weak references, so finished watches simply fail to lock. A cancelled one
    // returns after its sleep.
    for (const std::weak_ptr<StoreLoop>& weak : std::as_const(m_loops)) {
        if (const std::shared_ptr<StoreLoop> loop = weak.lock())
            loop->cancel();
    }
}

void RFChangeFlow::clearDropBanner()
{
    setBanner(std::nullopt);
}

void RFChangeFlow::setWatching(std::optional<qint64> id)
{
    if (m_watching == id)
        return;
    m_watching = id;
    Q_EMIT changed();
}

void RFChangeFlow::setBanner(std::optional<RFDropBanner> banner)
{
    if (m_banner == banner)
        return;
    m_banner = std::move(banner);
    Q_EMIT changed();
}

QCoro::Task<> RFChangeFlow::applyRFChange(RFSettingChange change)
{
    // Copied before the first suspension: after a co_await this object may be destroyed, so
    // members are touched only once self is checked.
    const QPointer<RFChangeFlow> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*store)) {
        writes->path().setLastError(reason);
        co_return;
    }
    // Counted before the write, since devices dropped by the write itself would otherwise be
    // missing from the baseline.
    const qint64 before = RFConfigModel::connectedCount(*store, change.channelId);
    const StationWrites::Outcome written =
        co_await writes->rf().setRFChannel(change.channelId, change.key, change.value);
    const bool watched = change.key == u"bandwidthMode" || change.key == u"txPower";
    // With a baseline of 0 no fall can be seen, so nothing is watched.
    if (!self || !store || !written || !watched || before <= 0)
        co_return;

    setBanner(std::nullopt);
    setWatching(change.channelId);
    const std::shared_ptr<StoreLoop> loop = StoreLoop::create();
    m_loops.removeIf([](const std::weak_ptr<StoreLoop>& weak) { return weak.expired(); });
    m_loops.append(loop);
    for (int check = 1; check <= kChecks; ++check) {
        co_await loop->sleep(kCheckIntervalMs);
        if (loop->cancelled() || !self || !store)
            co_return;
        // Without live updates the device list is fetched again first, or the count below could be
        // stale.
        if (!StationNotices::liveUpdates(*store)) {
            co_await store->refresh(ResourcePaths::kPaired);
            if (!self || !store)
                co_return;
        }
        const qint64 now = RFConfigModel::connectedCount(*store, change.channelId);
        // With 5 before, a count of 4 at the third check raises the banner and ends the watch.
        if (now < before) {
            setBanner(RFDropBanner{change, before, now});
            setWatching(std::nullopt);
            co_return;
        }
    }
    setWatching(std::nullopt);
}

void RFChangeFlow::restorePrevious()
{
    if (!m_banner)
        return;
    // Copied because clearing the banner destroys the change it holds.
    const RFSettingChange change = m_banner->change;
    setBanner(std::nullopt);
    writeMember(change.channelId, change.key, change.previous);
}

QCoro::Task<bool> RFChangeFlow::applyFrequency(qint64 channelId, double kHz)
{
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return false;
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*store)) {
        writes->path().setLastError(reason);
        co_return false;
    }
    const StationWrites::Outcome written =
        co_await writes->rf().setRFChannel(channelId, QStringLiteral("frequency"), JSONValue(kHz));
    if (written)
        ToastCenter::shared().show(RFConfigModel::frequencyToast(channelId, kHz));
    co_return written.has_value();
}

QCoro::Task<> RFChangeFlow::writeMember(qint64 channelId, QString key, JSONValue value)
{
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    co_await writes->rf().setRFChannel(channelId, std::move(key), std::move(value));
}
