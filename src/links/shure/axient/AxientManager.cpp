#include "links/shure/axient/AxientManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <limits>

namespace {

LinkTimings axLinkTimings()
{
    LinkTimings timings;
    timings.silenceMs = AxientManager::kSilenceMs;
    // A fresh line gets its full time even when the last word is a minute old.
    timings.silenceFrom = LinkTimings::SilenceFrom::ready;
    timings.backoffMs = AxientManager::kBackoffMs;
    timings.reset = LinkTimings::FailureReset::onReady;
    timings.retry = LinkTimings::Retry::onTick;
    return timings;
}

ShureLineEngine::Setup axEngineSetup()
{
    return {
        .kind = OtherSystemKind::axient,
        .statsTarget = AxientManager::kStatsTarget,
        .port = AxientManager::kPort,
        .timings = axLinkTimings(),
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
}

} // namespace

AxientManager& AxientManager::shared()
{
    return SharedInstance<AxientManager>::get();
}

AxientManager::AxientManager()
    : FamilyManagerBase({OtherSystemKind::axient,
                         kTickMs,
                         true,
                         QString(),
                         kRemovedKey,
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_engine(axEngineSetup(), *this)
{
    readDefaults();
    recreateUnits();
    publish();
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         if (rawValue == OtherSystemKind(OtherSystemKind::axient).rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &AxientManager::accessChanged, Qt::QueuedConnection);
}

AxientManager::~AxientManager()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
    // Stopped here, the search reports nothing more; waited for (at most a
    // receive time-out and a round) so that no thread outlives its owner.
    if (m_slp) {
        m_slp->stop();
        (void)m_slp->waitFinished(PSMSLPSearch::kReceiveTimeoutMs + PSMSLPSearch::kRoundMs);
    }
    // The lines stop before the engine goes, so that none reports back.
    m_units.clear();
}

void AxientManager::readDefaults()
{
    UserDefaults& defaults = UserDefaults::standard();
    m_placeholders.reload();
    m_order = defaults.texts(kOrderKey);
    m_names = defaults.textMap(kNamesKey);
    m_models = defaults.textMap(kModelsKey);
    reloadTargets();
}

void AxientManager::storeNamesAndModels() const
{
    const auto variantMap = [](const QMap<QString, QString>& map) {
        QVariantMap out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), it.value());
        return out;
    };
    UserDefaults::standard().set(kModelsKey, variantMap(m_models));
    UserDefaults::standard().set(kNamesKey, variantMap(m_names));
}

void AxientManager::recreateUnits()
{
    m_units.clear();
    for (const QString& host : hosts())
        unit(host);
}

AXReceiver& AxientManager::unit(const QString& host)
{
    std::shared_ptr<AXReceiver>& held = m_units[host];
    if (!held)
        held = std::make_shared<AXReceiver>(makeDevice(host));
    return *held;
}

AXReceiver* AxientManager::findUnit(const QString& host) const
{
    const auto it = m_units.constFind(host);
    return it == m_units.cend() ? nullptr : it->get();
}

AXDevice AxientManager::makeDevice(const QString& host) const
{
    QString model = m_models.value(host);
    if (model.isEmpty()) {
        if (const std::optional<SessionDevice> planned = m_placeholders.planned(host))
            model = planned->product;
    }
    if (model.isEmpty())
        model = QStringLiteral("AD4Q");
    AXDevice device(host, axChannelCount(model));
    // The planned product only decides the channel count.
    device.deviceName = m_names.value(host);
    device.model = m_models.value(host);
    return device;
}

std::optional<AXDevice> AxientManager::state(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx ? std::optional(rx->record()) : std::nullopt;
}

quint64 AxientManager::linkGeneration(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx && rx->link() ? rx->link()->generation() : 0;
}

std::optional<QDateTime> AxientManager::frequencyReportedAt(const QString& channelId) const
{
    const AXReceiver* rx = findUnit(channelId.section(u'/', 0, -2));
    return rx ? rx->frequencyReportedAt(channelId) : std::nullopt;
}

// ---- publication -----------------------------------------------------------------------------

void AxientManager::applyPlan(AXDevice& device) const
{
    const std::optional<SessionDevice> planned = m_placeholders.planned(device.id);
    if (!planned)
        return;
    if (device.deviceName.isEmpty())
        device.deviceName = planned->name;
    for (AXChannel& channel : device.channels) {
        for (const SessionChannel& plannedChannel : planned->channels) {
            if (plannedChannel.key != channel.id)
                continue;
            channel.name = plannedChannel.name;
            // A frequency beyond an int is no receiver's.
            channel.frequencyKHz = plannedChannel.frequencyKHz && *plannedChannel.frequencyKHz > 0 &&
                                           *plannedChannel.frequencyKHz <= std::numeric_limits<int>::max()
                                       ? std::optional<int>(int(*plannedChannel.frequencyKHz))
                                       : std::nullopt;
            break;
        }
    }
    if (isPlannedDeviceId(device.id))
        device.error = L("Offline seade (planeeritud)", "Offline device (planned)");
}

void AxientManager::publish()
{
    QList<AXDevice> list;
    list.reserve(hosts().size());
    for (const QString& host : hosts()) {
        const AXReceiver* rx = findUnit(host);
        if (!rx)
            continue;
        AXDevice device = rx->record();
        if (!device.connected)
            applyPlan(device);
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

void AxientManager::scheduleFlush()
{
    m_engine.requestPublish();
}

void AxientManager::setLastMessage(const QString& text)
{
    if (m_lastMessage == text)
        return;
    m_lastMessage = text;
    Q_EMIT changed();
}

// ---- access, stop and reload -----------------------------------------------------------------

void AxientManager::accessChanged()
{
    FamilyManagerBase::accessChanged();
    publish();
}

void AxientManager::engineStopped()
{
    stopDiscovery();
    m_engine.stopLines();
    for (const std::shared_ptr<AXReceiver>& rx : std::as_const(m_units)) {
        rx->record().connected = false;
        for (AXChannel& channel : rx->record().channels)
            channel.clearMeters();
    }
}

void AxientManager::reloadFromDefaults()
{
    stopEngine();
    readDefaults();
    recreateUnits();
    publish();
    accessChanged();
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
    for (const AXDevice& d : m_devices) {
        FamilyDevice device{d.id, d.id, d.deviceName, product(d.id), d.connected, d.lastSeen, d.error, {}};
        for (const AXChannel& c : d.channels)
            device.channels.append(
                FamilyChannel{c.id, c.index, c.name,
                              c.frequencyKHz ? std::optional<qint64>(*c.frequencyKHz) : std::nullopt});
        out.append(device);
    }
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
