#include "ui/zadezavu/maintenance/MaintenancePrompts.h"

#include "foundation/settings/AppLanguage.h"
#include "records/session/SessionPrompts.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::optional<SetupFile> pick(const QString& message)
{
    SessionPrompts::OpenPanel panel;
    panel.message = message;
    panel.nameFilters = SetupFile::openNameFilters();
    const std::optional<QString> path = SessionPrompts::openPath(panel);
    if (!path || path->isEmpty())
        return std::nullopt;
    QFile file(*path);
    const std::expected<SetupFile, SetupFile::Problem> loaded =
        file.open(QIODevice::ReadOnly) ? SetupFile::load(file.readAll(), QFileInfo(*path).fileName())
                                       : std::expected<SetupFile, SetupFile::Problem>(std::unexpected(
                                             SetupFile::Problem::unreadable(file.errorString())));
    if (!loaded) {
        SessionPrompts::alert({loaded.error().title(), loaded.error().message()});
        return std::nullopt;
    }
    return *loaded;
}

} // namespace

std::optional<SetupFile> MaintenancePrompts::pickBackup()
{
    return pick(L("Vali varukoopia või seadistusfail, mida baasjaamale laadida",
                  "Choose a backup or setup file to load onto the base station"));
}

std::optional<SetupFile> MaintenancePrompts::pickSetupFile()
{
    return pick(
        L("Vali Corvaneth Airi seadistusfail (.zadezavu)", "Choose a Corvaneth Air setup file (.zadezavu)"));
}
