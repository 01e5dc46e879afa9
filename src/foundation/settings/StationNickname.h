#pragma once

#include <QString>
#include <optional>

/// The user's own name for a base station, kept in the user defaults under
/// the station's host ("nickname." and the host): the one owner of that
/// key, through which the station's display name, its rename, the saved
/// passwords' list and a station reached under a new host read and write
/// it. GUI thread.
namespace StationNickname {

/// What the keys start with, for what carries every key of a kind (the
/// work session's preferences).
[[nodiscard]] QString prefix();
/// The kept name, which may be empty; nothing when none is kept.
[[nodiscard]] std::optional<QString> of(const QString& host);
/// Keeps the name; whether that changed what was kept.
bool set(const QString& host, const QString& name);
/// Forgets the name; whether one was kept.
bool forget(const QString& host);
/// Gives `to` the name kept for `from`, unless `to` has a name of its own
/// (the same station reached under another host).
void carry(const QString& from, const QString& to);

} // namespace StationNickname
