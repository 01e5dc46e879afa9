#include "foundation/security/SavedPasswords.h"

#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"

namespace {
bool isShared(const SavedPasswordEntry& entry)
{
    return entry.account == QLatin1String(Keychain::kSharedAccount);
}
} // namespace

SavedPasswords::SavedPasswords(AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    reload();
}

void SavedPasswords::reload()
{
    m_entries = PasswordVault::entries();
    m_locked = Keychain::state() == Keychain::State::locked;
    Q_EMIT entriesChanged();
}

bool SavedPasswords::sharedPending() const
{
    return m_settings.sharedPassword() && !Keychain::exists(QString::fromLatin1(Keychain::kSharedAccount));
}

QString SavedPasswords::title(const SavedPasswordEntry& entry) const
{
    if (isShared(entry))
        return L("Ühine parool (kõik baasjaamad)", "Shared password (all base stations)");
    if (!entry.name.isEmpty())
        return entry.name;
    if (!entry.serial.isEmpty())
        return QStringLiteral("SN ") + entry.serial;
    return entry.host;
}

QString SavedPasswords::detail(const SavedPasswordEntry& entry) const
{
    if (isShared(entry))
        return m_settings.sharedPassword() ? L("kasutusel", "in use")
                                           : L("pole kasutusel (lüliti väljas)", "not in use (switch off)");
    QStringList parts;
    if (!entry.serial.isEmpty())
        parts << QStringLiteral("SN ") + entry.serial;
    if (!entry.host.isEmpty())
        parts << entry.host;
    if (entry.serial.isEmpty())
        parts << L("IP järgi – seerianumber selgub järgmisel ühendamisel",
                   "by IP – the serial is learned on the next connection");
    return parts.join(QStringLiteral(" · "));
}

void SavedPasswords::setShared(bool on, const std::optional<SharedPasswordSource>& active)
{
    if (m_settings.sharedPassword() == on)
        return;
    m_settings.setSharedPassword(on);
    if (on && !Keychain::exists(QString::fromLatin1(Keychain::kSharedAccount)) && active &&
        !active->offline && !active->host.isEmpty()) {
        // The vault files a password saved while the switch is on as the
        // shared one and drops the station's own items.
        if (const std::optional<QString> password = PasswordVault::load(active->host, active->serial))
            PasswordVault::save(*password, active->host, active->serial, active->name);
    }
    reload();
}

void SavedPasswords::forget(const SavedPasswordEntry& entry, const Confirm& confirm)
{
    if (confirm && confirm(title(entry)))
        PasswordVault::forget(entry.account);
    reload();
}
