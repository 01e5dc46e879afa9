/*
 * Builds and keeps the device page of one station: the header bar, a slot for the pairing banner,
 * and a stack that shows either an empty-state text or the scrolled device table. Store, group and
 * settings changes lead to rebuild(), which either refreshes rows in place or lays headers and
 * rows out again. What the user does to rows goes into the shared view state, whose signals bring
 * syncRows(), so rows are painted from the state and not from the click. Sheets and menus work on
 * copied device lists and guarded pointers, because they can still be open when the page or store
 * goes.
 */
#include "ui/zadezavu/devices/MobileDevicesView.h"

#include "devices/DeviceMemory.h"
#include "devices/LevelHistory.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/RowSlide.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/DestructiveMenuEntry.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/bulk/CommonSettingsSheet.h"
#include "ui/zadezavu/bulk/RemoveDevicesSheet.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devices/ColumnAlignedCells.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableColumns.h"
#include "ui/zadezavu/devices/DeviceTableHeader.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/DeviceTableRows.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"
#include "ui/zadezavu/devices/ReplaceDeviceSheet.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/DeviceGroupMenuItems.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/offline/OfflineAddPopover.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/reorder/DeviceReorderCommand.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Milliseconds from flashAdded() to endFlash() for devices just added offline.
constexpr int kFlashMs = 2000;

// Both parameters are taken by value: the coroutine goes on after the menu action that started it
// has returned, so its frame must hold its own list and guarded pointer.
QCoro::Task<> mobileDevicesIdentifyAll(QPointer<StationWrites> writes, QList<MobileDevice> targets)
{
    // One after another in station order; a refusal is the store's to publish.
    for (const MobileDevice& device : targets) {
        // Tested again before each device, since the writes object may be destroyed while the
        // previous identify is awaited; the remaining devices are then skipped.
        if (!writes)
            co_return;
        co_await writes->identify(device);
    }
}

// The caller drops the returned task. A QCoro task starts at once and runs on without being held,
// so the write is still sent.
QCoro::Task<> mobileDevicesSetPairing(QPointer<StationWrites> writes)
{
    if (writes)
        co_await writes->setPairing(true);
}

// A setting that was never stored reads as an empty string, so rebuild() can put the result in its
// layout key and pass it to the filter without a case for "missing".
QString typeFilterValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kTypeFilterKey))
        .value_or(QString());
}

// Read afresh at each use and not cached. A header's toggle is applied to the value stored at that
// moment, so a fold made meanwhile elsewhere is not overwritten by an old copy.
QString collapsedValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kCollapsedKey))
        .value_or(QString());
}

} // namespace

