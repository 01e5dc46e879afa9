#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class AskerLink;
class QPushButton;

/// The box the kit's questions show (ConfirmPrompt, ThreeWayPrompt,
/// AlertNotice): a warning over the asker's window, as a sheet, whose words
/// are asked again after each switch of the language and whose answer goes
/// to whoever its AskerLink leads to then; an asker that goes for good
/// closes it unanswered. GUI thread.
class QuestionBox final : public QMessageBox
{
public:
    struct Button
    {
        QString text;
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    };
    struct Words
    {
        QString title;
        QString message;
        QList<Button> buttons;
        int defaultButton = 0; ///< Return
        int escapeButton = 0;  ///< Escape
    };

    /// Shows the box over the asker's window; `answered` gets the index of
    /// the button pressed (Escape presses the escape button).
    static void present(QWidget* asker, std::function<bool(const QWidget*)> fits,
                        std::function<Words(const QWidget&)> words,
                        std::function<void(QWidget&, int)> answered);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QuestionBox(QWidget* asker, std::function<bool(const QWidget*)> fits,
                std::function<Words(const QWidget&)> words, std::function<void(QWidget&, int)> answered);
    void word(const Words& words);
    void answer();

    AskerLink* m_link;
    std::function<Words(const QWidget&)> m_words;
    std::function<void(QWidget&, int)> m_answered;
    QList<QPushButton*> m_buttons;
    QPushButton* m_default = nullptr;
    int m_pressed = -1;
    bool m_over = false;
};
