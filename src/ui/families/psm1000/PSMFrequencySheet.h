#pragma once

#include <QDialog>
#include <optional>

class NumberEntryText;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// Retunes one P10T channel: the frequency typed in MHz (or committed in
/// the "Now:" field), checked by the manager and previewed with its TV
/// channel as it is typed, is sent only after a question whose Return
/// cancels, then the sheet closes. The rules are PSMFrequencyRules'. GUI
/// thread.
class PSMFrequencySheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMFrequencySheet(const QString& channelId, QWidget* parent = nullptr);

    [[nodiscard]] QString channelId() const { return m_channelId; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QLabel* preview() const { return m_preview; }
    [[nodiscard]] QLabel* powerWarning() const { return m_power; }
    [[nodiscard]] QWidget* lockLine() const { return m_lock; }
    [[nodiscard]] NumberEntryText* nowEntry() const { return m_now; }
    [[nodiscard]] QPushButton* changeButton() const { return m_change; }

    /// "Change…": asks, then sends the typed frequency and closes.
    void askToChange();
    /// A value committed in the "Now:" field: into the text, then asked
    /// unless it is the present frequency or refused (a beep and a toast).
    void frequencyEntered(double mhz);

Q_SIGNALS:
    /// A refused entry sounded the alert (tests).
    void beeped();

private:
    void refresh();
    /// The answer "Change": sends the typed frequency to the channel as it is now and closes.
    void change();

    QString m_channelId;
    QLabel* m_title = nullptr;
    QWidget* m_nowRow = nullptr;
    NumberEntryText* m_now = nullptr;
    QLabel* m_tv = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_power = nullptr;
    QWidget* m_lock = nullptr;
    QLabel* m_lockText = nullptr;
    QPushButton* m_change = nullptr;
};
