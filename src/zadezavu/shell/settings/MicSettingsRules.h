#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// What the MIC settings block of one device shows: which rows a device
/// type has, the choice lists, the output and Command texts and the keys
/// left to the generic grid. Pure; texts in the current language.
namespace MicSettingsRules {

enum class Row : quint8 {
    linkMode,
    output,
    micLine,
    gain,
    lowCut,
    cable,
    testTone,
    testToneLevel,
    command,
    commandRouting
};

struct Caption
{
    QString text;
    QString tip;
};
[[nodiscard]] Caption caption(Row row);
[[nodiscard]] QString title();

/// The keys with a row of their own or shown elsewhere in the table.
[[nodiscard]] const QSet<QString>& handledKeys();
/// The record's other "mic…" (without "audiolink") and "command…" keys, sorted.
[[nodiscard]] QStringList otherKeys(const MobileDevice& device);

/// "Mic / Line" (only an SEK, even without the field).
[[nodiscard]] bool showsMicLine(const MobileDevice& device);
/// "Cable Emulation": an SEK that reports it.
[[nodiscard]] bool showsCable(const MobileDevice& device);
/// The low-cut choices of the device's type (an SKM's own, the SEK's for the rest).
[[nodiscard]] QList<Choice> lowCutChoices(const MobileDevice& device);
/// "detected: Line" while "Auto" with a detected input; nothing otherwise.
[[nodiscard]] std::optional<QString> detectedText(const MobileDevice& device);
[[nodiscard]] QString detectedTip();
/// "caption: label" of a choice menu's tooltip (before the lock suffix).
[[nodiscard]] QString choiceTip(const QString& caption, const QString& label);

/// "1, 3", or "None".
[[nodiscard]] QString outputsText(const QList<AudioPort>& outputs);
[[nodiscard]] QString outputsTip(const QList<AudioPort>& outputs);

[[nodiscard]] QString noLinkTip();

/// "Gain 12 dB – double-click the number to type a value (Alt or a leading Δ = relative), ▲▼ = 1 dB".
[[nodiscard]] QString gainTip(const QString& valueText);
[[nodiscard]] QString testToneTip(bool on);
[[nodiscard]] QString testToneLevelTip();
[[nodiscard]] QString testToneLevelName();

/// The Command button counts as pressed: true, or one of the pressed words.
[[nodiscard]] bool commandPressed(const JSONValue& state);
/// "pressed" / "released".
[[nodiscard]] QString commandBadge(bool pressed);
[[nodiscard]] QString commandBadgeTip(const JSONValue& state);
[[nodiscard]] QString commandBehaviourTip(const QString& label);

/// The three output fields Command routing edits, with their short names.
struct RoutingKey
{
    QString key;
    QString shortName;
};
[[nodiscard]] const QList<RoutingKey>& routingKeys();
/// "Dante: Mute" — the menu's title.
[[nodiscard]] QString routingTitle(const QString& shortName, const QString& label);
[[nodiscard]] QString routingTip(const QString& shortName, const std::optional<QString>& label);

} // namespace MicSettingsRules
