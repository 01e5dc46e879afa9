#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/LinkMode.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
struct AudioPort;

/// The rules and texts of the simple input grid of the audio I/O page's
/// advanced block: one row per input with its name, source interface, the
/// link mode of its listeners and the listeners themselves. Texts in the
/// current language; a record that is no JSON object reads as one without
/// members.
namespace InputGrid {

/// The mode the first listener of a link-less input gets until the row picks another: LIVE.
inline constexpr qint64 kDefaultAddMode = 4;

/// The IEM link the input feeds, when 0 or more.
[[nodiscard]] std::optional<qint64> linkId(const JSONValue& input);
/// The stored name; empty when missing or not a text.
[[nodiscard]] QString name(const JSONValue& input);
/// The "inputSource" text, "AoIp" when missing or not a text.
[[nodiscard]] QString source(const JSONValue& input);
/// The current link's "modeId", when the input feeds a link the store knows.
[[nodiscard]] std::optional<qint64> currentMode(const StationRead& store, const AudioPort& input);
/// The IEM modes the picker offers: those of the current mode's width, all without one.
[[nodiscard]] QList<LinkMode> modes(std::optional<qint64> currentMode);

[[nodiscard]] QString explanation();
/// The five column titles.
[[nodiscard]] QStringList headers();
[[nodiscard]] QString busyText();
[[nodiscard]] QString nameHelp(qint64 inputId);
[[nodiscard]] QString sourceHelp(const JSONValue& input, qint64 inputId);
[[nodiscard]] QString modeHelp(bool hasLink, std::optional<qint64> modeId);
[[nodiscard]] QString listenerHelp(const QString& deviceName, qint64 inputId);
[[nodiscard]] QString addHelp(qint64 inputId);
/// An add-menu entry: the name, and the input the device hears now.
[[nodiscard]] QString addEntryTitle(const QString& deviceName, std::optional<qint64> currentInputId);

} // namespace InputGrid
