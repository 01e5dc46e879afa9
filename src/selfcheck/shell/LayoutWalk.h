#pragma once

#include <QStringList>

class QWidget;

/// The stricter look the layout check takes at each page when
/// "TELLARION_LAYOUT_WALK" is set, as a technician's window shows it: what
/// is cut, what lies outside the widget holding it and what no scrolling
/// brings into view. Its lines go to a file of their own beside the
/// check's report, which stays as it is. GUI thread.
///
/// An entry of a page's findings is one of
///     cut <class>#<name> '<text>' w=<shown> need=<wanted>     (or h= for lines lacking height)
///     outside <class>#<name> in <class>#<name> x=… y=… w=… h=… room=<w>×<h>
///     unreachable <class>#<name> '<text>' x=… y=… w=… h=…
///     pin <class>#<name> x=… w=… view=<w> at <scroll value>
///     scroll x=… y=… w=<visible> sisu=<content>
/// with positions in the window. The wide tables whose rows keep their
/// leading column, headers and notes pinned (their content carries a
/// StickyPin) scroll sideways by design; they give "pin" entries when a
/// pinned part leaves their view at some scroll position, never "scroll".
namespace LayoutWalk {

inline constexpr char kSwitch[] = "TELLARION_LAYOUT_WALK";
/// The file the walk's lines go to, in the check's folder.
inline constexpr char kFile[] = "walk.txt";

/// Every finding on the shown tree of `window` at the interface scale
/// `scale`, in the order the kinds are listed above. Each sideways-scrolling
/// area is scrolled through and put back: a widget counts as outside or out
/// of reach only when no scroll position shows all of it. Above 100 % a
/// page's container scrolls sideways over the page's minimum layout
/// (PageZoomMath::kMinLayoutWidth) where the window is narrower: that one
/// scroll area is no finding.
[[nodiscard]] QStringList findings(QWidget* window, double scale);

/// The texts cut in the tree of `root`: those the layout check counts, a
/// wrapped label lower than its lines, and a text a widget shortened for
/// want of room where nothing lets it (TextFit).
[[nodiscard]] QStringList cutTexts(QWidget* root);

} // namespace LayoutWalk
