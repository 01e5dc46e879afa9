#pragma once

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/Family.h"
#include "links/shure/common/AXBand.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureLiveReading.h"
#include "links/shure/common/ShureReadBack.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

/// Frequency coordination and the carriers of a Shure receiver family, for
/// its manager (ShureReceiverManager): every channel in display order with
/// the band's range (else the family's), moved by a checked write that
/// waits for the receiver's report; the channels with a frequency as
/// carriers while the family is on; the live readings. Owned by the
/// manager, which it outlives by nothing: the read-backs still waiting end
/// with it. GUI thread.
template<class Manager>
class ShureReceiverCoordination final : public FamilyRolePart,
                                        public FamilyCoordinationRole,
                                        public FamilyCarriersRole
{
public:
    using Channel = typename Manager::Channel;
    using Record = typename Manager::Record;

    explicit ShureReceiverCoordination(Manager& receivers)
        : m_receivers(receivers)
    {
    }
    ~ShureReceiverCoordination() override
    {
        for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
            if (const std::shared_ptr<StoreLoop> loop = wait.lock())
                loop->cancel();
        }
    }
    ShureReceiverCoordination(const ShureReceiverCoordination&) = delete;
    ShureReceiverCoordination& operator=(const ShureReceiverCoordination&) = delete;

    /// Every channel in display order ("<family>/" ids, the band's range,
    /// else the family's coordination range, its step, the spacing guide),
    /// writable while online and the receiver connected and live.
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override
    {
        const Manager& m = m_receivers;
        const bool online = m.isOnline();
        QList<CoordChannel> out;
        for (const Channel& c : m.orderedChannels()) {
            const std::optional<AXBand> b = m.band(c.deviceId);
            const auto* rx = m.findUnit(c.deviceId);
            CoordChannel channel;
            channel.id = Manager::kFamilyWord.word() + u'/' + c.id;
            channel.system = Manager::kKind;
            channel.technology = CoordTechnology::digital;
            channel.name = c.displayName();
            if (c.frequencyKHz)
                channel.currentKHz = *c.frequencyKHz;
            channel.tuningMinKHz = b ? b->minKHz() : m.rules().coordMinKHz;
            channel.tuningMaxKHz = b ? b->maxKHz() : m.rules().coordMaxKHz;
            channel.stepKHz = Manager::kStepKHz;
            channel.writable = online && m.fresh(c.deviceId);
            channel.rule.note = m.rules().spacingNote(rx && m.rules().highDensity(rx->record()));
            out.append(channel);
        }
        return out;
    }
    /// Checks, sends and waits up to confirmAttempts × confirmIntervalMs
    /// for the receiver's report.
    [[nodiscard]] QCoro::Task<FamilyCoordinationRole::DeployResult> deployFrequency(QString id,
                                                                                    qint64 kHz) override
    {
        Manager& m = m_receivers;
        const QString channelId = withoutFamilyPrefix(id, Manager::kFamilyWord.word());
        if (!m.isOnline())
            co_return std::unexpected(m.writeBlock().value_or(m.rules().notOnlineText()));
        const std::optional<Channel> target = m.channel(channelId);
        if (!target)
            co_return std::unexpected(m.rules().channelMissingText());
        const QString host = target->deviceId;
        if (!m.fresh(host))
            co_return std::unexpected(L("Vastuvõtja pole ühendatud", "Receiver is not connected"));
        if (const std::optional<QString> problem = m.frequencyProblem(*target, kHz))
            co_return std::unexpected(*problem);

        const QDateTime sentAt = Clock::shared().now();
        if (!m.engine().send(
                PSMCommandKind::write, host,
                PSMCommand::set(target->index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(int(kHz)))))
            co_return std::unexpected(m.lastMessage().value_or(L("Saatmine ebaõnnestus", "Sending failed")));

        // The reports arrive while this waits; the part's destructor ends the wait.
        const QPointer<Manager> self(&m);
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
            const auto* rx = self->findUnit(host);
            const Channel* c = rx ? rx->record().channel(index) : nullptr;
            return ShureReadBack::Report{rx ? rx->frequencyReportedAt(channelId) : std::nullopt,
                                         c ? c->frequencyKHz : std::nullopt};
        };
        const std::optional<int> reported =
            co_await ShureReadBack::confirm(wait, sentAt, kHz, ShureReadBack::End::firstReport,
                                            Manager::kConfirmAttempts, Manager::kConfirmIntervalMs, check);
        if (reported)
            co_return qint64(*reported);
        co_return std::unexpected(L("Vastuvõtja ei kinnitanud sagedust 3 s jooksul",
                                    "The receiver did not confirm the frequency within 3 s"));
    }
    /// The channels with a frequency, in display order; none while the family is off.
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override
    {
        if (!OtherSystems::shared().isEnabled(Manager::kKind))
            return {};
        QList<ForeignCarrier> out;
        for (const Channel& c : m_receivers.orderedChannels()) {
            if (!c.frequencyKHz)
                continue;
            ForeignCarrier carrier;
            carrier.id = c.id;
            carrier.system = Manager::kKind;
            carrier.name = c.displayName();
            carrier.kHz = *c.frequencyKHz;
            out.append(carrier);
        }
        return out;
    }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override
    {
        const Manager& m = m_receivers;
        QList<LiveChannelReading> out;
        for (const Channel& c : m.orderedChannels()) {
            const std::optional<Record> d = m.device(c.deviceId);
            LiveChannelReading reading = shureLiveReading(c, d, d ? d->model : QString());
            m.rules().reading(c, reading);
            reading.batteryPercent = c.tx.batteryPercent;
            out.append(reading);
        }
        return out;
    }

private:
    Manager& m_receivers;
    /// The read-backs still waiting, ended with the part.
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
