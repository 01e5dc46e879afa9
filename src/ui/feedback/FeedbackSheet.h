#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

class ActivitySpinner;
class FeedbackCenter;
class QAbstractButton;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// The form that sends a problem report, a suggestion or a question: kind,
/// message, name, reply address and whether the window's picture and the
/// diagnostics go along. It only collects the input and shows the outcome;
/// the centre sends and keeps the record. A failed send keeps the sheet
/// open with its inputs and the centre's text in orange above the buttons;
/// a successful one says thank you in a toast and closes. Only the reply
/// address (FeedbackCenter::emailKey) outlives the sheet; every opening
/// starts afresh. 600 points wide, as high as its content. GUI thread.
class FeedbackSheet final : public QDialog
{
    Q_OBJECT
public:
    /// center: not owned; the picture and page are those it took at openSend().
    explicit FeedbackSheet(FeedbackCenter& center, QWidget* parent = nullptr);
    ~FeedbackSheet() override;

    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] std::optional<QString> error() const { return m_error; }

    [[nodiscard]] QList<QAbstractButton*> kindButtons() const { return m_kindButtons; }
    [[nodiscard]] QPlainTextEdit* messageBox() const { return m_message; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* emailField() const { return m_email; }
    [[nodiscard]] QCheckBox* screenshotBox() const { return m_includeScreenshot; }
    [[nodiscard]] QCheckBox* diagnosticsBox() const { return m_includeDiagnostics; }
    [[nodiscard]] QLabel* contextLine() const { return m_contextLine; }
    /// The window's picture, shown while it goes along.
    [[nodiscard]] QWidget* preview() const { return m_preview; }
    [[nodiscard]] QWidget* errorRow() const { return m_errorRow; }
    [[nodiscard]] QLabel* errorText() const { return m_errorText; }
    [[nodiscard]] QPushButton* myFeedbackButton() const { return m_myFeedback; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }

    /// Send and Return: sends once in a task of its own (closing the sheet
    /// does not stop it, and its success still shows the toast).
    void send();

private:
    // The sheet's parts that stand alone, top to bottom.
    /// The kind chooser: three segments, one always chosen.
    [[nodiscard]] QHBoxLayout* buildKindRow();
    /// The last failure.
    [[nodiscard]] QWidget* buildErrorRow();
    [[nodiscard]] QHBoxLayout* buildButtons();
    /// The texts in the interface language.
    void retranslate();
    /// What the controls send, keep and open.
    void connectControls(FeedbackCenter& center);
    void setKind(const QString& kind);
    void sync();
    void syncPreview();

    QPointer<FeedbackCenter> m_center;
    QString m_kind;
    bool m_sending = false;
    std::optional<QString> m_error;
    QLabel* m_title = nullptr;
    QLabel* m_intro = nullptr;
    QList<QAbstractButton*> m_kindButtons;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_emailLabel = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QCheckBox* m_includeScreenshot = nullptr;
    QCheckBox* m_includeDiagnostics = nullptr;
    QLabel* m_contextLine = nullptr;
    QWidget* m_preview = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_errorSymbol = nullptr;
    QLabel* m_errorText = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_myFeedback = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
};
