// The lists of the base library's records, compiled here once (see
// platform/QtInstances.h): with the switch below, each header's declaration
// line is the definition.
#define CVAIR_BASE_INSTANCES

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "records/coordination/CoordChannel.h"
#include "records/session/SessionRecords.h"
#include "records/zadezavu/MobileDevice.h"
