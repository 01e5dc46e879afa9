#pragma once

#include "ui/settings/SettingsParts.h"

#include <QWidget>

class AppSettings;
class QCheckBox;
class QComboBox;

/// The Metering & Monitoring tab: meter refresh rate, peak hold, the level
/// history and absent cards; then whether device monitoring is recorded,
/// for how long and how often (both pickers off while it is not).
class MeteringSettingsTab : public QWidget
{
    Q_OBJECT
public:
    MeteringSettingsTab(AppSettings& settings, const SettingsParts& parts, QWidget* parent = nullptr);

private:
    void load();

    AppSettings& m_settings;
    QComboBox* m_rate = nullptr;
    QComboBox* m_peakHold = nullptr;
    QCheckBox* m_levelHistory = nullptr;
    QCheckBox* m_monitor = nullptr;
    QComboBox* m_keep = nullptr;
    QComboBox* m_interval = nullptr;
};
