#include "coordination/screen/LiveScanResults.h"

#include "platform/StoreLoop.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QUrl>

LiveScanResults::LiveScanResults(std::shared_ptr<ZadezavuStore> store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    Q_ASSERT(m_store);
}

LiveScanResults::~LiveScanResults()
{
    // Ends the pause at once, so the loop does not outlive its reader waiting for a clock.
    if (m_loop)
        m_loop->cancel();
}

QString LiveScanResults::path(const QString& antennaId)
{
    return QStringLiteral("/api/rf/scan/") + QString::fromLatin1(QUrl::toPercentEncoding(antennaId)) +
           QStringLiteral("/0/results");
}

QCoro::Task<> liveScanPass(QPointer<LiveScanResults> self, QStringList ids)
{
    if (!self)
        co_return;
    const std::shared_ptr<ZadezavuStore> store = self->m_store;
    const std::shared_ptr<ZadezavuClient> client = store->client();
    if (!client || store->isOffline())
        co_return;
    for (const QString& id : ids) {
        const ZadezavuResult<APIResponse> reply =
            co_await client->request(QStringLiteral("GET"), LiveScanResults::path(id));
        if (!self)
            co_return;
        if (!reply || !reply->ok() || reply->data.isEmpty())
            continue;
        if (const std::optional<JSONValue> json = JSONValue::parse(reply->data))
            Q_EMIT self->resultsRead(id, *json);
    }
}

QCoro::Task<> liveScanLoop(QPointer<LiveScanResults> self, std::shared_ptr<StoreLoop> loop)
{
    while (self && !loop->cancelled()) {
        // A copy: the followed antennas may change while a reply is awaited.
        co_await liveScanPass(self, self->m_followed);
        if (!self || loop->cancelled())
            co_return;
        co_await loop->sleep(LiveScanResults::kPauseMs);
    }
}

void LiveScanResults::follow(const QStringList& antennaIds)
{
    m_followed = antennaIds;
    if (m_loop)
        return;
    m_loop = StoreLoop::create();
    liveScanLoop(QPointer<LiveScanResults>(this), m_loop);
}

QCoro::Task<> LiveScanResults::readOnce(QStringList antennaIds)
{
    return liveScanPass(QPointer<LiveScanResults>(this), std::move(antennaIds));
}
