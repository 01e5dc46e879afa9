#include "links/shure/ulxd/ULXDSimulatorCheck.h"
#include "links/shure/ulxd/ULXCheckLines.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/Clock.h"

QStringList ULXDSimulatorCheck::simulatorCheckKeys() const
{
    return ShureReceiverSimulatorCheck::simulatorCheckKeys() << ULXDManager::kBandsKey;
}

QString ULXDSimulatorCheck::addCheckSimulator()
{
    const QString host = ShureReceiverSimulatorCheck::addCheckSimulator();
    // The simulated receiver reports no band the table knows: frequencies are checked against G51.
    if (!host.isEmpty())
        receivers().setManualBand(QStringLiteral("G51"), host);
    return host;
}

QStringList ULXDSimulatorCheck::runSimulatorCheckStep(int step, const QString& host)
{
    ULXDManager& m = receivers();
    QStringList lines;
    if (step == 0) {
        lines.append(ULXCheckLines::device(m.device(host), Clock::shared().now()));
        if (const std::optional<ULXChannel> first = m.channel(host, 1)) {
            lines.append(ULXCheckLines::channel(*first));
            lines.append(ULXCheckLines::meters(*first));
            // 560 MHz lies outside G51.
            writeCheckChannel(*first, 560000);
        }
        // Refused: the simulated receiver does not start with manual encryption.
        m.regenerateKey(host);
        m.setEncryption(host, QStringLiteral("MANUAL"));
        if (m.engine().send(PSMCommandKind::write, host, QStringLiteral("SET HIGH_DENSITY ON")))
            ULXDManager::needsSync();
        m.engine().send(PSMCommandKind::write, host, QStringLiteral("SET AUDIO_SUMMING_MODE 1+2"));
        return lines;
    }
    if (step == 1) {
        // Sent now that the receiver reports manual encryption.
        m.regenerateKey(host);
        return lines;
    }
    if (const std::optional<ULXChannel> first = m.channel(host, 1))
        lines.append(ULXCheckLines::readBack(*first));
    lines.append(ULXCheckLines::settings(m.device(host)));
    lines.append(QStringLiteral("lastMessage=") + m.lastMessage().value_or(QStringLiteral("-")));
    return lines;
}
