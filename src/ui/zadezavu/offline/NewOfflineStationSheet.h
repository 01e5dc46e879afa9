#pragma once

#include "zadezavu/shell/offline/NewOfflineStationForm.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShellSymbol;
class StationManager;

/// The sheet that creates a new, empty offline base station: a header whose
/// symbol shows the chosen tab colour, the name, the two MADI cards of the
/// later target station and the tab colour; Cancel (Esc) leaves no trace,
/// Create (Return) opens the station as the active tab and closes. Every
/// showing starts from the initial fields. GUI thread.
class NewOfflineStationSheet : public QDialog
{
    Q_OBJECT
public:
    /// manager: not owned.
    explicit NewOfflineStationSheet(StationManager& manager, QWidget* parent = nullptr);
    ~NewOfflineStationSheet() override;

    /// The fields as they stand.
    [[nodiscard]] const NewOfflineStationForm& form() const { return m_form; }
    /// The header symbol's tint now.
    [[nodiscard]] QColor headerColor() const;

    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QCheckBox* madiBox(int slot) const { return slot == 2 ? m_madi2 : m_madi1; }
    [[nodiscard]] QComboBox* colorPicker() const { return m_color; }
    [[nodiscard]] QPushButton* createButton() const { return m_create; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Create and Return: creates the station once, then closes.
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void syncHeader();
    void syncSubtitleColor();

    QPointer<StationManager> m_manager;
    NewOfflineStationForm m_form;
    bool m_created = false;
    ShellSymbol* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_colorLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_madi1 = nullptr;
    QCheckBox* m_madi2 = nullptr;
    QComboBox* m_color = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_create = nullptr;
};
