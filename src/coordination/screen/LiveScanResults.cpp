#include "coordination/screen/LiveScanResults.h"

#include "foundation/data/PeerText.h"
#include "zadezavu/store/LiveScanReader.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

LiveScanResults::LiveScanResults(ReadTab tab, QObject* parent)
    : QObject(parent)
    , m_tab(std::move(tab))
{
    Q_ASSERT(m_tab);
}

LiveScanResults::~LiveScanResults()
{
    // The readers belong to the store and may outlive this one: stop hearing them first.
    for (auto& [id, followed] : m_watches)
        QObject::disconnect(followed.told);
}

QCoro::Task<> liveScanPass(QPointer<LiveScanResults> self, QStringList ids)
{
    if (!self)
        co_return;
    // Held while the pass runs, as the tab's handle would be.
    const ReadTab tab = self->m_tab;
    const LiveScanReader scans = tab.connection->liveScans();
    if (!scans || StationIdentity::isOffline(*tab.read))
        co_return;
    for (const QString& id : ids) {
        const std::optional<QByteArray> body = co_await scans.results(id);
        if (!self)
            co_return;
        if (!body || body->isEmpty())
            continue;
        if (const std::optional<JSONValue> json = PeerText::parseJSON(*body))
            Q_EMIT self->resultsRead(id, *json);
    }
}

void LiveScanResults::follow(const QStringList& antennaIds)
{
    m_followed = antennaIds;
    std::map<QString, Followed> kept;
    QList<ScanResultsPoller*> joined;
    for (const QString& id : antennaIds) {
        if (kept.contains(id))
            continue;
        if (auto it = m_watches.find(id); it != m_watches.end()) {
            kept.emplace(id, std::move(it->second));
            m_watches.erase(it);
            continue;
        }
        ScanResultsPoller* poller = ScanResultsPoller::of(m_tab.read.get(), m_tab.connection, id);
        if (!poller)
            continue;
        Followed followed;
        followed.told = connect(poller, &StationPoller::changed, this, [this, poller, id] {
            if (poller->latest())
                Q_EMIT resultsRead(id, *poller->latest());
        });
        followed.watch = poller->watch();
        kept.emplace(id, std::move(followed));
        joined.append(poller);
    }
    // What is no longer followed lets go of its reader (the watch ends with it).
    for (auto& [id, followed] : m_watches)
        QObject::disconnect(followed.told);
    m_watches = std::move(kept);
    // Another view may already hold the newest document of an antenna just followed.
    for (ScanResultsPoller* poller : std::as_const(joined)) {
        if (poller->latest())
            Q_EMIT resultsRead(poller->antennaId(), *poller->latest());
    }
}

QCoro::Task<> LiveScanResults::readOnce(QStringList antennaIds)
{
    return liveScanPass(QPointer<LiveScanResults>(this), std::move(antennaIds));
}
