#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QList>
#include <QPointer>

class StationRead;

/// The devices waiting to be paired, shared by the pairing page and the
/// pairing banner: while watched and the station's live updates are off, the
/// store re-reads "/api/mts/pairable" into its mirror at once and then after
/// every pause (the shortest a viewer asked for; with live updates on the
/// station's events keep the list current and nothing is asked). The value
/// is the mirror's: latest() reads it and changed() tells when it differs
/// from what was last told (a read or an event). Made by
/// of() and owned by the store. GUI thread.
class PairablePoller : public StationPoller
{
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 3000;

    /// The store's poller, made on first use; nothing without a store.
    [[nodiscard]] static PairablePoller* of(StationRead* store);

    /// The devices waiting now, as mirrored.
    [[nodiscard]] QList<MobileDevice> latest() const;

protected:
    QCoro::Task<> readOnce(std::shared_ptr<StoreLoop> loop) override;

private:
    explicit PairablePoller(StationRead* store);

    WeakStationRead m_store;
    /// The mirrored list last told to the viewers.
    QList<MobileDevice> m_seen;
};
