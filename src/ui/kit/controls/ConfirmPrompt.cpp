#include "ui/kit/controls/ConfirmPrompt.h"

#include "ui/kit/controls/QuestionBox.h"

#include <QMessageBox>
#include <QPointer>

namespace {

ConfirmPrompt::Answerer& answerer()
{
    static ConfirmPrompt::Answerer current;
    return current;
}

} // namespace

void ConfirmPrompt::askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                                std::function<ConfirmPrompt(const QWidget&)> words,
                                std::function<void(QWidget&, bool)> answered)
{
    if (!asker)
        return;
    if (answerer()) {
        const QPointer<QWidget> alive(asker);
        const bool yes = answerer()(asker, words(*asker));
        if (alive)
            answered(*alive, yes);
        return;
    }
    QuestionBox::present(
        asker, std::move(fits),
        [words = std::move(words)](const QWidget& w) {
            const ConfirmPrompt prompt = words(w);
            const QMessageBox::ButtonRole confirmRole =
                prompt.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole;
            return QuestionBox::Words{
                prompt.title,
                prompt.message,
                {{prompt.cancelText, QMessageBox::RejectRole}, {prompt.confirmText, confirmRole}},
                prompt.destructive ? 0 : 1,
                0};
        },
        [answered = std::move(answered)](QWidget& w, int pressed) { answered(w, pressed == 1); });
}

ConfirmPrompt::Answerer ConfirmPrompt::setAnswerer(Answerer a)
{
    return std::exchange(answerer(), std::move(a));
}
