// A process of its own around one SingleInstance, for the tests that need
// two real processes on one profile:
//
//   single_instance_child <config folder> [files...]
//
// It prints how its start ended ("primary", "handed over" or "alone"). One
// that is not the primary ends at "quit" (or the end of its standard input),
// so a test chooses the moment. The primary prints "files: " and each list
// handed to it (joined by "|"), and "inside a socket's notification" when
// the list reached it there; then, as the question that opening a file may
// ask, it runs an event loop of its own until "answer" comes on its standard
// input, and prints "answered". "quit" (or the end of its standard input)
// ends it normally.

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

QString roleText(SingleInstance::Role role)
{
    switch (role) {
    case SingleInstance::Role::primary: return QStringLiteral("primary");
    case SingleInstance::Role::handedOver: return QStringLiteral("handed over");
    case SingleInstance::Role::alone: return QStringLiteral("alone");
    }
    return {};
}

/// Knows whether a socket's notification is being handled. An event loop
/// run there lets the socket end under its own signal (its peer goes
/// meanwhile), which only a build without the address sanitizer's
/// quarantine shows as a crash.
class Application final : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::SockAct)
            return QCoreApplication::notify(receiver, event);
        ++m_socketDepth;
        const bool handled = QCoreApplication::notify(receiver, event);
        --m_socketDepth;
        return handled;
    }
    [[nodiscard]] bool inSocketNotification() const { return m_socketDepth > 0; }

private:
    int m_socketDepth = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    SingleInstance instance(SingleInstance::keyFor(args.at(1)));
    const SingleInstance::Role role = instance.start(args.mid(2));
    say(roleText(role));
    if (role != SingleInstance::Role::primary) {
        char line[64];
        while (std::fgets(line, sizeof line, stdin) && std::string_view(line) != "quit\n") {
        }
        return 0;
    }

    QEventLoop* question = nullptr;
    QObject::connect(&instance, &SingleInstance::filesReceived, &app,
                     [&app, &question](const QStringList& files) {
                         say(QStringLiteral("files: ") + files.join(u'|'));
                         if (app.inSocketNotification())
                             say(QStringLiteral("inside a socket's notification"));
                         QEventLoop loop;
                         question = &loop;
                         loop.exec();
                         question = nullptr;
                         say(QStringLiteral("answered"));
                     });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line == "answer" && question)
                question->quit();
            else if (line == "quit")
                QCoreApplication::quit(); // ends every loop, the question's too
        }
    });
    return app.exec();
}
