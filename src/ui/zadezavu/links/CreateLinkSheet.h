#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class ActivitySpinner;
class BigDisclosureHeader;
class CreateLinkForm;
class LinkModePicker;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// The sheet that creates one audio link: direction, mobile device (with a
/// warning when it has a link of that direction already), mode, the device's
/// RF channel and its free slots, the base-station output or input, and
/// under Advanced a hand-edited request body and the routing field name.
/// Create link runs the creation and lists its steps; once they all
/// succeeded only Done is left. Closing does not stop a run. Every showing
/// starts afresh. GUI thread.
class CreateLinkSheet : public QDialog
{
    Q_OBJECT
public:
    /// store: not owned.
    explicit CreateLinkSheet(StationWrites* writes, QWidget* parent = nullptr);
    ~CreateLinkSheet() override;

    [[nodiscard]] CreateLinkForm* form() const { return m_form; }
    [[nodiscard]] QRadioButton* directionButton(bool iem) const { return iem ? m_iem : m_mic; }
    [[nodiscard]] QComboBox* devicePicker() const { return m_device; }
    [[nodiscard]] QLabel* warningLabel() const { return m_warning; }
    [[nodiscard]] LinkModePicker* modePicker() const { return m_mode; }
    [[nodiscard]] QLabel* rfLabel() const { return m_rf; }
    [[nodiscard]] QLabel* freeLabel() const { return m_free; }
    [[nodiscard]] QComboBox* portPicker() const { return m_port; }
    [[nodiscard]] BigDisclosureHeader* advancedHeader() const { return m_advancedHeader; }
    [[nodiscard]] QCheckBox* customBodySwitch() const { return m_customSwitch; }
    [[nodiscard]] QPlainTextEdit* customBodyEditor() const { return m_customBody; }
    [[nodiscard]] QLineEdit* portKeyField() const { return m_portKey; }
    [[nodiscard]] QWidget* resultSection() const { return m_result; }
    /// The texts of the result rows, in order.
    [[nodiscard]] QStringList stepTexts() const;
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] QPushButton* createButton() const { return m_create; }
    /// Opens or closes the Advanced section.
    void setAdvancedOpen(bool open);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The sheet's sections top to bottom, each in its panel; each returns its layout, whose sizes follow the
    // scale.
    /// Direction, device and the existing link.
    [[nodiscard]] QFormLayout* buildDeviceSection(QWidget* first);
    /// Mode, RF channel, free capacity and port.
    [[nodiscard]] QFormLayout* buildModeSection(QWidget* second);
    /// The advanced part under its header; `advanced` is what opens.
    [[nodiscard]] QVBoxLayout* buildAdvancedSection(QWidget* third, QVBoxLayout*& advanced);
    [[nodiscard]] QVBoxLayout* buildResultSection();
    [[nodiscard]] QHBoxLayout* buildFooter();
    /// What the controls change in the form, and what the sheet follows.
    void connectControls();
    void sync();
    void syncDevices();
    void syncPorts();
    void syncSteps();
    void applyMetrics();
    void startCreate();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    CreateLinkForm* m_form = nullptr;
    bool m_appeared = false;
    QLabel* m_title = nullptr;
    QList<QWidget*> m_sections;
    QLabel* m_directionLabel = nullptr;
    QRadioButton* m_mic = nullptr;
    QRadioButton* m_iem = nullptr;
    QLabel* m_deviceLabel = nullptr;
    QComboBox* m_device = nullptr;
    QWidget* m_warningRow = nullptr;
    QLabel* m_warningIcon = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_modeLabel = nullptr;
    LinkModePicker* m_mode = nullptr;
    QLabel* m_rfCaption = nullptr;
    QLabel* m_rf = nullptr;
    QLabel* m_freeCaption = nullptr;
    QLabel* m_free = nullptr;
    QLabel* m_portLabel = nullptr;
    QComboBox* m_port = nullptr;
    BigDisclosureHeader* m_advancedHeader = nullptr;
    QLabel* m_advancedTitle = nullptr;
    QWidget* m_advanced = nullptr;
    QCheckBox* m_customSwitch = nullptr;
    QPlainTextEdit* m_customBody = nullptr;
    QLabel* m_portKeyLabel = nullptr;
    QLineEdit* m_portKey = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_result = nullptr;
    QLabel* m_resultTitle = nullptr;
    QVBoxLayout* m_stepRows = nullptr;
    QList<QLabel*> m_stepLabels;
    QPushButton* m_close = nullptr;
    QPushButton* m_create = nullptr;
    ActivitySpinner* m_spinner = nullptr;
};
