#pragma once

#include "selfcheck/SelfCheckFamilies.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class SelfCheckTable;

/// The unattended check of planning without hardware
/// ("TELLARION_PLAN_TEST" names its folder): planned devices of three
/// families (its caller's choice) as their links list them, the differences, the
/// device counts, a Plenqo frequency list, a bind with a pending intent and
/// the planned-only test, then the removal of the planned devices 2 s
/// later. Writes "report.txt" (fourteen lines), puts six user-defaults
/// entries back as they were and quits. With `pictures` it also writes
/// the add-devices wizard's steps as "addform.png", "wizard2.png" and
/// "wizard3.png" (820 × 600); the other planning views are not built yet.
/// GUI thread.
namespace PlanCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_PLAN_TEST");
/// The delay before the removal and the report, in ms.
inline constexpr qint64 kSettleMs = 2000;
/// The address the bind test binds to; no device uses it.
inline const QString kBindAddress = QStringLiteral("10.254.254.254");

/// The families the check plans devices of, reported as "d6000", "psm" and
/// "ewdx": a two-channel receiver, a two-channel transmitter (also bound and
/// matched against a frequency list) and a four-channel receiver.
using Families = SelfCheckFamilies;

/// The user-defaults entries the check changes and puts back.
[[nodiscard]] const QStringList& keptKeys();

/// Runs the first steps now and schedules the rest; `quit` ends the
/// application (QCoreApplication::quit once the event loop runs when empty).
void run(const QString& dir, const Families& families, std::function<void()> quit = {},
         bool pictures = false);

/// Registers the check under kSwitch (with the pictures: the application's
/// window is there).
void registerIn(SelfCheckTable& table, const Families& families);

} // namespace PlanCheck
