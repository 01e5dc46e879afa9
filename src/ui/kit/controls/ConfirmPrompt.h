#pragma once

#include <QString>
#include <functional>

class QWidget;

/// A yes/no question to the user (an alert with a cancel and a default
/// button). Goes through one replaceable answerer so tests answer it without
/// a dialog ever opening.
struct ConfirmPrompt
{
    QString title;
    QString message;
    QString cancelText;  ///< Escape
    QString confirmText; ///< Return, the default button

    /// The answerer: true when the user confirmed.
    using Answerer = std::function<bool(QWidget* parent, const ConfirmPrompt& prompt)>;

    /// Asks through the installed answerer (a window-modal message box by default).
    [[nodiscard]] static bool ask(QWidget* parent, const ConfirmPrompt& prompt);
    /// Replaces the answerer; an empty one restores the message box. Returns the previous one.
    static Answerer setAnswerer(Answerer answerer);
};
