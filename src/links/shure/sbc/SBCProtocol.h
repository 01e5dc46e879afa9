#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// The command strings of the Shure networked chargers on TCP 2202 (the
/// Shure line protocol: "< GET 0 ALL >\r\n" out, "< REP 3 BATT_CHARGE 072 >"
/// back) and the texts of their codes. An index of 0 or none names the
/// charger, n ≥ 1 bay n, or module position n for "BATT_MODULE_TYPE".
/// Pure; texts in the current language.
///
///     SBCProtocol::bayCount(u"SBC220"_s)   // 2
///     SBCProtocol::stateText(u"HOT"_s)     // "too hot"
namespace SBCProtocol {

/// The bays a charger can report beyond its model's count (replies for a
/// higher bay are ignored).
inline constexpr int kMaxBays = 16;

/// "BATT_TIME_TO_FULL" codes on the wire.
inline constexpr int kWireAtTarget = 65529;
inline constexpr int kWireCalculating = 65533;
inline constexpr int kWireTimeError = 65534;
inline constexpr int kWireUnknown = 65535;

/// The twelve bay keys in their order ("BATT_DETECTED" … "BATT_ERROR").
[[nodiscard]] const QStringList& bayKeys();
/// The four charger-level keys: "DEVICE_ID", "MODEL", "FW_VER", "STORAGE_MODE".
[[nodiscard]] const QStringList& chargerKeys();

/// What a line asks once it gets ready, in order: "GET 0 ALL", "GET MODEL",
/// "GET DEVICE_ID", "GET FW_VER", "GET STORAGE_MODE", "GET 0 BATT_MODULE_TYPE".
[[nodiscard]] QStringList readyRequests();
/// The keep-alive question, "GET MODEL".
[[nodiscard]] QString keepAlive();
/// Identify: "SET FLASH ON".
[[nodiscard]] QString identify();
/// "SET STORAGE_MODE ON" or "… OFF".
[[nodiscard]] QString storageMode(bool on);
/// "SET DEVICE_ID {name}" with the name cleaned to the Shure name
/// characters and at most 8 of them (AXProtocol::cleanName); nothing when
/// nothing is left.
[[nodiscard]] std::optional<QString> rename(const QString& name);

/// 2 when the model (upper-cased) holds "SBC220" or "SBC240", else 8.
[[nodiscard]] int bayCount(const QString& model);
/// The module type's name (1 "AXT902" … 6 "SBM910M", 255 "unknown
/// module"); none for 0, none or another code.
[[nodiscard]] std::optional<QString> moduleName(std::optional<int> code);
/// The charger error's text (codes 1 to 7); none for 0, none or another code.
[[nodiscard]] std::optional<QString> errorText(std::optional<int> code);
/// The bay state's text, codes compared in exact upper case; none for none
/// and "NO_BATT"; an unknown code as it is.
[[nodiscard]] std::optional<QString> stateText(const std::optional<QString>& code);

} // namespace SBCProtocol
