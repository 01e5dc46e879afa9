// The ULX-D manager's settings writes: channel names, frequencies, group
// and channel, gain, the receiver's name, encryption and a new key, their
// checks and the bands they are checked against. No write changes a
// record; the receiver's answer does.

#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/common/ShureFormat.h"
#include "links/shure/ulxd/ULXBands.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "platform/UserDefaults.h"
#include "session/records/PlanWrites.h"

#include <algorithm>

void ULXDManager::refuse(const QString& text)
{
    setLastMessage(text);
    ToastCenter::shared().show(text);
}

bool ULXDManager::plannedOnly(const QString& id) const
{
    if (const ULXReceiver* rx = findUnit(id); rx && rx->record().connected)
        return false;
    return m_placeholders.planned(id).has_value();
}

bool ULXDManager::setPlanned(const ULXChannel& channel, const std::optional<QString>& name,
                             std::optional<qint64> kHz)
{
    if (!plannedOnly(channel.deviceId))
        return false;
    const std::optional<SessionDevice> planned = m_placeholders.planned(channel.deviceId);
    PlanWrites::setPlanned(OtherSystemKind::ulxd, channel.deviceId, channel.deviceId,
                           planned ? planned->product : QStringLiteral("ULXD4Q"), channel.id, channel.index,
                           name, kHz);
    return true;
}

void ULXDManager::setName(const ULXChannel& channel, const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (clean != PSMParse::trimBlanks(name))
        ToastCenter::shared().show(
            L("ULX-D nimi: kuni 8 lubatud märki", "ULX-D name: up to 8 allowed characters"));
    if (clean.isEmpty() || setPlanned(channel, clean, std::nullopt))
        return;
    if (send(Kind::write, channel.deviceId,
             PSMCommand::set(channel.index, QStringLiteral("CHAN_NAME"),
                             PSMCommand::name(clean, PSMCommand::NameStyle::braced))))
        PlanWrites::noteDeviceWrite(OtherSystemKind::ulxd, channel.deviceId, channel.id, clean, std::nullopt);
}

std::optional<AXBand> ULXDManager::band(const QString& id) const
{
    // The reported band wins over one chosen by hand.
    if (const ULXReceiver* rx = findUnit(id)) {
        if (std::optional<AXBand> reported = ULXBands::find(rx->record().band))
            return reported;
    }
    const auto chosen = m_manualBands.constFind(id);
    return chosen == m_manualBands.cend() ? std::nullopt : ULXBands::find(*chosen);
}

void ULXDManager::setManualBand(const std::optional<QString>& code, const QString& id)
{
    if (code)
        m_manualBands.insert(id, *code);
    else
        m_manualBands.remove(id);
    QVariantMap stored;
    for (auto it = m_manualBands.cbegin(); it != m_manualBands.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kBandsKey, stored);
    Q_EMIT changed();
}

std::optional<QString> ULXDManager::frequencyProblem(const ULXChannel& channel, qint64 kHz) const
{
    const QString text = ShureFormat::mhz(kHz) + QStringLiteral(" MHz");
    if (kHz % kStepKHz != 0 || kHz < kWriteMinKHz || kHz > kWriteMaxKHz)
        return L("Sagedus pole lubatud: ", "Frequency not allowed: ") + text +
               L(" (samm 25 kHz)", " (25 kHz step)");
    const std::optional<AXBand> b = band(channel.deviceId);
    if (!b || b->contains(int(kHz)))
        return std::nullopt;
    return text + L(" on väljaspool riba ", " is outside band ") + b->code + QStringLiteral(" (") +
           b->rangeText() + u')';
}

void ULXDManager::setFrequency(const ULXChannel& channel, qint64 kHz)
{
    if (const std::optional<QString> problem = frequencyProblem(channel, kHz)) {
        refuse(*problem);
        return;
    }
    if (setPlanned(channel, std::nullopt, kHz))
        return;
    if (send(Kind::write, channel.deviceId,
             PSMCommand::set(channel.index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(int(kHz)))))
        PlanWrites::noteDeviceWrite(OtherSystemKind::ulxd, channel.deviceId, channel.id, std::nullopt, kHz);
}

void ULXDManager::setGroupChannel(const ULXChannel& channel, int group, int number)
{
    if (group < 1 || group > 99 || number < 1 || number > 99) {
        ToastCenter::shared().show(L("Grupp ja kanal peavad olema 1…99", "Group and channel must be 1…99"));
        return;
    }
    (void)send(Kind::write, channel.deviceId,
               PSMCommand::set(channel.index, QStringLiteral("GROUP_CHAN"),
                               PSMCommand::groupChannel(group, number)));
}

void ULXDManager::setGain(const ULXChannel& channel, int dB)
{
    const int wire = std::clamp(dB, -18, 42) + 18;
    (void)send(Kind::write, channel.deviceId,
               PSMCommand::set(channel.index, QStringLiteral("AUDIO_GAIN"), QString::asprintf("%03d", wire)));
}

void ULXDManager::setDeviceName(const QString& host, const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (!clean.isEmpty())
        (void)send(Kind::write, host,
                   PSMCommand::set(QStringLiteral("DEVICE_ID"),
                                   PSMCommand::name(clean, PSMCommand::NameStyle::braced)));
}

void ULXDManager::setEncryption(const QString& host, const QString& mode)
{
    if (mode != QLatin1String("OFF") && mode != QLatin1String("AUTO") && mode != QLatin1String("MANUAL"))
        return;
    if (send(Kind::write, host, PSMCommand::set(QStringLiteral("ENCRYPTION"), mode)))
        needsSync();
}

void ULXDManager::regenerateKey(const QString& host)
{
    const ULXReceiver* rx = findUnit(host);
    if (!rx || rx->record().encryption != QLatin1String("MANUAL")) {
        ToastCenter::shared().show(L("Võtme uuendamiseks vali krüpteerimine MANUAL",
                                     "To regenerate the key choose encryption MANUAL"));
        return;
    }
    (void)send(Kind::write, host,
               PSMCommand::set(QStringLiteral("ENCRYPTION_REGENERATE_KEY"), QStringLiteral("REQUESTED")));
}

void ULXDManager::needsSync()
{
    ToastCenter::shared().show(L("Sünkroniseeri saatjad IR-ga, et muudatus jõuaks saatjasse",
                                 "IR sync the transmitters so the change reaches them"));
}

void ULXDManager::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<ULXChannel> c = channel(withoutFamilyPrefix(channelId, u"ulxd")))
        setName(*c, name);
}

void ULXDManager::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<ULXChannel> c = channel(withoutFamilyPrefix(channelId, u"ulxd")))
        setFrequency(*c, kHz);
}
