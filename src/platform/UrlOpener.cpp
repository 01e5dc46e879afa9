#include "platform/UrlOpener.h"

#include "platform/SharedInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QStringList>

UrlOpener::~UrlOpener() = default;

bool UrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool UrlOpener::showItems(const QList<QUrl>& files)
{
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (files.isEmpty() || !bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(service).value())
        return false;
    QStringList uris;
    for (const QUrl& file : files)
        uris.append(file.toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/FileManager1"), service, QStringLiteral("ShowItems"));
    call.setArguments({uris, QString()});
    // Not awaited: the file manager opens its window in its own time.
    return bus.send(call);
}

UrlOpener& UrlOpener::shared()
{
    return SharedInstance<UrlOpener>::get();
}
