#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KCommonSettings.h"

#include <QDialog>
#include <QSet>
#include <array>
#include <utility>

class D6000Manager;
class NumberEntryText;
class QComboBox;
class QLabel;
class QPushButton;

/// Mute, AF out and the transmitter's sync gain and low cut of several
/// channels at once: each row shows what the channels share (blank when
/// they differ), and a choice or a typed level is written at once to the
/// channels it changes; a typed change (relative) stays within each
/// channel's limits. A write block disables the rows and says why; Close
/// only closes. Follows the manager and a language change in place. GUI thread.
class D6KCommonSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    explicit D6KCommonSettingsSheet(const QSet<QString>& channelIds, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* channelsLabel() const { return m_channels; }
    [[nodiscard]] QLabel* blockLabel() const { return m_block; }
    [[nodiscard]] QWidget* form() const { return m_form; }
    [[nodiscard]] QComboBox* picker(D6KCommonSettings::Setting setting) const;
    /// The number entry of afOut or syncGain; null for the others.
    [[nodiscard]] NumberEntryText* entry(D6KCommonSettings::Setting setting) const;
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent* event) override;

private:
    /// The sheet's texts in the language now in force.
    void applyTexts();
    void refresh();

    D6000Manager& m_manager;
    QSet<QString> m_channelIds;
    /// The channels as last shown: a typed change is added to these values.
    QList<D6KChannel> m_shown;
    QLabel* m_title = nullptr;
    QLabel* m_channels = nullptr;
    QLabel* m_block = nullptr;
    QLabel* m_hint = nullptr;
    /// Each row's label and field, which share its tip.
    std::array<std::pair<QLabel*, QWidget*>, 4> m_rowParts{};
    QWidget* m_form = nullptr;
    std::array<QComboBox*, 4> m_pickers{};
    NumberEntryText* m_af = nullptr;
    NumberEntryText* m_gain = nullptr;
    QPushButton* m_close = nullptr;
};
