#include "ui/kit/controls/ConfirmPrompt.h"

#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/QuestionBox.h"
#include "ui/kit/scale/KitText.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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

bool ConfirmPrompt::ask(QWidget* parent, const ConfirmPrompt& prompt)
{
    if (answerer())
        return answerer()(parent, prompt);
    QWidget* window = parent ? parent->window() : nullptr;
    QPointer<QMessageBox> box = new QMessageBox(window);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setText(prompt.title);
    box->setInformativeText(prompt.message);
    KitText::plainMessage(box);
    QPushButton* cancel = box->addButton(prompt.cancelText, QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(
        prompt.confirmText, prompt.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    box->setEscapeButton(cancel);
    box->setDefaultButton(prompt.destructive ? cancel : confirm);
    if (!window) {
        box->exec();
        const bool confirmed = box->clickedButton() == confirm;
        delete box;
        return confirmed;
    }
    bool confirmed = false;
    QEventLoop loop;
    QObject::connect(box, &QMessageBox::buttonClicked, &loop,
                     [&confirmed, confirm](QAbstractButton* button) { confirmed = button == confirm; });
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    SheetOverlay::present(box, window);
    loop.exec();
    return confirmed;
}

ConfirmPrompt::Answerer ConfirmPrompt::setAnswerer(Answerer a)
{
    return std::exchange(answerer(), std::move(a));
}
