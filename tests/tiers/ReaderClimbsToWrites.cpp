// What a read-only tile could append to reach the writes of its tab: climb
// from the read face it is handed to the store and look the write face up
// there. The read face hides parent(), so this does not compile (and the
// faces are no children of the store, so the look-up would find nothing).
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

StationWrites* probeWrites(StationRead& read)
{
    return read.parent()->findChild<StationWrites*>();
}
