#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/ShureLineTimings.h"
#include "links/shure/common/ShureReceiverRecords.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

namespace {

ShureLineEngine::Setup ulxEngineSetup()
{
    return {
        .kind = OtherSystemKind::ulxd,
        .statsTarget = ULXDManager::kStatsTarget,
        .port = ULXDManager::kPort,
        .timings = shureLineTimings(ULXDManager::kSilenceMs, ULXDManager::kBackoffMs),
        .pollMs = ULXDManager::kPollIntervalMs,
        .publish = PublishPace::window(ULXDManager::kFlushMs),
        .meterRateMs = ULXDManager::kMeterRateMs,
        // The ready requests read everything; "GET MODEL" only keeps the line alive.
        .pollOnReady = false,
        .logMeterCommands = false,
        .toastNotConnected = true,
        .simulatorPrefix = ULXSimulator::kPrefix,
        .simulatorPort = [](const QString& host) { return ULXSimulator::shared().ensure(host); },
    };
}

QVariantMap ulxVariantMap(const QMap<QString, QString>& map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

ULXDManager& ULXDManager::shared()
{
    return SharedInstance<ULXDManager>::get();
}

const QStringList& ULXDManager::deviceKeys()
{
    static const QStringList keys{
        QStringLiteral("MODEL"),
        QStringLiteral("DEVICE_ID"),
        QStringLiteral("FW_VER"),
        QStringLiteral("HIGH_DENSITY"),
        QStringLiteral("ENCRYPTION"),
        QStringLiteral("FREQUENCY_DIVERSITY_MODE"),
        QStringLiteral("AUDIO_SUMMING_MODE"),
        QStringLiteral("SCAN_LOCK"),
        QStringLiteral("SYNC_LOCK"),
        QStringLiteral("NA_DEVICE_NAME"),
    };
    return keys;
}

const QStringList& ULXDManager::txKeys()
{
    static const QStringList keys{
        QStringLiteral("TX_TYPE"),     QStringLiteral("TX_DEVICE_ID"),   QStringLiteral("BATT_BARS"),
        QStringLiteral("BATT_CHARGE"), QStringLiteral("BATT_RUN_TIME"),  QStringLiteral("BATT_TYPE"),
        QStringLiteral("BATT_HEALTH"), QStringLiteral("BATT_CYCLE"),     QStringLiteral("BATT_TEMP_C"),
        QStringLiteral("TX_OFFSET"),   QStringLiteral("TX_RF_PWR"),      QStringLiteral("TX_MENU_LOCK"),
        QStringLiteral("TX_PWR_LOCK"), QStringLiteral("TX_MUTE_STATUS"), QStringLiteral("TX_POWER_SOURCE"),
        QStringLiteral("TX_FW_VER"),   QStringLiteral("NA_CHAN_NAME"),
    };
    return keys;
}

ULXDManager::ULXDManager()
    : FamilyManagerBase({OtherSystemKind::ulxd,
                         kTickMs,
                         true,
                         QString(),
                         kRemovedKey,
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_engine(ulxEngineSetup(), *this)
{
    loadFromDefaults();
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         if (rawValue == OtherSystemKind(OtherSystemKind::ulxd).rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &ULXDManager::accessChanged, Qt::QueuedConnection);
}

ULXDManager::~ULXDManager()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
    // The lines stop before the engine goes, so that none reports back.
    m_units.clear();
}

void ULXDManager::loadFromDefaults()
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_placeholders.reload();
    m_order = defaults.texts(kOrderKey);
    m_names = defaults.textMap(kNamesKey);
    m_models = defaults.textMap(kModelsKey);
    m_manualBands = defaults.textMap(kBandsKey);
    reloadTargets();
    recreateUnits();
    publish();
}

void ULXDManager::storeNamesAndModels() const
{
    UserDefaults::standard().set(kNamesKey, ulxVariantMap(m_names));
    UserDefaults::standard().set(kModelsKey, ulxVariantMap(m_models));
}

void ULXDManager::recreateUnits()
{
    m_units.clear();
    for (const QString& host : hosts())
        unit(host);
}

ULXReceiver& ULXDManager::unit(const QString& host)
{
    std::shared_ptr<ULXReceiver>& held = m_units[host];
    if (!held)
        held = std::make_shared<ULXReceiver>(makeDevice(host));
    return *held;
}

ULXReceiver* ULXDManager::findUnit(const QString& host) const
{
    const auto it = m_units.constFind(host);
    return it == m_units.cend() ? nullptr : it->get();
}

ULXDevice ULXDManager::makeDevice(const QString& host) const
{
    QString model = m_models.value(host);
    if (model.isEmpty()) {
        if (const std::optional<SessionDevice> planned = m_placeholders.planned(host))
            model = planned->product;
    }
    ULXDevice device(host, ULXProtocol::channelCount(model.isEmpty() ? QStringLiteral("ULXD4Q") : model));
    // The planned product only decides the channel count.
    device.deviceName = m_names.value(host);
    device.model = m_models.value(host);
    return device;
}

std::optional<ULXDevice> ULXDManager::state(const QString& host) const
{
    const ULXReceiver* rx = findUnit(host);
    return rx ? std::optional(rx->record()) : std::nullopt;
}

quint64 ULXDManager::linkGeneration(const QString& host) const
{
    const ULXReceiver* rx = findUnit(host);
    return rx && rx->link() ? rx->link()->generation() : 0;
}

std::optional<QDateTime> ULXDManager::frequencyReportedAt(const QString& channelId) const
{
    const ULXReceiver* rx = findUnit(channelId.section(u'/', 0, -2));
    return rx ? rx->frequencyReportedAt(channelId) : std::nullopt;
}

// ---- publication -----------------------------------------------------------------------------

void ULXDManager::publish()
{
    QList<ULXDevice> list;
    list.reserve(hosts().size());
    for (const QString& host : hosts()) {
        const ULXReceiver* rx = findUnit(host);
        if (!rx)
            continue;
        ULXDevice device = rx->record();
        if (!device.connected)
            ShureReceiverRecords::applyPlan(device, m_placeholders.planned(host));
        list.append(std::move(device));
    }
    bool changedAny = std::exchange(m_logDirty, false);
    if (list != m_devices) {
        m_devices = std::move(list);
        changedAny = true;
    }
    if (changedAny)
        Q_EMIT changed();
}

void ULXDManager::scheduleFlush()
{
    m_engine.requestPublish();
}

void ULXDManager::setLastMessage(const QString& text)
{
    if (m_lastMessage == text)
        return;
    m_lastMessage = text;
    Q_EMIT changed();
}

// ---- access, stop and reload -----------------------------------------------------------------

void ULXDManager::accessChanged()
{
    FamilyManagerBase::accessChanged();
    publish();
}

void ULXDManager::engineStopped()
{
    stopDiscovery();
    m_engine.stopLines();
    for (const std::shared_ptr<ULXReceiver>& rx : std::as_const(m_units))
        ShureReceiverRecords::markDown(rx->record(), std::nullopt);
}

void ULXDManager::reloadFromDefaults()
{
    stopEngine();
    loadFromDefaults();
    accessChanged();
}

// ---- the family contract ---------------------------------------------------------------------

QString ULXDManager::product(const QString& host) const
{
    if (const std::optional<SessionDevice> planned = m_placeholders.planned(host);
        planned && !planned->product.isEmpty())
        return planned->product;
    const ULXReceiver* rx = findUnit(host);
    return rx ? rx->record().productLabel() : QStringLiteral("ULXD4Q");
}

QList<FamilyDevice> ULXDManager::familyDevices() const
{
    QList<FamilyDevice> out;
    out.reserve(m_devices.size());
    for (const ULXDevice& d : m_devices) {
        FamilyDevice device{d.id, d.id, d.deviceName, product(d.id), d.connected, d.lastSeen, d.error, {}};
        for (const ULXChannel& c : d.channels)
            device.channels.append(
                FamilyChannel{c.id, c.index, c.name,
                              c.frequencyKHz ? std::optional<qint64>(*c.frequencyKHz) : std::nullopt});
        out.append(device);
    }
    return out;
}

QList<SessionDevice> ULXDManager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<LiveChannelReading> ULXDManager::liveChannels() const
{
    QList<LiveChannelReading> out;
    for (const ULXChannel& c : orderedChannels()) {
        const std::optional<ULXDevice> d = device(c.deviceId);
        LiveChannelReading reading;
        reading.deviceId = c.deviceId;
        reading.deviceName = d ? d->deviceName : QString();
        reading.model = d ? d->model : QString();
        reading.deviceChannels = d ? int(d->channels.size()) : 0;
        reading.host = c.deviceId;
        reading.channelId = c.id;
        reading.index = c.index;
        reading.name = c.name;
        if (c.frequencyKHz)
            reading.frequencyKHz = *c.frequencyKHz;
        reading.transmitter = c.tx.type;
        if (c.rfDbm)
            reading.rfLevelsDbm.append(*c.rfDbm);
        reading.batteryPercent = c.tx.batteryPercent;
        out.append(reading);
    }
    return out;
}
