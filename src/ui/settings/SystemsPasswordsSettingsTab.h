#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class AppSettings;
class OtherSystems;
class QCheckBox;
class SavedPasswordsSections;
class StationTabs;
class UserDefaults;

/// The Systems & passwords tab: a switch and a start-up mode per family, the
/// channel strips' defaults, the optional features and the saved passwords,
/// with the tab's own "Restore defaults". Everything is written at once.
class SystemsPasswordsSettingsTab : public QWidget
{
    Q_OBJECT
public:
    SystemsPasswordsSettingsTab(AppSettings& settings, OtherSystems& others, UserDefaults& defaults,
                                StationTabs* tabs, QWidget* parent = nullptr);

    [[nodiscard]] SavedPasswordsSections* passwords() const { return m_passwords; }

    /// "set.stripsAlwaysDark", off while unset.
    static inline const QString kStripsAlwaysDarkKey = QStringLiteral("set.stripsAlwaysDark");

private:
    void load();
    void restoreDefaults();

    AppSettings& m_settings;
    OtherSystems& m_others;
    UserDefaults& m_defaults;
    struct FamilyRow;
    QList<std::shared_ptr<FamilyRow>> m_families;
    QList<QCheckBox*> m_features;
    QList<QWidget*> m_sizes;
    QCheckBox* m_alwaysDark = nullptr;
    QCheckBox* m_ledStyle = nullptr;
    SavedPasswordsSections* m_passwords = nullptr;
};