// Without writes there is no store either: the store connections are left out and rebuild() ends
// at the empty text. The order matters: rebuild() uses the state, the stack, the column header,
// the pin and the row table, so it runs after they are made and connected.
MobileDevicesView::MobileDevicesView(StationWrites* writes, QWidget* parent, StationManager* manager)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("mobileDevicesPage"));
    // A switch that makes the window anew keeps the selection, the open rows
    // and the name being edited.
    const QUuid storeId = m_store ? StationIdentity::id(*m_store) : QUuid();
    // The key joins the page and the station's id, so what is kept for one station's device page
    // is not taken up by the page of another.
    const KeptWork::Key kept{KeptWork::Page::stationDevices, storeId.toString()};
    const KeptWork::Handed handed = KeptWork::take(kept);
    // The cast gives null when nothing was handed over, or an object of another type; the page
    // then starts with a fresh state. This comes before the header bar is made, which needs the
    // state in its constructor.
    m_state = qobject_cast<MobileDevicesState*>(handed.work);
    if (!m_state)
        m_state = new MobileDevicesState(storeId, this);
    if (writes)
        m_replaceHost = new ReplaceDeviceSheetHost(writes, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_headerBar = new MobileDevicesHeaderBar(writes, m_state, this);
    outer->addWidget(m_headerBar);
    connect(m_headerBar, &MobileDevicesHeaderBar::pairingToggleRequested, this,
            &MobileDevicesView::togglePairing);
    connect(m_headerBar, &MobileDevicesHeaderBar::offlineAddRequested, this, [this](QWidget* anchor) {
        OfflineAddPopover::shared().toggle(anchor, m_store.data(), m_manager.data());
    });
    connect(m_headerBar, &MobileDevicesHeaderBar::bulkEditRequested, this, [this] { openBulkEdit({}); });
    connect(m_headerBar, &MobileDevicesHeaderBar::removeRequested, this, [this] {
        if (m_store)
            openRemoval(m_state->selectedDevices(m_store->devices()));
    });
    // An empty layout that marks the banner's place between the bar and the table; it takes no
    // height until updateBanner() puts a banner in.
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setSpacing(0);
    outer->addLayout(m_bannerSlot);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("noDevices"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyTitle = DeviceTableColumns::text(m_empty, false);
    QFont titleFont = m_emptyTitle->font();
    titleFont.setBold(true);
    m_emptyTitle->setFont(titleFont);
    UIScale::track(m_emptyTitle, "font", [this] { DeviceTableColumns::sizeText(m_emptyTitle, this, 17); });
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = DeviceTableColumns::text(m_empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyTitle);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    m_stack->addWidget(m_empty);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("deviceTable"));
    // The content follows the viewport's width but does not go below its own minimum, which
    // fitTableWidth() sets. With a minimum of 1000 in a viewport of 800, the table stays 1000 wide
    // and scrolls sideways by 200.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget(m_scroll);
    // The minimum width is partly a scaled pixel value, so it has to be worked out again when the
    // scale changes.
    UIScale::track(m_content, "width", [this] { fitTableWidth(); });
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // Stays item 0 of the list for the life of the page. rebuild() relies on this: it clears the
    // list from index 1 on and never touches the column header.
    m_header = new DeviceTableHeader(m_content);
    m_list->addWidget(m_header);
    m_list->addStretch(1);
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);
    // One pin is shared by the section headers and their inline cells, so they all follow the same
    // scroll position and viewport width.
    m_pin = new HorizontalPin(this);
    StickyPin::install(m_content, m_pin);
    new HorizontalPinReader(m_scroll, m_pin);
    m_scroll->viewport()->installEventFilter(this);
    m_hover = new HoverTracker(this);
    // The table calls these hooks for its rows. The dress hook puts open state, background and
    // selection on a row with the same calls as syncRows(), so a row made late looks like those
    // that were there when the state changed.
    DeviceTableRows::Hooks rowHooks;
    rowHooks.made = [this](DeviceTableRow* row) { wireRow(row); };
    rowHooks.contextMenu = [this](qint64 id) { return makeContextMenu(id, this); };
    rowHooks.dress = [this](DeviceTableRow* row) {
        const qint64 id = row->device().id;
        row->setExpanded(m_state->expanded.contains(id));
        row->setRowBackground(m_state->rowBackground(row->device()), m_state->selection.contains(id));
    };
    m_table = new DeviceTableRows(this, writes, manager, m_hover, std::move(rowHooks));
    // Rows need not all exist: rows() holds the ones made so far, while order() lists the ids.
    // Code that must have a particular row asks ensureRow() and still checks the result for null.
    m_table->buildInView(m_scroll);

    if (m_store) {
        // A change of devices alone refreshes only the rows whose record
        // changed; routing and links can change any row's texts.
        // The rows stand in the store's own order, which an undo restores on its own.
        StationChanges::hear(*m_store, {ResourcePaths::kPaired}, QList{StationFact::DeviceOrder}, this,
                             [this] {
                                 // The flag holds just for this direct call. It lets rebuild()
                                 // take its short way and leave unchanged rows alone; left set, it
                                 // would make a later routing or group change skip rows that need
                                 // new texts.
                                 m_onlyDevicesChanged = true;
                                 rebuild();
                                 m_onlyDevicesChanged = false;
                             });
        StationChanges::hear(*m_store,
                             {ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks}, this,
                             [this] { rebuild(); });
        connect(&StationMeters::meters(*m_store), &MeterStore::changed, this,
                &MobileDevicesView::updateLevels);
        StationChanges::hear(*m_store, {ResourcePaths::kPairing}, this, [this] { updateBanner(); });
        // Tips, the name editor and the RF buttons depend on whether the
        // station may be changed, which no device record says.
        m_readOnly = StationNotices::readOnlyReason(*m_store);
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] {
            // Compared with the last known reason, so a notice that brings nothing new does not
            // refresh the rows. Setting a row's own device again makes it read the station's state
            // anew.
            if (std::optional<QString> reason = StationNotices::readOnlyReason(*m_store);
                reason != m_readOnly) {
                m_readOnly = std::move(reason);
                for (DeviceTableRow* row : m_table->rows())
                    row->setDevice(row->device());
            }
        });
    }
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, &MobileDevicesView::rebuild);
    // This is also how a click on a section's fold gets its effect: the header just stores the new
    // value, and the change signal brings the rebuild.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(MobileDevicesRules::kTypeFilterKey) ||
            key == QLatin1String(MobileDevicesRules::kCollapsedKey))
            rebuild();
    });
    connect(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added, this,
            &MobileDevicesView::onOfflineAdded);
    connect(m_state, &MobileDevicesState::flashChanged, this, &MobileDevicesView::syncRows);
    connect(m_state, &MobileDevicesState::changed, this, &MobileDevicesView::syncRows);
    makeShortcuts();
    connect(m_state, &MobileDevicesState::scrollRequested, this, [this](qint64 id) {
        // The requested row may not have been made yet, so it is made here if the table can. A row
        // that is not visible, as when the empty page is in front, is not scrolled to.
        if (DeviceTableRow* target = m_table->ensureRow(id); target && target->isVisible()) {
            m_list->activate(); // a row made just now has its place
            // Half the viewport as margin centres the row. In a view 600 high, a row of 40 with
            // 300 above and below asks for 640, more than fits, and QScrollArea then centres the
            // area.
            m_scroll->ensureWidgetVisible(target, 0, m_scroll->viewport()->height() / 2);
        }
    });
    updateBanner();
    rebuild();
    m_table->followScale();
    // Offered under the same key the constructor took from; a differing key would lose the
    // selection and open rows. The view is restored last, when banner and rows are in place.
    KeptWork::offer(this, kept, m_state);
    KeptWork::restoreView(this, handed);
}

