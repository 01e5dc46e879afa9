#pragma once

#include "coordination/scans/StoredScan.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <array>
#include <expected>

/// The stored spectrum scans: one JSON file per scan in "scans" under
/// AppPaths::support(), newest first after loading, each scan added at run
/// time put first. `visible` names the scans the charts draw; it is kept
/// under "scanLib.visible" (an array of upper-case UUID texts).
///
/// Every change writes its file first and changes the list only when the
/// disk agrees; a failed write shows "Saving the scan failed: …" as a toast.
/// Renames and deletes act on the file a scan was loaded from, whatever its
/// name. One process-wide instance (shared(), reset in tests). GUI thread;
/// the library's own files are read and written synchronously (small
/// files), imported files are read, recognised and stored on a worker
/// (importFiles).
class ScanLibrary : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kVisibleKey = "scanLib.visible";

    /// Reads the visible set and loads the folder.
    explicit ScanLibrary(QObject* parent = nullptr);
    static ScanLibrary& shared();

    [[nodiscard]] const QList<StoredScan>& scans() const { return m_scans; }
    [[nodiscard]] const QSet<QUuid>& visible() const { return m_visible; }
    /// The first scan with the id.
    [[nodiscard]] std::optional<StoredScan> scan(const QUuid& id) const;

    /// The scans folder.
    [[nodiscard]] static QString folder();
    /// Rebuilds the list from the folder; files that do not decode are
    /// skipped without a word. Ids of scans not loaded leave `visible`
    /// (the stored array keeps them until the next setVisible).
    void load();

    /// Shows or hides a scan and stores the whole visible set.
    void setVisible(const QUuid& id, bool on);
    /// Trims the name; an empty name or an unknown id changes nothing.
    void rename(const QUuid& id, const QString& name);
    /// Removes the scan's files (failures ignored), its entries and its
    /// visibility.
    void remove(const QUuid& id);
    /// One new visible scan of the chosen scans' points on one grid, source
    /// "Merged (N)"; nothing when fewer than two scans are chosen, fewer
    /// than two points result or the write fails.
    std::optional<StoredScan> merge(const QList<QUuid>& ids, const QString& name);
    /// Saves a new visible scan of the normalised points (now, a new id);
    /// nothing when fewer than two points remain or the write fails.
    std::optional<StoredScan> add(const QString& name, const QString& source, const QList<ScanPoint>& points,
                                  const std::optional<QString>& note = std::nullopt);

    /// The largest file an import reads (64 MB); a larger one is refused
    /// before it is read.
    static constexpr qint64 kMaxImportBytes = qint64(64) << 20;

    struct Import
    {
        std::optional<StoredScan> scan; ///< the stored scan; nothing when the import failed
        QString message;                ///< one line for the user, starting with the file name
    };
    /// Reads another tool's scan file (as ScanFileText decodes it),
    /// recognises it and stores it first and visible, dated by the file's
    /// modification time. Nothing is stored when the file is too large or
    /// cannot be read, recognised or written; the message tells why. Blocks
    /// while it reads: the application imports through importFiles().
    Import importFile(const QString& path);
    /// Imports the files one after the other, in the order given: each is
    /// read, recognised and written on a worker, then put first here, so
    /// the last file ends first as with importFile() in turn. Returns a line
    /// per file, "✓ " or "⚠ " and its message, and toasts the count when
    /// there were files. importing() meanwhile; the views start no second
    /// batch while one runs.
    QCoro::Task<QStringList> importFiles(QStringList paths);
    [[nodiscard]] bool importing() const { return !m_importStatus.isEmpty(); }
    /// Which file is being read: "Importing a.csv (1/2)…"; empty when none.
    [[nodiscard]] const QString& importStatus() const { return m_importStatus; }

    /// Non-finite levels dropped, one point per kHz with the highest level,
    /// ascending.
    [[nodiscard]] static QList<ScanPoint> normalized(const QList<ScanPoint>& points);
    /// The same in place of the list (a file's points are many).
    [[nodiscard]] static QList<ScanPoint> normalized(QList<ScanPoint>&& points);
    /// The median of the first 2000 gaps (the upper middle), at least 1; 25
    /// for fewer than two points.
    [[nodiscard]] static qint64 medianStep(const QList<ScanPoint>& points);
    /// The lists on one grid (the smallest median step, at least 5 kHz, at
    /// most about 200 000 points), each grid point the highest of the lists'
    /// straight-line levels there; no points where no list reaches.
    [[nodiscard]] static QList<ScanPoint> merged(const QList<QList<ScanPoint>>& lists);

    [[nodiscard]] static const std::array<QColor, 8>& palette();
    /// The palette entry of the scan's position in the list; the first
    /// colour for an id not in the list.
    [[nodiscard]] QColor color(const QUuid& id) const;

Q_SIGNALS:
    void scansChanged();
    void visibleChanged();
    /// A file's scan was stored and shown (after scansChanged and visibleChanged).
    void scanImported(const QUuid& id);
    void importStatusChanged();

private:
    /// What an import's worker half hands to the GUI thread.
    struct PreparedImport
    {
        std::optional<StoredScan> scan; ///< written to `path`
        QString path;
        QString message;
        QString saveError; ///< the write's own failure, toasted by the GUI thread
    };
    /// Reads, recognises and writes one file; touches no library state, so
    /// any thread. `now` dates a file without a modification time.
    [[nodiscard]] static PreparedImport prepareImport(const QString& path, const QUuid& id,
                                                      const QString& target, const QDateTime& now);
    /// Puts a prepared scan first; toasts a failed write.
    Import finishImport(PreparedImport prepared);
    void setImportStatus(const QString& status);

    /// Writes the scan whole (atomically) into the file; toasts a failure.
    bool write(const StoredScan& scan, const QString& path);
    /// The same without the toast, on any thread: the error on failure.
    [[nodiscard]] static std::expected<void, QString> writeFile(const StoredScan& scan, const QString& path);
    static void toastSaveFailure(const QString& error);
    [[nodiscard]] static QString pathFor(const QUuid& id);
    [[nodiscard]] static QDateTime nowInWholeSeconds();
    void storeVisible();
    /// Puts a written scan first and shows it.
    void insertFirst(const StoredScan& scan, const QString& path);

    QList<StoredScan> m_scans;
    QStringList m_paths; ///< the file of each scan, parallel to m_scans
    QSet<QUuid> m_visible;
    QString m_importStatus;
};
