#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <expected>
#include <functional>

class QIODevice;

/// Writing a file whole or not at all, for every writer of the application's
/// files.
///
/// The bytes go to a temporary beside the file that is renamed over it on
/// success (QSaveFile), so a crash or a full disk never leaves a half
/// file. A process killed mid-write still leaves that temporary behind, and
/// nothing else would ever remove it: after each successful save, the
/// temporaries an interrupted earlier save of the same file left are removed
/// (only names of that file's temporary pattern, last written before this
/// process started, so another writer's save under way is never touched).
/// Each folder is read for them once a run, at the first save into it.
///
/// Any thread; two writers of one path at once are the caller's to avoid.
namespace SafeSave {

/// Writes `bytes` to `path` (its folder must exist); on failure the file is
/// as it was and the error is the system's description.
[[nodiscard]] std::expected<void, QString> write(const QString& path, QByteArrayView bytes);
/// The same for content written in pieces (too large to hold whole):
/// `writer` writes into the temporary and returns false to give up, which
/// leaves the file as it was and gives an empty error unless a write failed.
[[nodiscard]] std::expected<void, QString> write(const QString& path,
                                                 const std::function<bool(QIODevice&)>& writer);

/// Removes the temporaries of `path` that interrupted saves left; write()
/// calls it after each success.
void removeStaleTemporaries(const QString& path);

/// When this process started, as the file system's clock reads it.
[[nodiscard]] QDateTime processStart();

} // namespace SafeSave
