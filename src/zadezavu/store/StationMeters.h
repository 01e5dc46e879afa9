#pragma once

class MeterStore;
class MonitorStore;
class StationRead;

/// The tab's meter values and its monitoring samples, for the views that
/// show them: read and heard, never fed, sampled or reset (the store's own
/// units do that); the meters themselves read the station through
/// MeterOwner. GUI thread.
namespace StationMeters {

[[nodiscard]] const MeterStore& meters(const StationRead& station);
[[nodiscard]] const MonitorStore& monitor(const StationRead& station);

} // namespace StationMeters
