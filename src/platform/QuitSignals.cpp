#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcQuitSignals, "cvair.platform.quit")

namespace {

/// The pipe from the handler to the event loop: [0] read, [1] write.
int g_pipe[2] = {-1, -1};
std::atomic<int> g_lastSignal{0};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int number)
{
    const int saved = errno;
    const char byte = char(number);
    // A full pipe means a quit is on its way already.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

namespace QuitSignals {

bool install()
{
    if (g_pipe[0] >= 0)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char byte = 0;
        while (::read(g_pipe[0], &byte, 1) == 1)
            g_lastSignal = int(byte);
        qCDebug(lcQuitSignals) << "quitting on signal" << g_lastSignal.load();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int number : kSignals)
        ok = ::sigaction(number, &action, nullptr) == 0 && ok;
    return ok;
}

int lastSignal()
{
    return g_lastSignal;
}

} // namespace QuitSignals
