#include "ui/shell/LanguageRelay.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace LanguageRelay {

void install()
{
    // The defaults a relay listens to; new ones (a profile of their own) get their own.
    static QPointer<UserDefaults> relayed;
    UserDefaults& defaults = UserDefaults::standard();
    if (relayed == &defaults || !QCoreApplication::instance())
        return;
    relayed = &defaults;
    QObject::connect(&defaults, &UserDefaults::changed, QCoreApplication::instance(), [](const QString& key) {
        if (key == QLatin1String("language"))
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LanguageChange));
    });
}

} // namespace LanguageRelay