MobileDevicesView::~MobileDevicesView() = default;

// Records the user's own wish for the banner. Passing false does not by itself remove it: while
// the station reports pairing as on, updateBanner() keeps it.
void MobileDevicesView::setShowPairing(bool show)
{
    m_showPairing = show;
    updateBanner();
}

// Brings the banner in line with what is wanted now, and may be called at any time: if the banner
// is already there, or already gone, nothing happens.
void MobileDevicesView::updateBanner()
{
    // Pairing switched on anywhere (another client too) brings the banner;
    // the user's own opening keeps it while pairing mode is off.
    const bool wanted = m_store && (m_showPairing || StationFacts::pairingEnabled(*m_store));
    if (wanted && !m_banner) {
        m_banner = new PairingBanner(m_writes.data(), m_manager, this);
        connect(m_banner, &PairingBanner::closed, this, [this] { setShowPairing(false); });
        connect(m_banner, &PairingBanner::devicePaired, this, [this](const QString& key) {
            // The set is changed directly, which sends no signal, so the rows have to be synced by
            // hand to take up their new background.
            m_state->newlyPaired.insert(key);
            syncRows();
        });
        auto* divider = new QFrame(m_banner);
        divider->setFrameShape(QFrame::HLine);
        divider->setForegroundRole(QPalette::Mid);
        m_banner->layout()->addWidget(divider);
        m_bannerSlot->addWidget(m_banner);
    } else if (!wanted && m_banner) {
        // Done may be the click under way.
        m_banner->hide();
        m_banner->deleteLater();
        // Cleared at once and not when the deferred deletion runs. Should pairing come on again
        // before that, a new banner is made instead of the dying one being taken for a live one.
        m_banner = nullptr;
    }
}

// The next or previous device is found in the shown order, so filter and folds count, and a
// neighbour whose row has not been made yet can still be reached.
void MobileDevicesView::moveRename(qint64 from, bool forward)
{
    if (forward)
        m_state->renameNext(from, m_table->order());
    else
        m_state->renamePrevious(from, m_table->order());
}

// Brings the rows that exist into line with the view state. Editors are closed before one is
// opened, so two are not open at once. ensureRow() comes after the loops because it may add to the
// very hash they walk, which would invalidate their iterators.
void MobileDevicesView::syncRows()
{
    const QHash<qint64, DeviceTableRow*>& rows = m_table->rows();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        DeviceTableRow* row = it.value();
        row->setExpanded(m_state->expanded.contains(it.key()));
        row->setRowBackground(m_state->rowBackground(row->device()), m_state->selection.contains(it.key()));
    }
    // At most one name editor: the one the state names.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (it.value()->nameCell()->isEditing() && m_state->renaming != it.key())
            it.value()->nameCell()->setEditing(false);
    // The editor is opened only if it is not open yet, so a sync caused by something else, such as
    // a changed selection, does not start it again under the user's typing.
    if (m_state->renaming)
        if (DeviceTableRow* row = m_table->ensureRow(*m_state->renaming);
            row && !row->nameCell()->isEditing())
            row->nameCell()->setEditing(true);
    refreshShortcuts();
}

void MobileDevicesView::rowTapped(qint64 id, Qt::KeyboardModifiers modifiers)
{
    m_state->rowTap(id, modifiers, m_table->order());
}

// Called once, from the constructor; a second call would add every shortcut again, and Qt reports
// a sequence held by two enabled shortcuts as ambiguous. One table key may have several sequences:
// Return and the keypad's Enter are different keys to Qt.
void MobileDevicesView::makeShortcuts()
{
    using Key = MobileDevicesState::TableKey;
    const QList<std::pair<Key, QKeySequence>> keys{
        {Key::escape, QKeySequence(Qt::Key_Escape)},
        {Key::enter, QKeySequence(Qt::Key_Return)},
        {Key::enter, QKeySequence(Qt::Key_Enter)},
        {Key::right, QKeySequence(Qt::Key_Right)},
        {Key::left, QKeySequence(Qt::Key_Left)},
        {Key::space, QKeySequence(Qt::Key_Space)},
        // The desktop may take Ctrl+Alt+arrows for itself: Alt+Shift+arrows as well.
        {Key::moveUp, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)},
        {Key::moveUp, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up)},
        {Key::moveDown, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)},
        {Key::moveDown, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down)},
        {Key::remove, QKeySequence(Qt::Key_Backspace)},
        {Key::remove, QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& [key, sequence] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        // The keys work only while the focus is in this page or a child of it, so Delete or Space
        // pressed elsewhere in the window does not reach the table.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { onKey(key); });
        m_shortcuts.append({key, shortcut});
    }
    refreshShortcuts();
}

