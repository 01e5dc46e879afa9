#include "TestRegistry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMap>

#include <cstdio>
#include <vector>

namespace TestRegistry {
namespace {

QMap<QByteArray, Run>& tests()
{
    static QMap<QByteArray, Run> registered;
    return registered;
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

int main(int argc, char* argv[])
{
    const Run run = argc > 1 ? tests().value(QByteArray(argv[1])) : nullptr;
    if (!run) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
        for (auto it = tests().cbegin(); it != tests().cend(); ++it)
            std::fprintf(stderr, "  %s\n", it.key().constData());
        return 2;
    }
    // The test sees the command line it had as an executable of its own,
    // and its own name, which keys its settings and standard paths.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    return run(int(args.size()) - 1, args.data());
}

} // namespace TestRegistry
