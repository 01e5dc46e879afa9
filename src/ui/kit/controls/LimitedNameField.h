#pragma once

#include <QLineEdit>

class OutsideClickFilter;

/// The one text field for device names: every change is cleaned at once
/// (device-name characters only unless all characters are allowed; never
/// line breaks; at most 16 characters). A 17th typed character is refused
/// with a beep, a longer paste is cut with the toast "Name shortened to 16
/// characters", and the caret stays where the user typed.
///
/// Inline mode (a table cell): the entry ends once, by Return, Esc, Tab,
/// Shift-Tab, a click outside or the loss of focus; all but Esc commit.
/// Form mode: Return commits and Esc cancels as often as pressed, Tab moves
/// on normally. GUI thread.
class LimitedNameField : public QLineEdit
{
    Q_OBJECT
public:
    enum class Mode : quint8 { inline_, form };

    explicit LimitedNameField(Mode mode, QWidget* parent = nullptr);
    ~LimitedNameField() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    /// Device-name characters only (the default) or any character.
    void setAllowsAllCharacters(bool allows) { m_sanitize = !allows; }
    /// Take the focus as soon as shown.
    void setAutoFocus(bool autoFocus) { m_autoFocus = autoFocus; }
    /// The owner's value; replaces the text when it differs (no cleaning).
    void setName(const QString& name);
    /// The last cleaned text: what a commit sends.
    [[nodiscard]] QString name() const { return m_lastText; }
    [[nodiscard]] bool isFinished() const { return m_finished; }

Q_SIGNALS:
    /// The cleaned text after every change (the binding).
    void nameChanged(const QString& name);
    void committed(const QString& name);
    void cancelled();
    /// After the commit of Tab / Shift-Tab (inline mode).
    void tabbed();
    void backTabbed();
    /// A change was refused with the alert sound.
    void beeped();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class End : quint8 { commit, cancel, tab, backTab };
    void textWasEdited(const QString& current);
    void finish(End end);
    bool endOnce();

    Mode m_mode;
    bool m_sanitize = true;
    bool m_autoFocus = false;
    bool m_finished = false;
    QString m_lastText;
    OutsideClickFilter* m_filter = nullptr;
};
