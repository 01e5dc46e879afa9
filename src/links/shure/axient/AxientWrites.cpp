// The Axient manager's own writes: the ShowLink transmitter's settings and
// the band table frequencies are checked against. No write changes a
// record; the receiver's answer does.

#include "links/shure/axient/AxientManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXBandTable.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXWriteLines.h"

std::optional<AXBand> AxientManager::band(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx ? AXBandTable::find(rx->record().band) : std::nullopt;
}

void AxientManager::slotSet(const AXChannel& channel, AXWriteLines::Slot setting, const QString& value)
{
    const std::optional<std::pair<int, AXSlot>> active = channel.activeSlot();
    if (!active) {
        ToastCenter::shared().show(
            L("ShowLink: saatja pole aktiivselt lingitud (ADX, LINKED.ACTIVE)",
              "ShowLink: the transmitter is not actively linked (ADX, LINKED.ACTIVE)"));
        return;
    }
    (void)m_engine.send(Kind::write, channel.deviceId,
                        AXWriteLines::slotLine(channel.index, active->first, setting, value));
}

void AxientManager::setTxName(const AXChannel& channel, const QString& name)
{
    if (const std::optional<QString> value = AXWriteLines::txNameValue(name))
        slotSet(channel, AXWriteLines::Slot::txName, *value);
}

void AxientManager::setSlotOffset(const AXChannel& channel, int dB)
{
    slotSet(channel, AXWriteLines::Slot::offset, AXWriteLines::offsetValue(dB));
}

void AxientManager::setSlotRfMute(const AXChannel& channel, bool mute)
{
    slotSet(channel, AXWriteLines::Slot::rfOutput, AXWriteLines::rfOutputValue(mute));
}

void AxientManager::setSlotPowerMode(const AXChannel& channel, const QString& mode)
{
    slotSet(channel, AXWriteLines::Slot::powerMode, mode);
}

void AxientManager::setSlotPad(const AXChannel& channel, bool on)
{
    slotSet(channel, AXWriteLines::Slot::inputPad, AXWriteLines::padValue(on));
}

void AxientManager::setSlotPolarity(const AXChannel& channel, bool inverted)
{
    slotSet(channel, AXWriteLines::Slot::polarity, AXWriteLines::polarityValue(inverted));
}

bool AxientManager::setReceiverName(const QString& host, const QString& name)
{
    const std::optional<QString> line = AXWriteLines::receiverNameLine(name);
    return line && m_engine.send(Kind::write, host, *line);
}
