#include "foundation/AppPaths.h"
#include "foundation/AppSettings.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CorvanethAir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvaneth Air"));

    // Before anything reads the settings, so the former program's are loaded.
    AppPaths::migrateFromTellarion();
    AppSettings::shared().appearance().apply();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvaneth Air"));
    window.resize(1200, 800);
    window.show();
    return QApplication::exec();
}
