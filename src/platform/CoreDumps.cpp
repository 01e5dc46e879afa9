#include "platform/CoreDumps.h"

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace CoreDumps {

bool refuseUnlessAsked()
{
    // Read before Qt exists: nothing else touches the environment yet.
    const char* asked = std::getenv(kAskVariable);
    if (asked && std::strcmp(asked, "1") == 0)
        return false;
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    // A process that is not dumpable writes no core even where the limit
    // allows one; a sanitizer's leak check sets it back for its own pass.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    return true;
}

} // namespace CoreDumps
