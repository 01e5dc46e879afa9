#pragma once

#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QPointer>

class StationRead;

/// The audio meters while a metering view is shown: with the station's live
/// updates off, the store re-reads "/api/audio/metering" at once and then
/// every kIntervalMs after the read before it ended, so two reads never
/// overlap; with them on, the event stream feeds the meters and the poller
/// only looks at the flag again after each pause. The answers go to the
/// store's MeterStore, whose change signal the views hear. Made by of() and
/// owned by the store. GUI thread.
class MeteringPoller : public StationPoller
{
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 500;

    /// The store's poller, made on first use; nothing without a store.
    [[nodiscard]] static MeteringPoller* of(StationRead* store);

protected:
    QCoro::Task<> readOnce(std::shared_ptr<StoreLoop> loop) override;

private:
    explicit MeteringPoller(StationRead* store);

    WeakStationRead m_store;
};
