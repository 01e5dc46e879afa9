#include "foundation/kit/NetworkStatsText.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace NetworkStatsText {

std::optional<double> latencyMs(const NetworkStationInfo& station, const QMap<QString, double>& lastLatency)
{
    if (!station.connected || station.offline)
        return std::nullopt;
    const auto it = lastLatency.constFind(station.host);
    if (it == lastLatency.constEnd())
        return std::nullopt;
    return *it;
}

QString ratePair(std::optional<double> down, std::optional<double> up)
{
    return QStringLiteral("↓ ") + NetworkStats::rateText(down) + QStringLiteral("  ↑ ") +
           NetworkStats::rateText(up);
}

QString indicatorLine(double appDown, double appUp, std::optional<double> ifDown, std::optional<double> ifUp,
                      std::optional<double> latency)
{
    QString line = ratePair(ifDown.value_or(appDown), ifUp.value_or(appUp));
    if (latency && std::isfinite(*latency))
        line += QStringLiteral(" · ") + milliseconds(latency);
    return line;
}

QString milliseconds(std::optional<double> ms)
{
    if (!ms || !std::isfinite(*ms))
        return QStringLiteral("–");
    return QString::number(std::round(*ms), 'f', 0) + QStringLiteral(" ms");
}

QString indicatorTip(const std::optional<MacInterfaceInfo>& iface)
{
    const QString name = iface ? iface->name : QStringLiteral("–");
    return L("Mac-i võrguliidese (", "Traffic on the Mac's network interface (") + name +
           L(") liiklus ja baasjaama vastamisaeg. Klõps näitab graafikuid: programmi liiklus sihtide kaupa, "
             "liidese liiklus, vastamisaeg ja baasjaama portide olek",
             ") and base station response time. Click for charts: app traffic per target, interface traffic, "
             "response time and base station port status");
}

QString interfaceText(const std::optional<MacInterfaceInfo>& iface)
{
    if (!iface)
        return QStringLiteral("–");
    return iface->name + QStringLiteral(" · ") + iface->address;
}

qint64 reconnects(qint64 streamOpens)
{
    return streamOpens > 1 ? streamOpens - 1 : 0;
}

bool showsStationRows(const NetworkStationInfo& station)
{
    return !station.offline && !station.host.isEmpty();
}

QString portName(const QString& name)
{
    if (name == QLatin1String("DantePrimary"))
        return QStringLiteral("Dante Primary");
    if (name == QLatin1String("DanteSecondary"))
        return QStringLiteral("Dante Secondary");
    return name;
}

QString byteCount(qint64 bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    const double kb = bytes / 1024.0;
    if (kb < 1024)
        return QString::number(std::round(kb), 'f', 0) + QStringLiteral(" KB");
    const double mb = kb / 1024.0;
    if (mb < 1024)
        return QString::number(mb, 'f', 1) + QStringLiteral(" MB");
    return QString::number(mb / 1024.0, 'f', 2) + QStringLiteral(" GB");
}

} // namespace NetworkStatsText
