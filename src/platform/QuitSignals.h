#pragma once

/// Ends the application through its normal quit path when the system asks
/// it to (SIGTERM at a logout or shutdown, SIGINT from a terminal's Ctrl+C,
/// SIGHUP when the terminal goes): the handler only writes the signal's
/// number to a pipe, and the event loop, reading it, calls
/// QCoreApplication::quit(), so every aboutToQuit saver runs as on a quit
/// from the menu.
///
///     QApplication app(argc, argv);
///     QuitSignals::install();
///     return QApplication::exec(); // returns after a SIGTERM too
///
/// Thread: the GUI thread, once the application object exists.
namespace QuitSignals {

/// Installs the handlers (again: nothing more happens). False when the
/// pipe or a handler could not be set up; the signals then end the process
/// as before.
bool install();
/// The signal that asked the application to quit last; 0 for none.
[[nodiscard]] int lastSignal();

} // namespace QuitSignals
