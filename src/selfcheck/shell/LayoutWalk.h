#pragma once

#include <QCoroTask>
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
///     clipped <class>#<name> '<text>' w=<shown> need=<wanted>
///     overlap <class>#<name> '<text>' '<text>' x=… y=… w=… h=…
/// with positions in the window. An "overlap" is two texts a chart drew
/// (TextDrawingChart) lying on each other where its design does not let them. A "clipped" text is one the
/// design lets be shortened that shows wider than its room instead of ending in "…". The wide tables whose
/// rows keep their leading column, headers and notes pinned (their content carries a StickyPin) scroll
/// sideways by design; they give "pin" entries when a pinned part leaves their view at some scroll position,
/// never "scroll".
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

/// What a user opens on the page, looked at as findings() looks at a page:
/// each kind of popover that a marked control opens (PopoverOpener), at the
/// first and the last control of that kind the window shows (a control that
/// stays from page to page, the sidebar's, on the first only), each sheet a
/// family page's planning bar opens, and on the coordination screen each
/// step after the first once a calculation has given results. An entry is
/// led by where it was found
///     popover <class>#<name> of <class>#<name>: <entry of the popover>
///     sheet <class>#<name> of <button>: <entry of the sheet>
/// (besides findings(), their "overlap …" entries as the layout check writes them)
///     step <n>: <entry of the page at that step, not already found at rest>
/// besides, for a popover not wholly inside the window,
///     popover <class>#<name> of <class>#<name>: outside the window x=… y=… w=… h=… window=<w>×<h>
/// with its frame in the window's coordinates. Each sheet a marked control of the page opens
/// (SheetOpener) is opened at rest and again with the page zoomed wider than its view and scrolled to
/// its far end; one the window does not show whole gives
///     sheet <class>#<name> of <class>#<name>[ scrolled sideways]: outside the window x=… y=… w=… h=… shown
///     x=… y=… w=… h=…
/// And the planning bar's first sheet adds a device of the family's first model (taken away again
/// afterwards); what the page then shows cut that it did not before, a one-line text shown lower than
/// its line among it, gives
///     added <model>: <entry of the page> Each popover is closed and
/// the screen put back on its first step. Each popover over the window, each
/// sheet and each step is pictured as "<pictures>-popover-<n>.png",
/// "<pictures>-sheet-<n>.png", "<pictures>-pagesheet-<n>.png", "<pictures>-added.png" and
/// "<pictures>-step<n>.png".
[[nodiscard]] QCoro::Task<QStringList> opened(QWidget* window, double scale, QString pictures);

} // namespace LayoutWalk
