#pragma once

#include "ui/settings/SettingsParts.h"

#include <QWidget>

class AppSettings;
class OtherSystems;
class QTabWidget;
class StationManager;
struct ShellContext;

/// The content of the Settings window: eight tabs, the ones other areas
/// own taken from their settings-tab factories. A change of language builds
/// the whole content afresh, so every text is chosen again.
class SettingsView : public QWidget
{
    Q_OBJECT
public:
    /// The places of the tabs other areas fill (ShellSlots::settingsTabs).
    static constexpr int kDeviceViewOrder = 20;
    static constexpr int kMobileDevicesOrder = 30;
    static constexpr int kPlenqoOrder = 70;

    SettingsView(const ShellContext& context, AppSettings& settings, OtherSystems& others,
                 SettingsParts parts, QWidget* parent = nullptr);

    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }

private:
    void build();

    StationManager& m_manager;
    AppSettings& m_settings;
    OtherSystems& m_others;
    SettingsParts m_parts;
    QTabWidget* m_tabs = nullptr;
};
