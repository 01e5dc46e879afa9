#pragma once

class QWidget;

namespace TextFocus {

/// Whether the focus widget edits text, so a typed key belongs to it (a line
/// edit, a spin box, an editable combo box or text edit). GUI thread.
[[nodiscard]] bool isEditingText(const QWidget* focus);

} // namespace TextFocus
