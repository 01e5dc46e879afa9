// A process of its own for the settings-transfer test to kill part-way
// through an import, and to start again afterwards as the application does:
//
//   settings_import_child import <config folder> <support folder> <settings file>
//   settings_import_child start <config folder> <support folder>
//
// "import" prints "importing" once the file is read, then imports it without
// a password; "start" runs what the application runs at start-up.

#include "foundation/settings/SettingsTransfer.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    UserDefaults::setRoot(args.at(2));
    const QString support = args.at(3);
    if (args.at(1) == QLatin1String("start")) {
        SettingsTransfer::finishInterruptedImport(support);
        return 0;
    }
    if (args.at(1) != QLatin1String("import") || args.size() < 5)
        return 2;
    QFile file(args.at(4));
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray bytes = file.readAll();
    std::puts("importing");
    std::fflush(stdout);
    return SettingsTransfer::apply(bytes, QString(), support) ? 0 : 4;
}
