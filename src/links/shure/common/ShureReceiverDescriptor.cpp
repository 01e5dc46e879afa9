#include "links/shure/common/ShureReceiverDescriptor.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyTexts.h"
#include "links/shure/common/ShureReceiverRecords.h"

ShureReceiverDescriptor::ShureReceiverDescriptor(OtherSystemKind kind, FamilyFacts facts,
                                                 ShureReceiverFacts receivers)
    : FamilyDescriptor(kind, std::move(facts))
    , m_facts(std::move(receivers))
{
}

std::optional<int> ShureReceiverDescriptor::rank(FamilyOrder order) const
{
    switch (order) {
    case FamilyOrder::coordination: return m_facts.coordinationRank;
    case FamilyOrder::liveFeed: return m_facts.liveFeedRank;
    case FamilyOrder::backups: return m_facts.backupsRank;
    case FamilyOrder::planning: return m_facts.planningRank;
    }
    return std::nullopt;
}

QList<FamilyPlannableModel> ShureReceiverDescriptor::plannableModels() const
{
    QList<FamilyPlannableModel> out;
    for (const auto& [model, channels] : m_facts.plannableModels)
        out.append({model, model, model, channels});
    return out;
}

QString ShureReceiverDescriptor::removalText() const
{
    return L(
        QStringLiteral("Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega. "
                       "Seadet ennast ei muudeta. Automaatne otsing seda tagasi ei lisa; uuesti "
                       "kasutamiseks lisa see (") +
            m_facts.addButtonEt + QStringLiteral(")."),
        QStringLiteral("The receiver is removed only from this app’s list, together with all channels. The "
                       "device itself is not changed. Automatic discovery will not add it back; to use it "
                       "again, add it (") +
            m_facts.addButtonEn + QStringLiteral(")."));
}

bool ShureReceiverDescriptor::isLive(const FamilyDevice& device, const QDateTime& now) const
{
    return ShureReceiverRecords::isLive(device, now);
}

QString ShureReceiverDescriptor::receiverName(const FamilyDevice& device) const
{
    // Only spaces and tabs: a receiver's name may end in other spacing it reports.
    const QString name = TextBlanks::spacesAndTabsTrimmed(device.name);
    if (!name.isEmpty())
        return name;
    QString model = TextBlanks::spacesAndTabsTrimmed(device.model);
    if (model.isEmpty())
        model = m_facts.defaultModel(device.channels.size());
    return model + QLatin1Char(' ') + device.id;
}

FamilyCandidate ShureReceiverDescriptor::candidate(const FamilyDevice& device) const
{
    return {device.id, device.id, receiverName(device)};
}

QString ShureReceiverDescriptor::deviceName(const FamilyDevice& device, const QString& fallback) const
{
    Q_UNUSED(fallback);
    return receiverName(device);
}

SessionDevice ShureReceiverDescriptor::sessionDevice(SessionDevice device) const
{
    device.host = device.id;
    device.product = TextBlanks::spacesAndTabsTrimmed(device.product);
    if (device.product.isEmpty())
        device.product = m_facts.defaultModel(device.channels.size());
    return device;
}

std::optional<FamilyRemovalRow>
ShureReceiverDescriptor::removalRow(const QString& id, const std::optional<FamilyDeviceListing>& d) const
{
    const int channels = d && d->channels > 0 ? d->channels : 4;
    return FamilyRemovalRow{d ? d->name : id,
                            QStringList{d && !d->model.isEmpty() ? d->model : m_facts.removalModel,
                                        FamilyTexts::hostPart(id), FamilyTexts::channels(channels)}
                                .join(QStringLiteral(" · "))};
}

std::optional<FamilyLiveReport> ShureReceiverDescriptor::liveReport(const LiveChannelReading& r) const
{
    FamilyLiveReport report;
    report.host = r.deviceId;
    const QString name = r.deviceName.trimmed();
    if (!name.isEmpty()) {
        report.device = name;
    } else {
        QString model = r.model.trimmed();
        if (model.isEmpty())
            model = m_facts.defaultModel(r.deviceChannels);
        report.device = model + u' ' + r.deviceId;
    }
    report.channel = QStringLiteral("CH ") + QString::number(r.index);
    report.onAir = r.transmitter && *r.transmitter != m_facts.unknownTransmitter;
    report.battery = FamilyLiveReport::percentText(r.batteryPercent);
    return report;
}

std::unique_ptr<FamilyDescriptor> shureReceiverDescriptor(OtherSystemKind kind, FamilyFacts facts,
                                                          ShureReceiverFacts receivers)
{
    return std::make_unique<ShureReceiverDescriptor>(kind, std::move(facts), std::move(receivers));
}
