#pragma once

#include "foundation/data/JSONValue.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class StoreLoop;
class ZadezavuStore;

/// Where the coordination model gets the live scanner results of a store's
/// scanning antennas: it names the antennas it follows and hears each
/// results document read for one of them. The only place the model's live
/// traces come from, so reading them can become the store's shared reader of
/// an antenna's results without touching the model.
///
/// Reads the station itself for now: once follow() was first called, a pass
/// over the followed antennas, then kPauseMs on the shared clock, until it
/// goes. Without a live client (offline, disconnected) a pass asks nothing;
/// a failed or empty answer is skipped. Owned by its model; GUI thread.
class LiveScanResults : public QObject
{
    Q_OBJECT
public:
    /// The pause between two passes, in milliseconds.
    static constexpr qint64 kPauseMs = 2000;

    explicit LiveScanResults(std::shared_ptr<ZadezavuStore> store, QObject* parent = nullptr);
    ~LiveScanResults() override;

    /// Follows exactly these antennas from now on (station ids, in order).
    void follow(const QStringList& antennaIds);
    [[nodiscard]] const QStringList& followed() const { return m_followed; }
    /// One pass over these antennas now, besides the loop's.
    QCoro::Task<> readOnce(QStringList antennaIds);
    /// "/api/rf/scan/" + the id percent-encoded (a space, "/" or "?" stays
    /// inside its one path segment) + "/0/results".
    [[nodiscard]] static QString path(const QString& antennaId);

Q_SIGNALS:
    /// An antenna's results document as the station sent it.
    void resultsRead(const QString& antennaId, const JSONValue& results);

private:
    friend QCoro::Task<> liveScanPass(QPointer<LiveScanResults> self, QStringList ids);
    friend QCoro::Task<> liveScanLoop(QPointer<LiveScanResults> self, std::shared_ptr<StoreLoop> loop);

    std::shared_ptr<ZadezavuStore> m_store;
    QStringList m_followed;
    std::shared_ptr<StoreLoop> m_loop;
};