// Runs after each syncRows() and each full rebuild, because selection, open editor and shown rows
// can change which keys apply.
void MobileDevicesView::refreshShortcuts()
{
    // A disabled shortcut leaves its key to the focused widget (an open name field).
    for (const auto& [key, shortcut] : std::as_const(m_shortcuts))
        shortcut->setEnabled(m_state->keyActive(key));
}

// Gives a list because a key can have more than one sequence: moveUp gives two shortcuts, escape
// one.
QList<QShortcut*> MobileDevicesView::shortcuts(MobileDevicesState::TableKey key) const
{
    QList<QShortcut*> found;
    for (const auto& [k, shortcut] : m_shortcuts)
        if (k == key)
            found.append(shortcut);
    return found;
}

void MobileDevicesView::onKey(MobileDevicesState::TableKey key)
{
    using Key = MobileDevicesState::TableKey;
    // Asked again although inactive shortcuts are disabled: the state may have changed since the
    // last refreshShortcuts().
    if (!m_state->keyActive(key))
        return;
    // Copied from a set, so the ids come in no particular order, not in that of the table.
    const QList<qint64> selected(m_state->selection.cbegin(), m_state->selection.cend());
    switch (key) {
    case Key::moveUp:
    case Key::moveDown: moveSelected(selected, key == Key::moveUp ? -1 : 1); return;
    case Key::remove:
        if (m_store)
            openRemoval(m_state->selectedDevices(m_store->devices()));
        return;
    default: m_state->applyKey(key);
    }
}

// Moves the given devices by step places, -1 for up and 1 for down, through the reorder command.
// The flag is raised before the write so that the rebuild brought by the new order finds it; if no
// move was recorded it is lowered again, or a later, unrelated reorder would slide at the key-move
// speed.
void MobileDevicesView::moveSelected(const QList<qint64>& ids, int step)
{
    if (!m_writes || ids.isEmpty())
        return;
    // The application's own order: it works on a read-only station too.
    m_keyMoveSlide = true;
    if (DeviceReorderCommand::record(
            m_writes.data(), this, [&] { m_writes->preferences().moveDevices(ids, step); },
            [](const QList<qint64>& moved) { DeviceDragSession::shared().flash(moved); }))
        DeviceDragSession::shared().flash(ids);
    else
        m_keyMoveSlide = false;
}

// Opening also switches the station's pairing on if it is off. Closing just withdraws the page's
// own wish and sends nothing to the station.
void MobileDevicesView::togglePairing()
{
    setShowPairing(!m_showPairing);
    if (m_showPairing && m_store && !StationFacts::pairingEnabled(*m_store))
        mobileDevicesSetPairing(m_writes); // the banner follows the station's pairing state
}

namespace {

/// The removal question for `devices` over `window`; the devices it ends
/// for leave the selection of `state`. It lies over the window and outlives
/// the page a switch of the language makes anew: it comes back in the new
/// words for the same devices, unless it is removing them already.
RemoveDevicesSheet* presentRemoval(StationWrites* writes, const QList<MobileDevice>& devices, QWidget* window,
                                   QPointer<MobileDevicesState> state)
{
    auto* sheet = new RemoveDevicesSheet(writes, devices, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.append(device.id);
    // The sheet is the connection's context, and the state is held by a guarded pointer because
    // the sheet can outlive the page. A sheet that was replaced by its reworded successor also
    // ends, but that is not an answer to the question, so it leaves the selection alone.
    QObject::connect(sheet, &RemoveDevicesSheet::done, sheet, [sheet, state, ids] {
        if (!state || SheetRenewal::renewed(sheet))
            return;
        // Starts from the selection as it is now and takes out just the devices asked about: with
        // 1, 2 and 3 selected and 2 and 3 in the sheet, 1 stays selected.
        QSet<qint64> kept = state->selection;
        for (qint64 id : ids)
            kept.remove(id);
        state->setSelection(kept);
    });
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window);
    SheetRenewal::follow(
        sheet,
        [sheet, writes = QPointer<StationWrites>(writes), devices, window = QPointer<QWidget>(window),
         state]() -> QDialog* {
            // No successor is made while a removal is running, since a second sheet would ask
            // about devices that are already being removed. Otherwise the call below sets up the
            // new sheet in full, including its own renewal for the next language switch.
            if (!writes || !window || sheet->working())
                return nullptr;
            return presentRemoval(writes.data(), devices, window, state);
        },
        [](QDialog*) {});
    return sheet;
}

} // namespace

// Does nothing for an empty list, and does not open a second question while the one held in
// m_removal exists.
void MobileDevicesView::openRemoval(const QList<MobileDevice>& devices)
{
    if (devices.isEmpty() || !m_store || m_removal)
        return;
    m_removal = presentRemoval(m_writes.data(), devices, window(), m_state);
}

RemoveDevicesSheet* MobileDevicesView::removalSheet() const
{
    return m_removal.data();
}

