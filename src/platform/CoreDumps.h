#pragma once

/// A core dump holds what the process held: every secret it registered (a
/// station's password, its Basic pair), which it keeps for its whole life.
/// So the application leaves no core of itself unless a developer asks for
/// one with the environment variable CVAIR_CORE_DUMPS=1. First thing at
/// start, before any secret is held:
///
///     int main(int argc, char* argv[]) {
///         CoreDumps::refuseUnlessAsked();
///
/// From main(), before any other thread starts.
namespace CoreDumps {

/// The variable, set to "1", that leaves cores as the system has them.
inline constexpr char kAskVariable[] = "CVAIR_CORE_DUMPS";

/// Unless the variable asks for cores: sets the process's core limit to 0,
/// the hard one too, so that raising the soft one later brings no core
/// back, and marks the process not dumpable: where the system writes no
/// core of such a process (fs.suid_dumpable 0, its default) none comes
/// however the limits are raised, a privileged raise included, and no other
/// process of the user reads its memory or attaches to it.
/// Returns whether cores were refused.
bool refuseUnlessAsked();

} // namespace CoreDumps
