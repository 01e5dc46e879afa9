#pragma once

#include "ui/settings/SettingsParts.h"
#include "ui/shell/ShellSlots.h"

#include <QWidget>

class AppSettings;
class OtherSystems;
class QTabWidget;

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

    /// What the tabs are made over: the open tabs and the application model it reads.
    const ShellContext m_context;
    AppSettings& m_settings;
    OtherSystems& m_others;
    SettingsParts m_parts;
    QTabWidget* m_tabs = nullptr;
};
