#pragma once

#include "records/zadezavu/LinkMode.h"

#include <QList>
#include <QString>
#include <optional>

/// The three default link modes of the audio I/O page, kept as plain
/// integers in the user defaults and shared by every base station: the MIC
/// mode and the mono and stereo IEM modes used for new links when a device
/// has no planned mode. Also the short texts the defaults block shows about
/// a mode. GUI thread (the user defaults are).
namespace AudioIODefaults {

inline constexpr char kMicKey[] = "defaultMicMode";
inline constexpr char kIEMKey[] = "defaultIEMMode";
inline constexpr char kIEMStereoKey[] = "defaultIEMStereoMode";
inline constexpr qint64 kMicStart = 4;
inline constexpr qint64 kIEMMonoStart = 4;
inline constexpr qint64 kIEMStereoStart = 7;

/// The IEM modes of one width, in table order (4, 3, 1, 2 and 9, 8, 7, 6).
[[nodiscard]] QList<LinkMode> iemMonoModes();
[[nodiscard]] QList<LinkMode> iemStereoModes();

/// The stored id when the list offers it, else `preferred` when the list
/// offers that, else the list's first; `preferred` for an empty list.
[[nodiscard]] qint64 effective(const QList<LinkMode>& modes, std::optional<qint64> stored, qint64 preferred);

/// The stored settings (the start values while never stored).
[[nodiscard]] qint64 defaultMicMode();
[[nodiscard]] std::optional<qint64> storedIEMMode();
[[nodiscard]] std::optional<qint64> storedIEMStereoMode();
void setDefaultMicMode(qint64 id);
void setDefaultIEMMode(qint64 id);
void setDefaultIEMStereoMode(qint64 id);

/// The IEM defaults actually used: the stored ones brought into their lists.
[[nodiscard]] qint64 effectiveIEMMono();
[[nodiscard]] qint64 effectiveIEMStereo();
/// Writes the effective IEM defaults back, each only where it differs from
/// what is stored (run each time the page is shown).
void fixStoredIEMModes();

/// A share in per cent: below 1 with one decimal ("0.8 %"), else a whole
/// number rounded half away from zero ("13 %").
[[nodiscard]] QString percentText(double percent);
/// "1.6 ms", or "–" for a latency not above 0.
[[nodiscard]] QString latencyText(double latencyMs);
/// Latency, codec, range and slot share of a mode joined by " · "
/// ("1.6 ms · VuDIV · Extended · 6 %"); nothing for an id outside the table.
[[nodiscard]] std::optional<QString> modeSummary(std::optional<qint64> id);

} // namespace AudioIODefaults
