#pragma once

#include <QUrl>

/// Opens an address in the user's default application (the browser for
/// https). The shared instance hands it to the desktop; tests install a
/// subclass through SharedInstance<UrlOpener> that records what was asked.
///
/// Thread: the GUI thread.
class UrlOpener
{
public:
    virtual ~UrlOpener();
    /// False when the desktop could not open it.
    virtual bool open(const QUrl& url);

    static UrlOpener& shared();
};
