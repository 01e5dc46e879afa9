#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/RFChannel.h"

#include <QList>
#include <QString>

/// One reason why waiting devices may not find the base station, with the
/// fix offered for it.
struct PairingIssue
{
    enum class Fix : quint8 { unmute, stopScan, openRF };

    QString id; ///< "noAntenna", "unconnected.<antenna>", "scan.<antenna>", "muted.<channel>"
    QString text;
    QString detail;
    bool critical = false; ///< red; orange otherwise
    Fix fix = Fix::openRF;
    qint64 channelId = 0; ///< the channel to switch on (unmute)
    QString antennaId;    ///< the antenna to stop scanning (stopScan), as stored

    friend bool operator==(const PairingIssue&, const PairingIssue&) = default;
};

/// Widget-free rules of pairing: the names of waiting devices, the
/// countdown of pairing mode and the pre-flight checks of the station's
/// antennas and RF channels.
namespace PairingRules {

/// Type, " · SN " and the serial ("?" when there is none).
[[nodiscard]] QString rowTitle(const MobileDevice& device);
/// Type, a blank and the serial (empty when there is none): tips and the paired line.
[[nodiscard]] QString deviceLabel(const MobileDevice& device);
/// "SN " and the serial, or "?".
[[nodiscard]] QString serialLine(const MobileDevice& device);
/// The record's "frequencyRange" text; empty when it has none.
[[nodiscard]] QString frequencyRange(const MobileDevice& device);
/// The key a paired device is remembered by: its serial, else "uid:" and its id.
[[nodiscard]] QString pairedKey(const MobileDevice& device);
/// "in 4:05" / "4:05 pärast" for whole seconds left (below 0 counts as 0).
[[nodiscard]] QString remaining(qint64 secondsLeft);

/// The numbers (id + 1) of the "RfChannel<n>" names, each once in the order
/// first met, joined with ", "; other names are skipped.
[[nodiscard]] QString channelNumbers(const QStringList& bindings);
/// An antenna state in which it cannot transmit ("Unconnected", "Error", "?").
[[nodiscard]] bool antennaDown(const QString& state);
/// What keeps devices from finding the station, in the order shown: the
/// antenna check, per antenna its not-connected and scanning issues, then
/// the channels that do not transmit.
[[nodiscard]] QList<PairingIssue> issues(const QList<Antenna>& antennas, const QList<RFChannel>& channels);
/// "Switch RF Channel <id + 1> on (Active)?"
[[nodiscard]] QString unmuteTitle(qint64 channelId);
/// The body that switches a channel on.
[[nodiscard]] JSONValue unmuteBody(qint64 channelId);

} // namespace PairingRules
