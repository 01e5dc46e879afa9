#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include "foundation/data/PeerText.h"
#include "platform/StoreLoop.h"
#include "zadezavu/store/LiveScanReader.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QUrl>

ScanResultsPoller::ScanResultsPoller(StationRead* store, const StationState& connection, QString antennaId)
    : StationPoller(kIntervalMs, store)
    , m_store(store)
    , m_connection(connection)
    , m_antennaId(std::move(antennaId))
{
}

ScanResultsPoller* ScanResultsPoller::of(StationRead* store, const StationState* connection,
                                         const QString& antennaId)
{
    if (!store || !connection)
        return nullptr;
    for (ScanResultsPoller* poller :
         store->findChildren<ScanResultsPoller*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (poller->antennaId() == antennaId)
            return poller;
    }
    return new ScanResultsPoller(store, *connection, antennaId);
}

namespace {

QString scannerPath(const QString& antennaId, const QString& leaf)
{
    return QStringLiteral("/api/rf/scan/") + QString::fromLatin1(QUrl::toPercentEncoding(antennaId)) +
           QStringLiteral("/0/") + leaf;
}

} // namespace

QString ScanResultsPoller::path(const QString& antennaId)
{
    return scannerPath(antennaId, QStringLiteral("results"));
}

QString ScanResultsPoller::configPath(const QString& antennaId)
{
    return scannerPath(antennaId, QStringLiteral("config"));
}

QCoro::Task<> ScanResultsPoller::readOnce(std::shared_ptr<StoreLoop> loop)
{
    const QPointer<ScanResultsPoller> self(this);
    // The read keeps the client it started on alive while it runs.
    const LiveScanReader scans = m_store ? m_connection.liveScans() : LiveScanReader();
    if (!scans)
        co_return;
    const std::optional<QByteArray> body = co_await scans.results(m_antennaId);
    if (!self || loop->cancelled())
        co_return;
    if (!body || body->isEmpty())
        co_return;
    std::optional<JSONValue> json = PeerText::parseJSON(*body);
    if (!json || json == m_latest)
        co_return;
    m_latest = std::move(json);
    Q_EMIT changed();
}

void ScanResultsPoller::stopped()
{
    m_latest.reset();
}
