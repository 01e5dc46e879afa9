// What a read-only tile could append to write its tab's nickname: ask the
// station manager of the moment for its tab's handle and open the write face
// from it. No code asks for the manager of the moment, and no face opens from
// a handle (WriteTab::of does that where a tab is made and wired), so this
// does not compile.
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

void probeNickname(const StationRead& read)
{
    StationWrites::of(StationManager::current()->station(StationIdentity::id(read)))
        ->preferences()
        .setNickname(QStringLiteral("Lava"));
}
