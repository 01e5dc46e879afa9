#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "platform/StoreLoop.h"
#include "records/coordination/CoordChannel.h"

// Planned receivers ("offline-…") live in the work session's plan; the manager holds a record
// for each and lays the plan over every receiver that is not online.

namespace {

const QString& ewdxPlannedProduct()
{
    static const QString product = QStringLiteral("EWDX2CHS");
    return product;
}

} // namespace

std::optional<SessionDevice> EWDXManager::plannedDevice(const QString& id) const
{
    for (const SessionDevice& planned : m_plan) {
        if (planned.id == id)
            return planned;
    }
    return std::nullopt;
}

bool EWDXManager::plannedOnly(const QString& host) const
{
    if (const std::optional<EWDXDevice> record = device(host); record && record->online)
        return false;
    return plannedDevice(host).has_value();
}

void EWDXManager::setPlanned(const EWDXChannel& channel, const std::optional<QString>& name,
                             const std::optional<qint64>& kHz)
{
    const std::optional<SessionDevice> planned = plannedDevice(channel.deviceId);
    // The session publishes the new plan back, which lays it over the receiver.
    PlanWrites::setPlanned(
        OtherSystemKind::ewdx, channel.deviceId, planned ? planned->host : channel.deviceId,
        planned ? planned->product : ewdxPlannedProduct(), channel.id, channel.index, name, kHz);
}

void EWDXManager::plannedChanged()
{
    for (const QString& host : hosts()) {
        const std::optional<EWDXDevice> record = device(host);
        if (!record || record->online)
            continue;
        const std::optional<SessionDevice> planned = plannedDevice(host);
        if (!planned)
            continue;
        update(host, [&planned](EWDXDevice& d) {
            if (d.name.isEmpty())
                d.name = planned->name;
            if (d.product.isEmpty())
                d.product = planned->product;
        });
        bool changed = false;
        for (const SessionChannel& plan : planned->channels) {
            const auto it = m_channels.constFind(plan.key);
            EWDXChannel next = it != m_channels.cend() ? *it : EWDXChannel::fresh(host, plan.index);
            next.id = plan.key;
            next.name = plan.name;
            next.frequencyKHz = plan.frequencyKHz;
            if (it == m_channels.cend() || next != *it) {
                m_channels.insert(plan.key, next);
                changed = true;
            }
            rememberChannel(plan.key);
        }
        if (changed)
            Q_EMIT channelsChanged();
    }
}

void EWDXManager::addOfflineDevice(const QString& id)
{
    if (receiver(id))
        return;
    addTyped(id);
    EWDXReceiver& fresh = hold(id);
    if (const std::optional<SessionDevice> planned = plannedDevice(id)) {
        fresh.record().name = planned->name;
        fresh.record().product = planned->product;
    }
    publishDevices();
    Q_EMIT devicesChanged();
    plannedChanged();
}

void EWDXManager::addOfflineDevice(const SessionDevice& device)
{
    // The session hands the new device over before it publishes its plan.
    const auto it =
        std::ranges::find_if(m_plan, [&device](const SessionDevice& d) { return d.id == device.id; });
    if (it == m_plan.end())
        m_plan.append(device);
    addOfflineDevice(device.id);
}

void EWDXManager::publishPlanned(const QList<SessionDevice>& planned)
{
    m_plan = planned;
    plannedChanged();
}

QList<CoordChannel> EWDXManager::coordinationChannels() const
{
    const OtherSystems& systems = OtherSystems::shared();
    const bool online = !testPassword() && systems.isEnabled(OtherSystemKind::ewdx) &&
                        systems.access(OtherSystemKind::ewdx) == SystemAccess::online;
    QList<CoordChannel> out;
    for (const EWDXChannel& c : orderedChannels()) {
        const std::optional<EWDXDevice> r = device(c.deviceId);
        CoordChannel channel;
        channel.id = QStringLiteral("ewdx/") + c.id;
        channel.system = OtherSystemKind::ewdx;
        channel.technology = CoordTechnology::digital;
        const QString owner = r ? (r->name.isEmpty() ? r->host : r->name) : c.deviceId;
        channel.name = owner + u' ' + c.displayName();
        channel.currentKHz = c.frequencyKHz;
        channel.tuningMinKHz = kDefaultMinKHz;
        channel.tuningMaxKHz = kDefaultMaxKHz;
        if (r && !r->ranges.isEmpty()) {
            channel.tuningMinKHz = std::ranges::min(r->ranges, {}, &EWDXRange::startKHz).startKHz;
            channel.tuningMaxKHz = std::ranges::max(r->ranges, {}, &EWDXRange::endKHz).endKHz;
        }
        channel.stepKHz = kStepKHz;
        channel.writable = online && r && r->online;
        if (r && r->presetSpacingKHz && *r->presetSpacingKHz >= 1) {
            const QString mode =
                r->linkDensity.value_or(false) ? QStringLiteral("LD") : QStringLiteral("Standard");
            const QString spacing = QString::number(*r->presetSpacingKHz);
            channel.rule.family = QStringLiteral("ewdx.") + mode;
            channel.rule.familySpacingKHz = *r->presetSpacingKHz;
            channel.rule.note = QStringLiteral("Sennheiser EW-DX ") + mode + QStringLiteral(": ") + spacing +
                                L(" kHz (seadmest)", " kHz (from device)");
        } else {
            channel.rule = CoordRule::general();
        }
        out.append(channel);
    }
    return out;
}

