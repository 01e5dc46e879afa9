#include "ui/families/ulxd/ULXStripState.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/ShureFormat.h"
#include "links/shure/common/ShureReceiverRecords.h"

namespace {

QString levelText(const std::optional<double>& value, const char* unit)
{
    return value ? QString::asprintf("%.0f", *value) + QLatin1String(unit) : QStringLiteral("–");
}

} // namespace

QString ULXStripState::antennaTip(const QString& antenna)
{
    if (antenna == QLatin1String("AX"))
        return L("antenn A", "antenna A");
    if (antenna == QLatin1String("XB"))
        return L("antenn B", "antenna B");
    if (antenna == QLatin1String("AB"))
        return L("antennid A ja B", "antennas A and B");
    if (antenna == QLatin1String("XX"))
        return L("signaali pole", "no signal");
    return QStringLiteral("–");
}

QString ULXStripState::antennaLabel(const QString& antenna)
{
    if (antenna == QLatin1String("AX"))
        return QStringLiteral("A");
    if (antenna == QLatin1String("XB"))
        return QStringLiteral("B");
    if (antenna == QLatin1String("AB"))
        return QStringLiteral("AB");
    return QStringLiteral("RF");
}

QString ULXStripState::heightKey(StripSize size)
{
    return ShureStripParts::heightKey(QStringLiteral("ulxd"), size);
}

ULXStripState ULXStripState::of(const ULXChannel& channel, const std::optional<ULXDevice>& receiver,
                                const QDateTime& now)
{
    ULXStripState s;
    s.title = channel.displayName();
    s.alert = ShureStripParts::alert(channel.warnings(), channel.interference || channel.encryptionWarning);
    s.online = receiver && ShureReceiverRecords::isLive(*receiver, now);
    s.statusTip = ShureStripParts::statusTip(receiver ? receiver->displayName() : channel.deviceId,
                                             channel.index, s.online);
    s.transmitter = channel.tx.type && *channel.tx.type != QLatin1String("UNKN");
    if (s.transmitter)
        s.accessory =
            channel.tx.type->endsWith(u'2') ? QStringLiteral("mic") : QStringLiteral("dot.radiowaves.right");
    s.frequency = channel.frequencyText();
    s.groupChannel = channel.groupChanText();

    s.rf.value = channel.rfDbm;
    s.rf.label = antennaLabel(channel.antenna);
    if (!channel.antenna.isEmpty())
        s.rf.active = channel.antenna != QLatin1String("XX");
    s.rf.tip = L("RF tase ", "RF level ") + levelText(channel.rfDbm, " dBm") + QStringLiteral(" · ") +
               antennaTip(channel.antenna);
    s.audio.value = channel.audioDbfs;
    s.audio.label = QStringLiteral("AF");
    s.audio.tip = QStringLiteral("AF ") + levelText(channel.audioDbfs, " dBFS");
    s.clip = channel.audioDbfs && *channel.audioDbfs > -1.0;

    s.batteryPercent = channel.tx.batteryPercent;
    if (channel.tx.batteryMinutes)
        s.runtime = ShureFormat::hoursMinutes(*channel.tx.batteryMinutes);
    s.mute = channel.mute == true;
    return s;
}
