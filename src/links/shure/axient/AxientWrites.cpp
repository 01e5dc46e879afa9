// The Axient manager's own writes: the ShowLink transmitter's settings and
// the band table frequencies are checked against. No write changes a
// record; the receiver's answer does.

#include "links/shure/axient/AxientManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXBandTable.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"

std::optional<AXBand> AxientManager::band(const QString& host) const
{
    const AXReceiver* rx = findUnit(host);
    return rx ? AXBandTable::find(rx->record().band) : std::nullopt;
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
