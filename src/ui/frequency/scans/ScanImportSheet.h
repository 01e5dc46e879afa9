#pragma once

#include "coordination/scans/StoredScan.h"
#include "ui/kit/controls/FilePanel.h"

#include <QCoroTask>
#include <QDialog>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <concepts>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// What the scan library sheet does, without its widgets: the selection
/// that merging takes, the deletion waiting for its answer, the result lines
/// of the last import or merge, and the file import every screen shares.
/// Everything it changes goes through ScanLibrary::shared(). GUI thread.
class ScanLibrarySheetModel : public QObject
{
    Q_OBJECT
public:
    explicit ScanLibrarySheetModel(QObject* parent = nullptr);

    [[nodiscard]] const QSet<QUuid>& selection() const { return m_selection; }
    void setSelection(const QSet<QUuid>& ids);
    [[nodiscard]] const QStringList& messages() const { return m_messages; }
    [[nodiscard]] const std::optional<StoredScan>& pendingDelete() const { return m_pendingDelete; }

    /// The library trims the name and ignores an empty one.
    void rename(const QUuid& id, const QString& name);
    /// The trash button: asks first (deleteRequested).
    void requestDelete(const QUuid& id);
    /// The question's answer: deletes the scan and unselects it, or not.
    void answerDelete(bool confirmed);

    /// The selected scans (library order) become one new scan "Merged <date>",
    /// then the only one selected; the result line replaces the messages.
    /// Nothing changes when the library makes no scan of them.
    void mergeSelected();
    [[nodiscard]] bool canMerge() const { return m_selection.size() >= 2; }
    [[nodiscard]] QString mergeTitle() const;
    [[nodiscard]] QString mergeTip() const;

    /// The one scan-file import ("Import scan…" here, "Import…" of the
    /// library bars): the open panel over the asker's window, several files
    /// at once; as it closes, the files chosen imported by the library (off
    /// the GUI thread), which toasts the counts; then `done` with one line
    /// per file in the panel's order ("✓ " or "⚠ " and the library's
    /// message), none when the panel was cancelled. Nothing while the
    /// library imports already. An asker that goes takes the panel along,
    /// importing nothing; `done` may run after the asker went, and holds
    /// values and checked pointers only.
    template<std::derived_from<QWidget> Asker>
    static void runImport(Asker* asker, std::function<void(const QStringList& lines)> done)
    {
        if (libraryImports())
            return;
        FilePanel::open(asker, &scanFilesPanel, [done = std::move(done)](Asker&, const QStringList& files) {
            importChosen(files, done);
        });
    }
    /// The import's lines as the messages.
    void takeLines(const QStringList& lines);
    /// What the messages line shows: the library's import status while it
    /// imports, else the messages.
    [[nodiscard]] QStringList shownLines() const;
    /// The open panel of scan files, in the language in force.
    [[nodiscard]] static FilePanel scanFilesPanel();

    [[nodiscard]] static QString title();
    [[nodiscard]] static QString countText(qsizetype count);
    [[nodiscard]] static QString hint();
    [[nodiscard]] static QString emptyText();
    /// The row's own hover text.
    [[nodiscard]] static QString pointsTip(const StoredScan& scan);
    /// The deletion question's message.
    [[nodiscard]] static QString deleteMessage(const QString& name);
    /// Short date and time in the user's locale.
    [[nodiscard]] static QString dateText(const QDateTime& date);

Q_SIGNALS:
    void changed();
    /// A deletion waits for its answer: the sheet asks and calls answerDelete().
    void deleteRequested();

private:
    [[nodiscard]] static bool libraryImports();
    static QCoro::Task<> importChosen(QStringList paths, std::function<void(const QStringList&)> done);

    QSet<QUuid> m_selection;
    QStringList m_messages;
    std::optional<StoredScan> m_pendingDelete;
};

/// The scan library sheet: every stored scan with its colour, name, source,
/// date and range, a tick that shows it on the charts, renaming (double
/// click or the pencil), deletion after a question, merging of the selected
/// rows, file import and the library's folder. It holds no scan data: the
/// rows follow the shared library. Every opening starts afresh.
class ScanImportSheet : public QDialog
{
    Q_OBJECT
public:
    explicit ScanImportSheet(QWidget* parent = nullptr);

    /// Shows the sheet over the host's window; a switch of the language shows
    /// it again in the new words on the same selection and messages (not
    /// while a deletion waits for its answer).
    static ScanImportSheet* present(QWidget* host);

    [[nodiscard]] ScanLibrarySheetModel& model() const { return *m_model; }
    [[nodiscard]] QTreeWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Takes over the model of a sheet it replaces (none: a model of its own).
    ScanImportSheet(ScanLibrarySheetModel* model, QWidget* parent);
    static ScanImportSheet* present(QWidget* host, ScanLibrarySheetModel* model);

    void rebuildRows();
    void syncTicks();
    void sync();
    void askToDelete();
    [[nodiscard]] QTreeWidgetItem* itemFor(const QUuid& id) const;

    ScanLibrarySheetModel* m_model;
    QLabel* m_count = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_messages = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_merge = nullptr;
    bool m_filling = false;
};
