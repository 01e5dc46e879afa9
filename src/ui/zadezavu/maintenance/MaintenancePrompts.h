#pragma once

#include "ui/kit/controls/FilePanel.h"
#include "zadezavu/setup/SetupFile.h"

#include <concepts>
#include <expected>
#include <functional>
#include <type_traits>

/// The open panels of the maintenance views: a file is read whole and
/// loaded as a setup right after the answer; a file that cannot be used is
/// shown in a notice over the asker and gives nothing, as does cancelling.
/// The asker does not wait: the setup comes to a callback handed the asker
/// (or the widget a rebuild put in its place), and an asker that goes takes
/// the panel with it.
namespace MaintenancePrompts {

/// The panel's words: its title and the setup files' filters.
[[nodiscard]] FilePanel panel(const QString& title);
/// The file's setup; its problem when it cannot be read or used.
[[nodiscard]] std::expected<SetupFile, SetupFile::Problem> read(const QString& path);
/// Shows why the file gives no setup, over `over`.
void showProblem(QWidget* over, const SetupFile::Problem& problem);

/// Asks for a setup file with the panel titled `title()`; `picked` gets its setup.
template<std::derived_from<QWidget> Asker>
void pick(Asker* asker, std::function<QString()> title,
          std::type_identity_t<std::function<void(Asker&, const SetupFile&)>> picked)
{
    FilePanel::open(
        asker, [title = std::move(title)] { return panel(title()); },
        [picked = std::move(picked)](Asker& now, const QStringList& files) {
            if (files.isEmpty() || files.first().isEmpty())
                return;
            const std::expected<SetupFile, SetupFile::Problem> loaded = read(files.first());
            if (!loaded) {
                showProblem(&now, loaded.error());
                return;
            }
            picked(now, *loaded);
        });
}

[[nodiscard]] QString backupTitle();
[[nodiscard]] QString setupFileTitle();

/// A backup or any setup file to load onto the base station.
template<std::derived_from<QWidget> Asker>
void pickBackup(Asker* asker, std::type_identity_t<std::function<void(Asker&, const SetupFile&)>> picked)
{
    pick<Asker>(asker, backupTitle, std::move(picked));
}

/// A setup file for a new base station.
template<std::derived_from<QWidget> Asker>
void pickSetupFile(Asker* asker, std::type_identity_t<std::function<void(Asker&, const SetupFile&)>> picked)
{
    pick<Asker>(asker, setupFileTitle, std::move(picked));
}

} // namespace MaintenancePrompts
