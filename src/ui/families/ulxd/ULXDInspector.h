#pragma once

#include "links/shure/ulxd/ULXDManager.h"
#include "ui/families/shure/ShureChannelInspector.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

/// The side panel of the ULX-D page for the selected channels (in the
/// page's order; ids no channel has are left out). One channel: name,
/// frequency, group and channel, Dante name, gain, mute, identify and
/// warnings, then what the receiver reports of the transmitter and the
/// receiver's own settings. Several: gain, mute, identify and the warnings
/// of all, acting on all. Every change goes to the manager at once and
/// shows once the receiver reports it; the panel keeps nothing but the
/// selection and the typed group and channel. Redrawn in place on every
/// publication of the manager and every change of the family's access.
/// GUI thread.
class ULXDInspector final : public ShureChannelInspector<ULXDManager, ULXChannel>
{
    Q_OBJECT
public:
    explicit ULXDInspector(ULXDManager& manager, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* groupField() const { return m_group; }
    [[nodiscard]] QLineEdit* chanField() const { return m_chan; }
    [[nodiscard]] QPushButton* setGroupButton() const { return m_setGroup; }
    [[nodiscard]] QLabel* groupChannelLabel() const { return m_groupNow; }
    [[nodiscard]] QComboBox* bandPicker() const { return m_band; }
    [[nodiscard]] QCheckBox* highDensityToggle() const { return m_highDensity; }
    [[nodiscard]] QComboBox* encryptionPicker() const { return m_encryption; }
    [[nodiscard]] QPushButton* newKeyButton() const { return m_newKey; }
    [[nodiscard]] QComboBox* diversityPicker() const { return m_diversity; }
    [[nodiscard]] QComboBox* summingPicker() const { return m_summing; }
    [[nodiscard]] QCheckBox* scanLockToggle() const { return m_scanLock; }
    [[nodiscard]] QCheckBox* syncLockToggle() const { return m_syncLock; }

public Q_SLOTS:
    void refresh() override;

private:
    void buildGroupRow();
    void buildReceiverRows();
    void showReceiver(const ULXDevice& device);
    void updateSetGroup();
    /// Switches a setting of the selected channel's receiver.
    void setSwitch(ULXWriteLines::Switch which, bool on);

    QWidget* m_groupRow = nullptr;
    QLineEdit* m_group = nullptr;
    QLineEdit* m_chan = nullptr;
    QPushButton* m_setGroup = nullptr;
    QLabel* m_groupNow = nullptr;
    ShureInfoRow* m_dante = nullptr;

    QLabel* m_transmitterNote = nullptr;

    QWidget* m_bandRow = nullptr;
    QComboBox* m_band = nullptr;
    QCheckBox* m_highDensity = nullptr;
    QComboBox* m_encryption = nullptr;
    QPushButton* m_newKey = nullptr;
    QWidget* m_diversityRow = nullptr;
    QComboBox* m_diversity = nullptr;
    QWidget* m_summingRow = nullptr;
    QComboBox* m_summing = nullptr;
    QCheckBox* m_scanLock = nullptr;
    QCheckBox* m_syncLock = nullptr;
};
