#include "ui/kit/controls/QuestionBox.h"

#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/KitText.h"

#include <QEvent>
#include <QPushButton>

void QuestionBox::present(QWidget* asker, std::function<bool(const QWidget*)> fits,
                          std::function<Words(const QWidget&)> words,
                          std::function<void(QWidget&, int)> answered)
{
    if (!asker)
        return;
    // Inside the window, the question is a sheet like every other: over the dimmed page, below its header.
    auto* box = new QuestionBox(asker, std::move(fits), std::move(words), std::move(answered));
    SheetOverlay::present(box, asker->window());
}

QuestionBox::QuestionBox(QWidget* asker, std::function<bool(const QWidget*)> fits,
                         std::function<Words(const QWidget&)> words,
                         std::function<void(QWidget&, int)> answered)
    : QMessageBox(asker->window())
    , m_link(new AskerLink(asker, std::move(fits), this))
    , m_words(std::move(words))
    , m_answered(std::move(answered))
{
    setObjectName(QStringLiteral("confirmPrompt"));
    setWindowModality(Qt::WindowModal);
    setIcon(QMessageBox::Warning);
    const Words first = m_words(*asker);
    for (const Button& button : first.buttons)
        m_buttons.append(addButton(QString(), button.role));
    if (!m_buttons.isEmpty()) {
        m_default = m_buttons.value(first.defaultButton, m_buttons.first());
        setDefaultButton(m_default);
        setEscapeButton(m_buttons.value(first.escapeButton, m_buttons.first()));
    }
    word(first);
    // The asker went for good: the question goes with it, unanswered, and nothing is written.
    connect(m_link, &AskerLink::gone, this, [this] {
        m_over = true;
        reject();
    });
    // The asker made anew in another window (a sheet of its own renewed in
    // the new words): the question goes over to that window before the old one goes.
    connect(m_link, &AskerLink::moved, this, [this] {
        QWidget* asker = m_link->asker();
        if (!asker || asker->window() == window())
            return;
        SheetOverlay::present(this, asker->window());
        // Made anew, the asker speaks the words of now.
        word(m_words(*asker));
    });
    connect(this, &QMessageBox::buttonClicked, this,
            [this](QAbstractButton* button) { m_pressed = int(m_buttons.indexOf(button)); });
    connect(this, &QDialog::finished, this, [this] { answer(); });
}

void QuestionBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        if (QWidget* asker = m_link->asker())
            word(m_words(*asker));
    }
}

void QuestionBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // Shown, the box makes its first accepting button the default and gives
    // it the keys; Return is the default's, whichever that is.
    if (m_default) {
        setDefaultButton(m_default);
        m_default->setFocus(Qt::OtherFocusReason);
    }
}

void QuestionBox::word(const Words& words)
{
    setText(words.title);
    setInformativeText(words.message);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setText(KitText::buttonText(words.buttons.value(i).text));
    // Messages carry device-supplied names: shown as written, never read as markup
    // (a label the new words made too).
    KitText::plainMessage(this);
}

void QuestionBox::answer()
{
    if (std::exchange(m_over, true))
        return;
    QWidget* asker = m_link->asker();
    if (!asker)
        return;
    // A box closed some other way answers as its escape button.
    const int pressed =
        m_pressed >= 0 ? m_pressed : int(m_buttons.indexOf(static_cast<QPushButton*>(escapeButton())));
    // Once: the callback may end the asker, and with it this box.
    const std::function<void(QWidget&, int)> answered = std::move(m_answered);
    answered(*asker, pressed);
}
