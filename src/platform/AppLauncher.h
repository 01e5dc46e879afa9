#pragma once

#include <QString>
#include <optional>

/// Finds and starts another desktop program. The shared instance looks on
/// the PATH and in the desktop's application folders and starts the
/// program detached, never through a shell; tests install a subclass
/// through SharedInstance<AppLauncher> that answers and records.
///
///     if (auto path = AppLauncher::shared().find("editor.desktop"))
///         AppLauncher::shared().start(*path);
///
/// Thread: the GUI thread.
class AppLauncher
{
public:
    virtual ~AppLauncher();
    /// The program named by an executable's name or absolute path, or by a
    /// desktop id ending in ".desktop"; nothing when there is none.
    [[nodiscard]] virtual std::optional<QString> find(const QString& program);
    /// Starts what find() gave, with no arguments; false when it did not start.
    virtual bool start(const QString& path);

    static AppLauncher& shared();
};
