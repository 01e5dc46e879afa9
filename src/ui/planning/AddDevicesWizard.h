#pragma once

#include "session/planning/AddDevicesPlan.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class TabForm;

/// The sheet that adds planned (offline) devices of the given families to
/// the work session in three steps: choose models and quantities, arrange
/// and rename the devices, name and tune their channels. It shows the
/// widget-free AddDevicesPlan and hands every edit to it; texts are updated
/// in place so that focus and typing survive. Window-modal, 820 × 600
/// points. `onDone` runs on Cancel and after adding, before it closes.
///
///     auto* wizard = new AddDevicesWizard(kinds, [] {}, {}, 0, window);
///     wizard->open();
class AddDevicesWizard final : public QDialog
{
    Q_OBJECT
public:
    AddDevicesWizard(QList<OtherSystemKind> kinds, std::function<void()> onDone = {},
                     const QList<OfflineModel>& testModels = {}, int testStep = 0, QWidget* parent = nullptr);

    [[nodiscard]] AddDevicesPlan& plan() { return *m_plan; }
    /// Creates the devices in the session and closes.
    void finish();
    /// Nothing is added; closes (also Escape and closing the window).
    void cancel() { reject(); }
    void reject() override;

    // What tests and the self-checks reach.
    [[nodiscard]] QPushButton* chip(int step) const { return m_chips.value(step); }
    [[nodiscard]] QPushButton* nextButton() const { return m_next; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QLabel* emptyHint() const { return m_emptyHint; }
    [[nodiscard]] QTreeWidget* modelList() const { return m_models; }
    [[nodiscard]] QListWidget* deviceList() const { return m_deviceList; }
    [[nodiscard]] QSpinBox* quantity() const { return m_quantity; }
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton* pasteButton() const { return m_paste; }
    [[nodiscard]] QLabel* duplicateLine() const { return m_duplicates; }
    /// A text field of the allocation or properties step by its field id.
    [[nodiscard]] QLineEdit* field(const QString& id) const;

private:
    /// Built on a plan already under way (the successor made when the language changes).
    AddDevicesWizard(std::shared_ptr<AddDevicesPlan> plan, std::function<void()> onDone, QWidget* parent);

    QWidget* buildHeader();
    QWidget* buildChooseStep();
    QWidget* buildAllocationStep();
    QWidget* buildPropertiesStep();
    QWidget* buildFooter();

    /// The device list, the allocation groups and the cards, after devices
    /// came, went or moved.
    void rebuildDevices();
    void fillAllocation();
    void fillCards();
    QWidget* card(const AddDevicesPlan::Device& device);
    /// One device's texts where they differ from the plan, and the rest that follows them.
    void showDevice(const QUuid& id);
    void showSelection();
    void showStep();
    void showChoice();
    void showDerived();
    void showOutline(QLineEdit* field);

    /// Shared with the successor made when the language changes, which takes it over.
    std::shared_ptr<AddDevicesPlan> m_plan;
    std::function<void()> m_onDone;

    QList<QPushButton*> m_chips;
    QStackedWidget* m_steps = nullptr;
    QTreeWidget* m_models = nullptr;
    QSpinBox* m_quantity = nullptr;
    QLineEdit* m_prefix = nullptr;
    QToolButton* m_addArrow = nullptr;
    QToolButton* m_removeArrow = nullptr;
    QListWidget* m_deviceList = nullptr;
    QLabel* m_emptyHint = nullptr;
    QTreeWidget* m_allocation = nullptr;
    QWidget* m_cardColumn = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_paste = nullptr;
    QLabel* m_duplicates = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_add = nullptr;
    TabForm* m_nameForm = nullptr;
    TabForm* m_propertyForm = nullptr;
    QHash<QString, QPointer<QLineEdit>> m_fields;
    QHash<QUuid, QPointer<QCheckBox>> m_ticks;
    QHash<QUuid, QPointer<QWidget>> m_cards;
    bool m_syncing = false;
};
