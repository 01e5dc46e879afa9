// The yardsticks of bench_ui_firstpaint: a plain Qt window of the main
// window's size and nothing else, started and painted once; with --text it
// shows one line of text in the default font, so it also sets up the fonts
// (the font configuration read, one face loaded, one line shaped) as any
// window that shows a word must.

#include "platform/FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Corvaneth Air"));
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(QStringLiteral("Corvaneth Air"), &window));
    }
    window.resize(1200, 800);
    FirstPaint::watch(&window);
    window.show();
    return QApplication::exec();
}
