#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

class StationRead;

/// Where the coordination model gets the live scanner results of a store's
/// scanning antennas: it names the antennas it follows and hears each
/// results document read for one of them.
///
/// Each followed antenna is a watch on the store's shared reader of its
/// results (ScanResultsPoller), so the coordination screen and any other
/// view of the same antenna cause one read every kPauseMs between them; an
/// antenna no longer followed releases its watch. Without a live client
/// (offline, disconnected) nothing is asked; a failed or empty answer tells
/// nothing, and a document is told when it first arrives or differs from
/// the one before. Owned by its model; GUI thread.
class LiveScanResults : public QObject
{
    Q_OBJECT
public:
    /// The pause between two reads of an antenna, in milliseconds.
    static constexpr qint64 kPauseMs = ScanResultsPoller::kIntervalMs;

    explicit LiveScanResults(ReadTab tab, QObject* parent = nullptr);
    ~LiveScanResults() override;

    /// Follows exactly these antennas from now on (station ids, in order).
    void follow(const QStringList& antennaIds);
    [[nodiscard]] const QStringList& followed() const { return m_followed; }
    /// One read of each of these antennas now, besides the shared reader's.
    QCoro::Task<> readOnce(QStringList antennaIds);
    /// "/api/rf/scan/" + the id percent-encoded (a space, "/" or "?" stays
    /// inside its one path segment) + "/0/results", as the shared reader asks.
    [[nodiscard]] static QString path(const QString& antennaId) { return ScanResultsPoller::path(antennaId); }

Q_SIGNALS:
    /// An antenna's results document as the station sent it.
    void resultsRead(const QString& antennaId, const JSONValue& results);

private:
    friend QCoro::Task<> liveScanPass(QPointer<LiveScanResults> self, QStringList ids);

    /// One followed antenna: the viewer's watch and the connection that tells its documents.
    struct Followed
    {
        PollWatch watch;
        QMetaObject::Connection told;
    };

    ReadTab m_tab;
    QStringList m_followed;
    std::map<QString, Followed> m_watches;
};
