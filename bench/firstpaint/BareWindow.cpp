// The yardstick of bench_ui_firstpaint: a plain Qt window of the main
// window's size and nothing else, started and painted once.

#include "platform/FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Corvaneth Air"));
    window.resize(1200, 800);
    FirstPaint::watch(&window);
    window.show();
    return QApplication::exec();
}
