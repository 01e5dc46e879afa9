#pragma once

#include <QString>
#include <QWidget>
#include <concepts>
#include <functional>
#include <type_traits>

/// A yes/no question to the user (an alert with a cancel and a default
/// button), shown as a sheet over the asker's window. The asker never waits:
/// it asks and returns, and the answer comes later to a callback handed the
/// asker, or the widget a rebuild put in its place (AskerLink): a switch of
/// the language keeps the question open, in the new words, for the page made
/// anew, while an asker that goes for good (its page left, its tab closed,
/// the window closing) takes the question with it, unanswered, so nothing is
/// written. The words are asked again after each switch of the language.
/// Goes through one replaceable answerer so tests answer it without a dialog
/// ever opening; such an answer comes at once, inside open().
///
///     ConfirmPrompt::open(this, [](const CoordinationView& view) { return view.deployPrompt(); },
///                        [](CoordinationView& view, bool yes) { if (yes) view.send(); });
///
/// The callbacks reach the page only through the widget they are handed:
/// never through a `this` or a pointer taken when the question was asked.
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

    /// Asks on behalf of `asker`; `answered` runs once, with the answer, unless the asker goes first.
    template<std::derived_from<QWidget> Asker>
    static void open(Asker* asker, std::type_identity_t<std::function<ConfirmPrompt(const Asker&)>> words,
                     std::type_identity_t<std::function<void(Asker&, bool confirmed)>> answered)
    {
        askAnchored(
            asker, [](const QWidget* w) { return dynamic_cast<const Asker*>(w) != nullptr; },
            [words = std::move(words)](const QWidget& w) { return words(static_cast<const Asker&>(w)); },
            [answered = std::move(answered)](QWidget& w, bool yes) {
                answered(static_cast<Asker&>(w), yes);
            });
    }

    /// Replaces the answerer; an empty one restores the message box. Returns the previous one.
    static Answerer setAnswerer(Answerer answerer);

private:
    static void askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                            std::function<ConfirmPrompt(const QWidget&)> words,
                            std::function<void(QWidget&, bool)> answered);
};
