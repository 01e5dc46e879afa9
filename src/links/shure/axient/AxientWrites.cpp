// The Axient manager's channel writes: names, frequencies, gain and the
// ShowLink transmitter's settings, their checks and the write guard. No
// write changes a record; the receiver's answer does.

#include "links/shure/axient/AxientManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXBandTable.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureFormat.h"
#include "session/records/PlanWrites.h"

#include <algorithm>

std::optional<QString> AxientManager::writeBlockReason()
{
    return ShureLineEngine::writeBlockReason(OtherSystems::shared(), OtherSystemKind::axient);
}

void AxientManager::refuse(const QString& text)
{
    setLastMessage(text);
    ToastCenter::shared().show(text);
}

void AxientManager::setName(const AXChannel& channel, const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (clean != name.trimmed())
        ToastCenter::shared().show(L("Axient Digitali nimi: kuni 8 lubatud märki",
                                     "Axient Digital name: up to 8 allowed characters"));
    if (clean.isEmpty() || setPlanned(channel, clean, std::nullopt))
        return;
    if (send(Kind::write, channel.deviceId,
             PSMCommand::set(channel.index, QStringLiteral("CHAN_NAME"),
                             PSMCommand::name(clean, PSMCommand::NameStyle::braced))))
        PlanWrites::noteDeviceWrite(OtherSystemKind::axient, channel.deviceId, channel.id, clean,
                                    std::nullopt);
}

std::optional<AXBand> AxientManager::band(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx ? AXBandTable::find(rx->record().band) : std::nullopt;
}

std::optional<QString> AxientManager::frequencyProblem(const AXChannel& channel, qint64 kHz) const
{
    const QString text = ShureFormat::mhz(kHz) + QStringLiteral(" MHz");
    if (kHz % kStepKHz != 0 || kHz < kMinKHz || kHz > kMaxKHz)
        return L("Sagedus pole lubatud: ", "Frequency not allowed: ") + text +
               L(" (samm 25 kHz)", " (25 kHz step)");
    const std::optional<AXBand> b = band(channel.deviceId);
    if (!b || b->contains(int(kHz)))
        return std::nullopt;
    return text + L(" on väljaspool riba ", " is outside band ") + b->code + QStringLiteral(" (") +
           b->rangeText() + u')';
}

void AxientManager::setFrequency(const AXChannel& channel, qint64 kHz)
{
    if (const std::optional<QString> problem = frequencyProblem(channel, kHz)) {
        refuse(*problem);
        return;
    }
    if (setPlanned(channel, std::nullopt, int(kHz)))
        return;
    if (send(Kind::write, channel.deviceId,
             PSMCommand::set(channel.index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(int(kHz)))))
        PlanWrites::noteDeviceWrite(OtherSystemKind::axient, channel.deviceId, channel.id, std::nullopt, kHz);
}

void AxientManager::setGain(const AXChannel& channel, int dB)
{
    const int wire = std::clamp(dB, -18, 42) + 18;
    (void)send(Kind::write, channel.deviceId,
               PSMCommand::set(channel.index, QStringLiteral("AUDIO_GAIN"), QString::asprintf("%03d", wire)));
}

void AxientManager::slotSet(const AXChannel& channel, const QString& key, const QString& value)
{
    const std::optional<std::pair<int, AXSlot>> active = channel.activeSlot();
    if (!active) {
        ToastCenter::shared().show(
            L("ShowLink: saatja pole aktiivselt lingitud (ADX, LINKED.ACTIVE)",
              "ShowLink: the transmitter is not actively linked (ADX, LINKED.ACTIVE)"));
        return;
    }
    (void)send(Kind::write, channel.deviceId,
               PSMCommand::set(channel.index, key, QString::number(active->first) + u' ' + value));
}

void AxientManager::setTxName(const AXChannel& channel, const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (!clean.isEmpty())
        slotSet(channel, QStringLiteral("SLOT_TX_DEVICE_ID"),
                PSMCommand::name(clean, PSMCommand::NameStyle::braced));
}

void AxientManager::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<AXChannel> c = channel(withoutFamilyPrefix(channelId, u"axient")))
        setName(*c, name);
}

void AxientManager::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<AXChannel> c = channel(withoutFamilyPrefix(channelId, u"axient")))
        setFrequency(*c, kHz);
}
