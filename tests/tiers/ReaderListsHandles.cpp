// What a reader of the open tabs (coordination's bands, the hub's watch)
// could do to hold a tab's handle: ask the tabs for their handles. They list
// each tab as its readers hold it (ReadTab), so this does not compile.
#include "zadezavu/stations/StationTabs.h"

#include <memory>

class ZadezavuStore;

std::shared_ptr<ZadezavuStore> probeHandle(const StationTabs& tabs)
{
    return tabs.stations().value(0);
}
