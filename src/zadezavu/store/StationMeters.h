#pragma once

class MeterStore;
class MonitorStore;
class StationRead;

/// The tab's meter values and its monitoring sampler, for the views that
/// show them; the meters themselves read the station through MeterOwner.
/// GUI thread.
namespace StationMeters {

[[nodiscard]] MeterStore& meters(const StationRead& station);
[[nodiscard]] MonitorStore& monitor(const StationRead& station);

} // namespace StationMeters
