#pragma once

#include "ui/settings/SettingsParts.h"

#include <QWidget>

class AppModel;
class AppSettings;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QSlider;
class QVBoxLayout;
class QAbstractButton;

/// The General tab: language, appearance, light tone, tooltips, technical
/// pages, connecting at launch, the user name, the release of control and
/// the firmware check; then the network adapter and the zoom. Each control
/// writes its setting at once; the tips that show a value follow it.
class GeneralSettingsTab : public QWidget
{
    Q_OBJECT
public:
    GeneralSettingsTab(AppSettings& settings, AppModel* app, const SettingsParts& parts,
                       QWidget* parent = nullptr);

private:
    // The tab's rows, section by section.
    /// Language, appearance and the light mode's tone.
    void addLookRows(QFormLayout* form, QWidget* box);
    /// Tooltips, technical views and connecting on launch.
    void addSwitchRows(QFormLayout* form, QWidget* box);
    /// The user's name, the release of control and the firmware check.
    void addControlRows(QFormLayout* form, QWidget* box, const SettingsParts& parts);
    /// The interface size, the largest zoom and resetting every view's zoom.
    void addZoomSection(QVBoxLayout* column, QWidget* page, AppModel* app);
    void load();
    void refreshTips();

    AppSettings& m_settings;
    QComboBox* m_language = nullptr;
    QList<QAbstractButton*> m_appearance;
    QWidget* m_toneRow = nullptr;
    QSlider* m_tone = nullptr;
    QCheckBox* m_tooltips = nullptr;
    QCheckBox* m_technical = nullptr;
    QCheckBox* m_autoConnect = nullptr;
    QLineEdit* m_userName = nullptr;
    QComboBox* m_release = nullptr;
    QComboBox* m_uiScale = nullptr;
    QComboBox* m_maxZoom = nullptr;
};
