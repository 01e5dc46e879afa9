#pragma once

#include <QWidget>

class PlenqoLive;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The settings page of the Plenqo live feed: the switch and what it sends,
/// the event key (pasted into a masked field, saved or removed, never shown
/// back), the service's address, and what the feed is doing now. Every
/// value but the field being typed comes from the feed and is redrawn when
/// the feed or the language changes; the tab itself stores nothing.
/// GUI thread.
class PlenqoLiveSettingsTab : public QWidget
{
    Q_OBJECT
public:
    /// live: not owned (PlenqoLive::shared() in the application).
    explicit PlenqoLiveSettingsTab(PlenqoLive& live, QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* enabledSwitch() const { return m_switch; }
    [[nodiscard]] QLineEdit* keyField() const { return m_keyField; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* removeButton() const { return m_remove; }
    [[nodiscard]] QLineEdit* serverField() const { return m_server; }
    [[nodiscard]] QString statusText() const;
    /// The status dot is green (the last send was accepted).
    [[nodiscard]] bool statusDotGreen() const;
    /// The "Event: …" line; empty while it is hidden.
    [[nodiscard]] QString eventLine() const;
    /// The "Last sent: …" line; empty while it is hidden.
    [[nodiscard]] QString lastSentLine() const;

private:
    void retranslate();
    void refresh();
    void updateSave();

    PlenqoLive& m_live;
    QCheckBox* m_switch = nullptr;
    QLabel* m_explanation = nullptr;
    QGroupBox* m_keySection = nullptr;
    QLineEdit* m_keyField = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_howTo = nullptr;
    QLabel* m_serverLabel = nullptr;
    QLineEdit* m_server = nullptr;
    QGroupBox* m_statusSection = nullptr;
    QWidget* m_dot = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_event = nullptr;
    QLabel* m_lastSent = nullptr;
};
