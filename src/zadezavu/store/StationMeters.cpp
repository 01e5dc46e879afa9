#include "zadezavu/store/StationMeters.h"

#include "zadezavu/store/ZadezavuStore.h"

MeterStore& StationMeters::meters(const StationRead& station)
{
    return *ZadezavuStore::behind(station).m_meters;
}

MonitorStore& StationMeters::monitor(const StationRead& station)
{
    return *ZadezavuStore::behind(station).m_monitor;
}
