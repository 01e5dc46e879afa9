/*
 * Lists the stored scans in a dialog and turns what the user does there into calls on the shared
 * scan library. A tick goes straight to the library, while renaming, deleting, merging and the
 * selection go through the model. Nothing is written back into the rows by hand: the library's and
 * the model's signals lead to rebuildRows() for new rows, syncTicks() for the ticks and sync() for
 * the rest. Since filling the list fires the same item signals as a user's click, m_filling and a
 * signal blocker keep those updates from coming back as edits. Rows are known by the scan's id,
 * kept under Qt::UserRole in the name column, because each rebuild deletes the items.
 */
#include "ui/frequency/scans/ScanImportSheet.h"

#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellTip.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order is the order on screen. The last value is the number of columns, so a new column
// belongs before it. rebuildRows() also counts on the order: it gives the points tip to the
// columns from the swatch up to, but not including, the actions.
enum ScanSheetColumn {
    kTickColumn,
    kSwatchColumn,
    kNameColumn,
    kSourceColumn,
    kDateColumn,
    kRangeColumn,
    kActionsColumn,
    kScanSheetColumns
};

QIcon scanSwatch(const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The bar is a fifth of the size but at least 3 pixels, so it stays visible in small icons:
    // size 14 gives 14 / 5 = 2, raised to 3, drawn from y = (14 - 3) / 2 = 5; size 20 gives 4,
    // drawn from y = 8.
    const int bar = std::max(3, size / 5);
    p.fillRect(QRect(0, (size - bar) / 2, size, bar), colour);
    return QIcon(pixmap);
}

} // namespace

// ---- model -----------------------------------------------------------------------------------

ScanLibrarySheetModel::ScanLibrarySheetModel(QObject* parent)
    : QObject(parent)
{
    // A scan that left the library leaves the selection too.
    connect(&ScanLibrary::shared(), &ScanLibrary::scansChanged, this, [this] {
        // Keeps just the ids the library still holds, and tells listeners only when one was lost.
        // The model connects here before its sheet does, so on a change of the library the
        // selection is already pruned when rebuildRows() reads it.
        QSet<QUuid> kept;
        for (const StoredScan& s : ScanLibrary::shared().scans()) {
            if (m_selection.contains(s.id))
                kept.insert(s.id);
        }
        if (kept != m_selection) {
            m_selection = kept;
            Q_EMIT changed();
        }
    });
    connect(&ScanLibrary::shared(), &ScanLibrary::importStatusChanged, this, &ScanLibrarySheetModel::changed);
}

void ScanLibrarySheetModel::setSelection(const QSet<QUuid>& ids)
{
    // Stops the loop between list and model: sync() answers changed() by selecting the same rows,
    // and an equal set must not announce itself again.
    if (ids == m_selection)
        return;
    m_selection = ids;
    Q_EMIT changed();
}

void ScanLibrarySheetModel::rename(const QUuid& id, const QString& name)
{
    ScanLibrary::shared().rename(id, name);
}

void ScanLibrarySheetModel::requestDelete(const QUuid& id)
{
    // Keeps a copy of the scan rather than its id alone, so the question can name it. An id the
    // library doesn't know leaves nothing pending and asks nothing; a second request replaces the
    // first.
    m_pendingDelete = ScanLibrary::shared().scan(id);
    if (m_pendingDelete)
        Q_EMIT deleteRequested();
}

void ScanLibrarySheetModel::answerDelete(bool confirmed)
{
    // Takes the pending scan out before acting, so a refusal clears it too, a second answer finds
    // nothing to delete, and whatever reacts to the removal sees no deletion waiting.
    const std::optional<StoredScan> scan = std::exchange(m_pendingDelete, std::nullopt);
    if (!confirmed || !scan)
        return;
    // Unselected before the removal, so the scansChanged handler finds nothing to prune and the
    // one changed() below covers the whole step.
    m_selection.remove(scan->id);
    ScanLibrary::shared().remove(scan->id);
    Q_EMIT changed();
}