BulkEditSheet* MobileDevicesView::bulkSheet() const
{
    return m_bulk.data();
}

void MobileDevicesView::openCommonSettings(const QList<qint64>& ids)
{
    if (!m_store || ids.isEmpty())
        return;
    // Worded again should the language change while the sheet is open.
    const auto title = [count = ids.size()] {
        return QString::number(count) + L(" valitud seadet", " selected devices");
    };
    CommonSettingsRequest request{QUuid::createUuid(), ids, title, QColor(), std::nullopt};
    auto* sheet = new CommonSettingsSheet(m_writes.data(), std::move(request), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window());
}

void MobileDevicesView::openGroupEditor(const GroupEditorRequest& request)
{
    GroupEditorSheet::present(m_store.data(), request, window(), m_groupEditor);
}

GroupEditorSheet* MobileDevicesView::groupEditor() const
{
    return m_groupEditor;
}

void MobileDevicesView::openBulkEdit(const QSet<qint64>& preselect)
{
    BulkEditSheet::present(m_writes.data(), preselect, window(), m_bulk);
}

// Returns null when there is no store or the clicked device has left it, so callers must check.
// The targets are fixed when the menu is made: a selection changed while it is open does not
// change what its entries act on.
QMenu* MobileDevicesView::makeContextMenu(qint64 id, QWidget* parent)
{
    if (!m_store)
        return nullptr;
    const QList<MobileDevice> devices = m_store->devices();
    const std::optional<MobileDevice> clicked = StationLookups::device(*m_store, id);
    if (!clicked)
        return nullptr;
    // Rename, history and replace concern the clicked device alone; identify, move, groups, common
    // settings and remove take the whole target list.
    const QList<MobileDevice> targets = m_state->menuTargets(*clicked, devices);
    QList<qint64> targetIds;
    for (const MobileDevice& device : targets)
        targetIds.append(device.id);
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("deviceMenu"));
    QPointer<MobileDevicesState> state = m_state;
    WeakStationRead store = m_store;
    QPointer<StationWrites> writes = m_writes;
    menu->addAction(L("Nimeta ümber…", "Rename…"), this, [state, id] {
        if (state)
            state->setRenaming(id, true);
    });
    menu->addAction(L("Identifitseeri", "Identify"), this,
                    [writes, targets] { mobileDevicesIdentifyAll(writes, targets); });
    menu->addAction(L("Näita ajalugu", "Show history"), this, [this, id] {
        if (!m_store)
            return;
        // The request is placed before the section changes, so it is already there when the
        // metering section comes up. Without a manager the request is still made, but the section
        // stays.
        LevelHistory::shared().requestHistory(StationIdentity::id(*m_store), id);
        if (m_manager)
            m_manager->app().setSection(AppSection::metering);
    });
    menu->addSeparator();
    DeviceMoveMenuItems::addTo(*menu, m_writes.data(), targetIds);
    menu->addSeparator();
    // This callback is not a signal connection with the page as context, so Qt does not drop it
    // when the page goes; the guarded pointer does that job.
    QPointer<MobileDevicesView> self(this);
    DeviceGroupMenuItems::addTo(*menu, m_store.data(), targets, [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    });
    if (targets.size() >= 2) {
        menu->addAction(MobileDevicesRules::commonSettingsEntry(targets.size()), this,
                        [this, targetIds] { openCommonSettings(targetIds); });
    }
    menu->addSeparator();
    QAction* replace = menu->addAction(L("Asenda seade…", "Replace device…"), this, [store, id] {
        // The fresh id makes each request differ from the one before, even when the same device is
        // chosen twice in a row.
        if (store)
            DeviceMemory::shared().setReplaceRequest(
                ReplaceDeviceRequest{QUuid::createUuid(), StationIdentity::id(*store), id});
    });
    // Decided when the menu is made; a change of the station's read-only state while it is open
    // does not alter the entry.
    replace->setEnabled(!StationNotices::readOnlyReason(*m_store));
    QAction* remove =
        DestructiveMenuEntry::add(*menu, MobileDevicesRules::removePairingEntry(targets.size()));
    connect(remove, &QAction::triggered, this, [this, targets] { openRemoval(targets); });
    return menu;
}

// Despite being const, this may make the row's widget if it is not there yet.
DeviceTableRow* MobileDevicesView::row(qint64 id) const
{
    return m_table->ensureRow(id);
}

QList<qint64> MobileDevicesView::shownRowIds() const
{
    return m_table->order();
}

bool MobileDevicesView::showsEmptyState() const
{
    return m_stack->currentWidget() == m_empty;
}

QStringList MobileDevicesView::sectionTitles() const
{
    QStringList titles;
    // The cast holds because sectionHeader() is what fills this list, and it wraps a
    // DeviceGroupHeader each time.
    for (const PinnedToViewport* header : m_sectionHeaders)
        titles.append(static_cast<const DeviceGroupHeader*>(header->content())->title());
    return titles;
}

