/*
 * Supplies SessionPrompts with four handlers that show modal dialogs and turn the user's choice
 * into a return value. Each handler builds its dialog on the stack, words it through
 * wordFollowing(), runs it with exec() and reads the result before the dialog goes. While a dialog
 * shows, a Rewording object attached to it can fetch the prompt's words again and apply them in
 * place.
 */
#include "ui/session/SessionDialogs.h"

#include "records/session/SessionPrompts.h"
#include "records/session/SessionRecords.h"
#include "ui/kit/scale/KitText.h"

#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

/// Words a dialog anew as the language changes while it shows.
class Rewording final : public QObject
{
public:
    // The dialog owns this object, so the filter and the references its callback holds to the
    // dialog's parts end with the dialog.
    Rewording(QDialog* dialog, std::function<void()> reword)
        : QObject(dialog)
        , m_reword(std::move(reword))
    {
        dialog->installEventFilter(this);
    }

protected:
    // The parent check keeps the callback to events of the dialog itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::LanguageChange)
            m_reword();
        // The event is passed on, so the dialog still handles the language change itself.
        return false;
    }

private:
    std::function<void()> m_reword;
};

/// Gives `dialog` the words `words` gives now (through `word`), and again after each switch of the language.
template<typename Prompt, typename Word> void wordFollowing(QDialog& dialog, const Prompt& first, Word word)
{
    word(first);
    // A prompt without a `words` function keeps its first wording. The function is copied into the
    // callback, which therefore does not lean on the prompt reference.
    if (first.words)
        new Rewording(&dialog, [words = first.words, word] { word(words()); });
}

/// A file dialog's words: its title and its filters, the one picked staying picked.
void wordPanel(QFileDialog& dialog, const QString& title, const QStringList& filters)
{
    // The position is remembered because the filter texts themselves change with the language. If
    // the second of two filters was picked, index 1 is picked again in the new list; a position of
    // -1 or one past the new list is skipped.
    const qsizetype picked = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    dialog.setWindowTitle(title);
    dialog.setNameFilters(filters);
    if (picked >= 0 && picked < filters.size())
        dialog.selectNameFilter(filters.at(picked));
}

} // namespace

namespace SessionDialogs {

void install(QWidget* window)
{
    // The handlers outlive this call and each keep a copy of this pointer. It turns null when the
    // window is destroyed, and a dialog opened after that has no parent.
    QPointer<QWidget> parent(window);
    SessionPrompts::Handlers handlers;
    handlers.alert = [parent](const SessionPrompts::Alert& alert) {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, parent);
        wordFollowing(box, alert, [&box](const SessionPrompts::Alert& now) {
            box.setText(now.message);
            box.setInformativeText(now.informative);
        });
        // File and device names stand in these texts.
        KitText::plainMessage(&box);
        box.exec();
    };
    handlers.savePath = [parent](const SessionPrompts::SavePanel& panel) -> std::optional<QString> {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        wordFollowing(dialog, panel, [&dialog](const SessionPrompts::SavePanel& now) {
            wordPanel(dialog, now.message, now.nameFilters);
        });
        // Qt adds this suffix to a typed name that has none.
        dialog.setDefaultSuffix(panel.defaultSuffix);
        dialog.selectFile(panel.proposedName);
        // Cancelling gives no path, which the caller can tell apart from a chosen one.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    handlers.openPath = [parent](const SessionPrompts::OpenPanel& panel) -> std::optional<QString> {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        wordFollowing(dialog, panel, [&dialog](const SessionPrompts::OpenPanel& now) {
            wordPanel(dialog, now.message, now.nameFilters);
        });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    handlers.ask = [parent](const SessionPrompts::Question& question) {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::NoButton, parent);
        // Without a save text the question has only two buttons, and `save` stays null in all that
        // follows. The buttons start blank and get their words just below.
        QPushButton* save =
            question.saveText.isEmpty() ? nullptr : box.addButton(QString(), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QString(), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QString(), QMessageBox::RejectRole);
        wordFollowing(box, question, [&box, save, discard, cancel](const SessionPrompts::Question& now) {
            box.setText(now.message);
            box.setInformativeText(now.informative);
            if (save)
                save->setText(now.saveText);
            discard->setText(now.discardText);
            cancel->setText(now.cancelText);
        });
        KitText::plainMessage(&box);
        // A default of save counts only if that button exists. With an empty saveText and a
        // default of save, the choice falls through to Cancel.
        QPushButton* preferred = question.defaultAnswer == SessionPrompts::Answer::discard        ? discard
                                 : question.defaultAnswer == SessionPrompts::Answer::save && save ? save
                                                                                                  : cancel;
        box.setDefaultButton(preferred);
        // Escape or closing the box then counts as Cancel, whichever button is the default.
        box.setEscapeButton(cancel);
        box.exec();
        // The null check matters: with no save button and no clicked button, the two null pointers
        // would compare equal and report save.
        if (save && box.clickedButton() == save)
            return SessionPrompts::Answer::save;
        if (box.clickedButton() == discard)
            return SessionPrompts::Answer::discard;
        return SessionPrompts::Answer::cancel;
    };
    SessionPrompts::install(std::move(handlers));
}

} // namespace SessionDialogs