void ScanLibrarySheetModel::mergeSelected()
{
    // Goes through the library instead of the set, because a QSet has no dependable order and the
    // order of the ids is handed on to merge().
    QList<QUuid> ids;
    for (const StoredScan& s : ScanLibrary::shared().scans()) {
        if (m_selection.contains(s.id))
            ids << s.id;
    }
    const QString name = L("Liidetud ", "Merged ") + dateText(Clock::shared().now());
    // The count of ids isn't checked here; canMerge() only governs the button. A merge that yields
    // nothing leaves the selection and the messages as they were.
    const std::optional<StoredScan> merged = ScanLibrary::shared().merge(ids, name);
    if (!merged)
        return;
    // Set directly, not through setSelection(), so that the selection and the result line are
    // announced together by a single changed().
    m_selection = {merged->id};
    const QString count = QString::number(merged->points.size());
    m_messages = {L(QStringLiteral("Liidetud: ") + merged->name + QStringLiteral(" · ") + count +
                        QStringLiteral(" punkti · ") + merged->rangeText(),
                    QStringLiteral("Merged: ") + merged->name + QStringLiteral(" · ") + count +
                        QStringLiteral(" points · ") + merged->rangeText())};
    Q_EMIT changed();
}

QString ScanLibrarySheetModel::mergeTitle() const
{
    return L("Liida valitud (", "Merge selected (") + QString::number(m_selection.size()) + u')';
}

QString ScanLibrarySheetModel::mergeTip() const
{
    // The key's name stands mid-sentence in Estonian but before the last word in English, so the
    // text is joined from pieces. With a key named "Ctrl" the English one reads "Select at least
    // two scans with Ctrl-click".
    if (!canMerge())
        return L("Vali ", "Select at least two scans with ") + KeyNames::control() +
               L("-klõpsuga vähemalt kaks skaneeringut", "-click");
    return L("Teeb valitud skaneeringutest uue: igas sageduses suurim tase",
             "Creates a new scan from the selected ones: the highest level at each frequency");
}

bool ScanLibrarySheetModel::libraryImports()
{
    // Kept out of the header because runImport() is a template there: this way its users need not
    // include the library's header.
    return ScanLibrary::shared().importing();
}

// A static coroutine that takes its parameters by value: they live in its frame across the wait,
// and no model or sheet has to outlive the import.
QCoro::Task<> ScanLibrarySheetModel::importChosen(QStringList paths,
                                                  std::function<void(const QStringList&)> done)
{
    QCoro::Task<QStringList> importing = ScanLibrary::shared().importFiles(std::move(paths));
    const QStringList lines = co_await importing;
    // An empty function is allowed and means that no one wants the lines.
    if (done)
        done(lines);
}

void ScanLibrarySheetModel::takeLines(const QStringList& lines)
{
    // Replaces the earlier lines rather than adding to them; an empty list clears the message
    // area.
    m_messages = lines;
    Q_EMIT changed();
}

QStringList ScanLibrarySheetModel::shownLines() const
{
    // The status only covers the messages and doesn't erase them: once it is empty again, the last
    // lines return.
    const QString& status = ScanLibrary::shared().importStatus();
    return status.isEmpty() ? m_messages : QStringList{status};
}

FilePanel ScanLibrarySheetModel::scanFilesPanel()
{
    // The first filter offers the known scan extensions; the second lets a file with another
    // extension be chosen.
    return FilePanel{FilePanel::Kind::openMany,
                     L("Impordi skaneering", "Import scan"),
                     {L("CSV- või tekstifail (Wireless Workbench, Sennheiser WSM, RF Explorer, "
                        "Corvaneth Air) (*.csv *.tsv *.txt *.xml *.sdb2 *.scn)",
                        "CSV or text file (Wireless Workbench, Sennheiser WSM, RF Explorer, Corvaneth "
                        "Air) (*.csv *.tsv *.txt *.xml *.sdb2 *.scn)"),
                      L("Kõik failid (*)", "All files (*)")},
                     {},
                     {}};
}

QString ScanLibrarySheetModel::title()
{
    return L("Skaneeringute teek", "Scan library");
}

QString ScanLibrarySheetModel::countText(qsizetype count)
{
    return QString::number(count) + L(" skaneeringut", " scans");
}

