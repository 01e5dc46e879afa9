#pragma once

#include "foundation/security/PasswordVault.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AppSettings;

/// The base station whose password the shared-password switch takes over:
/// what the page reads of the active station.
struct SharedPasswordSource
{
    QString host;
    std::optional<QString> serial;
    QString name;
    bool offline = false;
};

/// The saved-password list of the Settings window and its shared-password
/// switch. The list is read from the vault's descriptions only: no secret is
/// ever read for it. It is reloaded only on a switch change, a forget and
/// reload(), so a password saved meanwhile shows after one of those.
/// GUI thread.
class SavedPasswords : public QObject
{
    Q_OBJECT
public:
    /// Answers whether to forget the item with the given title.
    using Confirm = std::function<bool(const QString& title)>;

    explicit SavedPasswords(AppSettings& settings, QObject* parent = nullptr);

    [[nodiscard]] const QList<SavedPasswordEntry>& entries() const { return m_entries; }
    /// The keychain was locked at the last reload: the list is empty for
    /// that, not for want of passwords.
    [[nodiscard]] bool locked() const { return m_locked; }
    void reload();

    /// The switch is on and no shared item exists yet.
    [[nodiscard]] bool sharedPending() const;
    [[nodiscard]] QString title(const SavedPasswordEntry& entry) const;
    [[nodiscard]] QString detail(const SavedPasswordEntry& entry) const;

    /// Sets the switch. Turned on while no shared item exists, the active
    /// station's password (when it is online, has a host and a password)
    /// becomes the shared one; turning it off moves nothing back.
    void setShared(bool on, const std::optional<SharedPasswordSource>& active);
    /// Deletes the item and its description when confirmed; reloads either way.
    void forget(const SavedPasswordEntry& entry, const Confirm& confirm);

    /// "••••••": the list never reads a password.
    static inline const QString kHiddenPassword = QStringLiteral("••••••");

Q_SIGNALS:
    void entriesChanged();

private:
    AppSettings& m_settings;
    QList<SavedPasswordEntry> m_entries;
    bool m_locked = false;
};
