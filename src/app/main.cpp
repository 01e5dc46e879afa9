#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CorvanethAir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvaneth Air"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvaneth Air"));
    window.resize(1200, 800);
    window.show();
    return QApplication::exec();
}