QString ScanLibrarySheetModel::hint()
{
    const QString key = KeyNames::control();
    return L(QStringLiteral("Linnuke = näita Frequency Scan graafikul. Liitmiseks vali ") + key +
                 QStringLiteral("-klõpsuga mitu rida."),
             QStringLiteral("Tick = show on the Frequency Scan chart. To merge, select several rows with ") +
                 key + QStringLiteral("-click."));
}

QString ScanLibrarySheetModel::emptyText()
{
    return L("Teek on tühi – salvesta Frequency Scan vaatest või impordi fail.",
             "The library is empty – save from the Frequency Scan view or import a file.");
}

QString ScanLibrarySheetModel::pointsTip(const StoredScan& scan)
{
    return QString::number(scan.points.size()) + L(" mõõtepunkti", " measurement points");
}

QString ScanLibrarySheetModel::deleteMessage(const QString& name)
{
    return L(QStringLiteral("„") + name + QStringLiteral("“ kustutatakse teegist jäädavalt."),
             QStringLiteral("“") + name + QStringLiteral("” will be permanently deleted from the library."));
}

QString ScanLibrarySheetModel::dateText(const QDateTime& date)
{
    // Converted to local time first, so a date held in UTC reads as the user's clock: 12:00 UTC
    // shows as 14:00 at UTC+2. The name of a merged scan is built from this text too.
    return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
}

// ---- sheet -----------------------------------------------------------------------------------

ScanImportSheet::ScanImportSheet(QWidget* parent)
    : ScanImportSheet(nullptr, parent)
{
}

