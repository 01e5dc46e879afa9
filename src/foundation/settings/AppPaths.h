#pragma once

#include <QString>

/// The application's folders, and the one-time take-over of what the program
/// kept under its former name, Tellarion.
namespace AppPaths {

/// The application's own data folder, "<user data folder>/CorvanethAir".
/// Worked out once per process (thread-safe): when that folder is missing
/// and the former "Tellarion" folder beside it exists, the former one is
/// moved there first (a failed move is left alone). Never creates the folder:
/// each writer creates the folder it writes into.
[[nodiscard]] QString support();

/// Copies, once, the former program's user defaults (domain "Tellarion") into
/// the standard ones without overwriting any key already there, records
/// "migrated.fromTellarion", then reads support() so that the folder move
/// happens now. Call first at start-up, before anything reads the settings.
void migrateFromTellarion();

/// The folder on the desktop where diagnostics and dump files are written,
/// "<desktop>/Tellarion". Not created here.
[[nodiscard]] QString desktopFolder();
/// desktopFolder() as a message names it: inside the home folder without
/// it ("Desktop/Tellarion", or the localised or redirected desktop the
/// platform reports, "Töölaud/Tellarion"), else the whole path.
[[nodiscard]] QString desktopFolderText();

/// Forgets the computed support() so the next call works it out anew (tests).
void resetForTesting();

} // namespace AppPaths
