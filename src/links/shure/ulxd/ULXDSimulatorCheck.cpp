#include "links/shure/ulxd/ULXCheckLines.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/Clock.h"

QStringList ULXDManager::simulatorCheckKeys() const
{
    return ShureReceiverManager::simulatorCheckKeys() << kBandsKey;
}

QString ULXDManager::addCheckSimulator()
{
    const QString host = ShureReceiverManager::addCheckSimulator();
    // The simulated receiver reports no band the table knows: frequencies are checked against G51.
    if (!host.isEmpty())
        setManualBand(QStringLiteral("G51"), host);
    return host;
}

QStringList ULXDManager::runSimulatorCheckStep(int step, const QString& host)
{
    QStringList lines;
    if (step == 0) {
        lines.append(ULXCheckLines::device(device(host), Clock::shared().now()));
        if (const std::optional<ULXChannel> first = channel(host, 1)) {
            lines.append(ULXCheckLines::channel(*first));
            lines.append(ULXCheckLines::meters(*first));
            // 560 MHz lies outside G51.
            writeCheckChannel(*first, 560000);
        }
        // Refused: the simulated receiver does not start with manual encryption.
        regenerateKey(host);
        setEncryption(host, QStringLiteral("MANUAL"));
        if (send(Kind::write, host, QStringLiteral("SET HIGH_DENSITY ON")))
            needsSync();
        send(Kind::write, host, QStringLiteral("SET AUDIO_SUMMING_MODE 1+2"));
        return lines;
    }
    if (step == 1) {
        // Sent now that the receiver reports manual encryption.
        regenerateKey(host);
        return lines;
    }
    if (const std::optional<ULXChannel> first = channel(host, 1))
        lines.append(ULXCheckLines::readBack(*first));
    lines.append(ULXCheckLines::settings(device(host)));
    lines.append(QStringLiteral("lastMessage=") + lastMessage().value_or(QStringLiteral("-")));
    return lines;
}
