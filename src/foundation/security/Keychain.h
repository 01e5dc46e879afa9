#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class SecretStore;

/// The application's passwords and keys, one generic secret per account, all
/// under the service "Tellarion". Accounts in use: "sn:" + a base station's
/// upper-case serial, "__shared__", a station's host until its serial is
/// known, "ewdx." + an EW-DX receiver's host, and "plenqo.live.key".
///
/// Every operation goes to the installed SecretStore (the desktop keyring
/// unless another one is installed) and may block for a keyring round trip;
/// they are safe on any thread, and only unlock() asks the user anything.
/// Failures read as "nothing there", and state() tells a locked or
/// unreachable keyring from one that holds nothing; the texts
/// read or written here are never logged, and are registered with the
/// SecretRedactor so that no later log line shows them either.
namespace Keychain {

inline constexpr auto kService = "Tellarion";
inline constexpr auto kSharedAccount = "__shared__";

/// The store every operation uses; a LibsecretStore on first use.
[[nodiscard]] std::shared_ptr<SecretStore> secretStore();
/// Replaces the store (tests install a MemorySecretStore); nullptr goes back
/// to the keyring. Call while no other thread uses the keychain.
void installSecretStore(std::shared_ptr<SecretStore> store);

/// False while the store is known to be unreachable (no keyring daemon):
/// nothing is then read or stored. The first failing call finds it out and
/// logs it, once per outage.
[[nodiscard]] bool available();

/// What the last call found: a keyring that answers, one that is locked
/// (reachable, but nothing is read or stored until the user unlocks it) or
/// none at all.
enum class State : quint8 { ready, locked, unavailable };
[[nodiscard]] State state();
/// Asks the desktop to unlock the keyring: its prompt, so the call blocks
/// until the user answers; never on the GUI thread (unlockInBackground()).
/// True when it is unlocked afterwards; a dismissed prompt leaves it locked.
bool unlock();
/// unlock() on a worker thread, the answer back on the caller's thread.
[[nodiscard]] QCoro::Task<bool> unlockInBackground();
/// Stores the value as UTF-8, replacing the account's item in one step.
/// False when the keyring refused; the previous value is then kept.
bool save(const QString& value, const QString& account);
/// The account's value; nothing when there is no item, the keyring fails or
/// the stored bytes are not UTF-8.
[[nodiscard]] std::optional<QString> load(const QString& account);
/// True when the account holds an item that can be read now: one in a
/// locked keyring counts as none, as everything else of a locked keyring.
[[nodiscard]] bool exists(const QString& account);
/// Every account under the service, without duplicates, in ascending plain
/// text order; empty on any failure.
[[nodiscard]] QStringList accounts();
/// Deletes the account's item, if any.
void remove(const QString& account);

} // namespace Keychain