// A null model means a fresh one with an empty selection; a given one brings its selection and
// messages along.
ScanImportSheet::ScanImportSheet(ScanLibrarySheetModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model ? model : new ScanLibrarySheetModel(this))
{
    // Moves a model taken over from another sheet to this one. Without it the model would be
    // destroyed with its former parent while this sheet still points to it. For a model made just
    // above it changes nothing.
    m_model->setParent(this);
    setObjectName(QStringLiteral("scanImportSheet"));
    setWindowTitle(ScanLibrarySheetModel::title());
    auto* column = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(ScanLibrarySheetModel::title(), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(title);
    header->addStretch(1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("scanCount"));
    m_count->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(m_count);
    column->addLayout(header);

    auto* hint = new QLabel(ScanLibrarySheetModel::hint(), this);
    hint->setWordWrap(true);
    UIScale::followText(hint, UIScale::kCaption);
    hint->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(hint);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("scanList"));
    m_list->setColumnCount(kScanSheetColumns);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->header()->setStretchLastSection(false);
    // The call without an index sets every section, so it has to come before the name column's own
    // mode, and both after the column count, which creates the sections. The name column then
    // takes the width the fixed ones leave.
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list, 1);
    // A child of the viewport, so it lies over the empty list. No layout manages it there;
    // eventFilter() gives it its size.
    m_empty = new QLabel(ScanLibrarySheetModel::emptyText(), m_list->viewport());
    m_empty->setObjectName(QStringLiteral("emptyLibrary"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    m_list->viewport()->installEventFilter(this);

    m_messages = new QLabel(this);
    m_messages->setObjectName(QStringLiteral("sheetMessages"));
    // File names and the library's messages may contain characters that look like markup; plain
    // text shows them literally.
    m_messages->setTextFormat(Qt::PlainText);
    m_messages->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messages->setWordWrap(true);
    UIScale::followText(m_messages, UIScale::kCaption);
    m_messages->setAutoFillBackground(true);
    column->addWidget(m_messages);

    auto* footer = new QHBoxLayout;
    m_import = new QPushButton(L("Impordi skaneering…", "Import scan…"), this);
    m_import->setObjectName(QStringLiteral("importScans"));
    ShellTip::set(m_import,
                  L("CSV/TXT failid: Wireless Workbench, Sennheiser WSM, RF Explorer, selle programmi "
                    "Save .csv. Eraldaja, sageduse ühik (Hz/kHz/MHz) ja dBm/dBµV tuvastatakse ise",
                    "CSV/TXT files: Wireless Workbench, Sennheiser WSM, RF Explorer, this app's Save "
                    ".csv. Delimiter, frequency unit (Hz/kHz/MHz) and dBm/dBµV are detected "
                    "automatically"));
    // The callback holds a checked pointer to the model, not to the sheet. The import can end
    // after the sheet was closed, when the lines are dropped, or after a new sheet took the model
    // over, when they appear there.
    connect(m_import, &QPushButton::clicked, this, [this] {
        ScanLibrarySheetModel::runImport(
            this, [model = QPointer<ScanLibrarySheetModel>(m_model)](const QStringList& lines) {
                if (model)
                    model->takeLines(lines);
            });
    });
    footer->addWidget(m_import);
    m_merge = new QPushButton(this);
    m_merge->setObjectName(QStringLiteral("mergeScans"));
    connect(m_merge, &QPushButton::clicked, m_model, &ScanLibrarySheetModel::mergeSelected);
    footer->addWidget(m_merge);
    auto* folder = new QPushButton(L("Näita failihalduris", "Show in file manager"), this);
    folder->setObjectName(QStringLiteral("showFolder"));
    ShellTip::set(folder, ScanLibrary::folder());
    connect(folder, &QPushButton::clicked, this, [] {
        // Makes the folder first, so there is something to open even if no scan was ever saved;
        // mkpath() also succeeds when it exists.
        QDir().mkpath(ScanLibrary::folder());
        UrlOpener::shared().open(QUrl::fromLocalFile(ScanLibrary::folder()));
    });
    footer->addWidget(folder);
    footer->addStretch(1);
    auto* close = new QPushButton(L("Sulge", "Close"), this);
    close->setObjectName(QStringLiteral("close"));
    // Push buttons in a QDialog are auto-default unless told otherwise; this keeps Enter from
    // pressing Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(close);
    column->addLayout(footer);

    // Holds every size that depends on the interface scale. The rows are rebuilt as well, because
    // their swatches, button icons and spacing are worked out when a row is made.
    UIScale::track(this, [this, column, header, footer] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        header->setSpacing(UIScale::px(this, 8));
        footer->setSpacing(UIScale::px(this, 8));
        setMinimumSize(UIScale::px(this, 760), UIScale::px(this, 440));
        m_list->setColumnWidth(kTickColumn, UIScale::px(this, 28));
        m_list->setColumnWidth(kSwatchColumn, UIScale::px(this, 24));
        m_list->setColumnWidth(kNameColumn, UIScale::px(this, 220));
        m_list->setColumnWidth(kSourceColumn, UIScale::px(this, 170));
        m_list->setColumnWidth(kDateColumn, UIScale::px(this, 130));
        m_list->setColumnWidth(kRangeColumn, UIScale::px(this, 150));
        m_list->setColumnWidth(kActionsColumn, UIScale::px(this, 60));
        rebuildRows();
    });

    // Fires for changes made by code as well as by the user, hence the guard: without it, filling
    // a row would write ticks and names back to the library.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_filling)
            return;
        const QUuid id = item->data(kNameColumn, Qt::UserRole).toUuid();
        // A tick comes back through visibleChanged, which refreshes the ticks alone. After a name
        // edit the rebuild is queued, so it runs from the event loop once this signal has been
        // dealt with.
        if (column == kTickColumn)
            ScanLibrary::shared().setVisible(id, item->checkState(kTickColumn) == Qt::Checked);
        else if (column == kNameColumn)
            m_model->rename(id, item->text(kNameColumn));
        // A refused name shows the stored one again.
        if (column == kNameColumn)
            QMetaObject::invokeMethod(this, &ScanImportSheet::rebuildRows, Qt::QueuedConnection);
    });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Clearing the list in rebuildRows() drops its selection. Taken as the user's doing, that
        // would empty the model's selection before the new rows could restore it.
        if (m_filling)
            return;
        QSet<QUuid> ids;
        for (const QTreeWidgetItem* item : m_list->selectedItems())
            ids.insert(item->data(kNameColumn, Qt::UserRole).toUuid());
        m_model->setSelection(ids);
    });
    connect(&ScanLibrary::shared(), &ScanLibrary::scansChanged, this, &ScanImportSheet::rebuildRows);
    connect(&ScanLibrary::shared(), &ScanLibrary::visibleChanged, this, &ScanImportSheet::syncTicks);
    connect(m_model, &ScanLibrarySheetModel::changed, this, &ScanImportSheet::sync);
    connect(m_model, &ScanLibrarySheetModel::deleteRequested, this, &ScanImportSheet::askToDelete);
    // The first fill. It ends in syncTicks() and sync(), so the count, the merge button and the
    // messages get their first values here too.
    rebuildRows();
}

