#include "zadezavu/shell/pairing/PairingRules.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/operations/RFChannelWrites.h"

#include <algorithm>
#include <limits>

namespace {

QString pairingText(const MobileDevice& device, const char* key)
{
    const std::optional<JSONValue> value = device.json[key];
    return value ? value->stringValue().value_or(QString()) : QString();
}

QString antennaName(const Antenna& antenna)
{
    return antenna.id.toUpper();
}

QStringList channelBindings(const QStringList& bindings)
{
    QStringList channels;
    for (const QString& binding : bindings)
        if (binding.startsWith(QLatin1String("RfChannel")))
            channels.append(binding);
    return channels;
}

} // namespace

namespace PairingRules {

QString rowTitle(const MobileDevice& device)
{
    const QString serial = pairingText(device, "serial");
    return device.type() + QStringLiteral(" · SN ") + (serial.isEmpty() ? QStringLiteral("?") : serial);
}

QString deviceLabel(const MobileDevice& device)
{
    return device.type() + u' ' + pairingText(device, "serial");
}

QString serialLine(const MobileDevice& device)
{
    const QString serial = pairingText(device, "serial");
    return QStringLiteral("SN ") + (serial.isEmpty() ? QStringLiteral("?") : serial);
}

QString frequencyRange(const MobileDevice& device)
{
    return pairingText(device, "frequencyRange");
}

QString pairedKey(const MobileDevice& device)
{
    const QString serial = pairingText(device, "serial");
    return serial.isEmpty() ? QStringLiteral("uid:") + QString::number(device.id) : serial;
}

QString remaining(qint64 secondsLeft)
{
    const qint64 left = std::max<qint64>(0, secondsLeft);
    const QString clock = QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QChar(u'0'));
    return L("%1 pärast", "in %1").arg(clock);
}

QString channelNumbers(const QStringList& bindings)
{
    QStringList numbers;
    for (const QString& binding : bindings) {
        const QString rest = binding.mid(9); // after "RfChannel"
        bool ok = false;
        const qint64 id = rest.toLongLong(&ok);
        // Only plain decimal digits name a channel ("+1" or " 1" do not).
        if (rest.isEmpty() || !ok || id < 0 || id >= std::numeric_limits<qint64>::max() ||
            std::any_of(rest.cbegin(), rest.cend(), [](QChar c) { return !c.isDigit(); }))
            continue;
        const QString number = QString::number(id + 1);
        if (!numbers.contains(number))
            numbers.append(number);
    }
    return numbers.join(QStringLiteral(", "));
}

bool antennaDown(const QString& state)
{
    return state == QLatin1String("Unconnected") || state == QLatin1String("Error") ||
           state == QLatin1String("?");
}

QList<PairingIssue> issues(const QList<Antenna>& antennas, const QList<RFChannel>& channels)
{
    QList<PairingIssue> list;
    if (!antennas.isEmpty()) {
        const bool transmitting = std::any_of(antennas.cbegin(), antennas.cend(), [](const Antenna& a) {
            return !antennaDown(a.state()) && !channelBindings(a.bindings()).isEmpty();
        });
        if (!transmitting)
            list.append(
                {QStringLiteral("noAntenna"),
                 L("Antennid pole saatel – kõik antennid on Off või skaneerimisel. Seadmed ei leia "
                   "baasjaama.",
                   "No antenna is transmitting – all antennas are Off or scanning. Devices cannot find "
                   "the base station."),
                 L("Lülita RF Configuration vaates vähemalt üks antenn (A–D) RF Channelile.",
                   "In RF Configuration, switch at least one antenna (A–D) on for an RF Channel."),
                 true, PairingIssue::Fix::openRF, 0, QString()});
        for (const Antenna& antenna : antennas) {
            const QStringList bindings = antenna.bindings();
            const QStringList rf = channelBindings(bindings);
            const QString name = antennaName(antenna);
            if (antennaDown(antenna.state()) && !rf.isEmpty()) {
                const QString numbers = channelNumbers(rf);
                list.append({QStringLiteral("unconnected.") + antenna.id,
                             L("Antenn %1 on seotud RF Channel %2-ga, kuid pole ühendatud",
                               "Antenna %1 is assigned to RF Channel %2 but is not connected")
                                 .arg(name, numbers),
                             L("Kontrolli antenni kaablit ja toidet; see antenn ei saada.",
                               "Check the antenna cable and power; this antenna does not transmit."),
                             false, PairingIssue::Fix::openRF, 0, QString()});
            } else if (!antennaDown(antenna.state()) && bindings.contains(QStringLiteral("Scan"))) {
                list.append(
                    {QStringLiteral("scan.") + antenna.id,
                     L("Antenn %1 on skaneerimisel – see ei saada",
                       "Antenna %1 is scanning – it does not transmit")
                         .arg(name),
                     L("Skaneeriv antenn on RF Channelitest lahti. Lõpeta skaneerimine, et antenn saadaks "
                       "uuesti.",
                       "A scanning antenna is detached from the RF Channels. Stop scanning so the antenna "
                       "transmits again."),
                     false, PairingIssue::Fix::stopScan, 0, antenna.id});
            }
        }
    }
    const bool anyActive = std::any_of(channels.cbegin(), channels.cend(), [](const RFChannel& channel) {
        return channel.rfState() == QLatin1String("RfActive");
    });
    for (const RFChannel& channel : channels) {
        const QString state = channel.rfState();
        if (state == QLatin1String("RfActive") || state == QLatin1String("?"))
            continue;
        const QString number = QString::number(channel.id + 1);
        list.append(
            {QStringLiteral("muted.") + QString::number(channel.id),
             L("RF Channel %1 on Muted – baasjaam ei saada",
               "RF Channel %1 is Muted – the base station does not transmit")
                 .arg(number),
             L("Muted kanalil seadmed baasjaama ei leia. Lülita kanal Active.",
               "Devices cannot find the base station on a Muted channel. Switch the channel to Active."),
             !anyActive, PairingIssue::Fix::unmute, channel.id, QString()});
    }
    return list;
}

QString unmuteTitle(qint64 channelId)
{
    return L("Lülitada RF Channel %1 sisse (Active)?", "Switch RF Channel %1 on (Active)?")
        .arg(QString::number(channelId + 1));
}

JSONValue unmuteBody(qint64 channelId)
{
    return RFChannelWrites::switchOnBody(channelId);
}

} // namespace PairingRules
