#pragma once

#include "foundation/net/NetworkStats.h"
#include "platform/Clock.h" // completes the timer type NetworkStats holds

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// One network port of a base station as the statistics view lists it.
struct StationPort
{
    QString name;      ///< "Control", "DantePrimary", …
    QString linkLabel; ///< "1Gbps", "Link Down" or "–"
    QString address;   ///< dotted IPv4, may be empty
    bool linkUp = false;
    friend bool operator==(const StationPort&, const StationPort&) = default;
};

/// What the network indicator needs to know of the station being shown.
struct NetworkStationInfo
{
    QString host; ///< empty when the tab has none
    bool connected = false;
    bool offline = false; ///< a simulated station: no response time at all
    QList<StationPort> ports;
    friend bool operator==(const NetworkStationInfo&, const NetworkStationInfo&) = default;
};

/// The texts of the network indicator and the statistics view, free of
/// widgets. Built in the current language at every call.
namespace NetworkStatsText {

/// The newest response time of the station's host, only while it is
/// connected and not offline.
[[nodiscard]] std::optional<double> latencyMs(const NetworkStationInfo& station,
                                              const QMap<QString, double>& lastLatency);
/// "↓ 1.5 MB/s  ↑ 12 kB/s · 8 ms": interface rates once known, else the
/// application's own; the response time in whole ms when given.
[[nodiscard]] QString indicatorLine(double appDown, double appUp, std::optional<double> ifDown,
                                    std::optional<double> ifUp, std::optional<double> latencyMs);
/// "↓ rate  ↑ rate" with "–" for an absent rate.
[[nodiscard]] QString ratePair(std::optional<double> down, std::optional<double> up);
/// "8 ms" (halves away from zero); "–" when absent.
[[nodiscard]] QString milliseconds(std::optional<double> ms);
/// The indicator's tooltip, naming the interface ("–" when none).
[[nodiscard]] QString indicatorTip(const std::optional<MacInterfaceInfo>& iface);
/// "eth0 · 10.0.0.2", or "–".
[[nodiscard]] QString interfaceText(const std::optional<MacInterfaceInfo>& iface);
/// Stream opens less the first one, never below 0.
[[nodiscard]] qint64 reconnects(qint64 streamOpens);
/// Whether the response, reconnect and failure rows and the response chart apply.
[[nodiscard]] bool showsStationRows(const NetworkStationInfo& station);
/// "DantePrimary" → "Dante Primary", "DanteSecondary" → "Dante Secondary".
[[nodiscard]] QString portName(const QString& name);
/// A byte count with 1024 bytes to the kB: "512 bytes", "3 KB", "1.5 MB", "2.25 GB".
[[nodiscard]] QString byteCount(qint64 bytes);

} // namespace NetworkStatsText
