#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QPointer>
#include <QString>
#include <optional>

class StationRead;
class StationState;

/// The scanner results of one antenna of a station, shared by every view that
/// shows them (the RF page's preview, the coordination screen's live card):
/// while watched, a GET of path() every kIntervalMs straight from the store's
/// client (no request log, no lock, no lastError). Without a live client
/// (offline, disconnected) a read asks nothing. The newest 2xx answer with a
/// JSON body is latest(); a failed or empty answer keeps it, and changed()
/// is told only when it differs. Made by of() and owned by the store. GUI thread.
///
///     ScanResultsPoller* results = ScanResultsPoller::of(store, connection, "a");
///     connect(results, &StationPoller::changed, this, [this, results] { show(results->latest()); });
///     m_watch = results->watch();
class ScanResultsPoller : public StationPoller
{
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 2000;

    /// The store's poller of the antenna, made on first use; nothing without a
    /// store. The connection is that store's, whose client it reads through.
    [[nodiscard]] static ScanResultsPoller* of(StationRead* store, const StationState* connection,
                                               const QString& antennaId);
    /// "/api/rf/scan/" + the antenna id percent-encoded (a space or "/" stays
    /// inside its one path segment) + "/0/results".
    [[nodiscard]] static QString path(const QString& antennaId);
    /// The scanner's settings of the antenna: "/api/rf/scan/" + the id as in
    /// path() + "/0/config".
    [[nodiscard]] static QString configPath(const QString& antennaId);

    [[nodiscard]] QString antennaId() const { return m_antennaId; }
    /// The newest results document while watched; nothing before the first
    /// answer and once nobody watches (a later watch starts afresh).
    [[nodiscard]] const std::optional<JSONValue>& latest() const { return m_latest; }

protected:
    QCoro::Task<> readOnce(std::shared_ptr<StoreLoop> loop) override;
    void stopped() override;

private:
    ScanResultsPoller(StationRead* store, const StationState& connection, QString antennaId);

    WeakStationRead m_store;
    // The store's, alive while m_store is.
    const StationState& m_connection;
    QString m_antennaId;
    std::optional<JSONValue> m_latest;
};
