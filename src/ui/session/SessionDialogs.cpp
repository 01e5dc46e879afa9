#include "ui/session/SessionDialogs.h"

#include "records/session/SessionPrompts.h"
#include "records/session/SessionRecords.h"
#include "ui/kit/scale/KitText.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace SessionDialogs {

void install(QWidget* window)
{
    QPointer<QWidget> parent(window);
    SessionPrompts::Handlers handlers;
    handlers.alert = [parent](const SessionPrompts::Alert& alert) {
        QMessageBox box(QMessageBox::Warning, QString(), alert.message, QMessageBox::Ok, parent);
        box.setInformativeText(alert.informative);
        // File and device names stand in these texts.
        KitText::plainMessage(&box);
        box.exec();
    };
    handlers.savePath = [parent](const SessionPrompts::SavePanel& panel) -> std::optional<QString> {
        QFileDialog dialog(parent, panel.message);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(panel.nameFilters);
        dialog.setDefaultSuffix(panel.defaultSuffix);
        dialog.selectFile(panel.proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    handlers.openPath = [parent](const SessionPrompts::OpenPanel& panel) -> std::optional<QString> {
        QFileDialog dialog(parent, panel.message);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(panel.nameFilters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    handlers.ask = [parent](const SessionPrompts::Question& question) {
        QMessageBox box(QMessageBox::Question, QString(), question.message, QMessageBox::NoButton, parent);
        box.setInformativeText(question.informative);
        KitText::plainMessage(&box);
        QPushButton* save =
            question.saveText.isEmpty() ? nullptr : box.addButton(question.saveText, QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(question.discardText, QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(question.cancelText, QMessageBox::RejectRole);
        QPushButton* preferred = question.defaultAnswer == SessionPrompts::Answer::discard        ? discard
                                 : question.defaultAnswer == SessionPrompts::Answer::save && save ? save
                                                                                                  : cancel;
        box.setDefaultButton(preferred);
        box.setEscapeButton(cancel);
        box.exec();
        if (save && box.clickedButton() == save)
            return SessionPrompts::Answer::save;
        if (box.clickedButton() == discard)
            return SessionPrompts::Answer::discard;
        return SessionPrompts::Answer::cancel;
    };
    SessionPrompts::install(std::move(handlers));
}

} // namespace SessionDialogs
