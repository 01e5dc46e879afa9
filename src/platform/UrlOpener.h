#pragma once

#include <QList>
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
    /// Shows the files selected in a window of the desktop's file manager
    /// (org.freedesktop.FileManager1 over the session D-Bus); false when no
    /// file manager offers it, so the caller opens their folder instead.
    virtual bool showItems(const QList<QUrl>& files);

    static UrlOpener& shared();
};
