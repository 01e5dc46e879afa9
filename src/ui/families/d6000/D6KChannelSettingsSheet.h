#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QDialog>

class D6000Manager;
class D6KSyncBadge;
class LimitedNameField;
class NumberEntryText;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

/// The settings of one EM 6000 channel: its name, frequency (typed in MHz or
/// chosen by bank and channel), mute, AF out and encryption, the sync gain
/// and low cut, Identify, and what the transmitter reports. Name, mute, AF
/// and the sync values are written when committed; frequency, bank channel
/// and encryption only after a question whose Return answers Cancel. The
/// fields the user types into are filled once from the channel; everything
/// else follows the manager. A write block disables all but Identify, the
/// report and Close. Follows a language change in place. GUI thread.
class D6KChannelSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    explicit D6KChannelSettingsSheet(const QString& channelId, QWidget* parent = nullptr);

    /// Fills the typed fields from the channel, once (a no-op until it is known).
    void load();

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* notFoundLabel() const { return m_notFound; }
    [[nodiscard]] QLabel* blockLabel() const { return m_block; }
    [[nodiscard]] QPushButton* identifyButton() const { return m_identify; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] LimitedNameField* nameField() const { return m_name; }
    [[nodiscard]] NumberEntryText* currentFrequency() const { return m_current; }
    [[nodiscard]] QLineEdit* frequencyField() const { return m_freq; }
    [[nodiscard]] QPushButton* changeFrequencyButton() const { return m_changeFreq; }
    [[nodiscard]] QLabel* notAllowedLabel() const { return m_notAllowed; }
    [[nodiscard]] QComboBox* bankPicker() const { return m_bank; }
    [[nodiscard]] QSpinBox* bankStepper() const { return m_bankChannel; }
    [[nodiscard]] QPushButton* selectBankButton() const { return m_selectBank; }
    [[nodiscard]] QCheckBox* muteToggle() const { return m_mute; }
    [[nodiscard]] NumberEntryText* afEntry() const { return m_af; }
    [[nodiscard]] QSpinBox* afStepper() const { return m_afStepper; }
    [[nodiscard]] QLabel* encryptionState() const { return m_encryptionState; }
    [[nodiscard]] QPushButton* changeEncryptionButton() const { return m_changeEncryption; }
    [[nodiscard]] NumberEntryText* gainEntry() const { return m_gain; }
    [[nodiscard]] QSpinBox* gainStepper() const { return m_gainStepper; }
    [[nodiscard]] QComboBox* lowCutPicker() const { return m_lowCut; }
    /// The report's value of a row ("Type", "Battery", "Warnings", …).
    [[nodiscard]] QString infoValue(const QString& label) const;
    [[nodiscard]] QList<QGroupBox*> editableGroups() const { return m_editable; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The scrolled part: header and groups, in the language now in force.
    void buildContent();
    /// The texts outside it, and everything read from the channel.
    void applyTexts();
    // The sheet's parts top to bottom.
    void buildHeader(QWidget* content, QVBoxLayout* column);
    [[nodiscard]] QGroupBox* buildNameGroup(QWidget* content);
    [[nodiscard]] QGroupBox* buildFrequencyGroup(QWidget* content);
    [[nodiscard]] QGroupBox* buildAudioGroup(QWidget* content);
    [[nodiscard]] QGroupBox* buildSyncGroup(QWidget* content);
    [[nodiscard]] QGroupBox* buildInfoGroup(QWidget* content);
    void buildFooter(QVBoxLayout* outer);
    [[nodiscard]] std::optional<D6KChannel> channel() const;
    void refresh();
    void refreshEntry();
    void frequencyEntered(double mhz);
    void confirmFrequency();
    void confirmBank();
    void confirmEncryption();
    void commitName(const QString& typed);

    D6000Manager& m_manager;
    QString m_channelId;
    bool m_loaded = false;
    /// The user typed into the name field: only then may an unloaded field be sent.
    bool m_nameTyped = false;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_notFound = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_block = nullptr;
    QPushButton* m_identify = nullptr;
    QPushButton* m_close = nullptr;
    QList<QGroupBox*> m_editable;
    LimitedNameField* m_name = nullptr;
    NumberEntryText* m_current = nullptr;
    QLabel* m_bankText = nullptr;
    QLineEdit* m_freq = nullptr;
    QPushButton* m_changeFreq = nullptr;
    QLabel* m_notAllowed = nullptr;
    QComboBox* m_bank = nullptr;
    QSpinBox* m_bankChannel = nullptr;
    QPushButton* m_selectBank = nullptr;
    QCheckBox* m_mute = nullptr;
    NumberEntryText* m_af = nullptr;
    QSpinBox* m_afStepper = nullptr;
    QLabel* m_encryptionState = nullptr;
    QPushButton* m_changeEncryption = nullptr;
    NumberEntryText* m_gain = nullptr;
    QSpinBox* m_gainStepper = nullptr;
    QComboBox* m_lowCut = nullptr;
    D6KSyncBadge* m_sync = nullptr;
    QLabel* m_syncNote = nullptr;
    QList<std::pair<QString, QLabel*>> m_info;
};
