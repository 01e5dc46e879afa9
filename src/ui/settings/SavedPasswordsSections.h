#pragma once

#include "foundation/security/SavedPasswords.h"

#include <QWidget>
#include <functional>
#include <optional>

class AppSettings;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class StationRead;
class StationTabs;

/// The "Passwords" and "Saved passwords" sections of the Systems &
/// passwords tab: the shared-password switch and the keychain items of the
/// application, each of which can be forgotten. No password is ever read
/// for the list.
class SavedPasswordsSections : public QWidget
{
    Q_OBJECT
public:
    SavedPasswordsSections(AppSettings& settings, StationTabs* tabs, QWidget* parent = nullptr);

    [[nodiscard]] SavedPasswords& model() { return m_model; }
    /// The switch and the note under it, for the tab's own layout.
    [[nodiscard]] QCheckBox* sharedSwitch() const { return m_shared; }

    /// What the shared switch takes of a station: its host, its serial from
    /// the identity resource, its name; nothing without a store.
    [[nodiscard]] static std::optional<SharedPasswordSource> sourceOf(const StationRead* store);

private:
    /// "Forget the password?": "Forget" destructive, "Cancel" the default;
    /// the item goes once the user confirms, and the list is read again.
    void askToForget(const SavedPasswordEntry& entry);
    void rebuildRows();
    void refreshSwitch();

    AppSettings& m_settings;
    StationTabs* m_tabs;
    SavedPasswords m_model;
    QCheckBox* m_shared = nullptr;
    QLabel* m_note = nullptr;
    QVBoxLayout* m_rows = nullptr;
};
