#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// Process-wide Tab order of the form whose field has focus: Tab and
/// Shift-Tab move to the next or previous id of the form's list, without
/// wrapping; outside a chain (or at either end) Tab is the toolkit's own.
/// GUI thread only.
namespace TabChain {

/// The ordered ids of the focused field's form.
[[nodiscard]] QStringList order();
/// The id of the chain field that has focus.
[[nodiscard]] std::optional<QString> currentId();

/// The id Tab (back false) or Shift-Tab (back true) leads to.
[[nodiscard]] std::optional<QString> next(bool back);
/// The focused form's way to move focus to an id (empty outside a chain);
/// what a Tab key calls with next().
[[nodiscard]] std::function<void(const QString&)> focusSetter();

/// A field of a chain gained focus: it becomes the current one, its form's
/// order the chain, and setFocus the way to move focus in that form.
void fieldFocused(const QString& id, const QStringList& order, std::function<void(const QString&)> setFocus);
/// A field lost focus; clears the current field only when it was this one.
void fieldUnfocused(const QString& id);

/// Handles a Tab key: true (consume it) when the chain moved the focus.
/// Control, Alt and Meta combinations always pass.
bool handleTab(bool back, bool otherModifiers);

/// Back to the empty state (tests).
void reset();

} // namespace TabChain
