#pragma once

/// Self-check modes started through the environment.
namespace DevTest {

/// True when one of the self-check switches that keep the device families off
/// the network holds a non-empty value. Worked out once per process.
[[nodiscard]] bool noNetwork();

/// Forgets the computed noNetwork() (tests).
void resetForTesting();

} // namespace DevTest
