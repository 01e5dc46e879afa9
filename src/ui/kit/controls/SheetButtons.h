#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

/// The foot of a sheet or popover: a stretch, then Cancel and the sheet's
/// action at the trailing edge. Cancel never takes Return and closes the
/// sheet it sits in (reject() on a dialog, so Escape and Cancel end alike,
/// also for a sheet shown inside a window; close() on another window);
/// the action is the default button, pressed by Return, unless it wants a
/// click. The caller connects the action; its own buttons or status before the
/// stretch go into the row it hands in, and further choices at the trailing
/// edge go in with addBefore().
///
///     SheetButtons foot = SheetButtons::make(this, {L("Tühista", "Cancel"), L("Salvesta", "Save")});
///     connect(foot.action, &QPushButton::clicked, this, &GroupEditorSheet::save);
///     column->addLayout(foot.row);
struct SheetButtons
{
    struct Spec
    {
        QString cancelText;
        QString actionText;
        QString cancelTip; ///< none when empty
        QString actionTip; ///< none when empty
        QString cancelName;
        QString actionName;
        /// False for an action that must not go off by a key press (a destructive
        /// one, a radio change): Return then presses nothing.
        bool returnPresses = true;
    };

    QHBoxLayout* row = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* action = nullptr;

    /// Appends the stretch and the buttons to `row` (a new one when none); the
    /// buttons are children of `parent`, and Cancel closes its sheet.
    [[nodiscard]] static SheetButtons make(QWidget* parent, const Spec& spec, QHBoxLayout* row = nullptr);

    /// Puts `widget` into the row just before `button` (Cancel or the action):
    /// a second choice beside the action, or steps ahead of Cancel.
    void addBefore(QPushButton* button, QWidget* widget) const;
};
