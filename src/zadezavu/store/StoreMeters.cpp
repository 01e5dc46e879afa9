/*
 * Creates and destroys both stores here, where their types are complete, as unique_ptr's deleter
 * needs.
 */
#include "zadezavu/store/StoreMeters.h"

#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"

StoreMeters::StoreMeters()
    : m_monitor(std::make_unique<MonitorStore>())
    , m_meters(std::make_unique<MeterStore>())
{
}

StoreMeters::~StoreMeters() = default;
