#include "links/shure/psm1000/PSMCoordination.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureLiveReading.h"
#include "links/shure/common/ShureReadBack.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "records/coordination/CoordChannel.h"

#include <QPointer>

namespace {

/// The name trimmed of blanks (not line breaks), else "CH <n>".
QString psmCarrierName(const PSMChannel& channel)
{
    QString name = channel.name;
    qsizetype start = 0;
    qsizetype end = name.size();
    const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    while (start < end && blank(name[start]))
        ++start;
    while (end > start && blank(name[end - 1]))
        --end;
    name = name.mid(start, end - start);
    return name.isEmpty() ? QStringLiteral("CH ") + QString::number(channel.index) : name;
}

bool psmOnline()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::psm1000) &&
           systems.access(OtherSystemKind::psm1000) == SystemAccess::online;
}

} // namespace

PSMCoordination::PSMCoordination(PSM1000Manager& psm)
    : m_psm(psm)
{
}

PSMCoordination::~PSMCoordination()
{
    cancelWaits();
}

void PSMCoordination::cancelWaits()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

QList<LiveChannelReading> PSMCoordination::liveChannels() const
{
    QList<LiveChannelReading> out;
    for (const PSMChannel& c : m_psm.channelOrder().ordered()) {
        LiveChannelReading reading =
            shureLiveReading(c, m_psm.device(c.deviceId), m_psm.plan().product(c.deviceId));
        reading.rfMuted = c.rfMute;
        out.append(reading);
    }
    return out;
}

bool PSMCoordination::fresh(const QString& host) const
{
    const PSMTransmitter* tx = m_psm.transmitter(host);
    return tx && tx->record().connected && tx->record().lastSeen &&
           tx->record().lastSeen->msecsTo(Clock::shared().now()) < PSM1000Manager::kSilenceMs;
}

QList<CoordChannel> PSMCoordination::coordinationChannels() const
{
    const bool online = psmOnline();
    QList<CoordChannel> out;
    for (const PSMChannel& c : m_psm.channelOrder().ordered()) {
        CoordChannel channel;
        channel.id = QStringLiteral("psm1000/") + c.id;
        channel.system = OtherSystemKind::psm1000;
        channel.technology = CoordTechnology::analogFM;
        channel.name = psmCarrierName(c);
        if (c.frequencyKHz)
            channel.currentKHz = *c.frequencyKHz;
        const PSMBandRules::TuningRange range = m_psm.bandRules().tuningRange(c);
        channel.tuningMinKHz = range.minKHz;
        channel.tuningMaxKHz = range.maxKHz;
        channel.stepKHz = PSMBandRules::kStepKHz;
        channel.writable = online && fresh(c.deviceId);
        channel.rule.note = L("Shure PSM 1000: analoog-FM – vahe ja IMD 3./5. järk (üldreegel)",
                              "Shure PSM 1000: analogue FM – spacing and 3rd/5th order IMD (general rule)");
        out.append(channel);
    }
    return out;
}

QList<ForeignCarrier> PSMCoordination::foreignCarriers() const
{
    if (!OtherSystems::shared().isEnabled(OtherSystemKind::psm1000))
        return {};
    QList<ForeignCarrier> out;
    for (const QString& host : m_psm.hosts()) {
        const PSMTransmitter* tx = m_psm.transmitter(host);
        if (!tx)
            continue;
        const PSMDevice* record = &tx->record();
        for (const PSMChannel& c : record->channels) {
            if (!c.frequencyKHz)
                continue;
            ForeignCarrier carrier;
            carrier.id = c.id;
            carrier.system = OtherSystemKind::psm1000;
            carrier.name = psmCarrierName(c);
            if (!record->deviceName.isEmpty())
                carrier.name += QStringLiteral(" (") + record->deviceName + u')';
            carrier.kHz = *c.frequencyKHz;
            if (record->connected && c.rfMute)
                carrier.onAir = !*c.rfMute;
            out.append(carrier);
        }
    }
    return out;
}

QCoro::Task<FamilyCoordinationRole::DeployResult> PSMCoordination::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"psm1000");
    if (!psmOnline())
        co_return std::unexpected(*PSM1000Manager::writeBlockReason());
    const std::optional<PSMChannel> target = m_psm.stateChannel(channelId);
    if (!target)
        co_return std::unexpected(L("PSM 1000 kanalit ei leitud", "PSM 1000 channel not found"));
    const QString host = target->deviceId;
    if (!fresh(host))
        co_return std::unexpected(m_psm.notConnectedText(host));
    if (!PSMBandRules::onGrid(kHz))
        co_return std::unexpected(L("Sagedus pole lubatud (470–960 MHz, samm 25 kHz)",
                                    "Frequency not allowed (470–960 MHz, 25 kHz step)"));
    if (const std::optional<PSMBand> b = m_psm.bandRules().band(host); b && !PSMBandRules::holds(*b, kHz))
        co_return std::unexpected(L("Sagedus on väljaspool riba ", "Frequency is outside band ") + b->code +
                                  QStringLiteral(" (") + b->rangeText() + u')');

    const QDateTime sentAt = Clock::shared().now();
    m_psm.channelWrites().expectOwnFrequencyChange(channelId);
    if (!m_psm.channelWrites().write(host, target->index, QStringLiteral("FREQUENCY"),
                                     PSMCommand::frequency(int(kHz)),
                                     {QStringLiteral("FREQUENCY"), QStringLiteral("GROUP_CHAN")}))
        co_return std::unexpected(m_psm.lastMessage().value_or(L("Saatmine ebaõnnestus", "Sending failed")));

    // The reports arrive while this waits; the manager's destructor ends the wait.
    const QPointer<PSM1000Manager> self(&m_psm);
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    // A named function, not a temporary: GCC 12 destroys a temporary handed
    // to a coroutine's by-value parameter twice.
    const std::function<std::optional<ShureReadBack::Report>()> check =
        [self, host, channelId]() -> std::optional<ShureReadBack::Report> {
        if (!self)
            return std::nullopt;
        // Looked up afresh: the transmitter may have been removed meanwhile.
        const PSMTransmitter* tx = self->transmitter(host);
        const std::optional<PSMChannel> now = self->stateChannel(channelId);
        return ShureReadBack::Report{tx ? tx->frequencyReportedAt(channelId) : std::nullopt,
                                     now ? now->frequencyKHz : std::nullopt};
    };
    const std::optional<int> reported = co_await ShureReadBack::confirm(
        wait, sentAt, kHz, ShureReadBack::End::wantedFrequency, kConfirmAttempts, kConfirmIntervalMs, check);
    if (reported)
        co_return qint64(*reported);
    co_return std::unexpected(L("Saatja ei kinnitanud sagedust 3 s jooksul",
                                "The transmitter did not confirm the frequency within 3 s"));
}
