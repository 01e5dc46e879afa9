#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

/// One row of the saved-password list in the settings window.
struct SavedPasswordEntry
{
    QString account; ///< the keychain account; the entry's identity
    QString serial;  ///< station serial, or empty
    QString host;    ///< station host, or empty
    QString name;    ///< station name shown to the user, or empty

    friend bool operator==(const SavedPasswordEntry&, const SavedPasswordEntry&) = default;
};

[[nodiscard]] size_t qHash(const SavedPasswordEntry& entry, size_t seed = 0);

/// The rules for base-station passwords in the keychain. A password belongs
/// to the station's serial ("sn:" + upper-case serial), so it survives a new
/// address; until the serial is known it is kept under the trimmed host. The
/// user defaults map hosts to serials ("pw.hostSerial") and describe each
/// saved password ("pw.meta": account → host, serial, name). With the setting
/// "set.sharedPassword" on, one password ("__shared__") serves every station.
///
/// No state in memory: every call reads the keychain and the user defaults
/// afresh. Called on the GUI thread (the user defaults are written); the
/// keychain calls are short blocking round trips, see Keychain.
namespace PasswordVault {

/// The serial mapped to the trimmed host, when present and non-empty.
[[nodiscard]] std::optional<QString> serial(const QString& host);
/// Maps the host to the serial; any other host mapped to that serial loses
/// its mapping. Hosts of offline stations ("offline:…") are never mapped.
void rememberSerial(const QString& serial, const QString& host);
/// The station's password: its serial's, else one still kept under its
/// host, else the shared one while the shared-password setting is on.
[[nodiscard]] std::optional<QString> load(const QString& host,
                                          const std::optional<QString>& serial = std::nullopt);
[[nodiscard]] bool hasPassword(const QString& host, const std::optional<QString>& serial = std::nullopt);
/// A password filed for this station itself (under its serial or host); the
/// shared password does not count.
[[nodiscard]] bool hasOwnPassword(const QString& host, const std::optional<QString>& serial = std::nullopt);
/// Stores the station's password: as the shared one while the setting is on
/// (the station's own items are then dropped), else under the serial or,
/// without one, under the host. Items are replaced in one step and nothing
/// is dropped when the keychain refuses the new one; false then.
bool save(const QString& password, const QString& host, const std::optional<QString>& serial = std::nullopt,
          const std::optional<QString>& name = std::nullopt);
/// Moves a connected station's host item to its serial once the serial is
/// known; without a host item and with remember off, the serial item goes.
void adopt(const QString& host, const QString& serial, const std::optional<QString>& name, bool remember);
/// Moves every host item whose serial is known to its serial account; an
/// existing serial item is kept.
void migrateKnownHosts();
/// Deletes the station's serial and host items; the host mapping stays.
void forgetStation(const QString& host, const std::optional<QString>& serial = std::nullopt);
/// Deletes the account's item and its description.
void forget(const QString& account);
/// Every saved password, the shared one first, the others by display name.
[[nodiscard]] QList<SavedPasswordEntry> entries();

[[nodiscard]] QString serialAccount(const QString& serial);

} // namespace PasswordVault
