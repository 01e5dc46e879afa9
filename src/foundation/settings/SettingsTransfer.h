#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <expected>
#include <optional>

#include <QCoroTask>

/// The whole working state in one ".tellarion-settings" file, to carry it to
/// another computer: every user default, the files below the application's
/// folder (offline stations on request) and, with a file password, every
/// keychain password sealed (PBKDF2-HMAC-SHA256, AES-256-GCM).
///
///     {
///       "exportedAt" : "2026-05-04T18:22:05Z", "format" : "TellarionSettings",
///       "files" : { "device-memory.json" : "<base64>" },
///       "passwords" : { "data" : "<base64 nonce|ciphertext|tag>", "salt" : "<base64>" },
///       "settings" : "<base64 bplist00>", "settingsCount" : 42,
///       "user" : "Mari", "version" : 1
///     }
///
/// The synchronous calls run the 200000-round key derivation on the calling
/// thread; the GUI uses the asynchronous ones, which derive on a worker.
/// Nothing here logs or reports a password.
namespace SettingsTransfer {

enum class TransferError : quint8 { notSettings, wrongPassword, unreadable, notWritten, readerMissing };

/// The user-facing text of the error, in the current language.
[[nodiscard]] QString errorText(TransferError error);

/// The import preview.
struct Summary
{
    qint64 settingsCount = 0;
    QStringList files; ///< relative paths, ascending
    bool hasPasswords = false;
    QString user;
    QString exportedAt; ///< as written in the file
};

/// What an import will write, read and (with the password) unsealed.
struct ImportPlan
{
    std::optional<QVariantMap> settings;
    QList<std::pair<QString, QByteArray>> files; ///< relative path → bytes; paths not yet checked
    QMap<QString, QString> passwords;            ///< account → password; empty without
};

/// The file's bytes. An empty password exports no passwords. Fails, with a
/// user-facing text, only when a part cannot be serialised or sealed.
/// supportFolder: the application's folder (AppPaths::support()).
[[nodiscard]] std::expected<QByteArray, QString> exportSettings(bool includeOffline, const QString& password,
                                                                const QString& supportFolder);
[[nodiscard]] std::expected<QByteArray, QString> exportSettings(bool includeOffline, const QString& password);

/// notSettings for JSON of another kind; unreadable for bytes that are no
/// JSON object at all.
[[nodiscard]] std::expected<Summary, TransferError> summary(const QByteArray& file);

/// Reads the file and opens its passwords without writing anything; any
/// thread. notSettings for anything but a settings file, wrongPassword when
/// the passwords cannot be opened with a non-empty password, unreadable when
/// the settings it holds cannot be read.
[[nodiscard]] std::expected<ImportPlan, TransferError> prepareImport(const QByteArray& file,
                                                                     const QString& password);
/// Writes a prepared import whole or not at all: the files below the folder
/// (never outside it) are staged beside their targets first, then the
/// settings change in one write that also marks the import as committed
/// (kPendingImportKey), then the files go in place, the passwords into the
/// keychain (best effort) and the mark goes. A process that dies before the
/// settings' write leaves the old state, after it the new one, once
/// finishInterruptedImport() has run at the next start. notWritten, with
/// nothing changed, when a file or the settings cannot be written. GUI
/// thread (the user defaults notify there).
[[nodiscard]] std::expected<void, TransferError> applyPlan(const ImportPlan& plan,
                                                           const QString& supportFolder);

/// The user default naming an import whose settings are written but whose
/// files may not all be in place yet; never exported.
inline const QString kPendingImportKey = QStringLiteral("settingsTransfer.pendingImport");
/// At start-up, before anything reads the folder's files: puts the files of
/// a committed import in place, and removes what an import that never
/// committed staged (names ending ".import-" and letters or digits).
void finishInterruptedImport(const QString& supportFolder);

/// prepareImport() followed by applyPlan(); nothing is written on an error.
[[nodiscard]] std::expected<void, TransferError> apply(const QByteArray& file, const QString& password,
                                                       const QString& supportFolder);
[[nodiscard]] std::expected<void, TransferError> apply(const QByteArray& file, const QString& password);

/// exportSettingsAsync()'s result. (A task of a bare std::expected cannot be
/// awaited with GCC 12 in debug builds: QCoro's assertion compares the
/// coroutine handle with nullptr, and lookup drags in std::expected's
/// operator==.)
struct ExportResult
{
    std::expected<QByteArray, QString> file;
};

/// The same as exportSettings() and apply(), with the file, keychain and
/// key-derivation work on a worker thread; start and finish on the GUI
/// thread. applyAsync() gives the error, or nothing on success.
[[nodiscard]] QCoro::Task<ExportResult> exportSettingsAsync(bool includeOffline, QString password,
                                                            QString supportFolder);
[[nodiscard]] QCoro::Task<std::optional<TransferError>> applyAsync(QByteArray file, QString password,
                                                                   QString supportFolder);

/// The box the passwords are sealed in: nonce | ciphertext | tag
/// (AES-256-GCM) under the 32-byte key derived from the file password.
/// sealBox() puts bytes in it with a fresh nonce (nothing when sealing fails
/// or the key has another size); openBox() gives the account → password map
/// it holds, nothing when the box does not open with the key or holds
/// anything but a JSON object of texts. Any thread; cheap (the key
/// derivation is the caller's).
[[nodiscard]] std::optional<QByteArray> sealBox(const QByteArray& plain, const QByteArray& key);
[[nodiscard]] std::optional<QMap<QString, QString>> openBox(const QByteArray& box, const QByteArray& key);

/// After a successful import the settings and files on disk are the
/// imported ones until the restart the import asks for. The running
/// application's own writers of its state (the station list, the offline
/// stations, device memory) check this and write nothing, so its old state
/// does not go back over the import. Any thread.
[[nodiscard]] bool restartPending();
/// The import sets it; a test profile clears it.
void setRestartPending(bool pending);

/// True when a relative path from a settings file may be written below the
/// folder: not empty, no ".." anywhere, not absolute, no backslash, and no
/// name in the form of an import's staged file anywhere in it. The import
/// also checks where the path resolves to before it writes.
[[nodiscard]] bool isSafeRelativePath(const QString& relativePath);

} // namespace SettingsTransfer
