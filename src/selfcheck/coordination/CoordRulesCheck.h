#pragma once

#include "coordination/engine/FrequencyCoordinator.h"
#include "selfcheck/SelfCheckFamilies.h"

#include <QString>
#include <QStringList>
#include <functional>

class SelfCheckTable;

/// The unattended check of the coordination engine's spacing rules and of
/// the typed-frequency readers ("TELLARION_COORD_TEST" names the report
/// file): eleven channels of three families (six two-channel receivers in
/// 470.0–472.4 MHz with 400 kHz, three network receivers in 472.4–476.0 MHz
/// with 600 kHz, two analogue transmitters in 476–480 MHz under the general
/// rule) coordinated once, then the assigned rows by frequency, the least
/// distance per family pair, the warnings and the readers' results. Judges
/// nothing itself: the engine's search is random, so the rows differ from
/// run to run. Runs in one go and quits. GUI thread.
namespace CoordRulesCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_COORD_TEST");

/// The channels ("d0"…"d5", "e0"…"e2", "p0", "p1": the first letter names
/// the family) and fixed settings, none of the user's.
[[nodiscard]] CoordInput input(const SelfCheckFamilies& families);

/// The outcome's lines: one "<id> <kHz>" per assigned channel, ascending by
/// frequency (input order among equals), then "minSpacing" and "warnings".
[[nodiscard]] QStringList planLines(const CoordInput& input, const CoordOutcome& outcome);
/// "parseList …" and "parseKHz …" of the fixed texts.
[[nodiscard]] QStringList parserLines();

/// Coordinates once with `rng`, writes the report (lines joined by line
/// feeds, none after the last) and calls `quit` (the application's end when
/// empty).
void run(const QString& reportPath, const SelfCheckFamilies& families, FrequencyCoordinator::Random& rng,
         const std::function<void()>& quit = {});

/// Registers the check under kSwitch, seeded from the system's random source.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace CoordRulesCheck
