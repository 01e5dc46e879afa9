#pragma once

/// Tells every window of a new interface language: a change of the
/// "language" user default posts QEvent::LanguageChange to the application, which
/// hands it to each window and each window to every widget in it, so a view
/// that words itself in changeEvent() follows, popups and sheets included.
/// GUI thread; a second call does nothing.
namespace LanguageRelay {

void install();

} // namespace LanguageRelay
