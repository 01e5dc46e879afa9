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

ShureLineManagerBase::Setup ulxSetup()
{
    ShureLineEngine::Setup engine{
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
    return {
        .engine = std::move(engine),
        .tickMs = ULXDManager::kTickMs,
        .hostsKey = ULXDManager::kHostsKey,
        .namesKey = ULXDManager::kNamesKey,
        .modelsKey = ULXDManager::kModelsKey,
        .removedKey = ULXDManager::kRemovedKey,
        .logLimit = ULXDManager::kLogLimit,
        .deviceEt = QStringLiteral("Vastuvõtja"),
        .deviceEn = QStringLiteral("Receiver"),
        .modelPrefixes = {ULXDManager::kModelPrefix},
        // No answer is set aside as the computer's own: a ULX-D receiver is never this machine.
        .skipOwnAnswers = false,
        .metered = true,
        .meterStaleMs = ULXDManager::kMeterStaleMs,
        .stopSimulator = [](const QString& host) { ULXSimulator::shared().stop(host); },
    };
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
    : ShureLineManager(ulxSetup())
{
    loadFromDefaults();
}

ULXDManager::~ULXDManager()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

void ULXDManager::readFamilyDefaults()
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_order = defaults.texts(kOrderKey);
    m_manualBands = defaults.textMap(kBandsKey);
}

ULXDevice ULXDManager::makeDevice(const QString& host) const
{
    QString model = models().value(host);
    if (model.isEmpty()) {
        if (const std::optional<SessionDevice> planned = m_placeholders.planned(host))
            model = planned->product;
    }
    ULXDevice device(host, ULXProtocol::channelCount(model.isEmpty() ? QStringLiteral("ULXD4Q") : model));
    // The planned product only decides the channel count.
    device.deviceName = names().value(host);
    device.model = models().value(host);
    return device;
}

std::optional<QDateTime> ULXDManager::frequencyReportedAt(const QString& channelId) const
{
    const ULXReceiver* rx = findUnit(channelId.section(u'/', 0, -2));
    return rx ? rx->frequencyReportedAt(channelId) : std::nullopt;
}

// ---- publication -----------------------------------------------------------------------------

void ULXDManager::publish()
{
    QList<ULXDevice> list = records([this](ULXDevice device) {
        if (!device.connected)
            ShureReceiverRecords::applyPlan(device, m_placeholders.planned(device.id));
        return device;
    });
    bool changedAny = takeLogDirty();
    if (list != m_devices) {
        m_devices = std::move(list);
        changedAny = true;
    }
    if (changedAny)
        Q_EMIT changed();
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
    for (const ULXDevice& d : m_devices)
        out.append(ShureReceiverRecords::familyDevice(d, product(d.id)));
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
