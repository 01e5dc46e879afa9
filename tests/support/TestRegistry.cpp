#include "TestRegistry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMap>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <vector>

// Present in the sanitized build only: the leak check, run at once.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace TestRegistry {
namespace {

QMap<QByteArray, Run>& tests()
{
    static QMap<QByteArray, Run> registered;
    return registered;
}

/// Qt's warnings that a timer or socket notifier was used where no event
/// loop of Qt's runs: QObject::startTimer's, QBasicTimer's, QSocketNotifier's.
/// (CTest looks for them too, in what the self-checks' programs print.)
bool isFault(const QString& message)
{
    return message.contains(QLatin1String("can only be used with threads started with QThread"),
                            Qt::CaseInsensitive);
}

// What outlives main() stays plain: the warnings come as statics are destroyed.
std::atomic<QtMessageHandler> forwardTo{nullptr};
std::atomic<bool> mainReturned{false};
std::atomic<bool> exitChecked{false};
std::atomic<int> faultsBeforeReturn{0};
std::atomic<int> faultsAfterReturn{0};
std::mutex firstFaultLock;
char firstFault[512] = "";
const char* testName = "";

void reportFaults(int count)
{
    const std::lock_guard guard(firstFaultLock);
    std::fprintf(
        stderr,
        "FAIL!  : %s: Qt warned %d time(s) that a timer or socket notifier was used where no event loop "
        "of Qt's runs (a thread Qt did not start, or after the application went), first: \"%s\"\n",
        testName, count, firstFault);
}

[[noreturn]] void failAtExit()
{
    static std::atomic_flag failing = ATOMIC_FLAG_INIT;
    if (failing.test_and_set())
        for (;;)
            pause(); // the other thread's end ends this one
    reportFaults(faultsAfterReturn);
    std::fflush(nullptr);
    // The exit code is already chosen once main() returned: the leak check
    // that would come last runs now, and the process ends failed.
    if (__lsan_do_leak_check)
        __lsan_do_leak_check();
    _exit(1);
}

/// Registered before the tests run, so it comes after the destructors of
/// every static they made.
void checkAtExit()
{
    exitChecked = true;
    if (faultsAfterReturn > 0)
        failAtExit();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fault = isFault(message);
    if (fault) {
        {
            const std::lock_guard guard(firstFaultLock);
            if (!firstFault[0])
                std::snprintf(firstFault, sizeof firstFault, "%s", message.toLocal8Bit().constData());
        }
        ++(mainReturned ? faultsAfterReturn : faultsBeforeReturn);
    }
    if (const QtMessageHandler next = forwardTo)
        next(type, context, message);
    else // in the instant between installing this handler and learning what it replaced
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (fault && exitChecked)
        failAtExit();
}

} // namespace

bool add(const char* file, Run run)
{
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toLocal8Bit();
    if (tests().contains(name)) {
        std::fprintf(stderr, "two tests named %s in one executable\n", name.constData());
        std::abort();
    }
    tests().insert(name, run);
    return true;
}

void drainEvents()
{
    // A resumed coroutine may queue one more step or deletion: a few rounds.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int exec(QObject* test, int argc, char* argv[])
{
    // QTest::qExec is these three; QTest logs through a handler of its own
    // from the first to the last, and ours goes on top of it meanwhile.
    const QtMessageHandler outside = forwardTo;
    QTest::qInit(test, argc, argv);
    const QtMessageHandler logger = qInstallMessageHandler(&onMessage);
    forwardTo = logger;
    const int rc = QTest::qRun();
    qInstallMessageHandler(logger);
    forwardTo = outside;
    // Puts back the handler QTest found: ours.
    QTest::qCleanup();
    return rc;
}

int main(int argc, char* argv[])
{
    const Run run = argc > 1 ? tests().value(QByteArray(argv[1])) : nullptr;
    if (!run) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
        for (auto it = tests().cbegin(); it != tests().cend(); ++it)
            std::fprintf(stderr, "  %s\n", it.key().constData());
        return 2;
    }
    testName = argv[1];
    forwardTo = qInstallMessageHandler(&onMessage);
    std::atexit(&checkAtExit);
    // The test sees the command line it had as an executable of its own,
    // and its own name, which keys its settings and standard paths.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    int rc = run(int(args.size()) - 1, args.data());
    mainReturned = true;
    if (const int faults = faultsBeforeReturn; faults > 0) {
        reportFaults(faults);
        rc = rc != 0 ? rc : 1;
    }
    return rc;
}

} // namespace TestRegistry
