// A store in front of an in-process offline station.

#include "devices/MeterStore.h"
#include "platform/Clock.h"
#include "zadezavu/OfflineStation.h"
#include "zadezavu/StoreLoop.h"
#include "zadezavu/ZadezavuClient.h"
#include "zadezavu/ZadezavuStore.h"

void ZadezavuStore::attachOffline(std::shared_ptr<OfflineStation> station)
{
    if (!station)
        return;
    ++m_connectGeneration; // a live connect still waiting gives up
    stopLoops();
    m_offline.reset();
    m_client.reset();
    assign(m_host, QStringLiteral("offline:") + station->uuidText(), &ZadezavuStore::hostChanged);
    setPrefillHost(QString());
    assign(m_certificateMismatch, std::optional<QString>(), &ZadezavuStore::certificateMismatchChanged);
    assign(m_forbiddenSeen, false, nullptr);
    setReachable(true);
    clearRejectedSubscriptions();
    setSubscriptionError(std::nullopt);
    resetControlState();
    m_meters->reset();
    assign(m_resources, QMap<QString, JSONValue>(), &ZadezavuStore::resourcesChanged);

    const JSONValue::Object defaults = station->defaults();
    if (const auto source = defaults.constFind(QStringLiteral("inputSource"));
        source != defaults.cend() && source->isString())
        setDefaultInputSource(*source->stringValue());
    if (const auto outputs = defaults.constFind(QStringLiteral("outputInterfaces"));
        outputs != defaults.cend() && outputs->isArray()) {
        QSet<QString> interfaces;
        for (const JSONValue& v : *outputs->arrayValue()) {
            if (const std::optional<QString> text = v.stringValue())
                interfaces.insert(*text);
        }
        setDefaultOutputInterfaces(interfaces);
    }
    assign(m_deviceOrder, station->deviceOrder(), nullptr);

    m_offline = std::move(station);
    assign(m_isOffline, true, nullptr);
    for (const OfflineEvent& event : m_offline->snapshot())
        ingest(event.path, event.value);
    setLiveUpdates(true);
    assign(m_connectedSince, std::optional<QDateTime>(Clock::shared().now()), nullptr);
    setState(ConnectionState::connected);
}

APIResponse ZadezavuStore::sendOffline(const QString& method, const QString& path,
                                       const std::optional<JSONValue>& body)
{
    // Keep the station while its events are taken in, whatever they trigger.
    const std::shared_ptr<OfflineStation> station = m_offline;
    const OfflineResult result = station->handle(method, path, body);
    addLogEntry(method, path, result.response.status, logNote(method != QLatin1String("GET"), body));
    for (const OfflineEvent& event : result.events)
        ingest(event.path, event.value);
    if (!result.response.ok())
        setLastError(failureText(method, path, result.response));
    return result.response;
}
