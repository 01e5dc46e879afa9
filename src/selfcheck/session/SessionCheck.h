#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "records/session/SessionRecords.h"
#include "selfcheck/SelfCheckFamilies.h"

class SelfCheckTable;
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

/// The work session's operations the check gives, bound where it is
/// registered (app/) to the tabs a work opens and closes: it saves, clears
/// and re-applies the work itself, asking nothing.
struct Work
{
    /// Writes the work to the file, neither recorded nor toasted; false
    /// when it failed (the failure told as the work's writes tell it).
    std::function<bool(const QString& path)> write;
    /// Closes every listed tab and removes every session preference.
    std::function<void()> clear;
    std::function<void(const SessionDocument& document)> apply;
    /// The work's fingerprint now (SessionManager::fingerprint).
    std::function<QString()> fingerprint;
    std::function<bool()> unsaved;

    /// The operations over the tabs of the context a check is started with.
    using Binding = std::function<Work(const ShellContext& context)>;
};

/// Runs the first steps now and schedules the rest, through `work`, while
/// the context's tabs live; `quit` ends the application
/// (QCoreApplication::quit once the event loop runs when empty).
void run(const QString& dir, const ShellContext& context, const Work& work, const Families& families,
         std::function<void()> quit = {});

/// Restores the user's work, writes the report and quits.
void finish(QStringList lines, const QString& dir, const QString& backup, const Work& work,
            const Families& families, const std::function<void()>& quit);

/// Registers the check under kSwitch, its work bound by `work`.
void registerIn(SelfCheckTable& table, const Families& families, Work::Binding work);

} // namespace SessionCheck
