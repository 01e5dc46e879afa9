// A process that starts as the application does and then crashes holding a
// station's password, for the core-dump test:
//
//   core_dump_child <password>
//
// It runs the application's first start-up step, registers the password
// and its Basic pair as a station's client does, raises its soft core
// limit as far as it may (the hard one too where it is privileged), prints
// "dumpable D, hard core limit H, raised to L" (the kernel's flag, the hard
// limit it started with and the soft limit it then has, each "unlimited" or
// bytes), and aborts.

#include "foundation/security/SecretRedactor.h"
#include "platform/CoreDumps.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

QString limitText(rlim_t limit)
{
    return limit == RLIM_INFINITY ? QStringLiteral("unlimited") : QString::number(quint64(limit));
}

} // namespace

int main(int argc, char* argv[])
{
    CoreDumps::refuseUnlessAsked();
    if (argc < 2)
        return 2;
    const QString password = QString::fromUtf8(argv[1]);
    SecretRedactor::registerSecret(password);
    SecretRedactor::registerSecret(QStringLiteral("Basic ") +
                                   QString::fromLatin1(QByteArray("admin:" + password.toUtf8()).toBase64()));
    rlimit limit{};
    ::getrlimit(RLIMIT_CORE, &limit);
    const rlim_t hardAtStart = limit.rlim_max;
    limit = {RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_CORE, &limit) != 0 && ::getrlimit(RLIMIT_CORE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_CORE, &limit);
    }
    ::getrlimit(RLIMIT_CORE, &limit);
    std::printf("dumpable %d, hard core limit %s, raised to %s\n", ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0),
                qPrintable(limitText(hardAtStart)), qPrintable(limitText(limit.rlim_cur)));
    std::fflush(stdout);
    std::abort();
}
