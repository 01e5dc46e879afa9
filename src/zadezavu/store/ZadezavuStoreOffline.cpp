// A store in front of an in-process offline station.

#include "devices/MeterStore.h"
#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/ZadezavuStore.h"

void ZadezavuStore::attachOffline(std::shared_ptr<OfflineStation> station)
{
    if (!station)
        return;
    m_connection->nextGeneration(); // a live connect still waiting gives up
    m_connection->stopLoops();
    m_offline.reset();
    m_connection->close();
    assign(m_host, QStringLiteral("offline:") + station->uuidText(), &ZadezavuStore::hostChanged);
    setPrefillHost(QString());
    assign(m_certificateMismatch, std::optional<QString>(), &ZadezavuStore::certificateMismatchChanged);
    assign(m_forbiddenSeen, false, nullptr);
    m_connection->setReachable(true);
    m_connection->clearRejectedSubscriptions();
    m_connection->setSubscriptionError(std::nullopt);
    resetControlState();
    m_meters->reset();
    clearMirror();

    const JSONValue::Object defaults = station->defaults();
    if (const auto source = defaults.constFind(QStringLiteral("inputSource"));
        source != defaults.cend() && source->isString())
        setDefaultInputSource(*source->stringValue());
    if (const auto outputs = defaults.constFind(QStringLiteral("outputInterfaces"));
        outputs != defaults.cend() && outputs->isArray()) {
        QSet<QString> interfaces;
        const JSONValue::Array names = outputs->arrayValue().value_or(JSONValue::Array{});
        for (const JSONValue& v : names) {
            if (const std::optional<QString> text = v.stringValue())
                interfaces.insert(*text);
        }
        setDefaultOutputInterfaces(interfaces);
    }
    assign(m_deviceOrder, station->deviceOrder(), &ZadezavuStore::deviceOrderChanged);

    m_offline = std::move(station);
    m_connection->openOffline(m_offline);
    assign(m_isOffline, true, &ZadezavuStore::offlineChanged);
    for (const OfflineEvent& event : m_offline->snapshot())
        ingest(event.path, event.value);
    m_connection->setLiveUpdates(true);
    m_connection->setConnectedSince(Clock::shared().now());
    setState(ConnectionState::connected);
}

QColor ZadezavuStore::offlineColor() const
{
    const QString name = m_offline ? m_offline->colorName() : QString();
    if (name == QLatin1String("green"))
        return QColor(52, 199, 89);
    if (name == QLatin1String("orange"))
        return QColor(255, 149, 0);
    if (name == QLatin1String("pink"))
        return QColor(255, 45, 85);
    return QColor(175, 82, 222);
}

void ZadezavuStore::renameOffline(const QString& name)
{
    if (!m_offline)
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // Straight to the station: a rename is neither logged nor an error to show.
    const std::shared_ptr<OfflineStation> station = m_offline;
    const bool renamed = station->name() != trimmed;
    const OfflineResult result =
        station->handle(QStringLiteral("PUT"), QStringLiteral("/api/device/site"),
                        JSONValue::object({{QStringLiteral("deviceName"), JSONValue(trimmed)}}));
    for (const OfflineEvent& event : result.events)
        ingest(event.path, event.value);
    station->setName(trimmed);
    station->saveNow();
    if (renamed)
        notify(&ZadezavuStore::nicknameChanged);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::addOfflineDevice(QString type, QString name,
                                                                    QString serial)
{
    if (!m_isOffline)
        co_return fail(L("Seadmeid saab niimoodi lisada ainult offline baasjaamale.",
                         "Devices can only be added this way to an offline base station."));
    JSONValue::Object fields{{QStringLiteral("type"), JSONValue(type)},
                             {QStringLiteral("name"), JSONValue(DeviceName::sanitize(name))}};
    if (const QString trimmed = serial.trimmed(); !trimmed.isEmpty())
        fields.insert(QStringLiteral("serial"), JSONValue(trimmed));
    const QString method = QStringLiteral("POST");
    const QString path = QStringLiteral("/api/mts/paired/all");
    const std::optional<JSONValue> body(JSONValue(std::move(fields)));
    const RequestResult answer = co_await write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}
