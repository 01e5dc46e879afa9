#pragma once

#include "coordination/rfplanning/RFPlanning.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/RFChannel.h"

#include <QString>
#include <optional>

class StationRead;

/// An antenna binding change that would leave an RF channel without any
/// antenna, waiting for the user's confirmation.
struct RFAntennaChangeRequest
{
    Antenna antenna; ///< as the page had it when the change was raised
    QString binding; ///< "RfChannel<id>"
    bool on = false; ///< bind (moving it off its channel) or remove
    qint64 lostChannel = 0;

    friend bool operator==(const RFAntennaChangeRequest&, const RFAntennaChangeRequest&) = default;
};

/// The widget-free rules and texts of the antenna half of the RF
/// configuration page: when a binding change needs a confirmation, the
/// confirmations' texts and the tips of binding cells, scan row, scanning
/// tag and interference cell. Texts in the current language; an antenna id
/// shows upper-cased, a channel id as id + 1. GUI thread (reads stores).
namespace RFAntennaModel {

/// The channel id written after "RfChannel", when the rest is a decimal number.
[[nodiscard]] std::optional<qint64> boundChannel(const QString& binding);
/// Whether the antenna's first binding is "Scan".
[[nodiscard]] bool scanning(const std::optional<Antenna>& antenna);

// ---- binding cells --------------------------------------------------------------------------------

/// Whether channel m would be left without antenna without this one: no
/// other connected antenna serves it, and it is active or has paired devices.
[[nodiscard]] bool channelNeedsAntenna(const StationRead& store, qint64 channelId, const Antenna& antenna);
/// The channel a binding change would leave without antenna; nothing when
/// the change can be sent at once.
[[nodiscard]] std::optional<qint64> channelLosingAntenna(const StationRead& store, const Antenna& antenna,
                                                         const QString& binding, bool on);
[[nodiscard]] QString bindingTip(const StationRead& store, const Antenna& antenna, const RFChannel& channel,
                                 bool on);
[[nodiscard]] QString noAntennaTip();

// ---- confirmations --------------------------------------------------------------------------------

[[nodiscard]] QString changeTitle(const RFAntennaChangeRequest& request);
/// Taken from the store's devices now.
[[nodiscard]] QString changeMessage(const StationRead& store, const RFAntennaChangeRequest& request);
[[nodiscard]] QString changeButton(const RFAntennaChangeRequest& request);
[[nodiscard]] QString scanTitle(const Antenna& antenna);
[[nodiscard]] QString scanButton();

// ---- scan row ---------------------------------------------------------------------------------------

[[nodiscard]] QString scanHeaderTip(bool expanded);
[[nodiscard]] QString scanToggleTip(const std::optional<QString>& locked,
                                    const std::optional<Antenna>& antenna, const QString& id);
[[nodiscard]] QString previewTip(const QString& id, bool scanning);
[[nodiscard]] QString scanningTagTip(const QString& id);
/// "%02d:%02d" of whole minutes and seconds since the start (0 before it); minutes not wrapped.
[[nodiscard]] QString scanningTime(qint64 elapsedMs);

// ---- interference cell -----------------------------------------------------------------------------

[[nodiscard]] QString severityText(const RFInterferenceData& data);
[[nodiscard]] QString severityTip(const RFInterferenceData& data, const QString& antennaId);
[[nodiscard]] QString spectrumTip(const RFInterferenceData& data, const RFChannel& channel);
/// The interferers from the fourth on, one per line after a line break; empty for fewer than four.
[[nodiscard]] QString extraTip(const RFInterferenceData& data);
[[nodiscard]] QString totalText(const RFInterferenceData& data);
[[nodiscard]] QString totalTip(const RFInterferenceData& data, const QString& antennaId);
/// "IF" k ": " and the interferer's text.
[[nodiscard]] QString interfererLabel(int k, const RFInterferer& interferer);
[[nodiscard]] QString interfererTip(int k, const RFInterferer& interferer, const QString& antennaId);

// ---- antenna header ---------------------------------------------------------------------------------

/// The warning limit in °C: "temperatureHigh" when readable, else 75.
[[nodiscard]] double temperatureLimit(const Antenna& antenna);
/// "temperature" as a number (or numeric text).
[[nodiscard]] std::optional<double> temperature(const Antenna& antenna);
[[nodiscard]] QString temperatureTip(const std::optional<Antenna>& antenna);

} // namespace RFAntennaModel
