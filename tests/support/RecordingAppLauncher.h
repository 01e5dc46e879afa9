#pragma once

#include "platform/AppLauncher.h"
#include "platform/SharedInstance.h"

#include <QHash>
#include <QStringList>

/// Stands in for the desktop's program launcher: finds only the programs a
/// test lists (name → path) and records what was started. Install it with
/// `RecordingAppLauncher::install()`; drop it with SharedInstance<AppLauncher>::reset().
class RecordingAppLauncher final : public AppLauncher
{
public:
    std::optional<QString> find(const QString& program) override
    {
        if (const auto it = installed.constFind(program); it != installed.cend())
            return *it;
        return std::nullopt;
    }
    bool start(const QString& path) override
    {
        started << path;
        return true;
    }
    QHash<QString, QString> installed;
    QStringList started;

    static RecordingAppLauncher& install()
    {
        auto launcher = std::make_unique<RecordingAppLauncher>();
        RecordingAppLauncher& out = *launcher;
        SharedInstance<AppLauncher>::install(std::move(launcher));
        return out;
    }
};
