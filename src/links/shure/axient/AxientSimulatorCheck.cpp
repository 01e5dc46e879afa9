#include "links/shure/axient/AxientSimulatorCheck.h"
#include "links/shure/axient/AXCheckLines.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/Clock.h"

QStringList AxientSimulatorCheck::runSimulatorCheckStep(int step, const QString& host)
{
    AxientManager& m = receivers();
    QStringList lines;
    if (step == 0) {
        lines.append(AXCheckLines::device(m.device(host), Clock::shared().now()));
        if (const std::optional<AXChannel> first = m.channel(host, 1)) {
            lines.append(AXCheckLines::channel(*first));
            lines.append(AXCheckLines::meters(*first));
            // 650 MHz lies outside the simulated band.
            writeCheckChannel(*first, 650000);
            m.setTxName(*first, QStringLiteral("VoxTX"));
            m.setSlotPowerMode(*first, QStringLiteral("LOW"));
        }
        // Channel 2 has no linked ShowLink transmitter: a notice, nothing sent.
        if (const std::optional<AXChannel> second = m.channel(host, 2))
            m.setTxName(*second, QStringLiteral("NoLink"));
        return lines;
    }
    if (const std::optional<AXChannel> first = m.channel(host, 1)) {
        lines.append(AXCheckLines::slotName(*first));
        lines.append(AXCheckLines::readBack(*first));
    }
    lines.append(QStringLiteral("lastMessage=") + m.lastMessage().value_or(QStringLiteral("-")));
    return lines;
}