// Makes one header with its inline cells, wrapped so that it keeps to the visible width. The
// caller must add the result to m_sectionHeaders and to the list. allScope is given for the single
// header of a station without groups, which is titled "Edit all" and cannot be folded; firstId is
// the row before which a drop on the wrapper lands.
PinnedToViewport* MobileDevicesView::sectionHeader(const std::optional<DeviceGroup>& group,
                                                   const QList<MobileDevice>& devices, const QString& scope,
                                                   const QString& key, bool collapsible, bool collapsed,
                                                   const std::optional<QString>& allScope,
                                                   std::optional<qint64> firstId)
{
    GroupHeaderInputs in;
    in.store = m_store;
    in.writes = m_writes;
    in.group = group;
    in.devices = devices;
    in.collapsible = collapsible;
    in.collapsed = collapsed;
    if (allScope)
        in.titleOverride = L("Muuda kõiki", "Edit all");
    in.scopeNote = scope;
    if (collapsible)
        in.collapseKey = QString::fromLatin1(MobileDevicesRules::kCollapsedKey);
    in.allScope = allScope;
    QPointer<MobileDevicesView> self(this);
    in.onBulkEdit = [self](const QSet<qint64>& ids) {
        if (self)
            self->openBulkEdit(ids);
    };
    in.onEdit = [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    };
    // The cells' overhang enters the table's minimum width, so they are given fitTableWidth() to
    // call back.
    auto* cells = new ColumnAlignedCells(
        new DeviceGroupInlineRow(m_writes.data(), devices,
                                 group ? std::optional(DeviceGroupHeader::colorFor(group->colorName))
                                       : std::nullopt,
                                 allScope ? *allScope : scope),
        m_pin, [self] {
            if (self)
                self->fitTableWidth();
        });
    m_inlineCells.append(cells);
    in.inlineContent = cells;
    DeviceGroupHeader* header = GroupHeaderActions::make(std::move(in));
    // Nothing is folded here. Storing the value sends the settings signal, rebuild() follows, and
    // that drops this very header, which is why headers are deleted later and not at once.
    connect(header, &DeviceGroupHeader::collapseRequested, this, [key](bool collapse) {
        UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kCollapsedKey),
                                     CollapsedGroups::toggled(collapsedValue(), key, collapse));
    });
    // A section header spans what is visible of the table, also when it is
    // scrolled sideways.
    auto* pinned = new PinnedToViewport(header, m_pin, m_content);
    // Drops on the header itself go to its section's end; what falls on the
    // wrapper beside it lands before the section's first row.
    new DeviceSectionStartDropModifier(m_writes.data(), firstId, pinned);
    return pinned;
}

// Gives a standing header new device values without making it anew, for the short way through
// rebuild(). The inline row is searched for as a child because the header's inline content is the
// aligning wrapper around it.
void MobileDevicesView::updateSectionHeader(PinnedToViewport* pinned, const QList<MobileDevice>& devices)
{
    auto* header = static_cast<DeviceGroupHeader*>(pinned->content());
    if (GroupHeaderActions* actions = GroupHeaderActions::of(header))
        actions->setDevices(devices);
    if (QWidget* content = header->inlineContent())
        if (auto* cells = content->findChild<DeviceGroupInlineRow*>())
            cells->setDevices(devices);
}

// Called through the table's hook for a row that was made. The handlers change just the state; the
// row's look then follows from the state's signals.
void MobileDevicesView::wireRow(DeviceTableRow* row)
{
    connect(row, &DeviceTableRow::expandToggled, this,
            [this](qint64 id, bool expanded) { m_state->setExpanded(id, expanded); });
    connect(row, &DeviceTableRow::renamingChanged, this,
            [this](qint64 id, bool renaming) { m_state->setRenaming(id, renaming); });
    connect(row, &DeviceTableRow::tapped, this, &MobileDevicesView::rowTapped);
    // Queued because moving on closes the editor that sent the signal; its handler should have
    // returned before that happens.
    connect(row, &DeviceTableRow::renameMoved, this, &MobileDevicesView::moveRename, Qt::QueuedConnection);
    // A callback and not a list, so the dragged ids come from the selection and order at the time
    // it is asked.
    row->dragHandle()->setDragIdsProvider(
        [this](qint64 id) { return m_state->dragIds(id, m_table->order()); });
}

void MobileDevicesView::dropSectionHeaders()
{
    // A header's toggle may be the one whose click caused this rebuild.
    for (PinnedToViewport* header : std::as_const(m_sectionHeaders)) {
        // Hidden right away, since deleteLater() leaves the widget alive until control is back in
        // the event loop and it would show over the new headers until then.
        header->hide();
        header->deleteLater();
    }
    m_sectionHeaders.clear();
    // Emptied before the width is worked out, so the overhang of cells about to go no longer
    // widens the table.
    m_inlineCells.clear();
    fitTableWidth();
}

