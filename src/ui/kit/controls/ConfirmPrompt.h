#pragma once

#include <QString>
#include <functional>

class QWidget;

/// A yes/no question to the user (an alert with a cancel and a default
/// button). Goes through one replaceable answerer so tests answer it without
/// a dialog ever opening.
///
///     ConfirmPrompt prompt{title, message, L("Tühista", "Cancel"), QStringLiteral("Deploy")};
///     prompt.destructive = true; // Return keeps things as they are
///     if (ConfirmPrompt::ask(this, prompt)) send();
struct ConfirmPrompt
{
    QString title;
    QString message;
    QString cancelText;  ///< Escape
    QString confirmText; ///< Return, the default button (unless destructive)
    /// The confirmation changes something that cannot simply be taken back:
    /// it is marked destructive and Cancel is the default button instead.
    bool destructive = false;

    /// The answerer: true when the user confirmed.
    using Answerer = std::function<bool(QWidget* parent, const ConfirmPrompt& prompt)>;

    /// Asks through the installed answerer (a window-modal message box by default).
    [[nodiscard]] static bool ask(QWidget* parent, const ConfirmPrompt& prompt);
    /// Replaces the answerer; an empty one restores the message box. Returns the previous one.
    static Answerer setAnswerer(Answerer answerer);
};