bool ScanImportSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Follows the viewport rather than the dialog, since the label is its child. The event is
    // passed on, not consumed, so the list still handles its own resize.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_empty->setGeometry(m_list->viewport()->rect());
    return QDialog::eventFilter(watched, event);
}

// Searches the rows from the top. The result is null when the scan has no row any more, and a
// pointer from it is good only until the next rebuildRows().
QTreeWidgetItem* ScanImportSheet::itemFor(const QUuid& id) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->data(kNameColumn, Qt::UserRole).toUuid() == id)
            return m_list->topLevelItem(i);
    }
    return nullptr;
}

ScanImportSheet* ScanImportSheet::present(QWidget* host)
{
    return present(host, nullptr);
}

ScanImportSheet* ScanImportSheet::present(QWidget* host, ScanLibrarySheetModel* model)
{
    // The sheet belongs to the host's top-level window, so it doesn't go away with the page it was
    // opened from.
    QWidget* window = host->window();
    auto* sheet = new ScanImportSheet(model, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window);
    // It lies over the window and outlives the page a switch of the language
    // makes anew: it comes back in the new words on the same selection and
    // lines, an import under way finishing into it.
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window)]() -> QDialog* {
            // No new sheet once the window is gone, nor while a deletion waits: the open question
            // belongs to this sheet and answers through it.
            if (!window || sheet->m_model->pendingDelete())
                return nullptr;
            // The old sheet still exists while the new one is built on the same model. Cut off
            // first, it no longer reacts to the model, so a later deletion request isn't asked by
            // both.
            disconnect(sheet->m_model, nullptr, sheet, nullptr);
            // The new sheet's constructor takes over ownership of the model, and this call sets up
            // its own renewal for the next switch of language.
            return present(window, sheet->m_model);
        },
        [](QDialog*) {});
    return sheet;
}

void ScanImportSheet::rebuildRows()
{
    // Raised before clear(), which already emits a selection change. The flag is a plain bool, not
    // a counter.
    m_filling = true;
    const ScanLibrary& library = ScanLibrary::shared();
    m_list->clear();
    const QColor secondary = KitColors::secondary(palette());
    const int icon = UIScale::px(this, 14);
    for (const StoredScan& scan : library.scans()) {
        // Made with the list as parent, the item is in the tree at once and owned by it, so each
        // setter below emits itemChanged.
        auto* item = new QTreeWidgetItem(m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsEditable);
        item->setCheckState(kTickColumn, library.visible().contains(scan.id) ? Qt::Checked : Qt::Unchecked);
        item->setIcon(kSwatchColumn, scanSwatch(library.color(scan.id), icon));
        item->setText(kNameColumn, scan.name);
        item->setData(kNameColumn, Qt::UserRole, scan.id);
        item->setText(kSourceColumn, scan.source);
        item->setForeground(kSourceColumn, secondary);
        item->setText(kDateColumn, ScanLibrarySheetModel::dateText(scan.date));
        item->setForeground(kDateColumn, secondary);
        item->setText(kRangeColumn, scan.rangeText());
        const QString tip = ShellTip::plain(ScanLibrarySheetModel::pointsTip(scan));
        // Leaves out the tick column, whose tip depends on its state and is set by syncTicks().
        for (int c = kSwatchColumn; c < kActionsColumn; ++c)
            item->setToolTip(c, tip);

        auto* actions = new QWidget(m_list);
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(UIScale::px(this, 4));
        row->addStretch(1);
        const auto button = [&](const QString& symbol, const QString& name, const QString& tipText) {
            auto* b = new QToolButton(actions);
            b->setObjectName(name);
            b->setAutoRaise(true);
            b->setIconSize(QSize(icon, icon));
            b->setIcon(SymbolGlyph::icon(symbol, QPalette::WindowText));
            ShellTip::set(b, tipText);
            row->addWidget(b);
            return b;
        };
        // Copied for the handlers below, which outlive this loop; the reference to the scan may
        // not. They carry the id and not the item, so the pencil looks up the row that stands for
        // the scan at the time of the click.
        const QUuid id = scan.id;
        connect(button(QStringLiteral("pencil"), QStringLiteral("renameScan"),
                       L("Nimeta ümber (ka topeltklõps nimel)", "Rename (also double-click the name)")),
                &QToolButton::clicked, this, [this, id] {
                    if (QTreeWidgetItem* target = itemFor(id))
                        m_list->editItem(target, kNameColumn);
                });
        connect(button(QStringLiteral("trash"), QStringLiteral("deleteScan"),
                       L("Kustuta teegist (küsitakse kinnitust)",
                         "Delete from the library (asks for confirmation)")),
                &QToolButton::clicked, this, [this, id] { m_model->requestDelete(id); });
        // Needs an item already in the tree. The list takes ownership of the widget.
        m_list->setItemWidget(item, kActionsColumn, actions);
        if (m_model->selection().contains(scan.id))
            item->setSelected(true);
    }
    // Lowered before syncTicks(), which raises and lowers the same flag. Calling that inside the
    // filling part would end the guard too early.
    m_filling = false;
    syncTicks();
    sync();
}

