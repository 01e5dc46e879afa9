#pragma once

#include "links/shure/psm1000/screen/PSMRequests.h"

#include <QDialog>
#include <QSet>

class NumberEntryText;
class QComboBox;
class QLabel;
class QWidget;

/// Sets one value on several P10T channels: each picker shows the value
/// they share (blank where they differ) and sends a choice only where it
/// differs. RF power and RF mute ask first (Return cancels); the audio rows
/// apply at once; the input level also takes a relative step. The rules
/// are PSMCommonSettings'. GUI thread.
class PSMCommonSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMCommonSettingsSheet(const QSet<QString>& channelIds, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* namesLabel() const { return m_names; }
    [[nodiscard]] QWidget* lockLine() const { return m_lock; }
    [[nodiscard]] QWidget* form() const { return m_form; }
    [[nodiscard]] QComboBox* powerPicker() const { return m_power; }
    [[nodiscard]] QComboBox* mutePicker() const { return m_mute; }
    [[nodiscard]] QComboBox* modePicker() const { return m_mode; }
    [[nodiscard]] QComboBox* sensitivityPicker() const { return m_sensitivity; }
    [[nodiscard]] QComboBox* levelPicker() const { return m_levelPicker; }
    [[nodiscard]] NumberEntryText* levelEntry() const { return m_level; }

    /// A typed level, absolute or relative (the entry's commit).
    void applyLevel(double value, bool relative);

private:
    void refresh();
    void ask(const PSMConfirm& confirm);

    QSet<QString> m_ids;
    QLabel* m_title = nullptr;
    QLabel* m_names = nullptr;
    QWidget* m_lock = nullptr;
    QLabel* m_lockText = nullptr;
    QWidget* m_form = nullptr;
    QComboBox* m_power = nullptr;
    QComboBox* m_mute = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_sensitivity = nullptr;
    NumberEntryText* m_level = nullptr;
    QComboBox* m_levelPicker = nullptr;
};
