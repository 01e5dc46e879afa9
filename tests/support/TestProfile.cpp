/*
 * Points process-wide settings, paths and environment at the profile's temporary folder; a second
 * profile made meanwhile would take them over, so keep one alive at a time.
 */
#include "support/TestProfile.h"

#include "foundation/settings/SettingsTransfer.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QStandardPaths>

TestProfile::TestProfile(QHash<QString, QString> environment)
{
    QDir().mkpath(configRoot());
    QDir().mkpath(dataRoot());
    // QStandardPaths reads XDG_* on every call, so the data and desktop
    // folders follow the profile as well.
    qputenv("XDG_CONFIG_HOME", configRoot().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataRoot().toLocal8Bit());
    qputenv("HOME", m_dir.path().toLocal8Bit());
    UserDefaults::setRoot(configRoot());
    setEnvironment(std::move(environment));
    SettingsTransfer::setRestartPending(false);
}

TestProfile::~TestProfile()
{
    // This body runs before m_dir is destroyed, so the defaults are pointed elsewhere before the
    // folder is removed.
    UserDefaults::setRoot(QString());
    Environment::setOverride(std::nullopt);
    SettingsTransfer::setRestartPending(false);
}

void TestProfile::setEnvironment(QHash<QString, QString> environment)
{
    Environment::setOverride(std::move(environment));
}
