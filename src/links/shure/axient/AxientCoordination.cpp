// The Axient manager towards frequency coordination: the channels it
// offers, the carriers the other families' views draw, and the deployment
// of a coordinated frequency with its read-back.

#include "links/shure/axient/AxientManager.h"

#include "coordination/records/CoordChannel.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureReadBack.h"
#include "links/shure/common/ShureReceiverRecords.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"

#include <QPointer>

namespace {

bool axOnline()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::axient) &&
           systems.access(OtherSystemKind::axient) == SystemAccess::online;
}

} // namespace

bool AxientManager::fresh(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx && ShureReceiverRecords::isLive(rx->record(), Clock::shared().now());
}

QList<CoordChannel> AxientManager::coordinationChannels() const
{
    const bool online = axOnline();
    QList<CoordChannel> out;
    for (const AXChannel& c : orderedChannels()) {
        CoordChannel channel;
        channel.id = QStringLiteral("axient/") + c.id;
        channel.system = OtherSystemKind::axient;
        channel.technology = CoordTechnology::digital;
        channel.name = c.displayName();
        if (c.frequencyKHz)
            channel.currentKHz = *c.frequencyKHz;
        const std::optional<AXBand> b = band(c.deviceId);
        channel.tuningMinKHz = b ? b->minKHz() : kMinKHz;
        channel.tuningMaxKHz = b ? b->maxKHz() : kMaxKHz;
        channel.stepKHz = kStepKHz;
        channel.writable = online && fresh(c.deviceId);
        const AXReceiver* rx = findUnit(c.deviceId);
        const bool highDensity = rx && rx->record().transmissionMode == QLatin1String("HIGH_DENSITY");
        channel.rule.note = highDensity ? L("Shure Axient Digital High Density: vahe 125 kHz (juhend)",
                                            "Shure Axient Digital High Density: 125 kHz spacing (guide)")
                                        : L("Shure Axient Digital: vahe 350 kHz (juhend)",
                                            "Shure Axient Digital: 350 kHz spacing (guide)");
        out.append(channel);
    }
    return out;
}

QList<ForeignCarrier> AxientManager::foreignCarriers() const
{
    if (!OtherSystems::shared().isEnabled(OtherSystemKind::axient))
        return {};
    QList<ForeignCarrier> out;
    for (const AXChannel& c : orderedChannels()) {
        if (!c.frequencyKHz)
            continue;
        ForeignCarrier carrier;
        carrier.id = c.id;
        carrier.system = OtherSystemKind::axient;
        carrier.name = c.displayName();
        carrier.kHz = *c.frequencyKHz;
        out.append(carrier);
    }
    return out;
}

QCoro::Task<FamilyCoordinationRole::DeployResult> AxientManager::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"axient");
    if (!axOnline())
        co_return std::unexpected(
            writeBlockReason().value_or(L("Axient Digital pole Online", "Axient Digital is not online")));
    const std::optional<AXChannel> target = channel(channelId);
    if (!target)
        co_return std::unexpected(L("Axient Digitali kanalit ei leitud", "Axient Digital channel not found"));
    const QString host = target->deviceId;
    if (!fresh(host))
        co_return std::unexpected(L("Vastuvõtja pole ühendatud", "Receiver is not connected"));
    if (const std::optional<QString> problem = frequencyProblem(*target, kHz))
        co_return std::unexpected(*problem);

    const QDateTime sentAt = Clock::shared().now();
    if (!send(Kind::write, host,
              PSMCommand::set(target->index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(int(kHz)))))
        co_return std::unexpected(lastMessage().value_or(L("Saatmine ebaõnnestus", "Sending failed")));

    // The reports arrive while this waits; the manager's destructor ends the wait.
    const QPointer<AxientManager> self(this);
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    // A named function, not a temporary: GCC 12 destroys a temporary handed
    // to a coroutine's by-value parameter twice.
    const std::function<std::optional<ShureReadBack::Report>()> check =
        [self, host, channelId]() -> std::optional<ShureReadBack::Report> {
        if (!self)
            return std::nullopt;
        // Looked up afresh: the receiver may have been removed meanwhile.
        const AXReceiver* rx = self->findUnit(host);
        const AXChannel* c = rx ? rx->record().channel(channelId.section(u'/', -1).toInt()) : nullptr;
        return ShureReadBack::Report{rx ? rx->frequencyReportedAt(channelId) : std::nullopt,
                                     c ? c->frequencyKHz : std::nullopt};
    };
    const std::optional<int> reported =
        co_await ShureReadBack::confirm(wait, sentAt, kHz, kConfirmAttempts, kConfirmIntervalMs, check);
    if (reported)
        co_return qint64(*reported);
    co_return std::unexpected(L("Vastuvõtja ei kinnitanud sagedust 3 s jooksul",
                                "The receiver did not confirm the frequency within 3 s"));
}
