#pragma once

#include <memory>

class MeterStore;
class MonitorStore;

/// A tab's meter values and its monitoring sampler, owned here for the
/// store: without a parent, so that a view handed them reaches nothing of
/// the store from them. What is handed it const (the read face's, read
/// through StationMeters' functions) reads them and hears their signals;
/// the store's own units, which hold it, feed, sample and reset them.
/// GUI thread.
class StoreMeters
{
public:
    StoreMeters();
    ~StoreMeters();
    StoreMeters(const StoreMeters&) = delete;
    StoreMeters& operator=(const StoreMeters&) = delete;

    [[nodiscard]] const MeterStore& meters() const { return *m_meters; }
    [[nodiscard]] const MonitorStore& monitor() const { return *m_monitor; }
    [[nodiscard]] MeterStore& meters() { return *m_meters; }
    [[nodiscard]] MonitorStore& monitor() { return *m_monitor; }

private:
    std::unique_ptr<MonitorStore> m_monitor;
    std::unique_ptr<MeterStore> m_meters;
};