QList<ForeignCarrier> EWDXManager::foreignCarriers() const
{
    QList<ForeignCarrier> out;
    for (const EWDXChannel& c : orderedChannels()) {
        if (!c.frequencyKHz)
            continue;
        const std::optional<EWDXDevice> r = device(c.deviceId);
        ForeignCarrier carrier;
        carrier.id = QStringLiteral("ewdx/") + c.id;
        carrier.system = OtherSystemKind::ewdx;
        carrier.name = (r && !r->name.isEmpty() ? r->name : c.deviceId) + u' ' + c.displayName();
        carrier.kHz = *c.frequencyKHz;
        if (r && r->online)
            carrier.onAir = c.tx.has_value();
        out.append(carrier);
    }
    return out;
}

QCoro::Task<FamilyCoordinationRole::DeployResult> EWDXManager::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"ewdx");
    const std::optional<EWDXChannel> target = channel(channelId);
    if (!target)
        co_return std::unexpected(L("EW-DX kanalit ei leitud", "EW-DX channel not found"));
    if (const std::optional<QString> reason = writeBlockReason())
        co_return std::unexpected(*reason);
    const std::optional<EWDXDevice> receiver = device(target->deviceId);
    if (!receiver || !receiver->online)
        co_return std::unexpected(L("EW-DX vastuvõtja pole võrgus", "EW-DX receiver is offline"));
    if (!validFrequency(target->deviceId, kHz))
        co_return std::unexpected(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
    if (target->frequencyKHz == kHz)
        co_return kHz;
    setFrequency(*target, kHz);

    // The confirmation comes with the receiver's state stream.
    const QPointer<EWDXManager> self(this);
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    for (int check = 0; check < kConfirmChecks; ++check) {
        co_await wait->sleep(kConfirmIntervalMs);
        if (!self)
            co_return std::unexpected(
                L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
        if (const std::optional<EWDXChannel> now = channel(channelId); now && now->frequencyKHz == kHz)
            co_return kHz;
    }
    const std::optional<EWDXChannel> last = channel(channelId);
    if (last && last->frequencyKHz) {
        const QString mhz = QString::asprintf("%.3f", double(*last->frequencyKHz) / 1000.0);
        co_return std::unexpected(L(QStringLiteral("Seade näitab ") + mhz + QStringLiteral(" MHz"),
                                    QStringLiteral("The device reports ") + mhz + QStringLiteral(" MHz")));
    }
    co_return std::unexpected(L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
}

// ---- the family link -----------------------------------------------------------------------

QList<LiveChannelReading> EWDXManager::liveChannels() const
{
    QHash<QString, int> perDevice;
    for (const EWDXChannel& c : m_channels)
        ++perDevice[c.deviceId];
    QList<LiveChannelReading> out;
    for (const EWDXChannel& c : orderedChannels()) {
        const std::optional<EWDXDevice> r = device(c.deviceId);
        LiveChannelReading reading;
        reading.deviceId = c.deviceId;
        reading.deviceName = r ? r->name : QString();
        reading.model = r ? r->model() : QString();
        reading.deviceChannels = perDevice.value(c.deviceId);
        if (r)
            reading.host = r->host;
        reading.channelId = c.id;
        reading.index = int(c.index);
        reading.name = c.name;
        reading.frequencyKHz = c.frequencyKHz;
        if (c.tx)
            reading.transmitter =
                c.tx->value(QStringLiteral("type")).stringValue().value_or(QStringLiteral("tx"));
        if (c.lqi)
            reading.linkQuality = int(std::clamp<qint64>(*c.lqi, INT_MIN, INT_MAX));
        if (c.rssi)
            reading.rfLevelsDbm.append(*c.rssi);
        if (c.batteryGauge)
            reading.batteryPercent = int(std::clamp<qint64>(*c.batteryGauge, INT_MIN, INT_MAX));
        out.append(reading);
    }
    return out;
}

QList<SessionDevice> EWDXManager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<FamilyDevice> EWDXManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const EWDXDevice& d : m_devices) {
        FamilyDevice device{d.host, d.host, d.name, d.product, d.online, std::nullopt, d.error, {}};
        QList<EWDXChannel> own;
        for (const EWDXChannel& c : m_channels) {
            if (c.deviceId == d.host)
                own.append(c);
        }
        std::ranges::stable_sort(own, {}, &EWDXChannel::index);
        for (const EWDXChannel& c : own)
            device.channels.append(FamilyChannel{c.id, c.index, c.name, c.frequencyKHz});
        out.append(device);
    }
    return out;
}

void EWDXManager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(id);
    addDevice(host, password.value_or(QString()));
}

void EWDXManager::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<EWDXChannel> c = channel(channelId))
        setChannel(*c, JSONObject{{QStringLiteral("name"), JSONValue(name)}});
}

void EWDXManager::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<EWDXChannel> c = channel(channelId))
        setFrequency(*c, kHz);
}