// The one place where the table's contents are decided. It ends in one of three ways: the empty
// text when the station has no devices, a refresh in place when the layout key is unchanged, or a
// full new layout with a slide if the rows merely changed places. A filter that hides all devices
// does not lead to the empty text: that depends on the unfiltered list.
void MobileDevicesView::rebuild()
{
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    // First of all, so devices that have left the station are out of the selection before rows are
    // dressed and shortcuts refreshed from it.
    m_state->pruneSelection(devices);
    m_header->retranslate();
    m_emptyTitle->setText(L("Seotud seadmeid pole", "No paired devices"));
    m_emptyText->setText(
        L("Uue seadme lisamiseks vajuta „Lisa seade“.", "Press “Add device” to add a new device."));
    if (devices.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        m_table->clear();
        dropSectionHeaders();
        // A real key has at least the filter and the language in it, so the cleared one matches
        // none, and the next device to appear gets a full layout.
        m_layoutKey.clear();
        return;
    }
    m_stack->setCurrentWidget(m_scroll);

    const QString filter = typeFilterValue();
    const QList<MobileDevice> shown = MobileDevicesRules::shownDevices(devices, filter);
    const QList<DeviceGroup> groups =
        StationIdentity::groupsKey(*m_store).isEmpty()
            ? QList<DeviceGroup>()
            : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_store));
    const QSet<QString> collapsed = CollapsedGroups::set(collapsedValue());

    // When only device records changed and every row keeps its place and
    // section, the changed rows are refreshed and the list stays as it is.
    QStringList layoutKey{filter, AppLanguage::current().rawValue()};
    // What each section header stands for, in their order.
    QList<QList<MobileDevice>> headed;
    // The key lists what decides places and sections. A folded section with key "g1", named
    // "Choir" and holding devices 4 and 7, gives "g1-Choir", "4", "7"; unfolded it begins
    // "g1+Choir". A group's colour is not in it and need not be: a group change arrives without
    // the devices-only flag and so gets a full layout.
    if (groups.isEmpty()) {
        headed.append(shown);
        for (const MobileDevice& device : shown)
            layoutKey.append(QString::number(device.id));
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
            // Filled in the order in which the full layout makes its headers, so with an equal key
            // entry i belongs to header i.
            headed.append(section.devices);
            layoutKey.append(section.key() + (collapsed.contains(section.key()) ? u'-' : u'+') +
                             (section.group ? section.group->name : QString()));
            for (const MobileDevice& device : section.devices)
                layoutKey.append(QString::number(device.id));
        }
    }
    if (m_onlyDevicesChanged && layoutKey == m_layoutKey) {
        for (const MobileDevice& device : shown)
            m_table->takeDevice(device);
        m_table->shareMicSettingsWidth(m_header);
        // The headers show the values their devices share: those changed too.
        for (qsizetype i = 0; i < m_sectionHeaders.size() && i < headed.size(); ++i)
            updateSectionHeader(m_sectionHeaders[i], headed[i]);
        return;
    }
    m_layoutKey = layoutKey;

    // Where each row is seen now, so a new order slides the rows to their places.
    const QList<qint64> before = m_table->order();
    // Taken before the list is emptied, as the old positions cannot be read afterwards. Rows that
    // are not visible are left out and will not slide.
    QHash<qint64, int> seenAt;
    for (auto it = m_table->rows().cbegin(); it != m_table->rows().cend(); ++it) {
        if (it.value()->isVisible())
            seenAt.insert(it.key(), it.value()->y());
    }
    // Reads the flag and clears it in one step, so one key move sets the speed of one full layout
    // and the next is back to the normal duration.
    const int slideMs = std::exchange(m_keyMoveSlide, false) ? kKeyMoveSlideMs : kReorderSlideMs;

    // Take everything out of the list, then put headers and rows back in order;
    // a row whose device did not change is kept as it is.
    while (m_list->count() > 1) {
        // Always index 1, as the rest moves up after each take. Deleting the layout item does not
        // delete its widget, so rows survive to be placed again. With column header, section
        // header, two rows and stretch, four items go and one stays.
        QLayoutItem* item = m_list->takeAt(1);
        delete item;
    }
    dropSectionHeaders();
    // Opens a placing round that finish() closes; the rows of the new layout are placed in
    // between, in display order.
    m_table->begin();
    QColor rowStripe;
    // A kept row takes its device again unless only device records changed.
    auto placeRow = [&](const MobileDevice& device) {
        // An open or renamed row is made at once: its place depends on it.
        const bool now = m_state->expanded.contains(device.id) || m_state->renaming == device.id;
        // The stripe colour is captured by reference, so each row gets the colour set for its
        // section just before; without groups it stays the invalid default.
        m_table->place(device, m_content, m_list, rowStripe, !m_onlyDevicesChanged, now);
    };
    if (groups.isEmpty()) {
        PinnedToViewport* header =
            // The all-devices header names its scope once, in its own words.
            sectionHeader(std::nullopt, shown, QString(), QString(), false, false,
                          MobileDevicesRules::allScopeText(shown.size(), filter),
                          shown.isEmpty() ? std::nullopt : std::optional<qint64>(shown.first().id));
        m_sectionHeaders.append(header);
        m_list->addWidget(header);
        for (const MobileDevice& device : shown)
            placeRow(device);
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
            const bool isCollapsed = collapsed.contains(section.key());
            // No first id for a folded or empty section, because there is no row on show before
            // which a drop could land.
            PinnedToViewport* header = sectionHeader(
                section.group, section.devices,
                deviceScopeNote(section.devices.size(), section.group, false, filter), section.key(), true,
                isCollapsed, std::nullopt,
                isCollapsed || section.devices.isEmpty() ? std::nullopt
                                                         : std::optional<qint64>(section.devices.first().id));
            m_sectionHeaders.append(header);
            m_list->addWidget(header);
            if (isCollapsed)
                continue;
            rowStripe = section.group ? DeviceGroupHeader::colorFor(section.group->colorName) : QColor();
            for (const MobileDevice& device : section.devices)
                placeRow(device);
        }
    }
    // Replaces the stretch that went out with the old items; it keeps a short table at the top
    // instead of spread over the height.
    m_list->addStretch(1);
    m_table->finish(m_header);
    refreshShortcuts();
    // Only a new order of the same rows slides; a filter, a fold or new rows just show.
    const QList<qint64>& order = m_table->order();
    // From 1, 2, 3 to 1, 3, 2 the sets are equal and the rows slide; from 1, 2, 3 to 1, 2 they
    // differ and nothing moves. The earlier order had to be copied, since the reference now shows
    // the new one.
    if (before != order &&
        QSet<qint64>(before.cbegin(), before.cend()) == QSet<qint64>(order.cbegin(), order.cend())) {
        // New section headers show only on the next turn; the new places count them now.
        for (PinnedToViewport* header : std::as_const(m_sectionHeaders)) {
            // Headers that were already shown or hidden on purpose are left as they are.
            if (!header->testAttribute(Qt::WA_WState_ExplicitShowHide))
                header->show();
        }
        // Lays the list out at once; without it the y() read below would still be the old place
        // and the offset would come out as nothing.
        m_list->activate();
        for (qint64 id : order) {
            DeviceTableRow* row = m_table->row(id);
            // The offset is the old place minus the new: a row seen at 120 that now stands at 80
            // starts 40 lower and slides up. A row not made, or not seen before, is passed over.
            if (row && seenAt.contains(id))
                RowSlide::start(row, m_list, seenAt.value(id) - row->y(), slideMs);
        }
    }
}

