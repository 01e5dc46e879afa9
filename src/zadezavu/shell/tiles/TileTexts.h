#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/InterferenceInfo.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;
class TileLayout;

/// The colour classes of a tile's signs; the views turn them into colours.
enum class TileTone : quint8 { secondary, faint, accent, green, yellow, orange, red };

/// The texts and colour classes a Zadezavu device tile shows, read from the
/// device's record and the store's mirror in the current language on every
/// call (widget-free, so the rules are tested without a window). A record
/// that is not an object, a missing member or an unusable value reads "–".
namespace TileTexts {

// ---- parameter column -------------------------------------------------------
/// "micPreampGain" as a number (JSONValue::format) and " dB".
[[nodiscard]] QString gainText(const MobileDevice& device);
/// "micLowCutHz" rounded; "OFF" at the type's lowest setting (60 on an SKM,
/// 20 on any other type), else the number and " Hz".
[[nodiscard]] QString lowCutText(const MobileDevice& device);
/// "micLineSelection"; "Auto (x)" with the automatic choice x when known.
[[nodiscard]] QString micLineText(const MobileDevice& device);
/// "IN 3 · MADI 1": the first input feeding the IEM and its source.
[[nodiscard]] QString inputText(const StationRead& store, const MobileDevice& device);
/// The link mode of the link under prefix + "linkId" ("micAudio", "iemAudio")
/// shortened, " st" when stereo, " · " and the latency ("1.3 ms", or "–").
[[nodiscard]] QString modeText(const StationRead& store, const MobileDevice& device, const QString& prefix);

// ---- signal block -----------------------------------------------------------
/// Lit bars (0…4) and their colour for an RSSI in dBm; none: 0 and secondary.
struct RSSIBars
{
    int lit = 0;
    TileTone tone = TileTone::secondary;
    friend bool operator==(const RSSIBars&, const RSSIBars&) = default;
};
[[nodiscard]] RSSIBars rssiBars(std::optional<qint64> rssi);
/// "-70 dBm", "– dBm".
[[nodiscard]] QString rssiText(std::optional<qint64> rssi);
/// Green from −69 dBm, orange down to −84, red below; secondary for none.
[[nodiscard]] TileTone rssiTone(std::optional<qint64> rssi);
/// "2/4" or "–".
[[nodiscard]] QString lqiText(std::optional<qint64> quality);
/// Green above 2, orange at 2, red below; secondary for none.
[[nodiscard]] TileTone lqiTone(std::optional<qint64> quality);
/// "–", "OK", "low", "mid", "high".
[[nodiscard]] QString levelText(const std::optional<InterferenceInfo>& info);
/// The interference symbol's class (none faint, 0 accent) and the text's (none and 0 secondary).
[[nodiscard]] TileTone interferenceSymbolTone(const std::optional<InterferenceInfo>& info);
[[nodiscard]] TileTone interferenceTextTone(const std::optional<InterferenceInfo>& info);
/// The dominant antenna's hover text; letter empty (or offline) is unknown.
[[nodiscard]] QString mainAntennaTip(const QString& letter, bool online);
/// "SKM: no IEM".
[[nodiscard]] QString skmNoIEM();

// ---- the tile ---------------------------------------------------------------
/// "RF 2" (one-based) or "RF –", and its tip.
[[nodiscard]] QString rfText(const MobileDevice& device);
[[nodiscard]] QString rfTip(const MobileDevice& device);
[[nodiscard]] QString micMeterTip(std::optional<qint64> outputId);
[[nodiscard]] QString iemMeterTip(std::optional<qint64> inputId, bool stereo);
/// The card's hover text: drag and double-click, or view only with the station.
[[nodiscard]] QString tileTip(bool readOnly, const QString& stationName);
/// The firmware warning's tip, with the click hint on an editable tile.
[[nodiscard]] QString firmwareTip(const QString& warning, bool readOnly);
[[nodiscard]] QString removeTitle(const MobileDevice& device);

// ---- settings tab and preview -------------------------------------------------
/// A switch's tip with " – on" / " – off" after it.
[[nodiscard]] QString withState(const QString& tip, bool on);
/// The preview's device: the picked one while it exists, else the first
/// connected SEK, the first SEK, the first device, nothing.
[[nodiscard]] std::optional<MobileDevice> sampleDevice(const QList<MobileDevice>& devices,
                                                       std::optional<qint64> pickedId);
/// "Tile size: 215 × 215 pt", with " (preview scaled to 80 %)" below 0.999.
[[nodiscard]] QString sizeText(const TileLayout& layout, double scale);

} // namespace TileTexts
