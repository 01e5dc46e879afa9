#pragma once

#include "links/shure/ulxd/ULXRecords.h"

#include <QList>
#include <QSet>
#include <QWidget>

class CommitTextField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShureCommonRows;
class ShureInfoRow;
class ShureInspectorFrame;
class ShureSection;
class ULXDManager;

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
class ULXDInspector final : public QWidget
{
    Q_OBJECT
public:
    explicit ULXDInspector(ULXDManager& manager, QWidget* parent = nullptr);

    void setChannelIds(const QSet<QString>& ids);
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_ids; }
    /// The selected channels as last shown, in the page's order.
    [[nodiscard]] const QList<ULXChannel>& channels() const { return m_list; }

    [[nodiscard]] ShureInspectorFrame* frame() const { return m_frame; }
    [[nodiscard]] ShureSection* channelSection() const { return m_channel; }
    [[nodiscard]] ShureSection* transmitterSection() const { return m_transmitter; }
    [[nodiscard]] ShureSection* receiverSection() const { return m_receiver; }
    [[nodiscard]] CommitTextField* nameField() const { return m_name; }
    [[nodiscard]] CommitTextField* frequencyField() const { return m_frequency; }
    [[nodiscard]] QLineEdit* groupField() const { return m_group; }
    [[nodiscard]] QLineEdit* chanField() const { return m_chan; }
    [[nodiscard]] QPushButton* setGroupButton() const { return m_setGroup; }
    [[nodiscard]] QLabel* groupChannelLabel() const { return m_groupNow; }
    [[nodiscard]] ShureCommonRows* commonRows() const { return m_common; }
    [[nodiscard]] QLabel* noTransmitterLabel() const { return m_noTransmitter; }
    [[nodiscard]] CommitTextField* receiverNameField() const { return m_receiverName; }
    [[nodiscard]] QComboBox* bandPicker() const { return m_band; }
    [[nodiscard]] QCheckBox* highDensityToggle() const { return m_highDensity; }
    [[nodiscard]] QComboBox* encryptionPicker() const { return m_encryption; }
    [[nodiscard]] QPushButton* newKeyButton() const { return m_newKey; }
    [[nodiscard]] QComboBox* diversityPicker() const { return m_diversity; }
    [[nodiscard]] QComboBox* summingPicker() const { return m_summing; }
    [[nodiscard]] QCheckBox* scanLockToggle() const { return m_scanLock; }
    [[nodiscard]] QCheckBox* syncLockToggle() const { return m_syncLock; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton* identifyReceiverButton() const { return m_identifyReceiver; }

public Q_SLOTS:
    void refresh();

private:
    void buildChannel();
    void buildTransmitter();
    void buildReceiver();
    void showChannel(const ULXChannel& channel);
    void showTransmitter(const ULXChannel& channel);
    void showReceiver(const ULXDevice& device);
    void updateSetGroup();
    /// The one selected channel as the manager lists it now.
    [[nodiscard]] std::optional<ULXChannel> single() const;
    /// The receiver of the one selected channel; empty for none.
    [[nodiscard]] QString receiverHost() const;
    /// Sends a receiver setting; the IR-sync reminder follows a sent one when `sync`.
    void sendReceiver(const QString& line, bool sync = false);

    ULXDManager& m_manager;
    QSet<QString> m_ids;
    QList<ULXChannel> m_list;

    ShureInspectorFrame* m_frame = nullptr;

    ShureSection* m_channel = nullptr;
    QWidget* m_nameRow = nullptr;
    CommitTextField* m_name = nullptr;
    QWidget* m_frequencyRow = nullptr;
    CommitTextField* m_frequency = nullptr;
    QWidget* m_groupRow = nullptr;
    QLineEdit* m_group = nullptr;
    QLineEdit* m_chan = nullptr;
    QPushButton* m_setGroup = nullptr;
    QLabel* m_groupNow = nullptr;
    ShureInfoRow* m_dante = nullptr;
    ShureCommonRows* m_common = nullptr;

    ShureSection* m_transmitter = nullptr;
    QLabel* m_noTransmitter = nullptr;
    QList<ShureInfoRow*> m_transmitterInfo;
    QLabel* m_transmitterNote = nullptr;

    ShureSection* m_receiver = nullptr;
    CommitTextField* m_receiverName = nullptr;
    QList<ShureInfoRow*> m_receiverInfo;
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
    QLabel* m_error = nullptr;
    QPushButton* m_identifyReceiver = nullptr;
};