// Meter changes take this direct path to the rows and leave layout, headers and state alone.
void MobileDevicesView::updateLevels()
{
    m_table->updateLevels();
}

// Ignored when no rows are shown. If flashAdded() gives no token there is nothing to end, so no
// timer is started.
void MobileDevicesView::onOfflineAdded(const QUuid& storeId, const QStringList& names)
{
    if (!m_store || m_table->order().isEmpty())
        return;
    const std::optional<int> token = m_state->flashAdded(storeId, names, m_store->devices());
    if (!token)
        return;
    QPointer<MobileDevicesState> state = m_state;
    // The timer hands back the token of its own flash. With additions at 0 and 1500 ms, the call
    // at 2000 ms names the first, so it can be told from the second.
    QTimer::singleShot(kFlashMs, this, [state, token] {
        if (state)
            state->endFlash(*token);
    });
}

void MobileDevicesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A request to open a device may have come while the page was hidden. ensureRow() is used
    // because the open device may lie outside the part of the table made so far.
    if (m_state->consumeOpenDevice())
        for (qint64 id : std::as_const(m_state->expanded))
            if (DeviceTableRow* row = m_table->ensureRow(id))
                row->setExpanded(true);
}

void MobileDevicesView::fitTableWidth()
{
    // At least its own width, and wide enough that scrolling it to the end
    // brings the last edit-all cell of every header whole into the header's
    // room: the headers keep to the visible width, the cells move with the table.
    int width = UIScale::px(this, DeviceTableColumns::kMinTableWidth);
    const int view = m_scroll->viewport()->width();
    // Every header the list shows, itself shown yet or not: a list made anew
    // in a window already up (another language) is sized before it is shown.
    for (const QPointer<QWidget>& cells : std::as_const(m_inlineCells))
        if (cells && cells->isVisibleTo(this))
            width = std::max(width, view + static_cast<const ColumnAlignedCells*>(cells.data())->overhang());
    if (m_content->minimumWidth() != width)
        m_content->setMinimumWidth(width);
}

bool MobileDevicesView::eventFilter(QObject* watched, QEvent* event)
{
    // A new viewport size changes three things: the width headers keep to, the table's minimum
    // width, and how many rows are in view and so must exist. The event is passed on, not
    // swallowed.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_pin->setViewport(m_scroll->viewport()->width());
        fitTableWidth();
        m_table->fillView();
    }
    return QWidget::eventFilter(watched, event);
}

void MobileDevicesView::changeEvent(QEvent* event)
{
    // The language is part of the layout key and the devices-only flag is not set here, so this
    // makes the headers anew in the new words.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
