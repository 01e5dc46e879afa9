#include "ui/kit/controls/ThreeWayPrompt.h"

#include "ui/kit/controls/QuestionBox.h"

#include <QPointer>

namespace {

ThreeWayPrompt::Answerer& threeWayAnswerer()
{
    static ThreeWayPrompt::Answerer current;
    return current;
}

/// The answers in the order of the box's buttons.
QList<ThreeWayPrompt::Answer> threeWayButtons(const ThreeWayPrompt& prompt)
{
    QList<ThreeWayPrompt::Answer> out;
    if (!prompt.firstText.isEmpty())
        out.append(ThreeWayPrompt::Answer::first);
    out.append(ThreeWayPrompt::Answer::second);
    out.append(ThreeWayPrompt::Answer::cancel);
    return out;
}

} // namespace

void ThreeWayPrompt::askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                                 std::function<ThreeWayPrompt(const QWidget&)> words,
                                 std::function<void(QWidget&, Answer)> answered)
{
    if (!asker)
        return;
    if (threeWayAnswerer()) {
        const QPointer<QWidget> alive(asker);
        const Answer answer = threeWayAnswerer()(asker, words(*asker));
        if (alive)
            answered(*alive, answer);
        return;
    }
    // The buttons are the first question's: new words word them again.
    const QList<Answer> order = threeWayButtons(words(*asker));
    QuestionBox::present(
        asker, std::move(fits),
        [words = std::move(words), order](const QWidget& w) {
            const ThreeWayPrompt prompt = words(w);
            QuestionBox::Words box{prompt.title, prompt.message, {}, 0, int(order.indexOf(Answer::cancel))};
            for (const Answer answer : order) {
                switch (answer) {
                case Answer::first: box.buttons.append({prompt.firstText, QMessageBox::AcceptRole}); break;
                case Answer::second:
                    box.buttons.append({prompt.secondText, QMessageBox::DestructiveRole});
                    break;
                case Answer::cancel: box.buttons.append({prompt.cancelText, QMessageBox::RejectRole}); break;
                }
            }
            box.defaultButton = std::max(0, int(order.indexOf(prompt.defaultAnswer)));
            return box;
        },
        [answered = std::move(answered), order](QWidget& w, int pressed) {
            answered(w, order.value(pressed, Answer::cancel));
        });
}

ThreeWayPrompt::Answerer ThreeWayPrompt::setAnswerer(Answerer a)
{
    return std::exchange(threeWayAnswerer(), std::move(a));
}
