#pragma once

/// What Qt says while the application object is made: kept back, so that a
/// missing display is said in one line instead of Qt's advice to reinstall
/// (and its abort), and handed on once a window can be opened.
namespace StartMessages {

/// From before the application object is made…
void install();
/// …until it is: what was kept goes to the handler that was there before.
void release();

} // namespace StartMessages
