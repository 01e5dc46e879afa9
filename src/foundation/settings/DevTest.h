#pragma once

#include <QString>
#include <functional>

/// Self-check modes started through the environment.
namespace DevTest {

/// True when one of the self-check switches that keep the device families off
/// the network holds a non-empty value. Worked out once per process.
[[nodiscard]] bool noNetwork();

/// Forgets the computed noNetwork() (tests).
void resetForTesting();

/// Replaces the report at `path` with `text` in one step (a failed write
/// leaves no report, which the caller's check notices), then calls `quit`, or
/// ends the application when none is given.
void finishReport(const QString& path, const QString& text, const std::function<void()>& quit);

} // namespace DevTest
