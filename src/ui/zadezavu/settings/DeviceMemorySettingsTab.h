#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The Mobile Devices tab of the settings: what is restored automatically
/// when a known device is paired again, and the remembered devices with
/// Forget each and Forget all… (which asks first; Return keeps them).
/// GUI thread.
class DeviceMemorySettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceMemorySettingsTab(QWidget* parent = nullptr);

    [[nodiscard]] QComboBox* modePicker() const { return m_mode; }
    [[nodiscard]] QGroupBox* entriesBox() const { return m_entries; }
    /// The titles of the rows, in their order.
    [[nodiscard]] QStringList rowTitles() const;
    /// The Forget button of a serial's row; none when it is not listed.
    [[nodiscard]] QPushButton* forgetButton(const QString& serial) const;
    [[nodiscard]] QPushButton* forgetAllButton() const { return m_forgetAll; }
    void askForgetAll();

private:
    void refreshMode();
    void rebuild();

    QComboBox* m_mode = nullptr;
    QGroupBox* m_entries = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QWidget*> m_rowWidgets;
    QPushButton* m_forgetAll = nullptr;
};
