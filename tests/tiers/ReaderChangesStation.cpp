// What a reader of a tab could append to change the station past its write
// path: send a request through the offline station behind the tab (or rename
// it, or write its file), or through the live station's HTTPS client (PROBE_CLIENT).
// A reader is handed what it reads of the offline station and a const
// connection face whose client is the writing side's, so neither compiles.
#include "foundation/data/JSONValue.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/transport/ZadezavuClient.h"

#ifdef PROBE_CLIENT
void probeChange(const ReadTab& tab, const JSONValue& body)
{
    tab.connection->client()->request(QStringLiteral("PUT"), QStringLiteral("/api/site"), body);
}
#else
void probeChange(const ReadTab& tab, const JSONValue& body)
{
    (void)StationIdentity::offline(*tab.read)->handle(QStringLiteral("PUT"), ResourcePaths::kSite, body);
    StationIdentity::offline(*tab.read)->setName(QStringLiteral("Renamed"));
    StationIdentity::offline(*tab.read)->saveNow();
}
#endif
