#pragma once

#include <QString>
#include <QWidget>
#include <concepts>
#include <functional>
#include <type_traits>

/// A question with up to three answers (the first one, another one, Cancel),
/// asked as ConfirmPrompt asks: over the asker's window, without waiting,
/// the answer handed later to a callback with the asker or the widget a
/// rebuild put in its place, the words asked again after each switch of the
/// language, and the question gone unanswered with an asker that goes for
/// good. Goes through one replaceable answerer so tests answer it at once.
///
///     ThreeWayPrompt::open(this, [](const FixButton& b) { return b.question(); },
///                         [](FixButton& b, ThreeWayPrompt::Answer a) { b.fix(a); });
struct ThreeWayPrompt
{
    enum class Answer : quint8 { first, second, cancel };

    QString title;
    QString message;
    QString firstText; ///< empty: no such button
    QString secondText;
    QString cancelText;                   ///< Escape
    Answer defaultAnswer = Answer::first; ///< Return

    using Answerer = std::function<Answer(QWidget* parent, const ThreeWayPrompt& prompt)>;

    template<std::derived_from<QWidget> Asker>
    static void open(Asker* asker, std::type_identity_t<std::function<ThreeWayPrompt(const Asker&)>> words,
                     std::type_identity_t<std::function<void(Asker&, Answer)>> answered)
    {
        askAnchored(
            asker, [](const QWidget* w) { return dynamic_cast<const Asker*>(w) != nullptr; },
            [words = std::move(words)](const QWidget& w) { return words(static_cast<const Asker&>(w)); },
            [answered = std::move(answered)](QWidget& w, Answer a) { answered(static_cast<Asker&>(w), a); });
    }

    /// Replaces the answerer; an empty one restores the message box. Returns the previous one.
    static Answerer setAnswerer(Answerer answerer);

private:
    static void askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                            std::function<ThreeWayPrompt(const QWidget&)> words,
                            std::function<void(QWidget&, Answer)> answered);
};
