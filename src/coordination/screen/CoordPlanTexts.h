#pragma once

#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/screen/CoordinationTypes.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

/// The texts and typed numbers of the coordination screen's result table,
/// send question, plan file and rule steppers. Pure functions; the
/// interface language is read at each call.
namespace CoordPlanTexts {

/// kHz as MHz with three decimals, a decimal comma in Estonian; "–" for nothing.
[[nodiscard]] QString mhz(std::optional<qint64> kHz);
/// The TV channel number of the frequency, else "–".
[[nodiscard]] QString tv(std::optional<qint64> kHz);

/// A typed frequency as the channel can tune it: blanks and tabs at the
/// ends dropped, a decimal comma taken as a point, a plain number (sign,
/// digits, fraction, exponent; nothing else) above 0; below 10000 it is MHz,
/// else kHz; snapped to the channel's grid from its lowest frequency (step
/// 1 kHz below 2) and kept only inside its tuning range. Values no whole
/// number can hold give nothing.
[[nodiscard]] std::optional<qint64> parseKHz(const QString& text, const CoordChannel& channel);

/// The margin cell: its text and its colour.
enum class MarginTone : quint8 { none, green, orange, red };
[[nodiscard]] QString marginText(std::optional<qint64> marginKHz);
[[nodiscard]] MarginTone marginTone(std::optional<qint64> marginKHz);

/// A check's status: "OK", or the first warning with " (+n)" for the rest.
[[nodiscard]] QString checkText(const CoordRowCheck& check);

/// One line of the send list: family · name: old → new MHz.
[[nodiscard]] QString deployLine(const CoordDeployItem& item);
/// The body of the send question: at most 20 lines, "… +n", an empty line
/// and the warning.
[[nodiscard]] QString pendingMessage(const QList<CoordDeployItem>& items);

/// The plan file: a header and one line per channel, ";" between fields,
/// "\n" between lines (none after the last), frequencies with a point in
/// every language, semicolons inside fields written as commas.
[[nodiscard]] QString planCSV(const QList<CoordChannel>& channels, const CoordPlan& plan,
                              const QHash<QString, CoordRowCheck>& checks, const QSet<QString>& locked);
/// The proposed name of the plan file for a moment (its UTC date).
[[nodiscard]] QString planFileName(const QDateTime& at);
/// A file name built from device or user text: path separators and control
/// characters become "_", so the name never leaves the chosen folder.
[[nodiscard]] QString cleanFileName(const QString& name);

/// A stepper's label: title, the value with that many decimals (a comma in
/// Estonian) and the unit.
[[nodiscard]] QString stepperLabel(const QString& title, double value, int decimals, const QString& unit);
/// The value one press further, held inside lo…hi.
[[nodiscard]] double stepped(double value, double step, int direction, double lo, double hi);

/// The TV channels of a typed list: pieces between commas, blanks and
/// semicolons read as whole numbers, kept from 21 to 69, once each, ascending.
[[nodiscard]] QList<qint64> avoidedTV(const QString& text);
/// The list as the field shows it: "21, 35".
[[nodiscard]] QString avoidText(const QList<qint64>& channels);

} // namespace CoordPlanTexts
