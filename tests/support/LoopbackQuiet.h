#pragma once

#include <QString>
#include <functional>

/// A witness that nothing is under way between this process and its loopback
/// peers, for a test that moves a manual clock and must let each step's
/// traffic land before the next: every TCP and UDP socket this process holds
/// has nothing the kernel keeps for it to read (and a TCP one nothing it sent
/// that its peer has not taken), no other thread of the process is running
/// or ready to run (a network thread between its read and what it hands on
/// shows as ready), and a pass of the thread's event loop finds nothing to
/// do, twice in a row. What only a thread's own state tells (a simulator's
/// unwritten answers) the test adds through `quiet`.
///
///     m_kit->clock().advance(1000);
///     QVERIFY(LoopbackQuiet::settle());
namespace LoopbackQuiet {

/// Every socket of the process has nothing waiting in the kernel, either way.
[[nodiscard]] bool socketsDrained();
/// What the first socket found holding bytes holds, either way, and its
/// ports; empty when every socket is drained.
[[nodiscard]] QString heldBytes();

/// No thread of the process but the calling one is running or ready to run.
[[nodiscard]] bool othersAsleep();

/// Runs the event loop until, at once, the sockets are drained, the other
/// threads asleep, `quiet` holds (when given) and a pass of the loop had
/// nothing to do. False when that did not come within `guardMs`, which is
/// only a guard against a hang (the tree's QTRY guard unless told).
[[nodiscard]] bool settle(const std::function<bool()>& quiet = {}, int guardMs = -1);

} // namespace LoopbackQuiet
