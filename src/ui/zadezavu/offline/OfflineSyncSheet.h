#pragma once

#include "zadezavu/shell/offline/OfflineSendChooser.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class LoadSetupSheet;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The sheet that sends an offline base station's setup to a connected
/// real one: first the target (OfflineSendChooser), then, inside the same
/// sheet and for the rest of its life, the load-setup sheet titled for the
/// target, which does the transfer. Closing either page closes the sheet.
/// GUI thread.
class OfflineSyncSheet : public QDialog
{
    Q_OBJECT
public:
    /// manager: not owned, outlives the sheet.
    OfflineSyncSheet(StationManager& manager, std::shared_ptr<StationRead> source, QWidget* parent = nullptr);
    ~OfflineSyncSheet() override;

    [[nodiscard]] const OfflineSendChooser& chooser() const { return m_chooser; }
    [[nodiscard]] QComboBox* picker() const { return m_picker; }
    [[nodiscard]] QPushButton* continueButton() const { return m_continue; }
    /// The load page once Continue succeeded.
    [[nodiscard]] LoadSetupSheet* loadPage() const;

    /// Continue and Return: the load page for the chosen target.
    void accept() override;
    /// Esc: the load page decides while it is shown (a run cannot be stopped).
    void reject() override;

private:
    void refresh();

    OfflineSendChooser m_chooser;
    QStackedWidget* m_stack = nullptr;
    QComboBox* m_picker = nullptr;
    QWidget* m_pickerRow = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_none = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_continue = nullptr;
    QPointer<LoadSetupSheet> m_load;
};
