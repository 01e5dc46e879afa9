/*
 * Hands views const references into the meter stores reached through the station, with no copy of
 * their values.
 */
#include "zadezavu/store/StationMeters.h"

#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreMeters.h"

const MeterStore& StationMeters::meters(const StationRead& station)
{
    return station.meterStores().meters();
}

const MonitorStore& StationMeters::monitor(const StationRead& station)
{
    return station.meterStores().monitor();
}
