#pragma once

#include "devices/RememberedDevice.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

/// A request to replace one paired device of a station by another: the
/// replacement flow of that station's page takes it up.
struct ReplaceDeviceRequest
{
    QUuid id;      ///< fresh per request
    QUuid storeId; ///< the station's store
    qint64 mtUid = 0;
    friend bool operator==(const ReplaceDeviceRequest&, const ReplaceDeviceRequest&) = default;
};

/// What the application remembers of Zadezavu mobile devices across their
/// pairings, by serial: the entries and their file, the restore mode, the
/// restore notes and the replacement asked for. What acts on stations
/// (the pairing watch, restoring, connections) is in zadezavu/memory/ and
/// works through this object.
///
/// The entries live in "device-memory.json" of the application's data
/// folder (DeviceMemoryFile), read once when the memory is made and written
/// whole, 2 s after the first change of a burst, with every change made
/// until then (a later change in those 2 s does not postpone the write).
/// A file that does not decode gives an empty memory and is set aside, as
/// "device-memory.json.bad-<UTC time>", before the first save replaces it.
///
///     DeviceMemory::shared().forget("1234567");   // the file follows 2 s later
///
/// One process-wide instance (SharedInstance<DeviceMemory>, which tests
/// reset). GUI thread; waits are on the shared Clock.
class DeviceMemory : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSaveDelayMs = 2'000;
    static inline const QString kRestoreModeKey = QStringLiteral("set.restoreMode");

    /// Reads the restore mode (any text but the three raw values, or none,
    /// gives name and settings; that start value is not written back) and
    /// the memory file.
    explicit DeviceMemory(QObject* parent = nullptr);
    ~DeviceMemory() override;
    static DeviceMemory& shared();
    /// "<data folder>/device-memory.json".
    [[nodiscard]] static QString filePath();

    // ---- remembered devices -----------------------------------------------------
    /// By serial; every key is non-empty and equals its entry's serial.
    [[nodiscard]] const QMap<QString, RememberedDevice>& entries() const { return m_entries; }
    [[nodiscard]] std::optional<RememberedDevice> entry(const QString& serial) const;
    /// By name, case-insensitively, digit runs by their value ("Mic 2"
    /// before "Mic 10").
    [[nodiscard]] QList<RememberedDevice> sortedEntries() const;
    /// Takes fresh snapshots of devices seen at a station into the entries:
    /// snapshots of pending or empty serials are skipped; a snapshot without
    /// connections keeps those its entry remembers; one equal to its entry
    /// but for updatedAt changes nothing. Tells and schedules a save once
    /// when anything changed.
    void remember(const QList<RememberedDevice>& snapshots);
    /// Removes the serial's entry (if any) and schedules a save either way.
    void forget(const QString& serial);
    void forgetAll();
    /// Writes the file now, whole or not at all; a failure is dropped (the
    /// entries stay, and the next change writes them).
    void saveNow();

    // ---- restore mode --------------------------------------------------------------
    [[nodiscard]] DeviceRestoreMode restoreMode() const { return m_restoreMode; }
    /// Stores the raw value under "set.restoreMode" at every call.
    void setRestoreMode(DeviceRestoreMode mode);

    // ---- restore notes (not kept across runs) ------------------------------------
    /// Oldest first.
    [[nodiscard]] const QList<DeviceRestoreNote>& notes() const { return m_notes; }
    /// The notes of one station's store, oldest first.
    [[nodiscard]] QList<DeviceRestoreNote> notes(const QUuid& storeId) const;
    [[nodiscard]] std::optional<DeviceRestoreNote> note(const QUuid& id) const;
    /// Appends the note in place of every note of the same store and serial:
    /// a device has at most one note per station, the newest.
    void addNote(const DeviceRestoreNote& note);
    /// Replaces the note of the same id; false (and nothing changed) when it
    /// was dismissed meanwhile.
    bool updateNote(const DeviceRestoreNote& note);
    /// Removes every note with the id; an unknown id changes nothing.
    void dismissNote(const QUuid& id);

    // ---- restores under way -------------------------------------------------------
    // A pending serial is neither remembered anew nor restored automatically.
    [[nodiscard]] bool isPending(const QString& serial) const { return m_pending.contains(serial); }
    void markPending(const QString& serial) { m_pending.insert(serial); }
    void releasePending(const QString& serial) { m_pending.remove(serial); }

    // ---- replacement ----------------------------------------------------------------
    [[nodiscard]] const std::optional<ReplaceDeviceRequest>& replaceRequest() const { return m_replace; }
    void setReplaceRequest(std::optional<ReplaceDeviceRequest> request);

Q_SIGNALS:
    void entriesChanged();
    void restoreModeChanged();
    void notesChanged();
    void replaceRequestChanged();

private:
    void load();
    void scheduleSave();
    static QCoro::Task<> saveLater(QPointer<DeviceMemory> self);
    /// Moves a file that did not decode out of the way of the first save.
    void setAsideUnreadable();

    QMap<QString, RememberedDevice> m_entries;
    DeviceRestoreMode m_restoreMode = DeviceRestoreMode::nameAndSettings;
    QList<DeviceRestoreNote> m_notes;
    std::optional<ReplaceDeviceRequest> m_replace;
    QSet<QString> m_pending;
    bool m_saveScheduled = false;
    /// The file held something that did not decode and is still in place.
    bool m_unreadableFile = false;
};
