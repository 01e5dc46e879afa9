/*
 * Gives the store one interface to two kinds of station: requests go out over the HTTPS client or
 * are answered in-process. The offline kind returns its changes with the answer, while the live
 * kind leaves that list empty. Kept preferences go to the user defaults or into the offline
 * station, which is then marked as changed and scheduled for saving.
 */
#include "zadezavu/store/StationTransport.h"

#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QVariant>

namespace {

class LiveTransport final : public StationTransport
{
public:
    explicit LiveTransport(std::shared_ptr<ZadezavuClient> client)
        : m_client(std::move(client))
    {
    }

    QCoro::Task<Answer> send(QString method, QString path, std::optional<JSONValue> body) override
    {
        // Keeps the client alive while the request is under way, also when the store drops it.
        const std::shared_ptr<ZadezavuClient> client = m_client;
        // Awaited on its own line: GCC 12 mishandles a co_await inside an initialiser.
        ZadezavuResult<APIResponse> result = co_await client->request(method, path, body);
        Answer answer{std::move(result), {}};
        co_return answer;
    }
    [[nodiscard]] bool shared() const override { return true; }
    // Uses the "deviceOrder." prefix that StationState::keptDeviceOrder() reads. fromValue() keeps
    // each id a 64-bit integer, a type that reader accepts; ids stored as text would make it drop
    // the whole list.
    void keepDeviceOrder(const QList<qint64>& order) override
    {
        QVariantList ids;
        ids.reserve(order.size());
        for (const qint64 id : order)
            ids.append(QVariant::fromValue(id));
        UserDefaults::standard().set(QStringLiteral("deviceOrder.") + m_client->host(), ids);
    }
    // Nothing to do: for a live station the store writes these to the user defaults itself.
    void keepDefaults(const QString&, const QStringList&) override {}

private:
    std::shared_ptr<ZadezavuClient> m_client;
};

class OfflineTransport final : public StationTransport
{
public:
    explicit OfflineTransport(std::shared_ptr<OfflineStation> station)
        : m_station(std::move(station))
    {
    }

    // There is no wait in here, so the member keeps the station alive well enough and no local
    // copy is needed, unlike in the live transport.
    QCoro::Task<Answer> send(QString method, QString path, std::optional<JSONValue> body) override
    {
        // Answered before the task first suspends: the caller resumes at once.
        const OfflineResult result = m_station->handle(method, path, body);
        Answer answer{result.response, {}};
        answer.changes.reserve(result.events.size());
        for (const OfflineEvent& event : result.events)
            answer.changes.append({event.path, event.value});
        co_return answer;
    }
    [[nodiscard]] bool shared() const override { return false; }
    void keepDeviceOrder(const QList<qint64>& order) override
    {
        m_station->setDeviceOrder(order);
        saveSoon();
    }
    // Both values are handed over in one call, under the names inputSource and outputInterfaces.
    // An empty list of outputs is kept as an empty array.
    void keepDefaults(const QString& inputSource, const QStringList& outputInterfaces) override
    {
        JSONValue::Array outputs;
        for (const QString& name : outputInterfaces)
            outputs.append(JSONValue(name));
        m_station->setDefaults({{QStringLiteral("inputSource"), JSONValue(inputSource)},
                                {QStringLiteral("outputInterfaces"), JSONValue(outputs)}});
        saveSoon();
    }

private:
    // Called after the station has taken the new value. The mark is set before the save is
    // scheduled, so the station already counts as changed by then.
    void saveSoon()
    {
        m_station->setChangedSinceFileSave(true);
        m_station->scheduleSave();
    }

    std::shared_ptr<OfflineStation> m_station;
};

} // namespace

// Callers get only the interface; both classes stay private to this source.
std::shared_ptr<StationTransport> StationTransport::live(std::shared_ptr<ZadezavuClient> client)
{
    return std::make_shared<LiveTransport>(std::move(client));
}

std::shared_ptr<StationTransport> StationTransport::offline(std::shared_ptr<OfflineStation> station)
{
    return std::make_shared<OfflineTransport>(std::move(station));
}
