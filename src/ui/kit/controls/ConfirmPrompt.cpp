#include "ui/kit/controls/ConfirmPrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

bool askWithMessageBox(QWidget* parent, const ConfirmPrompt& prompt)
{
    QMessageBox box(parent);
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt.title);
    box.setInformativeText(prompt.message);
    QPushButton* cancel = box.addButton(prompt.cancelText, QMessageBox::RejectRole);
    QPushButton* confirm = box.addButton(prompt.confirmText, prompt.destructive ? QMessageBox::DestructiveRole
                                                                                : QMessageBox::AcceptRole);
    box.setEscapeButton(cancel);
    box.setDefaultButton(prompt.destructive ? cancel : confirm);
    box.exec();
    return box.clickedButton() == confirm;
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
