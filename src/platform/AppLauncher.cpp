#include "platform/AppLauncher.h"

#include "platform/SharedInstance.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool isDesktopEntry(const QString& path)
{
    return path.endsWith(QStringLiteral(".desktop"));
}

} // namespace

AppLauncher::~AppLauncher() = default;

std::optional<QString> AppLauncher::find(const QString& program)
{
    const QString name = program.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (isDesktopEntry(name)) {
        // A desktop id names a file in the application folders, never a path.
        if (name.contains(u'/'))
            return std::nullopt;
        const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
        if (entry.isEmpty())
            return std::nullopt;
        return entry;
    }
    if (QFileInfo(name).isAbsolute()) {
        const QFileInfo file(name);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
        return std::nullopt;
    }
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

bool AppLauncher::start(const QString& path)
{
    if (isDesktopEntry(path)) {
        // The desktop's own launcher reads the entry's Exec line.
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        return !gio.isEmpty() && QProcess::startDetached(gio, {QStringLiteral("launch"), path});
    }
    return QProcess::startDetached(path, {});
}

AppLauncher& AppLauncher::shared()
{
    return SharedInstance<AppLauncher>::get();
}
