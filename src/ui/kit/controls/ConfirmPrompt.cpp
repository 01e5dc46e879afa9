#include "ui/kit/controls/ConfirmPrompt.h"

#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/KitText.h"

#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

bool askWithMessageBox(QWidget* parent, const ConfirmPrompt& prompt)
{
    // Inside the window, the question is a sheet like every other: over the dimmed page, below its header.
    QWidget* window = parent ? parent->window() : nullptr;
    QPointer<QMessageBox> box = new QMessageBox(window);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setText(prompt.title);
    box->setInformativeText(prompt.message);
    // Messages carry device-supplied names: shown as written, never read as markup.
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

ConfirmPrompt::Answerer& answerer()
{
    static ConfirmPrompt::Answerer current;
    return current;
}

} // namespace

bool ConfirmPrompt::ask(QWidget* parent, const ConfirmPrompt& prompt)
{
    if (answerer())
        return answerer()(parent, prompt);
    return askWithMessageBox(parent, prompt);
}

ConfirmPrompt::Answerer ConfirmPrompt::setAnswerer(Answerer a)
{
    return std::exchange(answerer(), std::move(a));
}
