#pragma once

#include <QList>
#include <functional>

class QWidget;

/// How a control opens its popover, kept beside the control so that a
/// self-check can open each one as a click does and look at it. A control
/// that opens a popover (a row's dot, a toolbar button's menu entry) marks
/// itself once. GUI thread.
///
///     PopoverOpener::mark(this, [this] { open(); });
namespace PopoverOpener {

/// `open` opens the popover of `control`; a second mark replaces the first.
void mark(QWidget* control, std::function<void()> open);
/// Opens the popover `control` was marked for; false when it was not marked.
bool open(QWidget* control);
/// The marked controls in the tree of `root` (not `root`), in tree order.
[[nodiscard]] QList<QWidget*> marked(QWidget* root);

} // namespace PopoverOpener

/// The same for a control that opens a sheet over its page (a toolbar
/// button's menu entry), so that a self-check can open the sheet as a user
/// does wherever the page is scrolled and look at where it lies.
///
///     SheetOpener::mark(m_more, [this] { showLogSheet(); });
namespace SheetOpener {

/// `open` opens the sheet of `control`; a second mark replaces the first.
void mark(QWidget* control, std::function<void()> open);
/// Opens the sheet `control` was marked for; false when it was not marked.
bool open(QWidget* control);
/// The marked controls in the tree of `root` (not `root`), in tree order.
[[nodiscard]] QList<QWidget*> marked(QWidget* root);

} // namespace SheetOpener
