// What a page handed the write face could do to pass its view-only lock, its
// usage mark and its request log: take the object whose lifetime the write
// path answers for and look the connection up below it, or cast it to the
// tab's store for another face (PROBE_CAST). What lifetime() gives answers
// whether the tab still exists and nothing else, so neither compiles.
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#ifdef PROBE_CAST
void probeUsage(StationWrites& writes)
{
    qobject_cast<ZadezavuStore*>(writes.path().lifetime())->usage();
}
#else
StationConnection* probeConnection(StationWrites& writes)
{
    return writes.path().lifetime()->findChild<StationConnection*>();
}
#endif
