#pragma once

/// One channel's level in dBFS, as the meters draw it.
struct MeterLevel
{
    double peak = 0;
    double rms = 0;
    friend bool operator==(const MeterLevel&, const MeterLevel&) = default;
};
