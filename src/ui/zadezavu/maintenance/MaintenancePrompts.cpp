#include "ui/zadezavu/maintenance/MaintenancePrompts.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/AlertNotice.h"

#include <QFile>
#include <QFileInfo>

namespace MaintenancePrompts {

FilePanel panel(const QString& title)
{
    return FilePanel{FilePanel::Kind::open, title, SetupFile::openNameFilters()};
}

std::expected<SetupFile, SetupFile::Problem> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(SetupFile::Problem::unreadable(file.errorString()));
    return SetupFile::load(file.readAll(), QFileInfo(path).fileName());
}

void showProblem(QWidget* over, const SetupFile::Problem& problem)
{
    AlertNotice::show(over, [problem] { return AlertNotice{problem.title(), problem.message()}; });
}

QString backupTitle()
{
    return L("Vali varukoopia või seadistusfail, mida baasjaamale laadida",
             "Choose a backup or setup file to load onto the base station");
}

QString setupFileTitle()
{
    return L("Vali Corvaneth Airi seadistusfail (.zadezavu)",
             "Choose a Corvaneth Air setup file (.zadezavu)");
}

} // namespace MaintenancePrompts
