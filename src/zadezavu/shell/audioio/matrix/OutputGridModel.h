#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
struct AudioPort;

/// The rules and texts of the simple output grid of the audio I/O page's
/// advanced block: one row per output with its device, link mode, three
/// interface boxes and the Command button routing. Texts in the current
/// language; a record that is no JSON object reads as one without members.
namespace OutputGrid {

/// The mode a device chosen for the output gets: the mode of the output's
/// link, else LIVE (4).
inline constexpr qint64 kFallbackMode = 4;

/// The output members that send it to Dante, MADI 1 and MADI 2, in this order.
[[nodiscard]] const QStringList& interfaceKeys();
/// "Dante", "MADI 1" or "MADI 2" from the key's beginning.
[[nodiscard]] QString interfaceTitle(const QString& key);

/// The link the output plays, when 0 or more.
[[nodiscard]] std::optional<qint64> linkId(const JSONValue& output);
/// The current link's "modeId", when the output plays a link the store knows.
[[nodiscard]] std::optional<qint64> currentMode(const StationRead& store, const AudioPort& output);
[[nodiscard]] qint64 routingMode(const StationRead& store, const AudioPort& output);

/// The key's text value; nothing when missing or not a text.
[[nodiscard]] std::optional<QString> textValue(const JSONValue& output, const QString& key);
[[nodiscard]] bool interfaceAvailable(const JSONValue& output, const QString& key);
/// The box is ticked only for "On".
[[nodiscard]] bool interfaceOn(const JSONValue& output, const QString& key);
/// The Command menu's choice for the key: its text, else "On".
[[nodiscard]] QString commandChoice(const JSONValue& output, const QString& key);
/// "normal" when every present text is "On", else "Talk", "Mute" or "custom".
[[nodiscard]] QString commandSummary(const JSONValue& output);

[[nodiscard]] QString explanation();
/// The seven column titles.
[[nodiscard]] QStringList headers();
[[nodiscard]] QString busyText();
[[nodiscard]] QString deviceHelp(qint64 outputId, const std::optional<QString>& deviceName);
[[nodiscard]] QString modeHelp(bool hasLink, std::optional<qint64> modeId);
[[nodiscard]] QString interfaceToggleTip(const JSONValue& output, qint64 outputId, const QString& key);
[[nodiscard]] QString commandHelp(bool hasLink, const QString& summary);

} // namespace OutputGrid
