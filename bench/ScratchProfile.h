#pragma once

// What a benchmark connects to goes into the user defaults: while this lives,
// they are a scratch profile's, never the user's own.

#include <QTemporaryDir>

class ScratchProfile
{
public:
    /// In the system's temporary folder, or below `parent` where it is given.
    explicit ScratchProfile(const QString& parent = QString())
        : m_home(parent.isEmpty() ? QTemporaryDir()
                                  : QTemporaryDir(parent + QStringLiteral("/profile-XXXXXX")))
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, m_home.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_home;
};
