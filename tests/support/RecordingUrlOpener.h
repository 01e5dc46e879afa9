#pragma once

#include "platform/SharedInstance.h"
#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

/// Stands in for the desktop's opener and records every address asked for.
/// Install it for one test with `RecordingUrlOpener::install()`, which
/// answers the recorder; the test drops it with SharedInstance<UrlOpener>::reset().
class RecordingUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        return answer;
    }
    QList<QUrl> opened;
    /// What every open() reports: false stands for a desktop that could not open it.
    bool answer = true;

    static RecordingUrlOpener& install()
    {
        auto recorder = std::make_unique<RecordingUrlOpener>();
        RecordingUrlOpener& out = *recorder;
        SharedInstance<UrlOpener>::install(std::move(recorder));
        return out;
    }
};
