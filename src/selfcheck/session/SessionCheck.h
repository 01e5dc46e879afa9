#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "selfcheck/SelfCheckFamilies.h"

class SelfCheckTable;
class StationManager;
struct ShellContext;

/// The unattended check that a work session keeps the families' device lists
/// through save, clear and reopen ("TELLARION_SESSION_TEST" names its
/// folder). It saves the user's work to "backup.cvair" first and puts it and
/// four user-defaults entries back at the end, writes "report.txt" and quits.
/// The families it checks are its caller's choice. GUI thread.
namespace SessionCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_SESSION_TEST");
inline const QString kKeepKey = QStringLiteral("sessionTest.keep");
/// The check's delay between reopening and the last look, in ms.
inline constexpr qint64 kSettleMs = 4000;

/// The three families whose address lists the check follows, reported as
/// "d6k", "psm" and "ewdx"; each set to one address of 10.99.0.1…3.
using Families = SelfCheckFamilies;

/// Runs the first steps now and schedules the rest, through the work
/// session's operations over the context's station manager (which it
/// passes on and calls nothing of); `quit` ends the application
/// (QCoreApplication::quit once the event loop runs when empty).
void run(const QString& dir, const ShellContext& context, const Families& families,
         std::function<void()> quit = {});

/// Restores the user's work, writes the report and quits.
void finish(QStringList lines, const QString& dir, const QString& backup, StationManager& manager,
            const Families& families, const std::function<void()>& quit);

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table, const Families& families);

} // namespace SessionCheck
