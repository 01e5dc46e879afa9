#include "links/shure/axient/AXCheckLines.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/Clock.h"

namespace {

/// Channel `index` of the receiver at `host` as published now.
std::optional<AXChannel> axientCheckChannel(const AxientManager& manager, const QString& host, int index)
{
    const std::optional<AXDevice> device = manager.device(host);
    const AXChannel* channel = device ? device->channel(index) : nullptr;
    return channel ? std::optional(*channel) : std::nullopt;
}

} // namespace

QStringList AxientManager::runSimulatorCheckStep(int step, const QString& host)
{
    QStringList lines;
    if (step == 0) {
        lines.append(AXCheckLines::device(device(host), Clock::shared().now()));
        if (const std::optional<AXChannel> first = axientCheckChannel(*this, host, 1)) {
            lines.append(AXCheckLines::channel(*first));
            lines.append(AXCheckLines::meters(*first));
            setName(*first, QStringLiteral("Lead Vox!"));
            setFrequency(*first, 650000); // outside the simulated band: refused with the band message
            setFrequency(*first, 512350);
            setGain(*first, 7);
            send(PSMCommandKind::write, first->deviceId,
                 QStringLiteral("SET ") + QString::number(first->index) + QStringLiteral(" AUDIO_MUTE ON"));
            setTxName(*first, QStringLiteral("VoxTX"));
            setSlotPowerMode(*first, QStringLiteral("LOW"));
        }
        // Channel 2 has no linked ShowLink transmitter: a notice, nothing sent.
        if (const std::optional<AXChannel> second = axientCheckChannel(*this, host, 2))
            setTxName(*second, QStringLiteral("NoLink"));
        return lines;
    }
    if (const std::optional<AXChannel> first = axientCheckChannel(*this, host, 1)) {
        lines.append(AXCheckLines::slotName(*first));
        lines.append(AXCheckLines::readBack(*first));
    }
    lines.append(QStringLiteral("lastMessage=") + lastMessage().value_or(QStringLiteral("-")));
    return lines;
}