void ScanImportSheet::syncTicks()
{
    // setCheckState() emits itemChanged; unguarded, each tick set here would be sent to the
    // library again as a user's choice.
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const bool shown =
            ScanLibrary::shared().visible().contains(item->data(kNameColumn, Qt::UserRole).toUuid());
        item->setCheckState(kTickColumn, shown ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(kTickColumn,
                         ShellTip::plain(shown ? L("Näidatakse graafikul – klõps peidab",
                                                   "Shown on the chart – click to hide")
                                               : L("Klõps näitab graafikul", "Click to show on the chart")));
    }
    m_filling = false;
}

void ScanImportSheet::sync()
{
    m_count->setText(ScanLibrarySheetModel::countText(ScanLibrary::shared().scans().size()));
    m_empty->setVisible(ScanLibrary::shared().scans().isEmpty());
    {
        // Rows are selected one at a time, and each step would report a partial selection. With A
        // and B in the model and no row selected, selecting A would report {A} and B would be
        // lost.
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            item->setSelected(m_model->selection().contains(item->data(kNameColumn, Qt::UserRole).toUuid()));
        }
    }
    m_list->viewport()->update();
    m_merge->setText(m_model->mergeTitle());
    m_merge->setEnabled(m_model->canMerge());
    ShellTip::set(m_merge, m_model->mergeTip());
    const QStringList lines = m_model->shownLines();
    m_messages->setText(lines.join(u'\n'));
    // Hidden when there is nothing to say, so the layout gives its space to the list.
    m_messages->setVisible(!lines.isEmpty());
    m_import->setEnabled(!ScanLibrary::shared().importing());
    QPalette messagePalette = m_messages->palette();
    // A tint of the secondary text colour at 8 % opacity, worked out from the sheet's palette on
    // each call. It shows because the label fills its background with the Window role.
    messagePalette.setColor(QPalette::Window, KitColors::withAlpha(KitColors::secondary(palette()), 0.08));
    m_messages->setPalette(messagePalette);
    const int pad = UIScale::px(this, 8);
    m_messages->setContentsMargins(pad, pad, pad, pad);
}

void ScanImportSheet::askToDelete()
{
    const std::optional<StoredScan>& scan = m_model->pendingDelete();
    // Nothing to ask about when the deletion was answered or dropped in the meantime.
    if (!scan)
        return;
    // The text is built from the deletion still pending, with the copied name as a fallback once
    // there is none. Both answers go to answerDelete(): a "no" must arrive as well, since it
    // clears the pending scan, which would otherwise keep the sheet from being renewed.
    ConfirmPrompt::open(
        this,
        [name = scan->name](const ScanImportSheet& sheet) {
            const std::optional<StoredScan>& pending = sheet.m_model->pendingDelete();
            ConfirmPrompt prompt{L("Kustutada skaneering?", "Delete the scan?"),
                                 ScanLibrarySheetModel::deleteMessage(pending ? pending->name : name),
                                 L("Tühista", "Cancel"), L("Kustuta", "Delete")};
            prompt.destructive = true;
            return prompt;
        },
        [](ScanImportSheet& sheet, bool yes) { sheet.m_model->answerDelete(yes); });
}
