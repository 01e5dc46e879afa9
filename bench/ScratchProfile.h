#pragma once

// What a benchmark connects to goes into the user defaults: while this lives,
// they are a scratch profile's, never the user's own.

#include <QTemporaryDir>

class ScratchProfile
{
public:
    ScratchProfile()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, m_home.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_home;
};
