// What a file of a folder that may not write could append to change a
// station, its tab or the work with what it is handed, built once for each
// such folder over a header of that folder (PROBE_HEADER) and the headers a
// reader there reads a tab through:
// - send a request through the offline station behind its tab's identity
//   (the station's transport builds a sender from it);
// - feed, sample or reset the tab's meters, or mark its mirror changed,
//   through what the const read face hands out;
// - where its folder reads the shell context (PROBE_SHELL), replace the work
//   through a station manager the context would carry, asking nothing.
// The identity shows the offline station without handing it out, the read
// face hands out its parts const and the shell context carries the open
// tabs and no manager, so none of it compiles. (The check refuses the
// transport's and the manager's headers in those folders as well.)
#include PROBE_HEADER

#include "devices/MeterOwner.h"
#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "foundation/data/JSONValue.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreMeters.h"

#ifdef PROBE_SHELL
#include "session/SessionManager.h"
#include "ui/shell/ShellSlots.h"
#endif

void probeSend(const StationRead& read, const JSONValue& body)
{
    (void)StationTransport::offline(read.identity().offline)
        ->send(QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"), body);
}

void probeState(const StationRead& read, const QString& path)
{
    read.meterStores().meters().reset();
    StationMeters::meters(read).reset();
    static_cast<const MeterOwner&>(read).meters().reset();
    read.meterStores().monitor().sample(read);
    read.mirrorChanges().mark(path);
}

#ifdef PROBE_SHELL
void probeReplaceWork(const ShellContext& context)
{
    SessionManager::shared().clearAll(context.manager);
}
#endif
