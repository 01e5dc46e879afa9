#include "foundation/settings/AppPaths.h"

#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QStandardPaths>
#include <optional>

Q_LOGGING_CATEGORY(lcPaths, "cvair.foundation.paths")

namespace {

constexpr auto kFolderName = "CorvanethAir";
constexpr auto kLegacyName = "Tellarion";
constexpr auto kMigratedKey = "migrated.fromTellarion";

struct Once
{
    QMutex mutex;
    std::optional<QString> support;
};

Once& once()
{
    static Once state;
    return state;
}

QString computeSupport()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = base + u'/' + QLatin1String(kFolderName);
    const QString legacy = base + u'/' + QLatin1String(kLegacyName);
    // exists() follows links; a dangling link at the new path still blocks
    // the rename, which then fails harmlessly.
    if (!QFileInfo::exists(folder) && QFileInfo::exists(legacy)) {
        if (QDir().rename(legacy, folder))
            qCInfo(lcPaths) << "moved the former data folder to" << folder;
        else
            qCWarning(lcPaths) << "could not move the former data folder" << legacy;
    }
    return folder;
}

} // namespace

namespace AppPaths {

QString support()
{
    auto& s = once();
    QMutexLocker lock(&s.mutex);
    if (!s.support)
        s.support = computeSupport();
    return *s.support;
}

void migrateFromTellarion()
{
    auto& defaults = UserDefaults::standard();
    const QString flag = QLatin1String(kMigratedKey);
    if (defaults.boolValue(flag))
        return;
    // The former program's settings and the flag land in one write: each
    // write is synced to disk, and a crash part way leaves all or none.
    QVariantMap taken;
    if (const auto legacy = UserDefaults::persistentDomain(QLatin1String(kLegacyName))) {
        for (auto it = legacy->cbegin(); it != legacy->cend(); ++it) {
            if (!defaults.contains(it.key()))
                taken.insert(it.key(), it.value());
        }
        qCInfo(lcPaths) << "took over" << taken.size() << "settings of the former program";
    }
    taken.insert(flag, true);
    defaults.setValues(taken);
    (void)support();
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + u'/' +
           QLatin1String(kLegacyName);
}

QString desktopFolderText()
{
    const QString folder = QDir::cleanPath(desktopFolder());
    const QString home = QDir::cleanPath(QDir::homePath());
    if (folder.startsWith(home + u'/'))
        return folder.mid(home.size() + 1);
    return QDir::toNativeSeparators(folder);
}

void resetForTesting()
{
    auto& s = once();
    QMutexLocker lock(&s.mutex);
    s.support.reset();
}

} // namespace AppPaths
