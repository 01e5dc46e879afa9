#include "support/AxientTestKit.h"

bool AxientTestKit::settled(const AxientManager& manager, const QString& host)
{
    const std::optional<AXDevice> device = manager.state(host);
    return device && device->connected && !device->deviceName.isEmpty() && !device->channels.isEmpty() &&
           !device->channels.last().antennas.isEmpty();
}

QStringList AxientTestKit::sentSets(const AxientManager& manager, const QString& host)
{
    const QString marker = u' ' + host + QStringLiteral(" → < ");
    QStringList out;
    for (const QString& line : manager.log()) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0)
            continue;
        QString command = line.mid(at + marker.size());
        command.chop(command.endsWith(QLatin1String(" >")) ? 2 : 0);
        if (command.startsWith(QLatin1String("SET ")) && !command.contains(QLatin1String("METER_RATE")))
            out.append(command);
    }
    return out;
}
