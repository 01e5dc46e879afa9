#include "links/shure/ulxd/ULXRecords.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/common/ShureReceiverChannels.h"

// ---- channel ---------------------------------------------------------------------------------

QString ULXChannel::displayName() const
{
    return ShureReceiverChannels::displayName(PSMParse::trimBlanks(name), index);
}

QString ULXChannel::frequencyText() const
{
    return ShureReceiverChannels::frequencyText(frequencyKHz);
}

std::optional<QString> ULXChannel::groupChanText() const
{
    if (!groupChan || groupChan->contains(QLatin1String("--")))
        return std::nullopt;
    const QStringList pieces = groupChan->split(u',', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return groupChan;
    return u'G' + PSMParse::trimBlanks(pieces[0]) + QStringLiteral(" · Ch") + PSMParse::trimBlanks(pieces[1]);
}

QStringList ULXChannel::warnings() const
{
    QStringList out;
    if (interference)
        out.append(L("Häired", "Interference"));
    if (encryptionWarning)
        out.append(L("Krüpteeringu võti ei sobi (IR sünk)", "Encryption key mismatch (IR sync)"));
    if (tx.type.value_or(QStringLiteral("UNKN")) == QLatin1String("UNKN"))
        return out;
    if (tx.batteryBars && *tx.batteryBars <= 1)
        out.append(L("Aku tühjenemas", "Battery low"));
    if (tx.batteryMinutes == -1)
        out.append(L("Aku side viga", "Battery communication error"));
    if (tx.muted == QLatin1String("ON"))
        out.append(L("Saatja vaigistatud", "Transmitter muted"));
    return out;
}

bool ULXChannel::clearMeters()
{
    const bool had = rfDbm || audioDbfs || meterAt || !antenna.isEmpty();
    rfDbm.reset();
    audioDbfs.reset();
    meterAt.reset();
    antenna.clear();
    return had;
}

// ---- receiver --------------------------------------------------------------------------------

ULXDevice::ULXDevice(const QString& host, int channelCount)
    : id(host)
    , channels(ShureReceiverChannels::make<ULXChannel>(host, channelCount))
{
}

ULXChannel ULXDevice::makeChannel(const QString& host, int index)
{
    return ShureReceiverChannels::makeOne<ULXChannel>(host, index);
}

QString ULXDevice::productLabel() const
{
    const QString trimmed = PSMParse::trimBlanks(model);
    if (!trimmed.isEmpty())
        return trimmed;
    return channels.size() == 4   ? QStringLiteral("ULXD4Q")
           : channels.size() == 2 ? QStringLiteral("ULXD4D")
                                  : QStringLiteral("ULXD4");
}

QString ULXDevice::displayName() const
{
    const QString trimmed = PSMParse::trimBlanks(deviceName);
    return trimmed.isEmpty() ? productLabel() + u' ' + id : trimmed;
}

ULXChannel* ULXDevice::channel(int index)
{
    return ShureReceiverChannels::find(channels, index);
}

const ULXChannel* ULXDevice::channel(int index) const
{
    return ShureReceiverChannels::find(channels, index);
}

namespace ULXProtocol {

int channelCount(const QString& model)
{
    const QString upper = model.toUpper();
    if (upper.contains(QLatin1String("4Q")))
        return 4;
    return upper.contains(QLatin1String("4D")) ? 2 : 1;
}

} // namespace ULXProtocol
