/*
 * Builds the lists that frequency coordination and the spectrum views read from the manager's
 * channel and receiver records, and sends a chosen frequency to a receiver. The list methods read
 * the manager afresh at each call and keep nothing. deployFrequency is a coroutine: it writes
 * through the manager's EWDXWrites, then polls the same records until the new value appears there.
 * Channel and carrier ids carry the "ewdx/" prefix that deployFrequency strips again, while live
 * readings carry the bare channel id.
 */
#include "links/sennheiser/ewdx/EWDXCoordination.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/StoreLoop.h"
#include "records/coordination/CoordChannel.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <climits>

EWDXCoordination::EWDXCoordination(EWDXManager& manager)
    : m_manager(manager)
{
}

EWDXCoordination::~EWDXCoordination()
{
    // The list holds weak references, so a wait that has already gone locks to null and is
    // skipped.
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

QList<CoordChannel> EWDXCoordination::coordinationChannels() const
{
    const OtherSystems& systems = OtherSystems::shared();
    // One answer for the whole family, taken once per call; a channel is writable only if its own
    // receiver is online as well.
    const bool online = !m_manager.selfCheck().testPassword() && systems.isEnabled(OtherSystemKind::ewdx) &&
                        systems.access(OtherSystemKind::ewdx) == SystemAccess::online;
    QList<CoordChannel> out;
    for (const EWDXChannel& c : m_manager.strips().orderedChannels()) {
        const std::optional<EWDXDevice> r = m_manager.device(c.deviceId);
        CoordChannel channel;
        channel.id = QStringLiteral("ewdx/") + c.id;
        channel.system = OtherSystemKind::ewdx;
        channel.technology = CoordTechnology::digital;
        // Falls back from the receiver's name to its host, and to the device id when the manager
        // has no record of it.
        const QString owner = r ? (r->name.isEmpty() ? r->host : r->name) : c.deviceId;
        channel.name = owner + u' ' + c.displayName();
        channel.currentKHz = c.frequencyKHz;
        channel.tuningMinKHz = kDefaultMinKHz;
        channel.tuningMaxKHz = kDefaultMaxKHz;
        // The limits span all ranges, gaps included: 470200–550000 and 606200–694000 give
        // 470200–694000. The emptiness test must come first, because min and max of an empty list
        // are undefined.
        if (r && !r->ranges.isEmpty()) {
            channel.tuningMinKHz = std::ranges::min(r->ranges, {}, &EWDXRange::startKHz).startKHz;
            channel.tuningMaxKHz = std::ranges::max(r->ranges, {}, &EWDXRange::endKHz).endKHz;
        }
        channel.stepKHz = EWDXWrites::kStepKHz;
        channel.writable = online && r && r->online;
        // A missing spacing, or one below 1 kHz, gets the general rule. With 600 kHz and link
        // density on, the family is "ewdx.LD" spaced 600 kHz; an unknown link density counts as
        // Standard.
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

QList<ForeignCarrier> EWDXCoordination::foreignCarriers() const
{
    QList<ForeignCarrier> out;
    for (const EWDXChannel& c : m_manager.strips().orderedChannels()) {
        // Without a known frequency there is no carrier to place in the spectrum.
        if (!c.frequencyKHz)
            continue;
        const std::optional<EWDXDevice> r = m_manager.device(c.deviceId);
        ForeignCarrier carrier;
        carrier.id = QStringLiteral("ewdx/") + c.id;
        carrier.system = OtherSystemKind::ewdx;
        carrier.name = (r && !r->name.isEmpty() ? r->name : c.deviceId) + u' ' + c.displayName();
        carrier.kHz = *c.frequencyKHz;
        // Set only for an online receiver, from whether transmitter data is present; otherwise
        // onAir keeps its default.
        if (r && r->online)
            carrier.onAir = c.tx.has_value();
        out.append(carrier);
    }
    return out;
}

// The id is taken by value because the coroutine still needs it after suspending. Every refusal
// comes before the write, so a returned error may mean either nothing was sent or a sent value was
// not confirmed.
QCoro::Task<FamilyCoordinationRole::DeployResult> EWDXCoordination::deployFrequency(QString id, qint64 kHz)
{
    EWDXWrites& writes = m_manager.writes();
    const QString channelId = withoutFamilyPrefix(id, u"ewdx");
    const std::optional<EWDXChannel> target = m_manager.channel(channelId);
    if (!target)
        co_return std::unexpected(L("EW-DX kanalit ei leitud", "EW-DX channel not found"));
    if (const std::optional<QString> reason = writes.writeBlockReason())
        co_return std::unexpected(*reason);
    const std::optional<EWDXDevice> receiver = m_manager.device(target->deviceId);
    if (!receiver || !receiver->online)
        co_return std::unexpected(L("EW-DX vastuvõtja pole võrgus", "EW-DX receiver is offline"));
    if (!writes.validFrequency(target->deviceId, kHz))
        co_return std::unexpected(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
    // Already there: success without a write. An unknown frequency never compares equal, so it
    // goes on to be written.
    if (target->frequencyKHz == kHz)
        co_return kHz;
    writes.setFrequency(*target, kHz);

    // The confirmation comes with the receiver's state stream.
    const QPointer<EWDXManager> manager(&m_manager);
    // From the first sleep on, the manager may be destroyed, and this object with it, so the code
    // below uses only locals and the guarded pointer.
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    // Drops waits that have ended, so the list does not grow with each deployment.
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    // Sleeps before each look, so confirmation takes at least 250 ms and the attempt gives up
    // after about 5 s.
    for (int check = 0; check < kConfirmChecks; ++check) {
        co_await wait->sleep(kConfirmIntervalMs);
        if (!manager)
            co_return std::unexpected(
                L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
        // Looked up again by id each time, since target is a copy from before the write and would
        // never show the change.
        if (const std::optional<EWDXChannel> now = manager->channel(channelId);
            now && now->frequencyKHz == kHz)
            co_return kHz;
    }
    // The manager is still alive here: it was tested after the last sleep and nothing has
    // suspended since.
    const std::optional<EWDXChannel> last = manager->channel(channelId);
    if (last && last->frequencyKHz) {
        // kHz to MHz with three decimals, so 614350 reads "614.350".
        const QString mhz = QString::asprintf("%.3f", double(*last->frequencyKHz) / 1000.0);
        co_return std::unexpected(L(QStringLiteral("Seade näitab ") + mhz + QStringLiteral(" MHz"),
                                    QStringLiteral("The device reports ") + mhz + QStringLiteral(" MHz")));
    }
    co_return std::unexpected(L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
}

QList<LiveChannelReading> EWDXCoordination::liveChannels() const
{
    // Counted in a pass of its own, so that even a receiver's first reading carries its full
    // channel count.
    QHash<QString, int> perDevice;
    for (const EWDXChannel& c : m_manager.channels())
        ++perDevice[c.deviceId];
    QList<LiveChannelReading> out;
    for (const EWDXChannel& c : m_manager.strips().orderedChannels()) {
        const std::optional<EWDXDevice> r = m_manager.device(c.deviceId);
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
        // Transmitter data without a readable type still gives "tx", which keeps it distinct from
        // no transmitter at all.
        if (c.tx)
            reading.transmitter =
                c.tx->value(QStringLiteral("type")).stringValue().value_or(QStringLiteral("tx"));
        // Clamped before narrowing, as a 64-bit value outside int's range would otherwise turn
        // into an unrelated number.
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
