#include "ui/kit/controls/ConfirmPrompt.h"

#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/KitText.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

/// The question's box: it words itself again after a switch of the language,
/// and answers to whoever the link leads to then.
class PromptBox final : public QMessageBox
{
public:
    PromptBox(QWidget* asker, std::function<bool(const QWidget*)> fits,
              std::function<ConfirmPrompt(const QWidget&)> words,
              std::function<void(QWidget&, bool)> answered)
        : QMessageBox(asker->window())
        , m_link(new AskerLink(asker, std::move(fits), this))
        , m_words(std::move(words))
        , m_answered(std::move(answered))
    {
        setObjectName(QStringLiteral("confirmPrompt"));
        setWindowModality(Qt::WindowModal);
        setIcon(QMessageBox::Warning);
        const ConfirmPrompt prompt = m_words(*asker);
        m_cancel = addButton(prompt.cancelText, QMessageBox::RejectRole);
        m_confirm = addButton(prompt.confirmText,
                              prompt.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        setEscapeButton(m_cancel);
        setDefaultButton(prompt.destructive ? m_cancel : m_confirm);
        word(prompt);
        // Messages carry device-supplied names: shown as written, never read as markup.
        KitText::plainMessage(this);
        // The asker went for good: the question goes with it, as Cancel, and nothing is written.
        connect(m_link, &AskerLink::gone, this, [this] {
            m_over = true;
            reject();
        });
        connect(this, &QMessageBox::buttonClicked, this,
                [this](QAbstractButton* button) { m_confirmed = button == m_confirm; });
        connect(this, &QDialog::finished, this, [this] { answer(); });
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            if (QWidget* asker = m_link->asker())
                word(m_words(*asker));
        }
    }

private:
    void word(const ConfirmPrompt& prompt)
    {
        setText(prompt.title);
        setInformativeText(prompt.message);
        m_cancel->setText(prompt.cancelText);
        m_confirm->setText(prompt.confirmText);
    }

    void answer()
    {
        if (std::exchange(m_over, true))
            return;
        QWidget* asker = m_link->asker();
        if (!asker)
            return;
        // Once: the callback may end the asker, and with it this box.
        const std::function<void(QWidget&, bool)> answered = std::move(m_answered);
        answered(*asker, m_confirmed);
    }

    AskerLink* m_link;
    std::function<ConfirmPrompt(const QWidget&)> m_words;
    std::function<void(QWidget&, bool)> m_answered;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_confirmed = false;
    bool m_over = false;
};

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
    // Inside the window, the question is a sheet like every other: over the dimmed page, below its header.
    auto* box = new PromptBox(asker, std::move(fits), std::move(words), std::move(answered));
    SheetOverlay::present(box, asker->window());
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
