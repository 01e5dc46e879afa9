#include "links/shure/common/ShureReceiverDescriptor.h"

#include "links/family/FamilyTexts.h"
#include "links/shure/common/ShureReceiverRecords.h"

namespace {

/// Only blanks and tabs count: a receiver's name may end in other spacing it reports.
QString trimmedBlanksAndTabs(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

bool ShureReceiverDescriptor::isLive(const FamilyDevice& device, const QDateTime& now) const
{
    return ShureReceiverRecords::isLive(device, now);
}

QString ShureReceiverDescriptor::receiverName(const FamilyDevice& device) const
{
    const QString name = trimmedBlanksAndTabs(device.name);
    if (!name.isEmpty())
        return name;
    QString model = trimmedBlanksAndTabs(device.model);
    if (model.isEmpty())
        model = defaultModel(device.channels.size());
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
    device.product = trimmedBlanksAndTabs(device.product);
    if (device.product.isEmpty())
        device.product = defaultModel(device.channels.size());
    return device;
}

std::optional<FamilyRemovalRow>
ShureReceiverDescriptor::removalRow(const QString& id, const std::optional<FamilyDeviceListing>& d) const
{
    const int channels = d && d->channels > 0 ? d->channels : 4;
    return FamilyRemovalRow{d ? d->name : id,
                            QStringList{d && !d->model.isEmpty() ? d->model : removalModel(),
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
            model = defaultModel(r.deviceChannels);
        report.device = model + u' ' + r.deviceId;
    }
    report.channel = QStringLiteral("CH ") + QString::number(r.index);
    report.onAir = r.transmitter && *r.transmitter != unknownTransmitter();
    report.battery = FamilyLiveReport::percentText(r.batteryPercent);
    return report;
}
