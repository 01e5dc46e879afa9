#pragma once

#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class StationAccess;

/// What each antenna port's two sub-antennas serve ("RfChannel<id>", "Scan"
/// or "Off") and the writes to a port. The application serves one RF
/// channel per port, so it always writes both sub-antennas together.
namespace AntennaBindings {

/// The path of one antenna port: "/api/rf/antennas/" + id.
[[nodiscard]] QString path(const QString& antennaId);
/// The binding text of an RF channel: "RfChannel" + id.
[[nodiscard]] QString channelBinding(qint64 rfChannelId);
/// A port counts as connected unless its state is "Unconnected", "Error" or missing.
[[nodiscard]] bool connected(const Antenna& antenna);
/// The antenna's bindings padded with "Off" to at least two entries.
[[nodiscard]] QStringList padded(const Antenna& antenna);
/// The two entries to write for binding (both serve it) or unbinding (each
/// entry equal to it becomes "Off", the others stay).
[[nodiscard]] QStringList change(const Antenna& antenna, const QString& binding, bool on);
/// The channel ids that only this antenna serves among the connected ports
/// of `all`, each once, in the order of its bindings.
[[nodiscard]] QList<qint64> channelsLosingAllAntennas(const Antenna& antenna, const QList<Antenna>& all);

/// PUTs {"antennaPortId", "bindings": [{"subAntennaId": i, "binding": text}…]};
/// a refusal is the caller's failure and is shown in lastError.
QCoro::Task<StoreOutcome> putBindings(StationAccess& station, QString antennaId, QStringList bindings);
/// PUTs {"antennaPortId", "identify": on}: the port's LED flashes while on.
/// A refusal is the caller's failure and is shown in lastError.
QCoro::Task<StoreOutcome> identify(StationAccess& station, QString antennaId, bool on);

} // namespace AntennaBindings
