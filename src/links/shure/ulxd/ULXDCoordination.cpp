// The ULX-D manager towards frequency coordination: the channels it offers,
// the carriers the other families' views draw, and the deployment of a
// coordinated frequency with its read-back.

#include "links/shure/ulxd/ULXDManager.h"

#include "coordination/records/CoordChannel.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureReadBack.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"

#include <QPointer>

namespace {

bool ulxOnline()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::ulxd) &&
           systems.access(OtherSystemKind::ulxd) == SystemAccess::online;
}

} // namespace

bool ULXDManager::fresh(const QString& host) const
{
    const ULXReceiver* rx = findUnit(host);
    return rx && rx->record().connected && rx->record().lastSeen &&
           rx->record().lastSeen->msecsTo(Clock::shared().now()) < kFreshMs;
}

QList<CoordChannel> ULXDManager::coordinationChannels() const
{
    const bool online = ulxOnline();
    QList<CoordChannel> out;
    for (const ULXChannel& c : orderedChannels()) {
        const std::optional<AXBand> b = band(c.deviceId);
        const ULXReceiver* rx = findUnit(c.deviceId);
        const bool highDensity = rx && rx->record().highDensity == true;
        CoordChannel channel;
        channel.id = QStringLiteral("ulxd/") + c.id;
        channel.system = OtherSystemKind::ulxd;
        channel.technology = CoordTechnology::digital;
        channel.name = c.displayName();
        if (c.frequencyKHz)
            channel.currentKHz = *c.frequencyKHz;
        channel.tuningMinKHz = b ? b->minKHz() : kCoordMinKHz;
        channel.tuningMaxKHz = b ? b->maxKHz() : kCoordMaxKHz;
        channel.stepKHz = kStepKHz;
        channel.writable = online && fresh(c.deviceId);
        channel.rule.note =
            highDensity ? L("Shure ULX-D High Density: vahe 125 kHz (juhend)",
                            "Shure ULX-D High Density: 125 kHz spacing (guide)")
                        : L("Shure ULX-D: vahe 350 kHz (juhend)", "Shure ULX-D: 350 kHz spacing (guide)");
        out.append(channel);
    }
    return out;
}

QList<ForeignCarrier> ULXDManager::foreignCarriers() const
{
    if (!OtherSystems::shared().isEnabled(OtherSystemKind::ulxd))
        return {};
    QList<ForeignCarrier> out;
    for (const ULXChannel& c : orderedChannels()) {
        if (!c.frequencyKHz)
            continue;
        ForeignCarrier carrier;
        carrier.id = c.id;
        carrier.system = OtherSystemKind::ulxd;
        carrier.name = c.displayName();
        carrier.kHz = *c.frequencyKHz;
        out.append(carrier);
    }
    return out;
}

QCoro::Task<FamilyCoordinationRole::DeployResult> ULXDManager::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"ulxd");
    if (!ulxOnline())
        co_return std::unexpected(writeBlockReason().value_or(QString()));
    const std::optional<ULXChannel> target = channel(channelId);
    if (!target)
        co_return std::unexpected(L("ULX-D kanalit ei leitud", "ULX-D channel not found"));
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
    const QPointer<ULXDManager> self(this);
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    const int index = target->index;
    // A named function, not a temporary: GCC 12 destroys a temporary handed
    // to a coroutine's by-value parameter twice.
    const std::function<std::optional<ShureReadBack::Report>()> check =
        [self, host, channelId, index]() -> std::optional<ShureReadBack::Report> {
        if (!self)
            return std::nullopt;
        // Looked up afresh: the receiver may have been removed meanwhile.
        const ULXReceiver* rx = self->findUnit(host);
        const ULXChannel* c = rx ? rx->record().channel(index) : nullptr;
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
