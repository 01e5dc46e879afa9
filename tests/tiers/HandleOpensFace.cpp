// What code handed a tab's handle could do to open one of its faces: ask the
// face's own class for it (PROBE_FACE names the class). Only WriteTab::of
// opens a handle, so this does not compile.
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <memory>

class ZadezavuStore;

auto* probeFace(const std::shared_ptr<ZadezavuStore>& handle)
{
    return PROBE_FACE::of(handle);
}
