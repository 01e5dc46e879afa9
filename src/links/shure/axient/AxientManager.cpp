#include "links/shure/axient/AxientManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/ShureLineTimings.h"
#include "links/shure/common/ShureReceiverRecords.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

namespace {

ShureLineManagerBase::Setup axSetup()
{
    ShureLineEngine::Setup engine{
        .kind = OtherSystemKind::axient,
        .statsTarget = AxientManager::kStatsTarget,
        .port = AxientManager::kPort,
        .timings = shureLineTimings(AxientManager::kSilenceMs, AxientManager::kBackoffMs),
        .pollMs = AxientManager::kPollIntervalMs,
        .publish = PublishPace::window(AxientManager::kFlushMs),
        .meterRateMs = AxientManager::kMeterRateMs,
        // "GET 0 ALL" at ready reads everything; "GET MODEL" only keeps the line alive.
        .pollOnReady = false,
        .logMeterCommands = false,
        .toastNotConnected = true,
        .simulatorPrefix = AXSimulator::kPrefix,
        .simulatorPort = [](const QString& host) { return AXSimulator::shared().ensure(host); },
    };
    return {
        .engine = std::move(engine),
        .tickMs = AxientManager::kTickMs,
        .hostsKey = AxientManager::kHostsKey,
        .namesKey = AxientManager::kNamesKey,
        .modelsKey = AxientManager::kModelsKey,
        .removedKey = AxientManager::kRemovedKey,
        .logLimit = AxientManager::kLogLimit,
        .deviceEt = QStringLiteral("Vastuvõtja"),
        .deviceEn = QStringLiteral("Receiver"),
        .modelPrefixes = {AxientManager::kModelPrefix},
        .skipOwnAnswers = true,
        .metered = true,
        .meterStaleMs = AxientManager::kMeterStaleMs,
        .stopSimulator = [](const QString& host) { AXSimulator::shared().stop(host); },
    };
}

} // namespace

AxientManager& AxientManager::shared()
{
    return SharedInstance<AxientManager>::get();
}

AxientManager::AxientManager()
    : ShureLineManager(axSetup())
{
    loadFromDefaults();
}

AxientManager::~AxientManager()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

void AxientManager::readFamilyDefaults()
{
    m_order = UserDefaults::standard().texts(kOrderKey);
}

AXDevice AxientManager::makeDevice(const QString& host) const
{
    QString model = models().value(host);
    if (model.isEmpty()) {
        if (const std::optional<SessionDevice> planned = m_placeholders.planned(host))
            model = planned->product;
    }
    if (model.isEmpty())
        model = QStringLiteral("AD4Q");
    AXDevice device(host, axChannelCount(model));
    // The planned product only decides the channel count.
    device.deviceName = names().value(host);
    device.model = models().value(host);
    return device;
}

std::optional<QDateTime> AxientManager::frequencyReportedAt(const QString& channelId) const
{
    const AXReceiver* rx = findUnit(channelId.section(u'/', 0, -2));
    return rx ? rx->frequencyReportedAt(channelId) : std::nullopt;
}

// ---- publication -----------------------------------------------------------------------------

void AxientManager::publish()
{
    QList<AXDevice> list = records([this](AXDevice device) {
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

QString AxientManager::product(const QString& host) const
{
    if (const std::optional<SessionDevice> planned = m_placeholders.planned(host);
        planned && !planned->product.isEmpty())
        return planned->product;
    const AXReceiver* rx = findUnit(host);
    return rx ? rx->record().productLabel() : QStringLiteral("AD4Q");
}

QList<FamilyDevice> AxientManager::familyDevices() const
{
    QList<FamilyDevice> out;
    out.reserve(m_devices.size());
    for (const AXDevice& d : m_devices)
        out.append(ShureReceiverRecords::familyDevice(d, product(d.id)));
    return out;
}

QList<SessionDevice> AxientManager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<LiveChannelReading> AxientManager::liveChannels() const
{
    QList<LiveChannelReading> out;
    for (const AXChannel& c : orderedChannels()) {
        const std::optional<AXDevice> d = device(c.deviceId);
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
        reading.transmitter = c.tx.model;
        reading.linkQuality = c.quality;
        for (const std::optional<double>& level : c.rssi) {
            if (level)
                reading.rfLevelsDbm.append(*level);
        }
        reading.batteryPercent = c.tx.batteryPercent;
        out.append(reading);
    }
    return out;
}
